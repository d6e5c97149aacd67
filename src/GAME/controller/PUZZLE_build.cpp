// The controller's construction: the menu's sprites and buttons, the book and its categories,
// the emitters, the profile, the play panel.
#include "GAME/controller/PUZZLE.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/controller/PUZZLE_HOST_GAME.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/own_pictures/OWN_PICTURES_CATEGORY.h"
#include "GAME/own_pictures/OWN_PICTURES_SHELF.h"
#include "GAME/players/LIDER_BOARD.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/players/TROFEI_PANEL.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/settings/PUZZLE_OPTIONS_GAME.h"
#include "GAME/settings/PUZZLE_SETTINGS.h"
#include "ST/BUTTONACT.h"
#include "ST/JBUTTON.h"
#include "ST/PARTIC.h"
#include "ST/PUZZLE_FAKE.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/CATALOGUE.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <atomic>

namespace GAME {

namespace {
// Builds the controller and takes it down, and links plain button callbacks to the live object.
// The constructor makes the profile first, because the volumes, the host's settings and the
// own-pictures shelf are read from it; the menu row, the categories and the book that needs their
// count follow. The callbacks carry no object, so they find it through this pointer, which is set
// after construction and cleared by the destructor. The play panel is made later, when a puzzle
// goes into play, and is then handed to the host and the play controls.
std::atomic<PUZZLE*> controller{nullptr};
// Seconds the mouse may rest before the sparkles that follow it stop coming: a screen nobody touches
// comes to rest, and draws nothing new.
constexpr float kTrailRestSeconds = 2.0f;
}  // namespace

// Null until MakeController has stored an object and again once that object is destroyed, so the
// callbacks below test the result before they use it.
PUZZLE* Controller() { return controller.load(); }

// The pointer is stored after the constructor has returned, so a callback fired during
// construction finds no half-built object. The caller owns the controller; the stored pointer is a
// plain view of it.
std::unique_ptr<GAME_ROOT> MakeController() {
    auto p = std::make_unique<PUZZLE>();
    controller.store(p.get());
    return p;
}

// Later steps lean on earlier ones: SetCategory needs the book and the row's buttons, and
// LoadSaves needs the profile and the book.
PUZZLE::PUZZLE() {
    const std::string& pw = tuning.pack_password;
    const RES_MAIN_SCREEN& ms = resources.main_screen;
    VEL::Log("PUZZLE()");
    host = std::make_unique<PUZZLE_HOST_GAME>();
    profile = std::make_unique<PROFILE>(JST::widgetShared.bigFont);
    host->SetSettings(profile->GetSettings());
    SetSoundVolume(profile->GetSettings()->fSoundVolume);
    SetMusicVolume(profile->GetSettings()->fMusicVolume);
    screenW = JGAMENAME.GetWidth();
    screenH = JGAMENAME.GetHeight();
    {
        const VEL::PACK_SELECTION pack(resources.packs.menu_pack, pw);
        changePlayerPlate = std::make_unique<JST::JSPRITE>(resources.change_player.c_str(), 0);
        playerPanel = std::make_unique<JST::JBUTTON>(ms.up_panel.c_str());
        menuPanel = std::make_unique<JST::JSPRITE>(ms.menu_panel.c_str(), 0);
        menuPanel->InsetUV();
        struct ROW_BUTTON {
            ROW slot;
            const std::string* file;
            const std::string* hint;
            JST::BUTTONACT::PLAIN_CALLBACK callback;
        };
        // In the order they are made: options, score, play, change, exit, top, trophies.
        const ROW_BUTTON row[kRowButtons] = {
            {kOptions, &ms.button_settings, &strings.down_panelka_options, nullptr},
            {kScore, &ms.button_compleat, &strings.down_panelka_score, nullptr},
            {kPlay_, &ms.button_play, &strings.down_panelka_play, &PUZZLE::OnPlay},
            {kChange_, &ms.button_cut, &strings.down_panelka_change, &PUZZLE::OnChange},
            {kExit, &ms.button_exit, &strings.down_panelka_exit, &PUZZLE::OnExit},
            {kTop, &ms.button_top, &strings.down_panelka_top, nullptr},
            {kTrophies, &ms.button_trophy, &strings.down_panelka_trofy, nullptr},
        };
        // The table gives the order of making, while slot says where a button is kept, so
        // LayoutRow can place the finished array by index. A null callback means that MenuStep
        // acts on the button's Tick result instead.
        for (const ROW_BUTTON& b : row) {
            auto button = std::make_unique<JST::BUTTONACT>(b.file->c_str(), b.callback);
            button->hintText = *b.hint;
            button->hintFont = JST::widgetShared.mainFont;
            button->hintColor = tuning.font_main_color;  // on the tuning's light back
            button->hintBack = tuning.button_hint_color_back;
            button->hintBorder = tuning.button_hint_color_border;
            buttons[b.slot] = std::move(button);
        }
    }
    own = std::make_unique<OWN_PICTURES_SHELF>(profile->GetDataFolder());
    LoadFramesList();
    categories.push_back(own->Category());
    // Category numbers count from 1, so the size after the push is the number of the own pictures'
    // tab: after four catalogue categories it is 5, and the pointer lies at index 4.
    ownCategory = static_cast<int>(categories.size());
    // The book is given the number of tabs here, so it is made after the last category has joined
    // the list.
    book = std::make_unique<PUZZLE_BOOK>(static_cast<int>(categories.size()), &PUZZLE::OnTab);
    book->SetCaption(ownCategory, strings.book_category_own);
    {
        const VEL::PACK_SELECTION pack(resources.packs.menu_pack, pw);
        background = std::make_unique<JST::JSPRITE>(ms.linoleum.c_str(), 0);
        border = std::make_unique<JST::JSPRITE>(ms.border.c_str(), 0);
    }
    background->SetSize(screenW, screenH);
    background->SetAnchor(JST::kAnchorCentre);
    background->FitUVToSize();
    background->SetPos(screenW / 2, screenH / 2);
    border->SetPivot(0, 0);
    border->SetScale(kBorderScaleX, kBorderScaleY);
    border->SetUV(0.0f, 0.0f, kBorderU, 1.0f);

    // Number 1 is in range even with an empty catalogue, because the own pictures have already
    // been added.
    SetCategory(1);
    state = kMenu;
    LoadSaves();
    {
        const VEL::PACK_SELECTION pack(resources.packs.effects_pack, pw);
        trail = std::make_unique<JST::PARTIC>(resources.particle.snow.c_str(), 0, kTrailParticles);
        trail->SetPreset(kTrailPreset);
        trail->restStop = kTrailRestSeconds;
        clicks = std::make_unique<JST::PARTIC>(resources.particle.blow.c_str(), 0, 0);
        clicks->SetPreset(kClickPreset);
        clicks->templ.lifetime = kClickLifetime;
    }
    {
        const VEL::PACK_SELECTION pack(resources.packs.menu_pack, pw);
        leftCorner = std::make_unique<JST::JSPRITE>(ms.pencils.c_str(), 0);
        leftCorner->SetAnchor(JST::kAnchorBottomLeft);
        rightCorner = std::make_unique<JST::JSPRITE>(ms.USB_flash_drive.c_str(), 0);
        rightCorner->SetAnchor(JST::kAnchorBottomRight);
    }
    // The first frame takes this as the settings dialog's OK: the player's settings are applied.
    settingsDialog = std::make_unique<JST::PUZZLE_FAKE>();
    trail->SetEmitting(true);
    VEL::Log("===============Puzzle init ok!===========");
}

PUZZLE::~PUZZLE() {
    PUZZLE* self = this;
    // Clears the pointer if it still holds this object; if another controller has been stored
    // since, that one stays registered.
    controller.compare_exchange_strong(self, nullptr);
    DeletePieces();  // the rest goes with the members, in the order PUZZLE.h declares them
}

void PUZZLE::LoadFramesList() {
    const CATALOGUE catalogue = ReadCatalogue();
    // The test in the loop keeps one place for the own pictures, which are added after this
    // returns. With a limit of 10, loading stops at 9 categories and the own pictures become
    // number 10.
    for (const CATALOGUE_CATEGORY& c : catalogue.categories) {
        // The last tab before the saves' number is the player's own pictures.
        if (categories.size() + 1 >= CATALOGUE::kMaxCategories) {
            VEL::Log("Catalogue category left out: no tab is free before the own pictures");
            break;
        }
        // catalogueCategories owns the objects and categories holds plain pointers to them. The
        // objects live on the heap, so the pointers stay valid while the owning list grows.
        catalogueCategories.push_back(std::make_unique<PUZZLE_CATEGORY>(c));
        categories.push_back(catalogueCategories.back().get());
    }
    VEL::Log("PUZZLE::LoadFramesList() OK.  PUZZLE_PACK_COUNT = " + std::to_string(categories.size()));
}

void PUZZLE::LoadSaves() {
    VEL::Log("Load Saves");
    VEL::SoundPlay(globals.sounds.button_play_press);
    // The panel is made even when there is nothing to show, because ReloadSaves fills this same
    // object later.
    savesPanel = std::make_unique<PUZZLE_SAVE_PANEL>();
    const std::string dir = profile->GetPlayerDir();
    // An empty folder name skips Fill. DrawMenu, MenuStep and ContinueSave test this flag before
    // they turn to the panel's entries.
    savesAvailable = !dir.empty() && savesPanel->Fill(dir) > 0;
    book->ShowSavesTab(savesAvailable);
    if (!savesAvailable) VEL::Log("Saves loaded");
}

// Rereads the player's folder after a change of player, a puzzle left or the last save deleted.
// LoadSaves must have made the panel before.
void PUZZLE::ReloadSaves() {
    VEL::Log("Reloading");
    if (savesAvailable) savesPanel->Clear();
    VEL::Log("Clear ok");
    const std::string dir = profile->GetPlayerDir();
    if (!dir.empty() && savesPanel->Fill(dir) > 0) {
        savesAvailable = true;
        book->ShowSavesTab(true);
        savesPanel->Layout(screenW, screenH);
    } else {
        book->ShowSavesTab(false);
        // The tab and the number are set directly, since SetCategory would play the press sound.
        // This happens whichever tab was open, so the menu goes back to category 1.
        book->SelectTab(1);
        savesAvailable = false;
        category = 1;
        buttons[kChange_]->SetEnabled(!categories.empty());  // the saves tab had disabled it
    }
    VEL::Log("Reloading ok");
}

void PUZZLE::CreatePlayPanel() {
    const VEL::PACK_SELECTION pack(resources.packs.level_pack, tuning.pack_password);
    playPanel.reset();  // the old panel's log lines come before the new one's
    playPanel = std::make_unique<PLAY_PANEL>(resources.play_panel.panel.c_str());
    // The height is cut to a whole pixel before it becomes a float again: 650.4 places the panel
    // at 650.
    playPanel->Place(static_cast<float>(screenW / 2), static_cast<float>(static_cast<int>(kPanelHeightShare * static_cast<float>(screenH))));
    // The host keeps a plain pointer, so it must be given the new panel whenever the old one is
    // replaced.
    host->SetPanel(playPanel.get());
    play.Attach(pieces.get(), playPanel.get());
    play.ResetTools();
}

void PUZZLE::OnPlay() {
    if (PUZZLE* p = Controller()) p->StartNow();
}

void PUZZLE::OnChange() {
    if (PUZZLE* p = Controller()) p->SetPzlOpt();
}

// The sound is played here because AskQuit is silent and is also reached from Escape and the play
// panel. StartNow and SetPzlOpt play their own.
void PUZZLE::OnExit() {
    VEL::SoundPlay(globals.sounds.button_press);
    if (PUZZLE* p = Controller()) p->AskQuit();
}

void PUZZLE::OnTab(int n) {
    if (PUZZLE* p = Controller()) p->SetCategory(n);
}

}  // namespace GAME
