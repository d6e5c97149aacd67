/*
 * Builds what the game needs on a start-up thread while a loading screen shows, then hands over to
 * the game object. GameInit fills globals and widgetShared with pointers to objects held in one
 * process-long store, and raises the percentage as it goes. The callbacks given to the engine read
 * the game pointer afresh on each call and pass the game over while it is null. The load lock
 * guards the loading screen and the making of fonts and sprites; it is let go between steps so
 * that the engine can draw. SetRootFactory has to run before GameInit comes to make the game.
 */
#include "GAME/app/GAME_STARTUP.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/app/LOADING_SCREEN.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOAD_LOCK.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace GAME {

namespace {

using LOCK = std::lock_guard<std::recursive_mutex>;

constexpr std::uint32_t kLightFill = 0xBBFFFFFF;  // the dimming texture's pixels
constexpr std::uint32_t kDimColour = 0x88000000;  // dimSprite's tint
constexpr float kWhitePlainScale = 1.1f;
constexpr int kLightSize = 8;                     // pixels of the dimming texture
constexpr auto kSplashPoll = std::chrono::milliseconds(100);
constexpr auto kHandOverPause = std::chrono::milliseconds(100);

// What the start-up makes for the rest of the process; globals and widgetShared lend it out (tests put
// objects of their own in their place). Like the engine object it is never taken down: the game ends
// with the process, after the loop, the window and the sound have stopped, and nothing of it is saved then.
struct STARTUP_OBJECTS {
    std::unique_ptr<VEL::FONT> loadingFont, mainFont, bigFont, expenseFont;
    std::unique_ptr<JST::JSPRITE> plateShadow, whitePlate, rotYesSprite, rotNoSprite, dimSprite, shadeSprite;
    std::unique_ptr<JST::JMOUSEB> cursor;
    std::vector<std::unique_ptr<VEL::SOUND>> sounds;  // those of globals.sounds that could be loaded
    std::unique_ptr<GAME_ROOT> game;
};

// Made on first use. Only the pointer is static, so program exit runs no destructor for the fonts,
// sprites and sounds.
STARTUP_OBJECTS& Owned() {
    static auto* objects = new STARTUP_OBJECTS;  // never destroyed, as said above
    return *objects;
}

// Keeps an object made by the start-up and answers it for the pointer that lends it out.
template <class T>
T* Keep(std::unique_ptr<T>& slot, std::unique_ptr<T> made) {
    // The assignment deletes whatever the slot held, so filling a slot a second time leaves
    // pointers lent out earlier dangling.
    slot = std::move(made);
    return slot.get();
}

ROOT_FACTORY rootFactory = nullptr;
std::unique_ptr<LOADING_SCREEN> loading;  // while the start-up runs
// Guards progressHistory alone, so StartupProgress need not wait for a long load under the load
// lock.
std::mutex progressMutex;
std::vector<int> progressHistory;

void Progress(int value) {
    // The load lock is taken first and progressMutex second; nothing here takes them the other way
    // round, which would risk a deadlock. The value is recorded even when there is no loading
    // screen to show it.
    LOCK lock(VEL::LoadLock());
    if (loading) loading->SetProgress(value);
    std::lock_guard<std::mutex> p(progressMutex);
    progressHistory.push_back(value);
}

// The file is looked up in the pack selected at that moment, so the caller keeps a PACK_SELECTION
// alive around the call.
std::unique_ptr<VEL::FONT> MakeFont(const RES_FONT& res, std::uint32_t colour) {
    LOCK lock(VEL::LoadLock());
    auto f = std::make_unique<VEL::FONT>(res.file);
    f->spacing = res.space;
    f->SetColor(colour);
    return f;
}

// One sound by its catalogue file, kept by the start-up; null, after the fixed message, when it
// cannot be had.
VEL::SOUND* Sound(const std::string& file, const char* defaultName) {
    std::unique_ptr<VEL::SOUND> s = JGAMENAME.ZipSound(file);
    if (!s) {
        VEL::Log(std::string("DATA/music/") + defaultName + " not load");
        return nullptr;
    }
    // The vector holds pointers, so when it grows the sounds stay where they are and addresses
    // answered earlier remain valid.
    Owned().sounds.push_back(std::move(s));
    return Owned().sounds.back().get();
}

// One row of the sound table: where the file name is, where the sound goes, the name the
// message uses, and the progress value reached once it is loaded (0: none).
struct SOUND_ROW {
    // Pointers to members let one row name both the catalogue field to read and the globals field
    // to fill.
    std::string RES_SOUND::*file;
    VEL::SOUND* GAME_SOUNDS::*sound;
    const char* defaultName;
    int progressAfter;
};

// Rows load from top to bottom, so the progress values must rise down the table: 38, 42, 54, 66,
// 79 and 93, between the 21 set before the sounds and the 99 set after the fonts.
constexpr SOUND_ROW kSoundTable[] = {
    {&RES_SOUND::game_01, &GAME_SOUNDS::game_01, "game_01.ogg", 38},
    {&RES_SOUND::button_disabled, &GAME_SOUNDS::button_disabled, "button_disabled.ogg", 0},
    {&RES_SOUND::button_over, &GAME_SOUNDS::button_over, "button_over.ogg", 0},
    {&RES_SOUND::button_play_press, &GAME_SOUNDS::button_play_press, "button_play_press.ogg", 0},
    {&RES_SOUND::button_press, &GAME_SOUNDS::button_press, "button_press.ogg", 0},
    {&RES_SOUND::close_pocket, &GAME_SOUNDS::close_pocket, "close_pocket.ogg", 42},
    {&RES_SOUND::element_arrive, &GAME_SOUNDS::element_arrive, "element_arrive.ogg", 0},
    {&RES_SOUND::element_connection_high, &GAME_SOUNDS::element_connection_high, "element_connection_high.ogg", 0},
    {&RES_SOUND::element_connection_med, &GAME_SOUNDS::element_connection_med, "element_connection_med.ogg", 0},
    {&RES_SOUND::element_connection_low, &GAME_SOUNDS::element_connection_low, "element_connection_low.ogg", 0},
    {&RES_SOUND::element_pickup, &GAME_SOUNDS::element_pickup, "element_pickup.ogg", 54},
    {&RES_SOUND::element_put, &GAME_SOUNDS::element_put, "element_put.ogg", 0},
    {&RES_SOUND::element_rotation, &GAME_SOUNDS::element_rotation, "element_rotation.ogg", 0},
    {&RES_SOUND::element_rotation_wrong, &GAME_SOUNDS::element_rotation_wrong, "element_rotation_wrong.ogg", 0},
    {&RES_SOUND::game_02, &GAME_SOUNDS::game_02, "game_02.ogg", 66},
    {&RES_SOUND::groups_arrive, &GAME_SOUNDS::groups_arrive, "groups_arrive.ogg", 0},
    {&RES_SOUND::gui_click, &GAME_SOUNDS::gui_click, "gui_click.ogg", 0},
    {&RES_SOUND::level_win, &GAME_SOUNDS::level_win, "level_win.ogg", 0},
    {&RES_SOUND::puzzle_over, &GAME_SOUNDS::puzzle_over, "puzzle_over.ogg", 0},
    {&RES_SOUND::puzzle_selection, &GAME_SOUNDS::puzzle_selection, "puzzle_selection.ogg", 79},
    {&RES_SOUND::tools_hint, &GAME_SOUNDS::tools_hint, "tools_hint.ogg", 0},
    {&RES_SOUND::tools_sort, &GAME_SOUNDS::tools_sort, "tools_sort.ogg", 0},
    {&RES_SOUND::use_pocket, &GAME_SOUNDS::use_pocket, "use_pocket.ogg", 0},
    {&RES_SOUND::window_close, &GAME_SOUNDS::window_close, "window_close.ogg", 0},
    {&RES_SOUND::window_open, &GAME_SOUNDS::window_open, "window_open.ogg", 0},
    {&RES_SOUND::tools_on, &GAME_SOUNDS::tools_on, "tools_on.ogg", 0},
    {&RES_SOUND::tools_off, &GAME_SOUNDS::tools_off, "tools_off.ogg", 93},
};

// The two music tracks loop silently until the player's volume is applied.
void PrepareMusic(VEL::SOUND* s) {
    VEL::SoundSetLoop(s, true);
    VEL::SoundSetOneShot(s, false);
    VEL::SoundSetVolume(s, 0.0f);
}

void LoadSounds() {
    GAME_SOUNDS& s = globals.sounds;
    for (const SOUND_ROW& row : kSoundTable) {
        // A reference to the slot itself: the first row reads resources.sound.game_01 and fills
        // globals.sounds.game_01. A sound that cannot be loaded leaves null there.
        VEL::SOUND*& sound = s.*row.sound;
        sound = Sound(resources.sound.*row.file, row.defaultName);
        // The first track starts at once, still silent; the second is only prepared.
        if (row.sound == &GAME_SOUNDS::game_01) {
            PrepareMusic(sound);
            VEL::SoundPlay(sound);
        } else if (row.sound == &GAME_SOUNDS::game_02) {
            PrepareMusic(sound);
        }
        // A step counts even when its row's sound is missing, so the percentage keeps moving.
        if (row.progressAfter) Progress(row.progressAfter);
    }
    // Made one-shot only after its progress step, as the start-up order has it.
    VEL::SoundSetOneShot(s.puzzle_selection, true);
}

}  // namespace

void SetRootFactory(ROOT_FACTORY factory) { rootFactory = factory; }

std::vector<int> StartupProgress() {
    // The copy is made under the mutex, so the caller's list does not change while the start-up
    // goes on.
    std::lock_guard<std::mutex> p(progressMutex);
    return progressHistory;
}

// The order matters: the loading font precedes the screen that prints with it, the sounds precede
// buttonPress, and the game is made after the fonts, sprites and sounds it may want to use. Each
// PACK_SELECTION has a block of its own, so a pack is selected just for the loads that need it.
void GameInit() {
    VEL::ST_GAME& game = JGAMENAME;
    VEL::GRAFIX* r = VELNAME;
    VEL::Log("Initialising game");
    {
        VEL::PACK_SELECTION pack(resources.packs.fonts_pack, tuning.pack_password);
        globals.loadingFont = Keep(Owned().loadingFont, MakeFont(resources.fonts.font_loading, 0xFFFFFFFF));
    }
    VEL::Log("loading = new GAME::LOADING_SCREEN;");
    {
        LOCK lock(VEL::LoadLock());
        loading = std::make_unique<LOADING_SCREEN>();
        VEL::Log("JGAMENAME->SetLoadingScreen(loading);");
        // The hooks read the loading pointer at each call without testing it, so it must be set
        // before they are installed and stay set until they are removed.
        game.SetLoadingScreen({[] { loading->Tick(); }, [] { loading->Draw(0); }});
    }
    Progress(5);

    VEL::VELTEX lTex = nullptr;
    VEL::Log("shadowSplain=new JSPRITE(chQShadow);");
    {
        VEL::PACK_SELECTION pack(resources.packs.menu_pack, tuning.pack_password);
        {
            // The lock is taken for a group of loads, not for the whole start-up, so that the
            // engine gets its turns to draw the loading screen.
            LOCK lock(VEL::LoadLock());
            JST::widgetShared.plateShadow = Keep(Owned().plateShadow, std::make_unique<JST::JSPRITE>(resources.main_screen.shadow.c_str(), 0));
            VEL::Log("whiteSplain=new JSPRITE(chWhitePlain);");
            JST::widgetShared.whitePlate = Keep(Owned().whitePlate, std::make_unique<JST::JSPRITE>(resources.main_screen.white_plain.c_str(), 0));
            VEL::Log("VELTEX lTex = VELNAME->TextureCreate(8,8);");
            lTex = r->TextureCreate(kLightSize, kLightSize);
        }
        FillTexture(lTex, kLightFill);
        JST::widgetShared.whitePlate->SetScale(kWhitePlainScale, kWhitePlainScale);
        {
            LOCK lock(VEL::LoadLock());
            globals.cursor = Keep(Owned().cursor, std::make_unique<JST::JMOUSEB>(resources.cursor.c_str()));
        }
        globals.cursor->SetAnchor(JST::kAnchorTopLeft);
        Progress(12);
        LOCK lock(VEL::LoadLock());
        VEL::Log("new JSPRITE(chROT_YES);");
        JST::widgetShared.rotYesSprite = Keep(Owned().rotYesSprite, std::make_unique<JST::JSPRITE>(resources.level_win.rot_yes.c_str(), 0));
        VEL::Log("new JSPRITE(chROT_NO);");
        JST::widgetShared.rotNoSprite = Keep(Owned().rotNoSprite, std::make_unique<JST::JSPRITE>(resources.level_win.rot_no.c_str(), 0));
        VEL::Log("new JSPRITE(lTex);");
        JST::widgetShared.dimSprite = Keep(Owned().dimSprite, std::make_unique<JST::JSPRITE>(lTex));
        JST::widgetShared.dimSprite->SetColor(kDimColour);
    }

    // The logos come first: sounds, fonts and the game load once they are over.
    for (;;) {
        {
            // The lock covers just this read; sleeping with it held would keep the engine from
            // running the countdown. The test is for below zero: without logos the time starts at
            // 0, so the loop still waits until a clock step has been taken off.
            LOCK lock(VEL::LoadLock());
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
        JST::widgetShared.mainFont = Keep(Owned().mainFont, MakeFont(resources.fonts.font, tuning.font_main_color));
        JST::widgetShared.bigFont = Keep(Owned().bigFont, MakeFont(resources.fonts.big_font, tuning.font_main_color));
        globals.expenseFont = Keep(Owned().expenseFont, MakeFont(resources.fonts.font_expense, 0xFFFFFFFF));
    }
    {
        LOCK lock(VEL::LoadLock());
        // Has to follow LoadSounds, which fills the slot; it is null when that sound could not be
        // loaded.
        JST::widgetShared.buttonPress = globals.sounds.button_press;
    }
    Progress(99);
    {
        LOCK lock(VEL::LoadLock());
        // The pointer is stored after the factory has returned, so the callbacks meet either null
        // or a finished game. Without a factory it stays null.
        if (rootFactory) globals.game.store(Keep(Owned().game, rootFactory()));
    }
    std::this_thread::sleep_for(kHandOverPause);
    Progress(100);
    // Comes after the factory, so effects entered while the game was being made are dropped too.
    for (auto*& e : globals.effects) e = nullptr;
    {
        // The hand-over is done in one hold of the lock: a tick between loading.reset() and the
        // removal of the hooks would go through a null pointer. shadeSprite is made only here, so
        // the root factory cannot count on it.
        LOCK lock(VEL::LoadLock());
        VEL::VELTEX dot = r->TextureCreate(1, 1);
        FillTexture(dot, tuning.black_transluvent);
        JST::widgetShared.shadeSprite = Keep(Owned().shadeSprite, std::make_unique<JST::JSPRITE>(dot));
        game.SetLoading(0);
        loading.reset();
        game.SetLoadingScreen({});
    }
    VEL::Log("Init Complete");
}

void GameUpdate() {
    // Effects tick first, then the game, then the cursor. The game pointer is loaded once into a
    // local, so the test and the call use the same object; the cast holds as long as nothing but a
    // GAME_ROOT is stored there.
    for (JST::ST* e : globals.effects)
        if (e) e->Tick();
    if (GAME_ROOT* g = static_cast<GAME_ROOT*>(globals.game.load())) g->Tick();
    if (globals.cursor) globals.cursor->Tick();
}

void GameRender() {
    if (GAME_ROOT* g = static_cast<GAME_ROOT*>(globals.game.load())) g->Draw(0);
}

void GameOverlay() {
    if (GAME_ROOT* g = static_cast<GAME_ROOT*>(globals.game.load())) g->DrawOverlay();
    // Drawn after the game's overlay so that the cursor lies on top.
    if (globals.cursor) globals.cursor->Draw(0);
}

void GameFocusLost() {
    // Both tracks are paused, whichever is heard; GameFocusGained resumes the same two.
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
    // The game, once it exists, decides what a close request does; before that the engine is told
    // to quit directly.
    game.SetCloseFunc([] {
        if (GAME_ROOT* g = static_cast<GAME_ROOT*>(globals.game.load()))
            g->CloseRequested();
        else
            JGAMENAME.Quit();
    });
    game.SetResetFunc([](int pixels) {
        if (GAME_ROOT* g = static_cast<GAME_ROOT*>(globals.game.load())) g->Reset(pixels);
    });
}

}  // namespace GAME
