/*
 * Builds what the screens share and passes the engine's callbacks on to the game. GameInit works
 * through the packs while the loading screen shows progress: a font and sprites first, then, after
 * the logos, the sounds, the other fonts and the root object from the factory. That object goes
 * into the atomic globals.game, which the frame callbacks read and skip while it is null. The load
 * lock guards the loading screen and the making of fonts and sprites, and is released during
 * waits. Factory and callbacks have to be set before the engine runs GameInit.
 */
#include "GAME/GAME_STARTUP.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/LOADING_SCREEN.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOAD_LOCK.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace GAME {

namespace {

using LOCK = std::lock_guard<std::recursive_mutex>;

constexpr std::uint32_t kLightFill = 0xBBFFFFFF;  // the dimming texture's pixels
constexpr std::uint32_t kDimColour = 0x88000000;  // dimSprite's tint
constexpr float kWhitePlainScale = 1.1f;
constexpr int kLightSize = 8;                     // pixels of the dimming texture
constexpr auto kSplashPoll = std::chrono::milliseconds(100);
constexpr auto kHandOverPause = std::chrono::milliseconds(100);

ROOT_FACTORY rootFactory = nullptr;
// Owned by GameInit and touched under the load lock; null before the screen is made and after it
// is deleted.
LOADING_SCREEN* loading = nullptr;
// A mutex of its own lets StartupProgress read the history without waiting for the load lock.
std::mutex progressMutex;
std::vector<int> progressHistory;

// Takes the load lock first and progressMutex second; keep that order wherever both are needed, or
// two threads could block each other.
void Progress(int value) {
    LOCK lock(VEL::LoadLock());
    if (loading) loading->SetProgress(value);
    std::lock_guard<std::mutex> p(progressMutex);
    progressHistory.push_back(value);
}

// Called with a PACK_SELECTION for the fonts pack in force; the selection is not made here.
VEL::FONT* MakeFont(const RES_FONT& res, std::uint32_t colour) {
    LOCK lock(VEL::LoadLock());
    auto* f = new VEL::FONT(res.file);
    f->spacing = res.space;
    f->SetColor(colour);
    return f;
}

// One sound by its catalogue file; logs the fixed message when it cannot be had.
VEL::SOUND* Sound(const std::string& file, const char* defaultName) {
    VEL::SOUND* s = JGAMENAME.ZipSound(file);
    if (!s) VEL::Log(std::string("DATA/music/") + defaultName + " not load");
    return s;
}

// Loads the sounds in groups and reports progress between them, from 38 up to 93, so the loading
// screen keeps moving. The caller has selected the music pack.
void LoadSounds() {
    const RES_SOUND& r = resources.sound;
    GAME_SOUNDS& s = globals.sounds;
    s.game_01 = Sound(r.game_01, "game_01.ogg");
    VEL::SoundSetLoop(s.game_01, true);
    VEL::SoundSetOneShot(s.game_01, false);
    // Silence is set before SoundPlay, so the looping track runs unheard until its volume is
    // raised.
    VEL::SoundSetVolume(s.game_01, 0.0f);
    VEL::SoundPlay(s.game_01);
    Progress(38);
    s.button_disabled = Sound(r.button_disabled, "button_disabled.ogg");
    s.button_over = Sound(r.button_over, "button_over.ogg");
    s.button_play_press = Sound(r.button_play_press, "button_play_press.ogg");
    s.button_press = Sound(r.button_press, "button_press.ogg");
    s.close_pocket = Sound(r.close_pocket, "close_pocket.ogg");
    Progress(42);
    s.element_arrive = Sound(r.element_arrive, "element_arrive.ogg");
    s.element_connection_high = Sound(r.element_connection_high, "element_connection_high.ogg");
    s.element_connection_med = Sound(r.element_connection_med, "element_connection_med.ogg");
    s.element_connection_low = Sound(r.element_connection_low, "element_connection_low.ogg");
    s.element_pickup = Sound(r.element_pickup, "element_pickup.ogg");
    Progress(54);
    s.element_put = Sound(r.element_put, "element_put.ogg");
    s.element_rotation = Sound(r.element_rotation, "element_rotation.ogg");
    s.element_rotation_wrong = Sound(r.element_rotation_wrong, "element_rotation_wrong.ogg");
    s.game_02 = Sound(r.game_02, "game_02.ogg");
    // Prepared like game_01, looping and silent, but not started here.
    VEL::SoundSetLoop(s.game_02, true);
    VEL::SoundSetOneShot(s.game_02, false);
    VEL::SoundSetVolume(s.game_02, 0.0f);
    Progress(66);
    s.groups_arrive = Sound(r.groups_arrive, "groups_arrive.ogg");
    s.gui_click = Sound(r.gui_click, "gui_click.ogg");
    s.level_win = Sound(r.level_win, "level_win.ogg");
    s.puzzle_over = Sound(r.puzzle_over, "puzzle_over.ogg");
    s.puzzle_selection = Sound(r.puzzle_selection, "puzzle_selection.ogg");
    Progress(79);
    VEL::SoundSetOneShot(s.puzzle_selection, true);
    s.tools_hint = Sound(r.tools_hint, "tools_hint.ogg");
    s.tools_sort = Sound(r.tools_sort, "tools_sort.ogg");
    s.use_pocket = Sound(r.use_pocket, "use_pocket.ogg");
    s.window_close = Sound(r.window_close, "window_close.ogg");
    s.window_open = Sound(r.window_open, "window_open.ogg");
    s.tools_on = Sound(r.tools_on, "tools_on.ogg");
    s.tools_off = Sound(r.tools_off, "tools_off.ogg");
    Progress(93);
}

}  // namespace

void SetRootFactory(ROOT_FACTORY factory) { rootFactory = factory; }

std::vector<int> StartupProgress() {
    std::lock_guard<std::mutex> p(progressMutex);
    return progressHistory;
}

// The nested blocks set how long each pack selection and lock lasts: leaving a block ends them, so
// moving a line across a brace can change its pack or leave it unguarded.
void GameInit() {
    VEL::ST_GAME& game = JGAMENAME;
    VEL::GRAFIX* r = VELNAME;
    VEL::Log("Initialising game");
    {
        VEL::PACK_SELECTION pack(resources.packs.fonts_pack, tuning.pack_password);
        globals.loadingFont = MakeFont(resources.fonts.font_loading, 0xFFFFFFFF);
    }
    VEL::Log("loading = new GAME::LOADING_SCREEN;");
    {
        LOCK lock(VEL::LoadLock());
        loading = new LOADING_SCREEN;
        VEL::Log("JGAMENAME->SetLoadingScreen(loading);");
        game.SetLoadingScreen(loading);
    }
    Progress(5);

    VEL::VELTEX lTex = nullptr;
    VEL::Log("shadowSplain=new JSPRITE(chQShadow);");
    {
        VEL::PACK_SELECTION pack(resources.packs.menu_pack, tuning.pack_password);
        {
            LOCK lock(VEL::LoadLock());
            globals.shadowSplain = new JSPRITE(resources.main_screen.shadow.c_str(), 0);
            VEL::Log("whiteSplain=new JSPRITE(chWhitePlain);");
            globals.whiteSplain = new JSPRITE(resources.main_screen.white_plain.c_str(), 0);
            VEL::Log("VELTEX lTex = VELNAME->TextureCreate(8,8);");
            lTex = r->TextureCreate(kLightSize, kLightSize);
        }
        FillTexture(lTex, kLightFill);
        globals.whiteSplain->SetScale(kWhitePlainScale, kWhitePlainScale);
        {
            LOCK lock(VEL::LoadLock());
            globals.cursor = new JMOUSEB(resources.cursor.c_str());
        }
        globals.cursor->SetAnchor(1);
        Progress(12);
        // Held to the end of the block and declared after pack, so it is released before the pack
        // selection ends.
        LOCK lock(VEL::LoadLock());
        VEL::Log("new JSPRITE(chROT_YES);");
        globals.rotYesSprite = new JSPRITE(resources.level_win.rot_yes.c_str(), 0);
        VEL::Log("new JSPRITE(chROT_NO);");
        globals.rotNoSprite = new JSPRITE(resources.level_win.rot_no.c_str(), 0);
        VEL::Log("new JSPRITE(lTex);");
        globals.dimSprite = new JSPRITE(lTex);
        globals.dimSprite->SetColor(kDimColour);
    }

    // The logos come first: sounds, fonts and the game load once they are over.
    for (;;) {
        {
            LOCK lock(VEL::LoadLock());
            // The test needs the lock, the pause does not, so the sleep below runs with it
            // released. A remaining time of exactly zero still waits, and the poll can notice the
            // end about 100 ms late.
            if (loading->Remaining() < 0.0f) break;
        }
        if (game.Stopping()) break;  // the window closed during the logos: finish without them
        std::this_thread::sleep_for(kSplashPoll);
    }

    Progress(21);
    VEL::Log("Sound ini...");
    {
        VEL::PACK_SELECTION pack(resources.packs.music_pack, tuning.music_pack_password);
        LoadSounds();
    }
    {
        VEL::PACK_SELECTION pack(resources.packs.fonts_pack, tuning.pack_password);
        globals.mainFont = MakeFont(resources.fonts.font, tuning.font_main_color);
        globals.bigFont = MakeFont(resources.fonts.big_font, tuning.font_main_color);
        globals.expenseFont = MakeFont(resources.fonts.font_expense, 0xFFFFFFFF);
    }
    Progress(99);
    {
        LOCK lock(VEL::LoadLock());
        // The object is complete before it is stored, so a callback loading the pointer sees
        // either null or a finished game. Without a factory it stays null.
        if (rootFactory) globals.game.store(rootFactory());
    }
    std::this_thread::sleep_for(kHandOverPause);
    Progress(100);
    for (auto*& e : globals.effects) e = nullptr;
    {
        // One lock covers the whole hand-over. Between the delete and SetLoadingScreen(nullptr)
        // the engine still has the old pointer, so the lock must not be given up in between.
        LOCK lock(VEL::LoadLock());
        VEL::VELTEX dot = r->TextureCreate(1, 1);
        FillTexture(dot, tuning.black_transluvent);
        globals.shadeSprite = new JSPRITE(dot);
        game.SetLoading(0);
        delete loading;
        loading = nullptr;
        game.SetLoadingScreen(nullptr);
    }
    VEL::Log("Init Complete");
}

void GameUpdate() {
    for (JST::ST* e : globals.effects)
        if (e) e->Update(0, 0.0f);
    // The pointer is loaded once into g, so the test and the call use the same object. The cast
    // requires that nothing but a GAME_ROOT is stored in globals.game.
    if (GAME_ROOT* g = static_cast<GAME_ROOT*>(globals.game.load())) g->Update(0, 0.0f);
    if (globals.cursor) globals.cursor->Update(0, 0.0f);
}

void GameRender() {
    if (GAME_ROOT* g = static_cast<GAME_ROOT*>(globals.game.load())) g->Draw(0);
}

// The cursor is drawn last so that it lies over the game's overlay, and it does not depend on a
// game being there.
void GameOverlay() {
    if (GAME_ROOT* g = static_cast<GAME_ROOT*>(globals.game.load())) g->DrawOverlay();
    if (globals.cursor) globals.cursor->Draw(0);
}

// Pauses the two looping tracks; the other sounds are left alone.
void GameFocusLost() {
    VEL::SoundPause(globals.sounds.game_01);
    VEL::SoundPause(globals.sounds.game_02);
}

void GameFocusGained() {
    VEL::SoundResume(globals.sounds.game_01);
    VEL::SoundResume(globals.sounds.game_02);
}

void RegisterCallbacks() {
    VEL::ST_GAME& game = JGAMENAME;
    game.SetInitFunc(GameInit);
    game.SetRenderFunc(GameRender);
    game.SetUpdateFunc(GameUpdate);
    game.SetFocusLostFunc(GameFocusLost);
    game.SetOverlayFunc(GameOverlay);
    game.SetFocusGainFunc(GameFocusGained);
    // A reset that comes while globals.game is still null is dropped.
    game.SetResetFunc([](int pixels) {
        if (GAME_ROOT* g = static_cast<GAME_ROOT*>(globals.game.load())) g->Reset(pixels);
    });
}

}  // namespace GAME
