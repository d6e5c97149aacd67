// The controller's frame: which receiver gets the input, and what each answer does.
#include "GAME/controller/PUZZLE.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/controller/PUZZLE_HOST_GAME.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/own_pictures/OWN_PICTURES_SHELF.h"
#include "GAME/players/LIDER_BOARD.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/players/TROFEI_PANEL.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/records/TROPHY_RULES.h"
#include "GAME/settings/PUZZLE_OPTIONS_GAME.h"
#include "GAME/settings/PUZZLE_SETTINGS.h"
#include "ST/BUTTONACT.h"
#include "ST/JBUTTON.h"
#include "ST/PARTIC.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
// Runs one frame of the controller: the input is offered to the open windows in a fixed order and
// then to the screen that is showing, and the code each returns becomes a call that opens, closes,
// saves or changes state. A step that returns true ends the frame, so the order in Update decides
// who gets a click or key that two receivers could use. Closing a window empties its pointer, and
// from then on its step lets the input pass. The key helpers tell a key that is down, a positive
// value, from a fresh press, exactly 1.
bool Down(const VEL::INPUT& in, int key) { return in.GetKey(key) > 0; }
bool Pressed(const VEL::INPUT& in, int key) { return in.GetKey(key) == 1; }
}  // namespace

int PUZZLE::Update(int, float) {
    const VEL::INPUT& in = *JGAMENAME.GetInput();
    // Tested before the windows, so it works with a dialog open too.
    if (Down(in, VEL::VK::Control) && Down(in, VEL::VK::Q)) {
        SaveAndQuit();
        return 0;
    }
    // Emitted before the receivers run, so a press shows its burst whichever window takes it.
    if (in.left == 1) clicks->Emit(kClickBurst, in.ButtonAt(1).x, in.ButtonAt(1).y);  // where the press was made
    if (MagnifierClick()) return 0;
    // The particles move on before the windows are asked, so an open dialog does not freeze them.
    trail->SetEmitter(static_cast<float>(in.x + kTrailDX), static_cast<float>(in.y + kTrailDY));
    trail->Tick();
    clicks->Tick();

    if (SettingsStep()) return 0;
    // Read before UpdateManager, which may close the list; the test further down needs to know
    // whether it was open when the frame began.
    const bool listOpen = profile->GetManager() != nullptr;
    const int r = profile->UpdateManager();
    if (r == PROFILE::kBusy) return 0;
    if (r == PROFILE::kPlayerChanged) {
        // The host keeps a plain pointer, so it is handed the settings again for the new player.
        // The two calls below then read that player's folder and apply that player's choices.
        host->SetSettings(profile->GetSettings());
        ReloadSaves();
        SetPrefences();
        // Still open (a player deleted, or the first name given): the list keeps this frame's input,
        // so the Enter that gave the name starts no puzzle.
        if (profile->GetManager() != nullptr) return 0;
    }
    if (listOpen) return 0;  // the Enter or Escape that closed the player list is not the menu's too
    if (OwnPicturesStep()) return 0;
    if (RefusedSaveStep()) return 0;
    if (HelpStep()) return 0;
    if (QuitStep()) return 0;
    if (BoardsStep()) return 0;

    if (state == kPlay)
        PlayStep();
    else if (state == kChange && changeScreen != nullptr)
        ChangeStep();
    else
        MenuStep();
    return 0;
}

// Attaches first, because the pieces and the panel may have been replaced or removed since the
// last frame; either can be null.
bool PUZZLE::MagnifierClick() {
    play.Attach(pieces.get(), playPanel.get());
    return play.MagnifierClick();
}

// Returns true whenever there was a dialog, also in the frame that closes it, so its last click
// does not reach the menu.
bool PUZZLE::SettingsStep() {
    if (settingsDialog == nullptr) return false;
    const int code = settingsDialog->Tick();
    // Null for the PUZZLE_FAKE that the constructor puts here, which has no volumes or cursor
    // choice to read.
    auto* dialog = dynamic_cast<PUZZLE_SETTINGS*>(settingsDialog.get());
    switch (code) {
    case PUZZLE_SETTINGS::kOk:
    case PUZZLE_SETTINGS::kCancel:
        // Cancel applies the record as well, because volume and cursor changes took effect while
        // the dialog was open and have to be replaced by the record's values.
        SetPrefences();
        CloseSettings();
        break;
    case PUZZLE_SETTINGS::kSwitchMode:
        // The new mode (or the old one back): set.bin and game.xml keep the mode the player last kept,
        // so a game that ends during the confirmation starts again in that mode.
        SetPrefences(WRITE_SETTINGS::kModeOnTrial);
        // The dialog is told after the switch, when the new size is in force and Reset has laid
        // out the screen.
        settingsDialog->Update(PUZZLE_SETTINGS::kModeReset, 0.0f);
        break;
    case PUZZLE_SETTINGS::kModeKept:
        // Writes what the trial call held back.
        profile->Save();
        break;
    default:
        if (dialog) VolumeOrCursorCode(code, dialog->MusicVolume(), dialog->SoundVolume(), dialog->GameCursor());
        break;
    }
    return true;
}

// Applies a change at once, while its dialog is still open. The in-game options pass their codes
// here too, so both dialogs must use the same values for these three changes. Other codes do
// nothing.
void PUZZLE::VolumeOrCursorCode(int code, float music, float sound, bool gameCursor) {
    switch (code) {
    case PUZZLE_SETTINGS::kMusicChanged: SetMusicVolume(music); break;
    case PUZZLE_SETTINGS::kSoundChanged: SetSoundVolume(sound); break;
    case PUZZLE_SETTINGS::kCursorChanged: ApplyCursor(gameCursor); break;
    default: break;
    }
}

void PUZZLE::ApplyCursor(bool gameCursor) { ApplyCursorChoice(gameCursor); }

bool PUZZLE::HelpStep() {
    if (helpScreen == nullptr) return false;
    const int c = helpScreen->Tick();
    if (c != 0) {
        if (pieces) pieces->AllowHelpPage();
        helpScreen.reset();
        return true;
    }
    // A page can exist before it is visible: while it waits it is ticked, but the input still goes
    // to the puzzle.
    return helpScreen->Shown();
}

// In play a yes leaves the puzzle, not the game: it opens the save question, which PlayStep
// handles, or goes straight to the menu. On the other screens it quits.
bool PUZZLE::QuitStep() {
    if (quitQuest == nullptr) return false;
    const int c = quitQuest->Tick();
    if (c == JST::PUZZLE_QUEST::kWaiting) return true;
    // The question is removed before the answer is acted on, so it is gone whichever way the
    // method returns.
    quitQuest.reset();
    if (c != JST::PUZZLE_QUEST::kYes) return true;
    profile->Save();
    if (state == kPlay) {
        if (!WorthSaving()) {  // nothing to keep: no save question
            LeavePuzzle(false);
            return true;
        }
        const VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        saveQuest = std::make_unique<JST::PUZZLE_SAVE_QUEST>();
        return true;
    }
    JGAMENAME.Quit();
    return false;
}

// The shelf is told whether the menu is showing. After an addition the result is false, so the
// same frame goes on with the new category selected.
bool PUZZLE::OwnPicturesStep() {
    switch (own->Update(state == kMenu)) {
    case OWN_PICTURES_SHELF::kHolds: return true;
    case OWN_PICTURES_SHELF::kAdded: SetCategory(ownCategory); return false;  // the book opens on the new pictures
    default: return false;
    }
}

bool PUZZLE::RefusedSaveStep() {
    if (refusedSave == nullptr) return false;
    const int c = refusedSave->Tick();
    if (c == OWN_MESSAGE::kWaiting) return true;
    refusedSave.reset();
    JGAMENAME.GetInput()->ResetButtons();  // the click that answered does not reach the book
    // The file is deleted on kClosed alone; another answer just drops the question. When the last
    // save has gone, ReloadSaves takes the book off the saves tab.
    if (c == OWN_MESSAGE::kClosed && savesPanel->DeleteSave(refusedPath) == PUZZLE_SAVE_PANEL::kNoSaves) ReloadSaves();
    return true;
}

// A board holds the input in its closing frame too, so the click that closes it does not press a
// button beneath.
bool PUZZLE::BoardsStep() {
    if (leaderBoard) {
        if (leaderBoard->Tick() == LIDER_BOARD::kClose) ToggleLeaderBoard();
        return true;
    }
    if (scoreBoard) {
        if (scoreBoard->Tick() == SCORE_BOARD::kClose) ToggleScoreBoard();
        return true;
    }
    if (trophyPanel) {
        if (trophyPanel->Tick() == TROFEI_PANEL::kClose) ToggleTrophies();
        return true;
    }
    return false;
}

// Buttons with a callback act inside Tick, so their results are not used here; the others are
// answered by their branch. The boards and the settings return at once, so the same click is not
// offered to the rest of the menu.
void PUZZLE::MenuStep() {
    const VEL::INPUT& in = *JGAMENAME.GetInput();
    if (playerPanel->Tick() != 0) {
        VEL::SoundPlay(globals.sounds.button_press);
        // The current player's profile is written before the list can switch to another.
        profile->Save();
        profile->OpenManager();
        // The list has just been opened, after the last Reset, so it still needs its place on the
        // screen.
        profile->LayoutManager(screenW, screenH);
    }
    buttons[kPlay_]->Tick();
    if (buttons[kScore]->Tick() != 0 && buttons[kScore]->IsEnabled()) {
        VEL::SoundPlay(globals.sounds.button_press);
        ToggleScoreBoard();
        return;
    }
    if (buttons[kChange_]->IsEnabled()) buttons[kChange_]->Tick();
    if (buttons[kTop]->Tick() != 0) {
        VEL::SoundPlay(globals.sounds.button_press);
        ToggleLeaderBoard();
        return;
    }
    if (TrophiesEnabled() && buttons[kTrophies]->Tick() != 0) {
        VEL::SoundPlay(globals.sounds.button_press);
        ToggleTrophies();
        return;
    }
    if (buttons[kOptions]->Tick() == 1) {
        VEL::SoundPlay(globals.sounds.button_press);
        OpenSettings();
        return;
    }
    buttons[kExit]->Tick();
    if (quitQuest != nullptr) return;  // the exit button asked
    if (Pressed(in, VEL::VK::Escape)) {
        AskQuit();
        return;
    }
    if (Pressed(in, VEL::VK::Enter)) {
        StartNow();
        return;
    }
    if (state != kMenu) return;  // a button's callback started a puzzle or the change screen
    book->UpdateTabs();
    // With the last save gone, ReloadSaves sets category to 1, so the test below already updates
    // that category in this frame.
    if (savesAvailable && category == kSavesCategory && savesPanel->Update() == PUZZLE_SAVE_PANEL::kNoSaves) ReloadSaves();
    if (category >= 1 && category <= static_cast<int>(categories.size())) {
        if (categories[static_cast<std::size_t>(category - 1)]->Update() == PUZZLE_CATEGORY::kDoubleClick) StartNow();
    }
}

// The save question comes first, then the in-game options; the puzzle gets the input when neither
// is open.
void PUZZLE::PlayStep() {
    if (saveQuest != nullptr) {
        const int c = saveQuest->Tick();
        if (c == JST::PUZZLE_QUEST::kWaiting) return;
        if (c == JST::PUZZLE_QUEST::kYes) {
            // Saving comes before LeavePuzzle, which destroys the pieces. The list is reread
            // afterwards so that it shows the new save.
            const bool saved = SavePuzzle();
            LeavePuzzle(saved);
            ReloadSaves();
        } else {
            // A no drops the puzzle but still keeps the player's profile.
            profile->Save();
            LeavePuzzle(false);
        }
        return;
    }
    if (gameOptions != nullptr) {
        GameOptionsCode(gameOptions->Tick());
        return;
    }
    play.Attach(pieces.get(), playPanel.get());
    PlayCode(play.Step());
}

void PUZZLE::GameOptionsCode(int code) {
    switch (code) {
    case PUZZLE_OPTIONS_GAME::kColorChanged:
        // A preview: the colour is read from the open dialog, not from the settings record.
        if (pieces) pieces->SetTableColour(gameOptions->BackgroundColor());
        break;
    case PUZZLE_OPTIONS_GAME::kOk:
    case PUZZLE_OPTIONS_GAME::kCancel:
        SetPrefences();
        // SetPrefences leaves the table colour alone, so it is set here from the record; after a
        // cancel this replaces the previewed colour.
        if (pieces) pieces->SetTableColour(profile->GetSettings()->color);
        ToggleGameOptions();
        break;
    default:
        VolumeOrCursorCode(code, gameOptions->MusicVolume(), gameOptions->SoundVolume(), gameOptions->GameCursor());
        break;
    }
}

// The source is tested before the code, because a code has its meaning only within the class that
// sent it.
void PUZZLE::PlayCode(const PLAY_STEP& step) {
    if (step.source == PLAY_STEP::kPanel) {
        if (step.code == PLAY_PANEL::kExit) AskQuit();
        if (step.code == PLAY_PANEL::kSettings) ToggleGameOptions();
        return;
    }
    if (step.source != PLAY_STEP::kPieces) return;
    switch (step.code) {
    case PUZZLE_PIECES_SYSTEM::kWinDialogMade:
        SaveScore();
        break;
    case PUZZLE_PIECES_SYSTEM::kLeave:
        // The puzzle ended by itself, so there is no save question. The saves and the score button
        // are refreshed because playing may have changed the player's files.
        DeletePieces();
        state = kMenu;
        ReloadSaves();
        UpdateScoreButton();
        break;
    case PUZZLE_PIECES_SYSTEM::kHelpPage: ShowHelp(2); break;
    default: break;
    }
}

void PUZZLE::ChangeStep() {
    const int c = changeScreen->Update();
    switch (c) {
    case PUZZLE_CHANGE_SCREEN::kChanged:
        if (pieces) changeScreen->ApplyTo(*pieces);
        break;
    case PUZZLE_CHANGE_SCREEN::kOk:
        // OK goes on with the pieces made for the preview: their cut is scheduled, and once the
        // change screen is gone they get the whole screen as their bounds.
        state = kPlay;
        if (pieces) pieces->ScheduleCut();
        changeScreen.reset();
        if (pieces) {
            pieces->SetBounds(screenW, screenH);
            pieces->Reset(0);
        }
        CreatePlayPanel();
        ShowHelp(1);
        break;
    case PUZZLE_CHANGE_SCREEN::kCancel:
        // The pieces go before the screen they were made for, as in SetPzlOpt.
        DeletePieces();
        changeScreen.reset();
        state = kMenu;
        break;
    default: break;
    }
}

}  // namespace GAME
