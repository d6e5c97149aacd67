// The whole game through the real start-up, controller and loop with injected input: the first
// start with a new player, the book, the change screen, play, the quit and save questions, a
// saved puzzle continued and finished, the score and leader boards, the settings; Ctrl+Q and the
// window's close button during play, then the game started again on what they saved; a new display
// mode left during its confirmation, which leaves the files with the mode kept; leaving an untouched
// and a worked-on puzzle, saves continued at the same and at another size, and saves and pictures that
// cannot be opened. The engine is initialised once per process, so each game runs in a child process
// of its own.
#include "FLOW_DRIVER.h"
#include "GAME/GAME_GLOBALS.h"
#include "GAME/app/GAME_STARTUP.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/controller/PUZZLE.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/own_pictures/OWN_PICTURES_SHELF.h"
#include "GAME/players/LIDER_BOARD.h"
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/players/SCORE_FILE.h"
#include "GAME/players/TROFEI_PANEL.h"
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/puzzle_core/win_dialog/JDIALOGWIN.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/settings/APPLY_RESOLUTION.h"
#include "GAME/settings/PUZZLE_RESOLUTION.h"
#include "GAME/settings/PUZZLE_SETTINGS.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JDIALOGEDIT.h"
#include "ST/JLISTBOX.h"
#include "ST/JSLIDER_E.h"
#include "ST/JTEXTBOX.h"
#include "ST/PUZZLE_MESSAGE_RESOLUTION.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "data/EDITION.h"
#include "data/GAME_DATA.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using namespace e2e;

constexpr int kFinalePasses = 1200;    // the longest wait from the last join back to the book
constexpr int kConfirmPasses = 1500;   // longer than the mode confirmation's countdown (15 s)
constexpr int kModePasses = 200;       // a mode switch reaches the drawable within this many passes
constexpr int kHelpPasses = 300;       // the longest wait for a help page to show (it takes 3 s)
constexpr unsigned kLoopGuardSeconds = 60;  // a real loop that does not end kills the child
constexpr int kDragRight = 150;        // pixels a slider knob is dragged
constexpr int kSmallestCount = GAME::PUZZLE_CHANGE_SCREEN::kMinPieces;
const char* const kFirstPlayer = "Анна";
const char* const kSecondPlayer = "Борис";
constexpr int kBigW = 1920, kBigH = 1080;  // the large screen the layouts are checked at
constexpr int kSmallW = 1024, kSmallH = 768;  // the smallest window the game offers
constexpr int kSettlePasses = 900;     // 14 s: the longest a screen left alone takes to come to rest
constexpr int kStillPasses = 120;      // 2 s of passes that draw nothing new show a screen at rest

std::vector<std::string> SaveFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".pzl") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool ParseSaveFile(const std::string& path, GAME::PUZZLE_SAVE_DATA& out) {
    const std::string bytes = ReadAll(path);
    return GAME::ParseSave(bytes.data(), bytes.size(), out);
}

// What a puzzle in play holds that a save must bring back.
struct PIECE_STATE {
    int x = 0, y = 0, rot = 0, group = 0;
};
struct PUZZLE_STATE {
    std::vector<PIECE_STATE> pieces;  // grid order
    int cols = 0, rows = 0, score = 0, joins = 0, units = 0;
};

PUZZLE_STATE StateOf(const PUZZLE_PIECES_SYSTEM& s) {
    PUZZLE_STATE st;
    for (const PUZZLE_PIECE* p : s.grid)
        st.pieces.push_back({static_cast<int>(p->sprite->x), static_cast<int>(p->sprite->y), p->rot, p->group});
    st.cols = s.cols;
    st.rows = s.rows;
    st.score = s.stats.score;
    st.joins = s.stats.joins;
    st.units = s.counts.units;
    return st;
}

void ExpectSameState(const PUZZLE_STATE& was, const PUZZLE_STATE& now) {
    EXPECT_EQ(now.cols, was.cols);
    EXPECT_EQ(now.rows, was.rows);
    EXPECT_EQ(now.score, was.score);
    EXPECT_EQ(now.joins, was.joins);
    EXPECT_EQ(now.units, was.units);
    ASSERT_EQ(now.pieces.size(), was.pieces.size());
    for (std::size_t i = 0; i < was.pieces.size(); ++i) {
        EXPECT_NEAR(now.pieces[i].x, was.pieces[i].x, 1) << "piece " << i;
        EXPECT_NEAR(now.pieces[i].y, was.pieces[i].y, 1) << "piece " << i;
        EXPECT_EQ(now.pieces[i].rot, was.pieces[i].rot) << "piece " << i;
        EXPECT_EQ(now.pieces[i].group, was.pieces[i].group) << "piece " << i;
    }
}

bool SamePlaces(const PUZZLE_STATE& a, const PUZZLE_STATE& b) {
    for (std::size_t i = 0; i < a.pieces.size() && i < b.pieces.size(); ++i)
        if (a.pieces[i].x != b.pieces[i].x || a.pieces[i].y != b.pieces[i].y) return false;
    return a.pieces.size() == b.pieces.size();
}

// The saved puzzle of the player folder, and that it is the puzzle in state.
void ExpectSaveHolds(const std::string& file, const PUZZLE_STATE& state) {
    GAME::PUZZLE_SAVE_DATA d;
    ASSERT_TRUE(ParseSaveFile(file, d)) << file;
    EXPECT_EQ(d.joins, state.joins);
    EXPECT_EQ(d.score, state.score);
    EXPECT_EQ(d.units, state.units);
    ASSERT_EQ(d.pieces.size(), state.pieces.size());
    for (std::size_t i = 0; i < d.pieces.size(); ++i) {
        EXPECT_NEAR(d.pieces[i].x, state.pieces[i].x, 1.0f) << "piece " << i;
        EXPECT_NEAR(d.pieces[i].y, state.pieces[i].y, 1.0f) << "piece " << i;
        EXPECT_EQ(d.pieces[i].group, state.pieces[i].group) << "piece " << i;
    }
}

// The display mode as the next start finds it: game.xml's mode and set.bin's display choice.
struct WRITTEN_MODE {
    int w = 0, h = 0;
    bool full = false;
    int screen = -1;  // -1: no set.bin
    bool choiceFull = false;
    bool operator==(const WRITTEN_MODE&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const WRITTEN_MODE& m) {
        return o << "game.xml " << m.w << " x " << m.h << (m.full ? " full" : " window") << ", set.bin " << m.screen
                 << (m.choiceFull ? " full" : " window");
    }
};

WRITTEN_MODE WrittenMode(FLOW& fl) {
    WRITTEN_MODE m;
    pugi::xml_document doc;
    doc.load_file((fl.game.GetConfigDir() + "game.xml").c_str());
    const pugi::xml_node main = doc.first_child().first_child();
    m.w = main.attribute("resX").as_int();
    m.h = main.attribute("resY").as_int();
    m.full = main.attribute("FullScreen").as_bool();
    GAME::PUZZLE_PLAYER_PROFILE record;
    if (GAME::LoadSetBin(fl.PlayerDir(), record) == GAME::SET_BIN::Loaded) {
        m.screen = record.screen;
        m.choiceFull = record.full;
    }
    return m;
}

// The player's display choice set to a 1024 x 768 window and applied as a settings change applies it
// (the offscreen desktop is 1024 x 768: its own size in full screen is then a change of mode).
void PlayInAWindow(FLOW& fl) {
    fl.ctl->Profile()->GetSettings()->screen = GAME::PUZZLE_PLAYER_PROFILE::kScreen1024;
    fl.ctl->Profile()->GetSettings()->full = false;
    fl.ctl->SetPrefences();
    fl.Pass(2);
    EXPECT_FALSE(fl.game.fullScreenApplied);
    EXPECT_FALSE(WrittenMode(fl).full);
}

// The resolution dialog from the settings, the choice code ticked, OK: the mode switches at once to
// w x h and the confirmation opens.
void PickMode(FLOW& fl, GAME::PUZZLE_SETTINGS& sd, int code, int w, int h, const char* shot) {
    fl.Click(sd.resolutionButton.get());
    ASSERT_TRUE(sd.ResolutionOpen());
    GAME::PUZZLE_RESOLUTION& res = *sd.resolution;
    GAME::PUZZLE_RESOLUTION::ITEM* item = res.ItemFor(code);
    ASSERT_NE(item, nullptr) << "choice " << code << " offered";
    fl.Click(item->box.get());
    if (shot) fl.Screenshot(shot);
    fl.Click(res.ok.get());
    ASSERT_TRUE(sd.ResolutionOpen() && res.ConfirmationOpen()) << "the choice was already in force";
    ASSERT_TRUE(fl.WaitFor([&] { return fl.game.GetWidth() == w && fl.game.renderer.BackWidth() == w; }, kModePasses))
        << "virtual " << fl.game.GetWidth() << " x " << fl.game.GetHeight() << ", back buffer "
        << fl.game.renderer.BackWidth() << " x " << fl.game.renderer.BackHeight();
    EXPECT_EQ(fl.game.GetHeight(), h);
}

// The desktop's own size in full screen left unanswered: when the countdown runs out the screen
// comes back as it was, and so does the player's choice.
void DesktopModeUnanswered(FLOW& fl, GAME::PUZZLE_SETTINGS& sd) {
    const GAME::PUZZLE_PLAYER_PROFILE before = *fl.ctl->Profile()->GetSettings();
    const bool wasFull = fl.game.fullScreenApplied;
    const int w = fl.game.GetWidth();
    const WRITTEN_MODE kept = WrittenMode(fl);
    STEP(PickMode(fl, sd, GAME::PUZZLE_PLAYER_PROFILE::kScreenDesktop, fl.game.screenW, fl.game.screenH, "resolution_dialog.png"));
    EXPECT_TRUE(fl.game.fullScreenApplied);
    EXPECT_EQ(WrittenMode(fl), kept) << "a mode on trial is not written";
    fl.Screenshot("apply_resolution_countdown.png");
    GAME::PUZZLE_RESOLUTION& res = *sd.resolution;
    ASSERT_TRUE(fl.WaitFor([&] { return !res.ConfirmationOpen(); }, kConfirmPasses));
    EXPECT_EQ(fl.game.fullScreenApplied, wasFull);
    EXPECT_EQ(fl.game.GetWidth(), w);
    EXPECT_EQ(fl.ctl->Profile()->GetSettings()->screen, before.screen);
    EXPECT_EQ(fl.ctl->Profile()->GetSettings()->full, before.full);
    EXPECT_EQ(WrittenMode(fl), kept);
    fl.Click(res.cancel.get());
    EXPECT_FALSE(sd.ResolutionOpen());
}

// The same, confirmed: the mode stays and is the player's choice.
void DesktopModeConfirmed(FLOW& fl, GAME::PUZZLE_SETTINGS& sd) {
    STEP(PickMode(fl, sd, GAME::PUZZLE_PLAYER_PROFILE::kScreenDesktop, fl.game.screenW, fl.game.screenH, nullptr));
    fl.Click(sd.resolution->confirm->ok.get());
    EXPECT_FALSE(sd.ResolutionOpen() && sd.resolution->ConfirmationOpen());
    EXPECT_TRUE(fl.game.fullScreenApplied);
    EXPECT_EQ(fl.ctl->Profile()->GetSettings()->screen, GAME::PUZZLE_PLAYER_PROFILE::kScreenDesktop);
    EXPECT_TRUE(fl.ctl->Profile()->GetSettings()->full);
    // Kept: written at once, before the settings close.
    const WRITTEN_MODE desktop{fl.game.screenW, fl.game.screenH, true, GAME::PUZZLE_PLAYER_PROFILE::kScreenDesktop,
                               true};
    EXPECT_EQ(WrittenMode(fl), desktop);
}

// ---- A whole game: first start, book, change screen, play, save, continue, finish, boards, settings ----

void WholeGame(const std::string& home) {
    FLOW fl;
    STEP(fl.Start(home));
    PUZZLE& ctl = *fl.ctl;
    VEL::ST_GAME& game = fl.game;
    const int W = game.GetWidth(), H = game.GetHeight();

    // First start: the data folder, LC.pzl and the default player's folder are made, and the player
    // list opens with the new-player dialog, which takes the input until a name is entered.
    const std::string data = ctl.Profile()->GetDataFolder();
    EXPECT_EQ(data, home + "/" + GAME::tuning.company + "/" + GAME::tuning.product);
    EXPECT_EQ(ReadAll(data + "/LC.pzl"), GAME::PROFILE::DefaultName());
    EXPECT_TRUE(fs::is_directory(data + "/" + GAME::PROFILE::DefaultName()));
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    fl.Click(fl.Row(PUZZLE::kPlay_));  // the dialog holds the input: the menu does not start a puzzle
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    // The own pictures' folder's name is refused with a word of why; the name stays to be edited.
    const std::string taken = GAME::profile_names::kOwnPicturesFolder;
    fl.Type(taken);
    fl.Keys({SDL_SCANCODE_RETURN});
    GAME::PAZZLE_PROFILE_MANAGER* firstList = ctl.Profile()->GetManager();
    ASSERT_NE(firstList, nullptr);
    EXPECT_FALSE(firstList->listMode);
    EXPECT_EQ(firstList->dialog->refusal, GAME::strings.new_player_refused);
    EXPECT_FALSE(firstList->list->Contains(taken));
    fl.Screenshot("flow_new_player_refused.png");
    for (std::size_t i = 0; i < taken.size(); ++i) fl.Keys({SDL_SCANCODE_BACKSPACE});
    EXPECT_EQ(firstList->dialog->box->GetText(), "");
    EXPECT_TRUE(firstList->dialog->refusal.empty());
    STEP(fl.NewPlayer(kFirstPlayer, "flow_first_start.png", "flow_new_player.png", "flow_player_list.png"));
    // The default player had nothing of its own: the first name took its place.
    EXPECT_FALSE(fs::exists(data + "/" + GAME::PROFILE::DefaultName()));
    EXPECT_FALSE(ctl.SavesAvailable());
    EXPECT_FALSE(ctl.Book()->SavesTabShown());
    EXPECT_FALSE(fl.Row(PUZZLE::kScore)->IsEnabled()) << "no score file yet";
    fl.Screenshot("flow_menu.png");

    // The book: the second category's tab, then back to the first, whose 11 pictures take two pages.
    GAME::PUZZLE_BOOK& book = *ctl.Book();
    ASSERT_GE(book.Categories(), 2);
    fl.Click(book.Tab(2));
    EXPECT_EQ(ctl.Category(), 2);
    fl.Move(W / 2, H / 10);  // no hint over the pages
    fl.Screenshot("flow_book_category2.png");
    fl.Click(book.Tab(1));
    ASSERT_EQ(ctl.Category(), 1);
    GAME::PUZZLE_CATEGORY& first = *ctl.Categories()[0];
    ASSERT_GT(first.PictureCount(), GAME::PUZZLE_CATEGORY::kPerPage);
    fl.Click(first.nextPage);
    EXPECT_EQ(first.Page(), 1);
    const int pick = GAME::PUZZLE_CATEGORY::kPerPage + 1;
    fl.Click(first.pictures[static_cast<std::size_t>(pick)]);
    EXPECT_EQ(first.SelectedIndex(), pick);
    fl.Move(W / 2, H / 10);
    fl.Screenshot("flow_book_page2.png");

    // The change screen: the preview is cut again as the count, the distortion and the rotation change.
    fl.Click(fl.Row(PUZZLE::kChange_));
    ASSERT_EQ(ctl.State(), PUZZLE::kChange);
    ASSERT_NE(ctl.ChangeScreen(), nullptr);
    ASSERT_NE(ctl.Pieces(), nullptr);
    GAME::PUZZLE_CHANGE_SCREEN& cs = *ctl.ChangeScreen();
    PUZZLE_PIECES_SYSTEM* preview = ctl.Pieces();
    EXPECT_EQ(preview->life.state, PUZZLE_PIECES_SYSTEM::kStatePreview);
    EXPECT_EQ(preview->source.pictureFile, first.pictures[static_cast<std::size_t>(pick)]->fullName);
    EXPECT_EQ(std::min(preview->cols, preview->rows), kSmallestCount);
    fl.Click(cs.count->plus.get());
    EXPECT_EQ(cs.GetPieceCount(), kSmallestCount + 1);
    EXPECT_EQ(std::min(preview->cols, preview->rows), kSmallestCount + 1);
    fl.Click(cs.count->minus.get());
    EXPECT_EQ(std::min(preview->cols, preview->rows), kSmallestCount);
    fl.Move(static_cast<int>(cs.distortion->knobX), static_cast<int>(cs.distortion->knobY));
    fl.Button(true);
    fl.Move(static_cast<int>(cs.distortion->knobX) + kDragRight, static_cast<int>(cs.distortion->knobY));
    fl.Button(false);
    EXPECT_GT(cs.GetDistortion(), 0);
    EXPECT_EQ(GAME::PUZZLE_CHANGE_SCREEN::DistortionPercent(preview->options.distortion), cs.GetDistortion());
    fl.Click(cs.rotation);
    EXPECT_TRUE(cs.IsRotation());
    EXPECT_TRUE(preview->options.rotation);
    fl.Move(W / 2, H / 3);
    fl.Screenshot("flow_change_screen.png");
    fl.Click(cs.rotation);  // upright pieces: the assembly below need not turn them
    EXPECT_FALSE(preview->options.rotation);
    const int distortion = cs.GetDistortion();
    fl.Click(cs.ok);
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    EXPECT_EQ(ctl.ChangeScreen(), nullptr);
    ASSERT_NE(ctl.Pieces(), nullptr);
    ASSERT_NE(ctl.Panel(), nullptr);
    fl.Pass(2);
    PUZZLE_PIECES_SYSTEM& sys = fl.Sys();
    ASSERT_EQ(sys.life.state, PUZZLE_PIECES_SYSTEM::kStatePlaying);
    EXPECT_EQ(std::min(sys.cols, sys.rows), kSmallestCount);
    EXPECT_EQ(GAME::PUZZLE_CHANGE_SCREEN::DistortionPercent(sys.options.distortion), distortion);
    EXPECT_FALSE(sys.options.rotation);

    // Play: the first help page comes after a few seconds and holds the input until closed.
    ASSERT_NE(ctl.HelpScreen(), nullptr);
    EXPECT_TRUE(fl.WaitFor([&] { return ctl.HelpScreen()->Shown(); }, kHelpPasses));
    // Upright pieces: the page tells how to move a piece, not how to turn one.
    EXPECT_EQ(ctl.HelpScreen()->Hints(), std::vector<std::string>{GAME::strings.faq_about_mouse_no_rot});
    fl.Screenshot("flow_help.png");
    fl.Keys({SDL_SCANCODE_ESCAPE});  // Escape closes it too, and does not ask to quit
    EXPECT_EQ(ctl.HelpScreen(), nullptr);
    EXPECT_EQ(ctl.QuitQuestion(), nullptr);
    STEP(fl.WaitForRest());
    GAME::PLAY_PANEL& panel = *ctl.Panel();
    fl.ClickPanelButton(panel.imageButton);
    EXPECT_TRUE(sys.tools.image);
    EXPECT_FALSE(panel.imageButton->IsEnabled());  // held look
    fl.ClickPanelButton(panel.imageButton);
    EXPECT_FALSE(sys.tools.image);
    EXPECT_TRUE(panel.imageButton->IsEnabled());
    STEP(JoinUntil(fl, 2));
    // A press that comes in the same burst as the move onto a piece and the move on takes that piece.
    {
        GAME::POINT_I grab;
        PUZZLE_PIECE* p = NextPiece(fl, grab);
        ASSERT_NE(p, nullptr);
        const int px = static_cast<int>(p->sprite->x), py = static_cast<int>(p->sprite->y);
        const int away = px < W / 2 ? kDragRight : -kDragRight;
        fl.PressAndMoveOn(grab.x, grab.y, grab.x + away, grab.y);
        EXPECT_EQ(sys.zOrder.front(), p) << "the press took another piece, or none";
        fl.Pass();  // the first frame of the hold
        EXPECT_EQ(static_cast<int>(p->sprite->x), px + away) << "the piece follows from where it was taken";
        EXPECT_EQ(static_cast<int>(p->sprite->y), py);
        fl.Button(false);
        STEP(fl.WaitForRest());
    }
    EXPECT_GT(sys.stats.score, 0);
    fl.Screenshot("flow_play.png");
    const PUZZLE_STATE beforeSave = StateOf(sys);

    // Escape: the quit question; yes: the save question; yes: the puzzle is saved, back to the book.
    fl.Keys({SDL_SCANCODE_ESCAPE});
    ASSERT_NE(ctl.QuitQuestion(), nullptr);
    fl.Screenshot("flow_quit_question.png");
    fl.Click(ctl.QuitQuestion()->ok);
    EXPECT_EQ(ctl.QuitQuestion(), nullptr);
    ASSERT_NE(ctl.SaveQuestion(), nullptr);
    EXPECT_EQ(ctl.State(), PUZZLE::kPlay);
    fl.Screenshot("flow_save_question.png");
    EXPECT_TRUE(SaveFiles(fl.PlayerDir()).empty());
    fl.Click(ctl.SaveQuestion()->ok);
    EXPECT_EQ(ctl.SaveQuestion(), nullptr);
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    EXPECT_EQ(ctl.Pieces(), nullptr);
    const std::vector<std::string> saves = SaveFiles(fl.PlayerDir());
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(fs::path(saves[0]).filename().string(), "1.pzl");
    STEP(ExpectSaveHolds(saves[0], beforeSave));
    EXPECT_TRUE(ctl.SavesAvailable());
    EXPECT_TRUE(book.SavesTabShown());
    fl.Move(W / 2, H / 10);
    fl.Screenshot("flow_back_in_book.png");

    // The saves tab lists the save; it is continued with every piece, group and the score as they were.
    fl.Click(book.SavesTab());
    ASSERT_EQ(ctl.Category(), PUZZLE::kSavesCategory);
    GAME::PUZZLE_SAVE_PANEL& savesPanel = *ctl.SavesPanel();
    ASSERT_EQ(savesPanel.EntryCount(), 1);
    EXPECT_FALSE(fl.Row(PUZZLE::kChange_)->IsEnabled()) << "a save is not cut again";
    fl.Click(savesPanel.entries[0]);
    EXPECT_EQ(savesPanel.selected, 0);
    fl.Move(W / 2, H / 10);
    fl.Screenshot("flow_saves.png");
    fl.Click(fl.Row(PUZZLE::kPlay_));
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    ASSERT_NE(ctl.Pieces(), nullptr);
    PUZZLE_PIECES_SYSTEM& cont = fl.Sys();
    EXPECT_EQ(cont.life.state, PUZZLE_PIECES_SYSTEM::kStatePlaying);
    EXPECT_EQ(cont.source.saveFile, saves[0]);
    EXPECT_EQ(ctl.HelpScreen(), nullptr) << "a continued puzzle shows no help page";
    STEP(ExpectSameState(beforeSave, StateOf(cont)));
    fl.Screenshot("flow_continued.png");

    // Assembled to the end: after the finale the win dialog shows the result and the trophies just
    // reached; the score is recorded and the save deleted while it is shown.
    for (int move = 0; move < kMaxMoves && cont.counts.units > 1; ++move) STEP(AssemblyMove(fl));
    ASSERT_EQ(cont.counts.units, 1);
    const int finalScore = cont.stats.score;
    const int pieces = cont.cols * cont.rows;
    EXPECT_EQ(cont.stats.joins, pieces - 1);
    ASSERT_TRUE(fl.WaitFor([&] { return cont.parts.winDialog != nullptr; }, kFinalePasses));
    GAME::JDIALOGWIN& win = *cont.parts.winDialog;
    EXPECT_EQ(win.result.score, finalScore);
    EXPECT_EQ(win.result.pieces, pieces);
    int newLevels = 0;
    for (int level : win.result.trophies) newLevels += level != 0 ? 1 : 0;
    EXPECT_GE(newLevels, 1) << "the first finished puzzle reaches a trophy level";
    EXPECT_EQ(static_cast<int>(win.icons.size()), newLevels);
    EXPECT_FALSE(ctl.Panel()->IsActive()) << "the play panel ignores the player under the dialog";
    EXPECT_FALSE(fs::exists(saves[0])) << "a finished puzzle's save is deleted";
    const std::string progress = fl.PlayerDir() + "Progress.xml";
    ASSERT_TRUE(fs::exists(progress)) << "the score is written when the dialog opens";
    fl.Move(W / 2, H / 10);
    fl.Pass(2);
    fl.Screenshot("flow_win_dialog.png");
    fl.Click(win.okButton.get());
    ASSERT_EQ(ctl.State(), PUZZLE::kMenu);
    EXPECT_EQ(ctl.Pieces(), nullptr);
    EXPECT_FALSE(ctl.SavesAvailable());
    EXPECT_FALSE(book.SavesTabShown());
    EXPECT_EQ(ctl.Category(), 1);
    EXPECT_TRUE(fl.Row(PUZZLE::kChange_)->IsEnabled()) << "the saves tab went, the first category is open";
    const GAME::SCORE_FILE_READ read = GAME::ReadScoreFile(progress);
    EXPECT_EQ(read.state, GAME::SCORE_FILE_STATE::Ok);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].result.score, finalScore);
    EXPECT_EQ(read.entries[0].result.pieces, pieces);
    GAME::PUZZLE_PLAYER_PROFILE record;
    ASSERT_EQ(GAME::LoadSetBin(fl.PlayerDir(), record), GAME::SET_BIN::Loaded);
    EXPECT_EQ(record.finishedPuzzles, 1);
    EXPECT_EQ(record.totalScore, static_cast<std::uint32_t>(finalScore));

    // The trophy panel shows the levels the dialog announced.
    fl.Click(fl.Row(PUZZLE::kTrophies));
    ASSERT_NE(ctl.TrophyPanel(), nullptr);
    fl.Screenshot("flow_trophy_panel.png");
    fl.Keys({SDL_SCANCODE_ESCAPE});  // Enter closes it too (the large screen below)
    EXPECT_EQ(ctl.TrophyPanel(), nullptr);
    EXPECT_EQ(ctl.QuitQuestion(), nullptr) << "the Escape was the panel's";

    // The score board with the record.
    ASSERT_TRUE(fl.Row(PUZZLE::kScore)->IsEnabled());
    fl.Click(fl.Row(PUZZLE::kScore));
    ASSERT_NE(ctl.ScoreBoard(), nullptr);
    EXPECT_EQ(ctl.ScoreBoard()->ItemCount(), 1);
    fl.Screenshot("flow_score_board.png");
    fl.Keys({SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(ctl.ScoreBoard(), nullptr);
    EXPECT_EQ(ctl.QuitQuestion(), nullptr);

    // A second player from the player list, beside the first; the leader board lists only the first,
    // the second having finished no puzzle.
    fl.Click(ctl.PlayerPanel());
    GAME::PAZZLE_PROFILE_MANAGER* manager = ctl.Profile()->GetManager();
    ASSERT_NE(manager, nullptr);
    fl.Click(manager->add.get());
    STEP(fl.NewPlayer(kSecondPlayer, nullptr, nullptr, nullptr));
    EXPECT_TRUE(fs::is_directory(data + "/" + kFirstPlayer));
    EXPECT_FALSE(fl.Row(PUZZLE::kScore)->IsEnabled()) << "the new player has no score file";
    fl.Click(fl.Row(PUZZLE::kTop));
    ASSERT_NE(ctl.LeaderBoard(), nullptr);
    const auto& leaders = ctl.LeaderBoard()->entries;
    ASSERT_EQ(leaders.size(), 1u);
    EXPECT_EQ(leaders[0].name, kFirstPlayer);
    EXPECT_EQ(leaders[0].score, finalScore);
    fl.Screenshot("flow_leader_board.png");
    fl.Keys({SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(ctl.LeaderBoard(), nullptr);
    EXPECT_EQ(ctl.QuitQuestion(), nullptr);

    // The second player deleted from the player list: the folder goes, another player is selected
    // and chosen, and LC.pzl names them.
    fl.Click(ctl.PlayerPanel());
    manager = ctl.Profile()->GetManager();
    ASSERT_NE(manager, nullptr);
    float rowX = 0.0f, rowY = 0.0f;
    ASSERT_TRUE(manager->list->RowCentreOf(kSecondPlayer, rowX, rowY));
    fl.Click(static_cast<int>(rowX), static_cast<int>(rowY));
    ASSERT_EQ(manager->list->SelectedText(), kSecondPlayer);
    fl.Screenshot("flow_player_list_three.png");
    fl.Click(manager->del.get());
    EXPECT_FALSE(fs::exists(data + "/" + kSecondPlayer)) << "the deleted player's folder is gone";
    ASSERT_EQ(ctl.Profile()->GetManager(), manager);
    EXPECT_FALSE(manager->list->Contains(kSecondPlayer));
    const std::string next = manager->list->SelectedText();
    EXPECT_FALSE(next.empty());
    fl.Keys({SDL_SCANCODE_RETURN});  // Enter plays as the selected player, as OK does
    EXPECT_EQ(ctl.Profile()->GetManager(), nullptr);
    EXPECT_EQ(ctl.Profile()->GetName(), next);
    EXPECT_EQ(ReadAll(data + "/LC.pzl"), next);
    EXPECT_TRUE(fs::exists(data + "/" + kFirstPlayer + "/Progress.xml")) << "the other players keep their files";

    // The settings: the music volume slider moved, OK: the record in set.bin has the new volume.
    // The player plays in a window, so the desktop's full screen is a change of mode.
    STEP(PlayInAWindow(fl));
    fl.Click(fl.Row(PUZZLE::kOptions));
    auto* settings = dynamic_cast<GAME::PUZZLE_SETTINGS*>(ctl.SettingsDialog());
    ASSERT_NE(settings, nullptr);
    // A mode switch sets the dialog's working copies from the record again, so it comes first.
    STEP(DesktopModeUnanswered(fl, *settings));
    STEP(DesktopModeConfirmed(fl, *settings));
    const float oldMusic = ctl.Profile()->GetSettings()->fMusicVolume;
    fl.Move(static_cast<int>(settings->music->knobX), static_cast<int>(settings->music->knobY));
    fl.Button(true);
    fl.Move(static_cast<int>(settings->music->knobX) + kDragRight, static_cast<int>(settings->music->knobY));
    fl.Button(false);
    const float newMusic = settings->MusicVolume();
    EXPECT_GT(newMusic, oldMusic);
    fl.Screenshot("flow_settings.png");
    fl.Click(settings->ok.get());
    EXPECT_EQ(ctl.SettingsDialog(), nullptr);
    EXPECT_FLOAT_EQ(ctl.Profile()->GetSettings()->fMusicVolume, newMusic);
    ASSERT_EQ(GAME::LoadSetBin(fl.PlayerDir(), record), GAME::SET_BIN::Loaded);
    EXPECT_FLOAT_EQ(record.fMusicVolume, newMusic);
    EXPECT_EQ(record.screen, GAME::PUZZLE_PLAYER_PROFILE::kScreenDesktop);
    EXPECT_TRUE(record.full);

    // Escape in the book asks to quit; yes ends the loop.
    fl.Keys({SDL_SCANCODE_ESCAPE});
    ASSERT_NE(ctl.QuitQuestion(), nullptr);
    fl.Click(ctl.QuitQuestion()->ok);
    EXPECT_TRUE(game.Stopping());
}

// ---- Leaving during play without the questions: Ctrl+Q, then the window's close button ----

// The first page's picture of the fewest pieces along the short side, without turned pieces.
int SmallestPicture(const GAME::PUZZLE_CATEGORY& c) {
    int best = -1;
    for (int i = 0; i < std::min(c.PictureCount(), GAME::PUZZLE_CATEGORY::kPerPage); ++i) {
        const JST::FRAME& f = *c.pictures[static_cast<std::size_t>(i)];
        if (f.flag == 0 && (best < 0 || f.setting < c.pictures[static_cast<std::size_t>(best)]->setting)) best = i;
    }
    return best;
}

// The first category's smallest picture selected and started from the book, cut and in play.
void StartSmallest(FLOW& fl) {
    PUZZLE& ctl = *fl.ctl;
    GAME::PUZZLE_CATEGORY& first = *ctl.Categories()[0];
    const int pick = SmallestPicture(first);
    ASSERT_GE(pick, 0);
    fl.Click(first.pictures[static_cast<std::size_t>(pick)]);
    ASSERT_EQ(first.SelectedIndex(), pick);
    fl.Click(fl.Row(PUZZLE::kPlay_));
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    fl.Pass(2);
    ASSERT_EQ(fl.Sys().life.state, PUZZLE_PIECES_SYSTEM::kStatePlaying);
}

// A picture of the book played until it has a join; the state it is left in.
void PlayPartWay(FLOW& fl, PUZZLE_STATE& out) {
    STEP(StartSmallest(fl));
    STEP(JoinUntil(fl, 1));
    out = StateOf(fl.Sys());
}

// The real loop runs until the game ends it; a loop that never ends kills the child.
void RunLoopToItsEnd(FLOW& fl) {
    alarm(kLoopGuardSeconds);
    fl.game.Run();
    alarm(0);
    EXPECT_TRUE(fl.game.Stopping());
}

// Passes without input until the screen has drawn nothing new for kStillPasses passes in a row.
void ExpectRest(FLOW& fl, const char* screen) {
    int still = 0;
    for (int k = 0; k < kSettlePasses && still < kStillPasses; ++k) {
        const int presented = fl.game.renderer.FramesPresented();
        fl.Pass();
        still = fl.game.renderer.FramesPresented() == presented ? still + 1 : 0;
    }
    EXPECT_EQ(still, kStillPasses) << screen << " left alone keeps drawing";
}

// Input is answered in the next frame.
void ExpectAnswered(FLOW& fl, int x, int y, const char* screen) {
    const int presented = fl.game.renderer.FramesPresented();
    fl.Move(x, y);
    EXPECT_GT(fl.game.renderer.FramesPresented(), presented) << screen;
    EXPECT_EQ(fl.game.input.x, x);
}

// The menu and a puzzle in play, left alone, come to rest and draw nothing new (the sparkles behind
// the mouse die out once it rests), and they answer the mouse at once.
void ScreensComeToRest(const std::string& home) {
    FLOW fl;
    STEP(fl.Start(home));
    STEP(fl.NewPlayer(kSecondPlayer, nullptr, nullptr, nullptr));
    PUZZLE& ctl = *fl.ctl;
    const int W = fl.game.GetWidth(), H = fl.game.GetHeight();
    STEP(ExpectRest(fl, "the menu"));
    STEP(ExpectAnswered(fl, W / 2 + 40, H / 3, "the menu"));
    fl.Click(fl.Row(PUZZLE::kPlay_));
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    STEP(fl.WaitForRest());
    fl.DismissHelp();
    fl.Move(2, H / 2);  // on the border, over no piece or button
    STEP(ExpectRest(fl, "the puzzle in play"));
    STEP(ExpectAnswered(fl, 3, H / 2, "the puzzle in play"));
    STEP(ExpectRest(fl, "the puzzle in play"));
}

void CtrlQ(const std::string& home) {
    FLOW fl;
    STEP(fl.Start(home));
    STEP(fl.NewPlayer(kSecondPlayer, nullptr, nullptr, nullptr));
    PUZZLE_STATE state;
    STEP(PlayPartWay(fl, state));
    fl.KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
    fl.KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q);
    STEP(RunLoopToItsEnd(fl));
    const std::vector<std::string> saves = SaveFiles(fl.PlayerDir());
    ASSERT_EQ(saves.size(), 1u);
    STEP(ExpectSaveHolds(saves[0], state));
}

void StartAgainAndCloseTheWindow(const std::string& home) {
    FLOW fl;
    STEP(fl.Start(home));
    PUZZLE& ctl = *fl.ctl;
    // The last player comes back with their save in the book's saves tab.
    EXPECT_EQ(ctl.Profile()->GetManager(), nullptr);
    EXPECT_EQ(ctl.Profile()->GetName(), kSecondPlayer);
    ASSERT_TRUE(ctl.SavesAvailable());
    EXPECT_TRUE(ctl.Book()->SavesTabShown());
    const std::vector<std::string> saves = SaveFiles(fl.PlayerDir());
    ASSERT_EQ(saves.size(), 1u);
    GAME::PUZZLE_SAVE_DATA saved;
    ASSERT_TRUE(ParseSaveFile(saves[0], saved));
    fl.Click(ctl.Book()->SavesTab());
    ASSERT_EQ(ctl.Category(), PUZZLE::kSavesCategory);
    fl.Keys({SDL_SCANCODE_RETURN});  // Enter plays the selected save
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    PUZZLE_PIECES_SYSTEM& sys = fl.Sys();
    EXPECT_EQ(sys.stats.joins, saved.joins);
    EXPECT_EQ(sys.stats.score, saved.score);
    ASSERT_EQ(sys.grid.size(), saved.pieces.size());
    for (std::size_t i = 0; i < saved.pieces.size(); ++i) {
        EXPECT_NEAR(sys.grid[i]->sprite->x, saved.pieces[i].x, 1.0f) << "piece " << i;
        EXPECT_NEAR(sys.grid[i]->sprite->y, saved.pieces[i].y, 1.0f) << "piece " << i;
        EXPECT_EQ(sys.grid[i]->group, saved.pieces[i].group) << "piece " << i;
    }
    // One more join, then the window is closed: the save is written over with it, the loop ends.
    STEP(JoinUntil(fl, saved.joins + 1));
    const PUZZLE_STATE state = StateOf(sys);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    STEP(RunLoopToItsEnd(fl));
    EXPECT_EQ(SaveFiles(fl.PlayerDir()), saves);
    STEP(ExpectSaveHolds(saves[0], state));
}

// ---- A new mode left during its confirmation: game.xml and set.bin keep the mode the player kept ----

// The next start reads the mode from game.xml and the choice from set.bin. (It cannot be checked by
// starting again here: on the offscreen desktop of 1024 x 768 a 1024 x 768 window is the desktop's
// own size, which a start shows in full screen whatever the files say.)
void QuitDuringTheModeCountdown(const std::string& home) {
    FLOW fl;
    STEP(fl.Start(home));
    STEP(fl.NewPlayer(kFirstPlayer, nullptr, nullptr, nullptr));
    STEP(PlayInAWindow(fl));
    const WRITTEN_MODE kept = WrittenMode(fl);
    fl.Click(fl.Row(PUZZLE::kOptions));
    auto* settings = dynamic_cast<GAME::PUZZLE_SETTINGS*>(fl.ctl->SettingsDialog());
    ASSERT_NE(settings, nullptr);
    STEP(PickMode(fl, *settings, GAME::PUZZLE_PLAYER_PROFILE::kScreenDesktop, fl.game.screenW, fl.game.screenH,
                  nullptr));
    EXPECT_TRUE(fl.game.fullScreenApplied);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    STEP(RunLoopToItsEnd(fl));
    EXPECT_EQ(WrittenMode(fl), kept);
}

// ---- Leaving a puzzle, continuing saves, and what cannot be opened ----

// Escape and yes on the quit question.
void AnswerQuitYes(FLOW& fl) {
    fl.Keys({SDL_SCANCODE_ESCAPE});
    ASSERT_NE(fl.ctl->QuitQuestion(), nullptr);
    fl.Click(fl.ctl->QuitQuestion()->ok);
}

// The saves tab, the save of file selected, and Enter.
void ContinueSaveFile(FLOW& fl, const std::string& file) {
    PUZZLE& ctl = *fl.ctl;
    ctl.ReloadSaves();
    fl.Click(ctl.Book()->SavesTab());
    ASSERT_EQ(ctl.Category(), PUZZLE::kSavesCategory);
    GAME::PUZZLE_SAVE_PANEL& panel = *ctl.SavesPanel();
    const auto at = std::find_if(panel.entries.begin(), panel.entries.end(), [&](const auto& e) { return e->savePath == file; });
    ASSERT_NE(at, panel.entries.end()) << file << " is listed";
    const int index = static_cast<int>(at - panel.entries.begin());
    while (panel.page < index / GAME::PUZZLE_SAVE_PANEL::kPerPage) fl.Click(panel.nextPage);
    fl.Click(panel.entries[static_cast<std::size_t>(index)]);
    ASSERT_EQ(panel.selected, index);
    fl.Keys({SDL_SCANCODE_RETURN});
}

void WriteSaveFile(const std::string& path, const GAME::PUZZLE_SAVE_DATA& d) { std::ofstream(path, std::ios::binary) << GAME::WriteSave(d); }

void LeavingAndContinuing(const std::string& home) {
    FLOW fl;
    STEP(fl.Start(home));
    PUZZLE& ctl = *fl.ctl;
    STEP(fl.NewPlayer(kFirstPlayer, nullptr, nullptr, nullptr));
    const std::string dir = fl.PlayerDir();
    const int W = fl.game.GetWidth(), H = fl.game.GetHeight();

    // Left untouched before its help page appeared: no save question, nothing written, and the
    // waiting page goes with the puzzle, so the next Enter in the book starts the picture again.
    STEP(StartSmallest(fl));
    ASSERT_NE(ctl.HelpScreen(), nullptr);
    EXPECT_FALSE(ctl.HelpScreen()->Shown());
    STEP(AnswerQuitYes(fl));
    EXPECT_EQ(ctl.SaveQuestion(), nullptr) << "an untouched puzzle has nothing to save";
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    EXPECT_EQ(ctl.HelpScreen(), nullptr) << "the help page goes with its puzzle";
    EXPECT_TRUE(SaveFiles(dir).empty());
    fl.Keys({SDL_SCANCODE_RETURN});
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay) << "Enter in the book starts the selected picture";
    fl.Pass(2);

    // A piece moved, no join yet: leaving asks, and yes saves the work at the screen's size. (The
    // first help page is closed once it shows; a press that asks for the second moves nothing.)
    ASSERT_TRUE(fl.WaitFor([&] { return ctl.HelpScreen()->Shown(); }, kHelpPasses));
    fl.DismissHelp();
    STEP(fl.WaitForRest());
    const PUZZLE_STATE scattered = StateOf(fl.Sys());
    for (int move = 0; move < 3 && SamePlaces(scattered, StateOf(fl.Sys())); ++move) STEP(AssemblyMove(fl));
    STEP(fl.WaitForRest());
    ASSERT_FALSE(SamePlaces(scattered, StateOf(fl.Sys())));
    ASSERT_EQ(fl.Sys().stats.joins, 0) << "the first move joins nothing";
    const PUZZLE_STATE moved = StateOf(fl.Sys());
    STEP(AnswerQuitYes(fl));
    ASSERT_NE(ctl.SaveQuestion(), nullptr) << "a moved piece is work worth saving";
    fl.Click(ctl.SaveQuestion()->ok);
    ASSERT_EQ(ctl.State(), PUZZLE::kMenu);
    std::vector<std::string> saves = SaveFiles(dir);
    ASSERT_EQ(saves.size(), 1u);
    STEP(ExpectSaveHolds(saves[0], moved));
    GAME::PUZZLE_SAVE_DATA saved;
    ASSERT_TRUE(ParseSaveFile(saves[0], saved));
    EXPECT_EQ(saved.pixelCount, W * H) << "the save records the screen's size, not the display choice";

    // Continued at the same size: no question, no help page, every piece where it was. Left again
    // untouched, nothing is written over it.
    STEP(ContinueSaveFile(fl, saves[0]));
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    EXPECT_EQ(fl.Sys().parts.modal, nullptr) << "saved at this size: nothing to ask";
    EXPECT_EQ(ctl.HelpScreen(), nullptr);
    STEP(ExpectSameState(moved, StateOf(fl.Sys())));
    const std::string bytes = ReadAll(saves[0]);
    STEP(AnswerQuitYes(fl));
    EXPECT_EQ(ctl.SaveQuestion(), nullptr);
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    EXPECT_EQ(ReadAll(saves[0]), bytes);

    // A loose piece saved nearer the table's edge than the table keeps one comes back at the
    // nearest place it keeps, at once, and stays there.
    std::size_t loose = 0;
    while (loose < saved.pieces.size() && saved.pieces[loose].inPocket != 0) ++loose;
    ASSERT_LT(loose, saved.pieces.size());
    GAME::PUZZLE_SAVE_DATA edge = saved;
    edge.pieces[loose].x = static_cast<float>(W) - 94.0f;  // 930 at 1024 x 768
    edge.pieces[loose].y = 260.0f;
    edge.pixelCount = W * H;
    const std::string edgeFile = dir + "2.pzl";
    WriteSaveFile(edgeFile, edge);
    STEP(ContinueSaveFile(fl, edgeFile));
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    EXPECT_EQ(fl.Sys().parts.modal, nullptr) << "saved at " << W << " x " << H;
    const PUZZLE_PIECE& p = *fl.Sys().grid[loose];
    const float keptX = std::min(edge.pieces[loose].x, static_cast<float>(fl.Sys().table.board.right - p.cellW / 2));
    EXPECT_FLOAT_EQ(p.sprite->x, keptX);
    EXPECT_FLOAT_EQ(p.sprite->y, 260.0f);
    fl.Pass(60);
    EXPECT_FLOAT_EQ(p.sprite->x, keptX) << "the piece stays where it came back";
    EXPECT_FLOAT_EQ(p.sprite->y, 260.0f);
    STEP(AnswerQuitYes(fl));
    ASSERT_EQ(ctl.State(), PUZZLE::kMenu);

    // A save from another screen size asks before play goes on; Cancel leaves it.
    GAME::PUZZLE_SAVE_DATA other = saved;
    other.pixelCount = GAME::PUZZLE_PLAYER_PROFILE::kScreen1440;
    const std::string otherFile = dir + "3.pzl";
    WriteSaveFile(otherFile, other);
    STEP(ContinueSaveFile(fl, otherFile));
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    auto* question = dynamic_cast<JST::PUZZLE_MESSAGE_RESOLUTION*>(fl.Sys().parts.modal.get());
    ASSERT_NE(question, nullptr) << "saved at 1440 x 900";
    fl.Click(question->cancel.get());
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);

    // A save that cannot be opened says so and offers to go: Cancel or Escape keep it, OK or Enter
    // delete it.
    GAME::PUZZLE_SAVE_DATA damaged = saved;
    damaged.pack = "DATA/none";
    const std::string damagedFile = dir + "4.pzl";
    WriteSaveFile(damagedFile, damaged);
    STEP(ContinueSaveFile(fl, damagedFile));
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    ASSERT_NE(ctl.RefusedSaveQuestion(), nullptr);
    EXPECT_EQ(ctl.RefusedSaveQuestion()->text, GAME::strings.save_not_opened + "\n" + GAME::strings.save_delete_refused);
    fl.Screenshot("flow_refused_save.png");
    fl.Click(ctl.RefusedSaveQuestion()->cancel.get());
    EXPECT_EQ(ctl.RefusedSaveQuestion(), nullptr);
    EXPECT_TRUE(fs::exists(damagedFile));
    fl.Keys({SDL_SCANCODE_RETURN});  // the same save again
    ASSERT_NE(ctl.RefusedSaveQuestion(), nullptr);
    fl.Keys({SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(ctl.RefusedSaveQuestion(), nullptr);
    EXPECT_EQ(ctl.QuitQuestion(), nullptr) << "the Escape went to the question";
    EXPECT_TRUE(fs::exists(damagedFile));
    fl.Keys({SDL_SCANCODE_RETURN});
    ASSERT_NE(ctl.RefusedSaveQuestion(), nullptr);
    const int entries = ctl.SavesPanel()->EntryCount();
    fl.Click(ctl.RefusedSaveQuestion()->ok.get());
    EXPECT_EQ(ctl.RefusedSaveQuestion(), nullptr);
    EXPECT_FALSE(fs::exists(damagedFile));
    EXPECT_EQ(ctl.SavesPanel()->EntryCount(), entries - 1);
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);

    // A book picture that cannot be opened says so and stays in the book.
    fl.Click(ctl.Book()->Tab(1));
    GAME::PUZZLE_CATEGORY& first = *ctl.Categories()[0];
    JST::FRAME& picture = *first.pictures[static_cast<std::size_t>(first.SelectedIndex())];
    picture.fullName = "missing.jpg";
    fl.Click(fl.Row(PUZZLE::kPlay_));
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    fl.Pass(2);
    ASSERT_NE(ctl.OwnPictures()->Message(), nullptr);
    EXPECT_EQ(ctl.OwnPictures()->Message()->text, GAME::strings.puzzle_not_opened);
    fl.Keys({SDL_SCANCODE_RETURN});
    EXPECT_EQ(ctl.OwnPictures()->Message(), nullptr);
    fl.Click(fl.Row(PUZZLE::kChange_));  // the change screen's preview the same
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    fl.Pass(2);
    EXPECT_NE(ctl.OwnPictures()->Message(), nullptr);
}

// ---- The same screens at 1920 x 1080: the controller lays itself out again after a mode switch ----

void BigScreen(const std::string& home) {
    FLOW fl;
    fl.unscaled = false;  // a first start shows the small screen scaled up to the desktop
    STEP(fl.Start(home));
    PUZZLE& ctl = *fl.ctl;
    STEP(fl.NewPlayer(kFirstPlayer, nullptr, nullptr, nullptr));
    // The player's display choice set to the desktop's own size (full screen, 1920 x 1080 here) and
    // applied as a settings change applies it.
    GAME::PUZZLE_PLAYER_PROFILE& settings = *ctl.Profile()->GetSettings();
    settings.screen = GAME::PUZZLE_PLAYER_PROFILE::kScreenDesktop;
    settings.full = true;
    ctl.SetPrefences();
    ASSERT_TRUE(fl.WaitFor([&] { return fl.game.renderer.BackWidth() == kBigW; }, kModePasses));
    ASSERT_EQ(fl.game.GetWidth(), kBigW);
    ASSERT_EQ(fl.game.GetHeight(), kBigH);
    const int W = kBigW, H = kBigH;
    // The menu row and the book follow the new size: the row stays centred at the bottom.
    const JST::BUTTONACT& play = *fl.Row(PUZZLE::kPlay_);
    EXPECT_NEAR(static_cast<int>(play.x), W / 2, W / 4);
    EXPECT_GT(static_cast<int>(play.y), H * 3 / 4);
    fl.Move(W / 2, H / 10);
    fl.Screenshot("big_menu.png");
    fl.Click(ctl.PlayerPanel());
    ASSERT_NE(ctl.Profile()->GetManager(), nullptr);
    fl.Screenshot("big_player_list.png");
    fl.Click(ctl.Profile()->GetManager()->ok.get());
    ASSERT_EQ(ctl.Profile()->GetManager(), nullptr);
    fl.Click(fl.Row(PUZZLE::kOptions));
    ASSERT_NE(ctl.SettingsDialog(), nullptr);
    fl.Screenshot("big_settings.png");
    fl.Click(dynamic_cast<GAME::PUZZLE_SETTINGS*>(ctl.SettingsDialog())->ok.get());
    ASSERT_EQ(ctl.SettingsDialog(), nullptr);
    ASSERT_EQ(fl.game.GetWidth(), kBigW) << "the settings keep the large window";

    // The smallest picture, cut at the smallest count, played to the end.
    GAME::PUZZLE_CATEGORY& first = *ctl.Categories()[0];
    const int pick = SmallestPicture(first);
    ASSERT_GE(pick, 0);
    fl.Click(first.pictures[static_cast<std::size_t>(pick)]);
    fl.Click(fl.Row(PUZZLE::kChange_));
    ASSERT_EQ(ctl.State(), PUZZLE::kChange);
    fl.Move(W / 2, H / 3);
    fl.Screenshot("big_change_screen.png");
    fl.Click(ctl.ChangeScreen()->ok);
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    fl.Pass(2);
    PUZZLE_PIECES_SYSTEM& sys = fl.Sys();
    ASSERT_EQ(sys.life.state, PUZZLE_PIECES_SYSTEM::kStatePlaying);
    STEP(fl.WaitForRest());
    fl.DismissHelp();
    fl.Screenshot("big_play.png");
    for (int move = 0; move < kMaxMoves && sys.counts.units > 1; ++move) STEP(AssemblyMove(fl));
    ASSERT_EQ(sys.counts.units, 1);
    ASSERT_TRUE(fl.WaitFor([&] { return sys.parts.winDialog != nullptr; }, kFinalePasses));
    EXPECT_EQ(static_cast<int>(sys.parts.winDialog->x), W / 2);
    EXPECT_EQ(static_cast<int>(sys.parts.winDialog->y), H / 2);
    fl.Move(W / 2, H / 10);
    fl.Pass(2);
    fl.Screenshot("big_win_dialog.png");
    fl.Keys({SDL_SCANCODE_RETURN});
    ASSERT_EQ(ctl.State(), PUZZLE::kMenu);

    // The results windows from the menu.
    fl.Click(fl.Row(PUZZLE::kTrophies));
    ASSERT_NE(ctl.TrophyPanel(), nullptr);
    fl.Screenshot("big_trophy_panel.png");
    fl.Keys({SDL_SCANCODE_RETURN});
    fl.Click(fl.Row(PUZZLE::kScore));
    ASSERT_NE(ctl.ScoreBoard(), nullptr);
    EXPECT_EQ(ctl.ScoreBoard()->ItemCount(), 1);
    fl.Screenshot("big_score_board.png");
    fl.Keys({SDL_SCANCODE_RETURN});
    fl.Click(fl.Row(PUZZLE::kTop));
    ASSERT_NE(ctl.LeaderBoard(), nullptr);
    fl.Screenshot("big_leader_board.png");
    fl.Keys({SDL_SCANCODE_RETURN});
    EXPECT_EQ(ctl.LeaderBoard(), nullptr);

    // Back from full screen to a 1024 x 768 window: the window, its drawable and the back buffer all
    // shrink (without a window manager X keeps a window's size when it leaves full screen).
    settings.screen = GAME::PUZZLE_PLAYER_PROFILE::kScreen1024;
    settings.full = false;
    ctl.SetPrefences();
    ASSERT_TRUE(fl.WaitFor([&] { return fl.game.renderer.BackWidth() == kSmallW; }, kModePasses))
        << "back buffer " << fl.game.renderer.BackWidth() << " x " << fl.game.renderer.BackHeight();
    EXPECT_EQ(fl.game.renderer.BackHeight(), kSmallH);
    EXPECT_FALSE(fl.game.fullScreenApplied);
    int ww = 0, wh = 0;
    fl.game.window.Handle().WindowSize(ww, wh);
    EXPECT_EQ(ww, kSmallW);
    EXPECT_EQ(wh, kSmallH);
    fl.Pass(2);
    fl.Screenshot("big_back_to_window.png");
}

// A data home of the test's own. A death test's child runs the test body again up to its death
// test, so the parent hands the folder down through the environment and only it starts afresh.
class HOME_FOLDER {
public:
    explicit HOME_FOLDER(const std::string& name) : variable("MOZAIKA_E2E_" + name) {
        if (const char* inherited = std::getenv(variable.c_str())) {
            path = inherited;
            return;
        }
        owner = true;
        path = ::testing::TempDir() + name + "_" + std::to_string(getpid());
        fs::remove_all(path);
        setenv(variable.c_str(), path.c_str(), 1);
    }
    ~HOME_FOLDER() {
        if (!owner) return;
        unsetenv(variable.c_str());
        fs::remove_all(path);
    }
    HOME_FOLDER(const HOME_FOLDER&) = delete;
    HOME_FOLDER& operator=(const HOME_FOLDER&) = delete;

    std::string path;

private:
    std::string variable;
    bool owner = false;
};

bool NoGameFolder() { return !fs::exists(std::string(MOZAIKA_GAME_DIR) + "/DATA"); }

TEST(GameFlow, FirstStartBookChangeScreenSaveContinueFinishBoardsAndSettings) {
    if (NoGameFolder()) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const HOME_FOLDER home("e2e_flow_home");
    EXPECT_EXIT(RunChild([&] { WholeGame(home.path); }), ::testing::ExitedWithCode(0), "");
}

TEST(GameFlow, CtrlQAndTheWindowsCloseSaveThePuzzleInPlay) {
    if (NoGameFolder()) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const HOME_FOLDER home("e2e_flow_quit_home");
    EXPECT_EXIT(RunChild([&] { CtrlQ(home.path); }), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(RunChild([&] { StartAgainAndCloseTheWindow(home.path); }), ::testing::ExitedWithCode(0), "");
}

TEST(GameFlow, AModeLeftDuringItsConfirmationIsNotWritten) {
    if (NoGameFolder()) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const HOME_FOLDER home("e2e_flow_mode_home");
    EXPECT_EXIT(RunChild([&] { QuitDuringTheModeCountdown(home.path); }), ::testing::ExitedWithCode(0), "");
}

TEST(GameFlow, LeavingKeepsTheWorkSavesComeBackAsTheyWereAndWhatCannotBeOpenedIsSaid) {
    if (NoGameFolder()) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const HOME_FOLDER home("e2e_flow_leave_home");
    EXPECT_EXIT(RunChild([&] { LeavingAndContinuing(home.path); }), ::testing::ExitedWithCode(0), "");
}

// Needs a desktop of 1920 x 1080 (ctest runs it under Xvfb with the X11 driver); the offscreen
// driver's desktop is 1024 x 768 and its windows cannot grow.
TEST(GameFlow, ScreensLeftAloneDrawNothingNewAndAnswerTheMouseAtOnce) {
    if (NoGameFolder()) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const HOME_FOLDER home("e2e_rest_home");
    EXPECT_EXIT(RunChild([&] { ScreensComeToRest(home.path); }), ::testing::ExitedWithCode(0), "");
}

TEST(GameFlow, TheScreensAtFullHd) {
    if (NoGameFolder()) GTEST_SKIP() << "no game folder: run make packs";
    int dw = 0, dh = 0;
    VEL::platform::DesktopSize(dw, dh);
    if (dw != kBigW || dh != kBigH) GTEST_SKIP() << "the desktop is " << dw << " x " << dh;
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const HOME_FOLDER home("e2e_flow_big_home");
    EXPECT_EXIT(RunChild([&] { BigScreen(home.path); }), ::testing::ExitedWithCode(0), "");
}

}  // namespace
