#pragma once
// The game controller: the menu with the picture book, the change-puzzle screen and play. Each
// frame it hands the input to one receiver in a fixed order (open windows first, then the play
// panel, then the pieces) and acts on the code that receiver answers. Built once on the start-up
// thread under the load lock; every other call comes from the main thread.
#include "GAME/GAME_ROOT.h"
#include "GAME/controller/PLAY_STATE.h"

#include <memory>
#include <string>
#include <vector>

namespace JST {
class BUTTONACT;
class JBUTTON;
class JSPRITE;
class PARTIC;
class PUZZLE_QUIT_QUEST;
class PUZZLE_SAVE_QUEST;
}  // namespace JST

namespace GAME {

class FAQ_SCREEN;
class OWN_MESSAGE;
class LIDER_BOARD;
class SCORE_BOARD;
class PLAY_PANEL;
class PROFILE;
class PUZZLE_BOOK;
class PUZZLE_CATEGORY;
class PUZZLE_CHANGE_SCREEN;
class PUZZLE_OPTIONS_GAME;
class OWN_PICTURES_SHELF;
class PUZZLE_SAVE_PANEL;
class PUZZLE_PIECES_SYSTEM;
class PUZZLE_HOST_GAME;
struct PUZZLE_PLAYER_PROFILE;
class TROFEI_PANEL;

class PUZZLE : public GAME_ROOT {
public:
    // The three screens the controller shows (the menu holds the picture book).
    enum SCREEN { kMenu = 0, kChange = 1, kPlay = 6 };
    static constexpr int kSavesCategory = 10;       // the saves tab's category number
    // The menu row, left to right on the screen.
    enum ROW { kTrophies, kTop, kScore, kPlay_, kChange_, kOptions, kExit, kRowButtons };
    static constexpr float kButtonPitch = 0.8f;           // button pitch: this share of the play button's width
    static constexpr float kRowSteps[3] = {1.2f, 2.2f, 3.2f};  // pitches from the centre, per position
    static constexpr int kPlateDX = 360, kPlateDY = 50;   // change-player plate from the player panel, pixels
    static constexpr int kPlateCaptionDX = 43, kPlateCaptionDY = 16;  // its caption from the plate's centre
    static constexpr float kWelcomeLine = 0.4f;           // welcome line: this share of the panel height + pad
    static constexpr int kWelcomePad = 5;
    static constexpr float kBorderScaleX = 0.5f, kBorderScaleY = 2.1f;  // the edge strip's scale
    static constexpr float kBorderU = 0.5f;               // the strip shows the left half of its image
    static constexpr int kTrailParticles = 40;
    static constexpr int kTrailPreset = 0, kClickPreset = 2;
    static constexpr float kClickLifetime = 1.0f;         // seconds
    static constexpr int kClickBurst = 30;                // particles per left click
    static constexpr int kTrailDX = 16, kTrailDY = 24;    // trail emitter from the mouse, pixels
    static constexpr float kPlayWidthShare = 0.7f;        // a started picture's size: this share of the screen width
    static constexpr float kPanelHeightShare = 0.97f;     // play panel's y, share of the screen height
    static constexpr float kStartDistortion = 1.0f;       // a picture started from the book is cut this wildly
    static constexpr int kPreviewPieces = 3;              // the change screen's first preview count

    PUZZLE();
    ~PUZZLE() override;
    PUZZLE(const PUZZLE&) = delete;
    PUZZLE& operator=(const PUZZLE&) = delete;

    // One frame of logic; answers 0.
    int Update(int mode, float dt) override;
    // The play scene (state 6 only).
    int Draw(int mode) override;
    // The menu, dialogs and overlays of the current state.
    void DrawOverlay() override;
    // Lays every element out for the engine's screen (the pixel count handed over is not needed).
    void Reset(int pixelCount) override;
    // The window asked to close: the same as Ctrl+Q.
    void CloseRequested() override;

    void SetCategory(int n);
    void StartNow();
    // Continues the saves panel's selected puzzle; false (staying in the book) when it cannot be played.
    bool ContinueSave();
    void SetPzlOpt();
    // Applies the player's settings (display mode, cursor, volumes, layout) and writes them, unless
    // the display mode is only on trial: one the player has still to keep is never written.
    enum class WRITE_SETTINGS { kWrite, kModeOnTrial };
    void SetPrefences(WRITE_SETTINGS write = WRITE_SETTINGS::kWrite);
    void LoadFramesList();
    void LoadSaves();
    void ReloadSaves();
    void OpenSettings();
    void CloseSettings();
    void ToggleGameOptions();
    void ToggleScoreBoard();
    void ToggleLeaderBoard();
    void ToggleTrophies();
    // Records a finished puzzle in the player's score file (once per puzzle).
    void SaveScore();
    void AskQuit();
    void SaveAndQuit();
    void ShowHelp(int kind);
    void UpdateScoreButton();
    void CreatePlayPanel();
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);

    // ---- State, for the owner's tests and the start-up ----
    SCREEN State() const { return state; }
    int Category() const { return category; }
    PUZZLE_PIECES_SYSTEM* Pieces() const { return pieces.get(); }
    PLAY_PANEL* Panel() const { return playPanel.get(); }
    PUZZLE_BOOK* Book() const { return book.get(); }
    PUZZLE_CHANGE_SCREEN* ChangeScreen() const { return changeScreen.get(); }
    PROFILE* Profile() const { return profile.get(); }
    PUZZLE_SAVE_PANEL* SavesPanel() const { return savesPanel.get(); }
    bool SavesAvailable() const { return savesAvailable; }
    const std::vector<PUZZLE_CATEGORY*>& Categories() const { return categories; }
    JST::ST* SettingsDialog() const { return settingsDialog.get(); }
    PUZZLE_OPTIONS_GAME* GameOptions() const { return gameOptions.get(); }
    JST::PUZZLE_QUIT_QUEST* QuitQuestion() const { return quitQuest.get(); }
    JST::PUZZLE_SAVE_QUEST* SaveQuestion() const { return saveQuest.get(); }
    FAQ_SCREEN* HelpScreen() const { return helpScreen.get(); }
    SCORE_BOARD* ScoreBoard() const { return scoreBoard.get(); }
    LIDER_BOARD* LeaderBoard() const { return leaderBoard.get(); }
    TROFEI_PANEL* TrophyPanel() const { return trophyPanel.get(); }
    // The question asked after a save could not be continued: delete it? Null while none is asked.
    OWN_MESSAGE* RefusedSaveQuestion() const { return refusedSave.get(); }
    JST::BUTTONACT* RowButton(ROW b) const { return buttons[b].get(); }
    JST::JBUTTON* PlayerPanel() const { return playerPanel.get(); }
    JST::JSPRITE* MenuPanel() const { return menuPanel.get(); }
    // The table cloth under the menu, the change screen and play.
    JST::JSPRITE* Background() const { return background.get(); }
    // The edge strip drawn along the four sides of the menu, the change screen and play.
    JST::JSPRITE* Border() const { return border.get(); }
    OWN_PICTURES_SHELF* OwnPictures() const { return own.get(); }
    // The category number of the player's own pictures: the book's last picture tab.
    int OwnCategory() const { return ownCategory; }

private:
    // Update's parts; each answers true when the frame stops there.
    bool MagnifierClick();
    bool SettingsStep();
    bool HelpStep();
    bool QuitStep();
    bool BoardsStep();
    // Dropped files, the import's progress and messages; true while they hold the input.
    bool OwnPicturesStep();
    // The refused save's question; true while it holds the input.
    bool RefusedSaveStep();
    // Tells why the save at savePath cannot be continued and asks whether to delete it.
    void AskDeleteRefused(const std::string& savePath, const std::string& why);
    void MenuStep();
    void PlayStep();
    void ChangeStep();
    void GameOptionsCode(int code);
    void PlayCode(const PLAY_STEP& step);
    // The settings dialog's and the game options' shared codes (volumes and cursor).
    void VolumeOrCursorCode(int code, float music, float sound, bool gameCursor);
    void ApplyCursor(bool gameCursor);
    // The piece system goes, the menu comes back; saved tells the log whether a save was written.
    void LeavePuzzle(bool saved);
    // A puzzle in play, not finished, that the player has worked on (see HasWork).
    bool WorthSaving() const;
    // Saves the puzzle in play when it is worth saving; true when a file was written.
    bool SavePuzzle();
    // The engine's virtual screen, width x height: what a save records and a continued save is
    // compared with (the player's display choice is a code, not the size played at).
    static int ScreenPixels();
    // The selected picture of the current category, or null when there is none to start.
    PUZZLE_CATEGORY* CurrentCategory() const;
    void DeletePieces();
    void DrawBorder();
    void DrawMenu();
    void LayoutRow();

    static void OnPlay();
    static void OnChange();
    static void OnExit();
    static void OnTab(int category);

    SCREEN state = kMenu;
    int screenH = 0, screenW = 0;
    int category = 1;
    bool savesAvailable = false;
    std::string picturePath;
    PUZZLE_CATEGORY* currentCategory = nullptr;  // one of categories
    std::unique_ptr<LIDER_BOARD> leaderBoard;
    std::unique_ptr<SCORE_BOARD> scoreBoard;
    std::unique_ptr<TROFEI_PANEL> trophyPanel;
    bool scoreSaved = false;  // the finished puzzle in play is in the score file
    PLAY_STATE play;
    std::unique_ptr<PUZZLE_HOST_GAME> host;
    bool settingsClosedOnce = false;
    int ownCategory = 0;

    // What the controller builds and owns, destroyed from the bottom up: the open windows first,
    // the profile last (the destructor takes the piece system down before any of them).
    std::unique_ptr<PROFILE> profile;
    std::unique_ptr<JST::JBUTTON> playerPanel;
    std::unique_ptr<JST::JSPRITE> rightCorner;
    std::unique_ptr<JST::JSPRITE> leftCorner;
    std::unique_ptr<JST::JSPRITE> changePlayerPlate;
    std::unique_ptr<JST::JSPRITE> border;
    std::unique_ptr<JST::JSPRITE> background;
    std::unique_ptr<JST::JSPRITE> menuPanel;
    std::unique_ptr<JST::PARTIC> clicks;
    std::unique_ptr<JST::PARTIC> trail;
    std::unique_ptr<JST::BUTTONACT> buttons[kRowButtons];
    std::unique_ptr<OWN_PICTURES_SHELF> own;  // owns the own pictures' category
    std::vector<std::unique_ptr<PUZZLE_CATEGORY>> catalogueCategories;
    std::vector<PUZZLE_CATEGORY*> categories;  // the book's picture tabs: the catalogue's, then own's
    std::unique_ptr<PUZZLE_BOOK> book;
    std::unique_ptr<PUZZLE_SAVE_PANEL> savesPanel;
    std::unique_ptr<PLAY_PANEL> playPanel;
    std::unique_ptr<FAQ_SCREEN> helpScreen;
    std::unique_ptr<OWN_MESSAGE> refusedSave;
    std::string refusedPath;  // the save refusedSave asks about
    std::unique_ptr<JST::PUZZLE_QUIT_QUEST> quitQuest;
    std::unique_ptr<JST::PUZZLE_SAVE_QUEST> saveQuest;
    std::unique_ptr<PUZZLE_OPTIONS_GAME> gameOptions;
    std::unique_ptr<JST::ST> settingsDialog;
    std::unique_ptr<PUZZLE_CHANGE_SCREEN> changeScreen;
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> pieces;  // works through host: declared after it
};

// The one controller; null until the start-up has built it.
PUZZLE* Controller();
// Made by the start-up (on its thread, under the load lock) as the game's root.
std::unique_ptr<GAME_ROOT> MakeController();

}  // namespace GAME
