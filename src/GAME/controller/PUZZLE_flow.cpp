// The controller's moves between the book, the change screen and play, the windows it opens and
// the player's settings it applies.
#include "GAME/controller/PUZZLE.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/controller/PUZZLE_HOST_GAME.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/own_pictures/OWN_PICTURES.h"
#include "GAME/own_pictures/OWN_PICTURES_SHELF.h"
#include "GAME/players/LIDER_BOARD.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/players/SCORE_FILE.h"
#include "GAME/players/TROFEI_PANEL.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/settings/PUZZLE_OPTIONS_GAME.h"
#include "GAME/settings/PUZZLE_SETTINGS.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
// Display choices of the settings record, as pixel counts, and the modes they stand for.
struct SCREEN_CHOICE {
    // Compared with the player's screen setting; on a match w and h go to SystemReset.
    int pixels;
    int w, h;
};
constexpr SCREEN_CHOICE kScreenChoices[] = {
    {PUZZLE_PLAYER_PROFILE::kScreen1024, 1024, 768},
    {PUZZLE_PLAYER_PROFILE::kScreen1440, 1440, 900},
    {PUZZLE_PLAYER_PROFILE::kScreen1920, 1920, 1080},
};
}  // namespace

// The number is 1 to the count of categories, or kSavesCategory. If the saves tab is asked for
// while there are no saves, category keeps its old value.
void PUZZLE::SetCategory(int n) {
    VEL::SoundPlay(globals.sounds.button_press);
    book->SelectTab(n);
    buttons[kChange_]->SetEnabled(!categories.empty());
    if (n != kSavesCategory || savesAvailable) {
        category = n;
        // CurrentCategory gives null for the saves tab, so the change screen would have no picture
        // to open there.
        if (n == kSavesCategory) buttons[kChange_]->SetEnabled(false);
    }
}

// Null for the saves tab, for a number out of range and for a category without a picture. StartNow
// and SetPzlOpt rely on this when they use SelectedPicture without testing it.
PUZZLE_CATEGORY* PUZZLE::CurrentCategory() const {
    if (category < 1 || category > static_cast<int>(categories.size())) return nullptr;
    PUZZLE_CATEGORY* c = categories[static_cast<std::size_t>(category - 1)];
    return c->HasPicture() ? c : nullptr;
}

// Starts the selected picture, or continues the selected save when the saves tab is open. The new
// puzzle is built in a local and moved into pieces once its picture has loaded, so a refused
// picture leaves the state as it was, with no puzzle held.
void PUZZLE::StartNow() {
    VEL::Log("PUZZLE::StartNow()");
    VEL::SoundPlay(globals.sounds.button_play_press);
    if (categories.empty()) return;
    if (category == kSavesCategory) {
        ContinueSave();
        return;
    }
    PUZZLE_CATEGORY* c = CurrentCategory();
    if (c == nullptr) return;
    JST::FRAME* picture = c->SelectedPicture();
    VEL::Log("Starting");
    currentCategory = c;
    picturePath = picture->fullName;
    DeletePieces();
    auto p = std::make_unique<PUZZLE_PIECES_SYSTEM>(*host);
    {
        // The category's own pack is selected for the loading alone; the block ends the selection
        // before a message or the play panel is made.
        const VEL::PACK_SELECTION pack(c->picturePack, tuning.pack_password);
        p->Init(picturePath.c_str(), picture->setting, static_cast<int>(static_cast<float>(screenW) * kPlayWidthShare),
                profile->GetSettings(), picture->flag != 0, kStartDistortion, 0);
    }
    if (!p->HasPicture()) {
        VEL::Log("Puzzle refused: " + picturePath + " cannot be loaded");
        own->ShowMessage(strings.puzzle_not_opened);
        return;
    }
    pieces = std::move(p);
    scoreSaved = false;
    pieces->SetSmallPicture(picture->thumbName.c_str());
    pieces->ScheduleCut();
    pieces->SetTableColour(profile->GetSettings()->color);
    state = kPlay;
    // Needs pieces to be set, because the panel and the pieces are attached to the play controls
    // together. ShowHelp follows for the same reason: it reads the puzzle's rotation option to
    // choose the page.
    CreatePlayPanel();
    ShowHelp(1);
}

// False when no save is selected or the file is refused. A refused save changes no state: the menu
// stays, and the player is asked whether to delete the file.
bool PUZZLE::ContinueSave() {
    JST::FRAME* save = savesAvailable ? savesPanel->SelectedEntry() : nullptr;
    if (save == nullptr) return false;
    VEL::Log("Loading save");
    DeletePieces();
    auto p = std::make_unique<PUZZLE_PIECES_SYSTEM>(*host);
    // LoadPuzzle answers 0 for success, so any other value is a refusal.
    if (LoadPuzzle(*p, save->savePath, profile->GetSettings(), ScreenPixels()) != 0) {
        VEL::Log("Save refused: " + save->savePath);
        const std::string ownPicture = OwnPicturePath(save->fullName);
        // The missing-picture text is used when the save names an own picture whose file is gone;
        // other failures get the general text.
        const bool pictureGone = !ownPicture.empty() && !VEL::FILE_SYS::FileExists(ownPicture);
        AskDeleteRefused(save->savePath, pictureGone ? strings.own_pictures_missing : strings.save_not_opened);
        return false;
    }
    pieces = std::move(p);
    scoreSaved = false;
    pieces->Reset(0);
    pieces->SetTableColour(profile->GetSettings()->color);
    state = kPlay;
    CreatePlayPanel();
    return true;
}

void PUZZLE::AskDeleteRefused(const std::string& savePath, const std::string& why) {
    // The shelf's message window, asked as a question: the save stays until the player lets it go.
    const VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    refusedSave.reset();
    refusedSave = std::make_unique<OWN_MESSAGE>(why + "\n" + strings.save_delete_refused, true);
    // The answer comes on a later frame, when RefusedSaveStep needs the path to delete the file.
    refusedPath = savePath;
}

// Opens the change screen with a preview of the selected picture. As in StartNow, the pieces are
// built in a local, so a picture that cannot be loaded leaves neither screen nor pieces behind.
void PUZZLE::SetPzlOpt() {
    VEL::SoundPlay(globals.sounds.button_press);
    PUZZLE_CATEGORY* c = CurrentCategory();
    if (c == nullptr) return;  // no catalogue, or the saves category
    JST::FRAME* picture = c->SelectedPicture();
    currentCategory = c;
    picturePath = picture->fullName;
    VEL::Log("Starting " + picturePath);
    DeletePieces();
    changeScreen.reset();  // the old screen goes before the new one is built
    // Made ahead of the pieces because Init takes the height above its panel and its rotation
    // choice.
    changeScreen = std::make_unique<PUZZLE_CHANGE_SCREEN>();
    auto p = std::make_unique<PUZZLE_PIECES_SYSTEM>(*host);
    {
        const VEL::PACK_SELECTION pack(c->picturePack, tuning.pack_password);
        p->Init(picturePath.c_str(), kPreviewPieces, screenH - changeScreen->GetPanelHeight(), profile->GetSettings(),
                changeScreen->IsRotation(), 0.0f, 0);
    }
    if (!p->HasPicture()) {
        VEL::Log("Puzzle refused: " + picturePath + " cannot be loaded");
        // Without this the local would live until the return, past the reset of the screen below.
        p.reset();  // the refused pieces go before the screen that was made for them
        changeScreen.reset();
        own->ShowMessage(strings.puzzle_not_opened);
        return;
    }
    pieces = std::move(p);
    // From here on picturePath names the thumbnail, no longer the full picture.
    picturePath = picture->thumbName;
    pieces->SetSmallPicture(picturePath.c_str());
    pieces->ShowPreview();
    changeScreen->ApplyTo(*pieces);
    pieces->SetTableColour(profile->GetSettings()->color);
    // Set last: a failed load has returned above, so the change state starts with both the screen
    // and the pieces in place.
    state = kChange;
}

// Applies the player's whole settings record and takes the book back to category 1. With kWrite
// the profile is saved as well; with kModeOnTrial the files stay as they are until the player
// keeps the mode.
void PUZZLE::SetPrefences(WRITE_SETTINGS write) {
    VEL::Log("PUZZLE::SetPrefences()");
    PUZZLE_PLAYER_PROFILE& s = *profile->GetSettings();
    VEL::ST_GAME& game = JGAMENAME;
    // In play the mode is left alone, so closing the in-game options changes the cursor and the
    // volumes without a screen reset.
    if (state != kPlay) {
        bool known = false;
        // A setting found in the table uses its size. Otherwise the desktop choice takes the
        // game's screenW and screenH, and an unknown value falls back to resX and resY with the
        // game's own fullScreen flag, not the player's.
        for (const SCREEN_CHOICE& c : kScreenChoices)
            if (s.screen == c.pixels) {
                game.SystemReset(c.w, c.h, s.full);
                known = true;
            }
        if (!known && s.screen == PUZZLE_PLAYER_PROFILE::kScreenDesktop)
            game.SystemReset(game.screenW, game.screenH, s.full);
        else if (!known)
            game.SystemReset(game.resX, game.resY, game.fullScreen);
    }
    ApplyCursor(s.cursor);
    SetSoundVolume(s.fSoundVolume);
    SetMusicVolume(s.fMusicVolume);
    VEL::Log("Reset...");
    // Follows the mode change because the layout reads the new width and height back from the
    // game.
    Reset(ScreenPixels());
    VEL::Log("Reset ok");
    if (write == WRITE_SETTINGS::kWrite) profile->Save();
    UpdateScoreButton();
    SetCategory(1);
    VEL::Log("Prefences ok");
}

// The dialog gets a pointer to the profile's settings record, the same one that SetPrefences
// reads.
void PUZZLE::OpenSettings() {
    const VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    settingsDialog.reset();  // the old dialog goes before the new one is built
    settingsDialog = std::make_unique<PUZZLE_SETTINGS>("DATA/PP.png", "DATA/Button.png", resources.gui.slider.c_str(),
                                                       resources.gui.check_box.c_str(), JST::widgetShared.mainFont,
                                                       profile->GetSettings());
}

void PUZZLE::CloseSettings() {
    // The first close applies the settings once more, after the call SettingsStep has just made;
    // later closes skip this.
    if (!settingsClosedOnce) {
        settingsClosedOnce = true;
        SetPrefences();
    }
    VEL::Log("Settings off");
    VEL::SoundPlay(globals.sounds.button_press);
    settingsDialog.reset();
    VEL::Log("Settings off ok");
}

// The play panel's settings button opens the options and GameOptionsCode closes them. While they
// are open PlayStep does not reach the panel, so its button cannot close them.
void PUZZLE::ToggleGameOptions() {
    if (gameOptions) {
        gameOptions.reset();
        return;
    }
    const VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    gameOptions = std::make_unique<PUZZLE_OPTIONS_GAME>(profile->GetSettings());
}

// MenuStep opens the score board, the leader board and the trophies through their toggles, and
// BoardsStep closes them the same way. BoardsStep holds the input while one is up, so a second
// cannot be opened over it.
void PUZZLE::ToggleScoreBoard() {
    if (scoreBoard) {
        scoreBoard.reset();
        return;
    }
    scoreBoard = OpenScoreBoard(JST::widgetShared.mainFont, profile->GetPlayerDir());
}

void PUZZLE::ToggleLeaderBoard() {
    if (leaderBoard) {
        leaderBoard.reset();
        return;
    }
    leaderBoard = OpenLeaderBoard(JST::widgetShared.mainFont, *profile);
}

void PUZZLE::ToggleTrophies() {
    if (trophyPanel) {
        trophyPanel.reset();
        return;
    }
    trophyPanel = std::make_unique<TROFEI_PANEL>(JST::widgetShared.mainFont, profile->GetSettings());
}

// The flag is set before the writing, so a repeated win report adds no second record.
void PUZZLE::SaveScore() {
    if (pieces == nullptr || scoreSaved) return;
    scoreSaved = true;
    if (playPanel) playPanel->Deactivate();
    const PUZZLE_PIECES_SYSTEM& p = *pieces;
    // The piece count comes from the grid: 8 columns by 6 rows are recorded as 48.
    SaveScoreRecord(profile->GetPlayerDir(), SCORE_RECORD{OwnPictureToken(p.source.smallPicture), p.stats.score,
                                                          p.cols * p.rows, p.options.rotation, p.stats.playTime});
    profile->Save();
    // The first record may have just created the score file that the button depends on.
    UpdateScoreButton();
}

// A second request while the question is open is ignored, so the question on screen is not
// rebuilt. QuitStep picks up the answer.
void PUZZLE::AskQuit() {
    if (quitQuest != nullptr) return;
    const VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    quitQuest = std::make_unique<JST::PUZZLE_QUIT_QUEST>();
}

// Asks nothing, neither for Ctrl+Q nor for CloseRequested. SavePuzzle decides by itself whether
// there is something to write.
void PUZZLE::SaveAndQuit() {
    SavePuzzle();
    JGAMENAME.Quit();
}

void PUZZLE::CloseRequested() { SaveAndQuit(); }

// QuitStep uses this same test before it offers to save, so the question appears just when
// SavePuzzle would try to write.
bool PUZZLE::WorthSaving() const {
    // A preview has no pieces, a finished picture could never be closed again, and a puzzle nobody
    // touched is started again as easily as it is continued.
    return pieces != nullptr && state == kPlay && pieces->life.state == PUZZLE_PIECES_SYSTEM::kStatePlaying &&
           pieces->counts.units > 1 && pieces->HasWork();
}

// False means either that there was nothing worth saving or that no complete file was written.
bool PUZZLE::SavePuzzle() {
    if (!WorthSaving()) return false;
    return host->SavePuzzle(*pieces, profile->GetPlayerDir(), ScreenPixels());
}

// Width times height, so 1024 by 768 gives 786432. The number goes into SavePuzzle when writing
// and LoadPuzzle when reading.
int PUZZLE::ScreenPixels() { return JGAMENAME.GetWidth() * JGAMENAME.GetHeight(); }

// Kind 1 is the page for a puzzle's start, chosen by whether its pieces can be rotated; another
// kind gives the pocket hint. Nothing opens when the player has help off.
void PUZZLE::ShowHelp(int kind) {
    PUZZLE_PLAYER_PROFILE& s = *profile->GetSettings();
    if (!s.help) return;
    const VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    helpScreen.reset();  // the old page goes before the new one is built
    if (kind == 1) {
        const bool rotation = pieces != nullptr && pieces->options.rotation;
        helpScreen = std::make_unique<FAQ_SCREEN>(rotation ? FAQ_SCREEN::kRotationHints : FAQ_SCREEN::kMoveHint);
    } else {
        helpScreen = std::make_unique<FAQ_SCREEN>(FAQ_SCREEN::kPocketHint);
        // The pocket hint ends the series: with help cleared in the player's record, later calls
        // return at once.
        s.help = false;
    }
}

// The button follows the presence of the player's score file, so this must run again after a
// change of player or a new record.
void PUZZLE::UpdateScoreButton() {
    buttons[kScore]->SetEnabled(ScoreFileExists(profile->GetPlayerDir()));
}

void PUZZLE::SetSoundVolume(float volume) { ApplySoundVolume(volume); }

void PUZZLE::SetMusicVolume(float volume) { ApplyMusicVolume(volume); }

// The argument affects the log line alone; saving has to be done before, because the pieces are
// destroyed here.
void PUZZLE::LeavePuzzle(bool saved) {
    DeletePieces();
    state = kMenu;
    saveQuest.reset();
    VEL::Log(saved ? "Puzzle quit +1" : "Puzzle quit -1");
    // Keeps the click that answered the question from reaching the menu.
    JGAMENAME.GetInput()->ResetButtons();
}

void PUZZLE::DeletePieces() {
    // A help page belongs to its puzzle: one still waiting to appear would show over the book (and
    // take its next Enter) or over the next puzzle.
    helpScreen.reset();
    if (pieces == nullptr) return;
    VEL::Log("Piece Sys Destroyed ");
    // The play controls hold plain pointers, so they let go of the pieces before these are
    // destroyed. The play panel stays until the next one replaces it.
    play.Attach(nullptr, playPanel.get());
    pieces.reset();
}

}  // namespace GAME
