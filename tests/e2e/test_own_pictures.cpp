// The player's own pictures through the real start-up, controller and loop: files dropped onto the
// window (the platform's drop events) become the book's "own pictures" tab; a text file, a cut-off
// JPEG and an oversized picture each get their message and store nothing; a photo taken sideways
// shows upright; a picture is played, saved and continued to its end, and its score record shows
// its thumbnail; a removed picture's save is refused with a message. The engine is initialised once
// per process, so the game runs in a child process of its own.
#include "FLOW_DRIVER.h"
#include "GAME/app/GAME_STARTUP.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/controller/PUZZLE.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/own_pictures/OWN_PICTURES.h"
#include "GAME/own_pictures/OWN_PICTURES_CATEGORY.h"
#include "GAME/own_pictures/OWN_PICTURES_SHELF.h"
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/players/SCORE_FILE.h"
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JDIALOGEDIT.h"
#include "ST/JLISTBOX.h"
#include "ST/JTEXTBOX.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/EDITION.h"
#include "data/GAME_DATA.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/ST_GAME.h"
#include "support/OWN_PICTURE_FIXTURES.h"

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using namespace e2e;
namespace fx = own_fixtures;

constexpr int kFinalePasses = 1200;    // the longest wait from the last join to the score record
constexpr auto kImportWait = std::chrono::seconds(60);    // the longest import of a few small files, wall clock
constexpr int kPhotoW = 1200, kPhotoH = 900;     // the landscape photo: shrunk to the board's 800 x 600
constexpr int kSidewaysW = 900, kSidewaysH = 600; // stored sideways (orientation 6): shows 600 wide, 900 high
constexpr int kDrawingW = 500, kDrawingH = 400;   // a PNG drawing: small enough to be kept as it is
const char* const kPlayer = "Вера";

std::vector<std::string> Files(const std::string& folder, const std::string& ext) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (ext.empty() || e.path().extension() == ext) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

class OWN_FLOW : public FLOW {
public:
    // Files dropped onto the window together, as the desktop sends them: one drop event each.
    void Drop(const std::vector<std::string>& paths) {
        for (const std::string& p : paths) {
            SDL_Event e{};
            e.type = SDL_DROPFILE;
            e.drop.file = SDL_strdup(p.c_str());  // the platform layer frees it
            SDL_PushEvent(&e);
        }
        Pass(2);
    }
    // The game keeps running while the importer works; waits by the wall clock.
    void WaitForImport() {
        const auto deadline = std::chrono::steady_clock::now() + kImportWait;
        while (Shelf().Importing() && std::chrono::steady_clock::now() < deadline) {
            Pass();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(Shelf().Importing());
        Pass(2);
    }
    GAME::OWN_PICTURES_SHELF& Shelf() { return *ctl->OwnPictures(); }
    GAME::OWN_PICTURES_CATEGORY& Own() { return *Shelf().Category(); }
    std::string PicturesDir() { return ctl->Profile()->GetDataFolder() + "/pictures"; }
    void Away() { Move(game.GetWidth() / 2, game.GetHeight() / 10); }
};

// The own picture at index i opened on the change screen and started with its smallest cut.
void PlayOwn(OWN_FLOW& fl, int i) {
    PUZZLE& ctl = *fl.ctl;
    fl.Click(ctl.Book()->Tab(ctl.OwnCategory()));
    ASSERT_EQ(ctl.Category(), ctl.OwnCategory());
    fl.Click(fl.Own().pictures[static_cast<std::size_t>(i)]);
    ASSERT_EQ(fl.Own().SelectedIndex(), i);
    fl.Click(fl.Row(PUZZLE::kChange_));
    ASSERT_EQ(ctl.State(), PUZZLE::kChange);
    ASSERT_NE(ctl.Pieces(), nullptr);
    EXPECT_EQ(ctl.Pieces()->source.pictureFile, fl.Own().Pictures()[static_cast<std::size_t>(i)].picture);
    EXPECT_FALSE(ctl.ChangeScreen()->IsRotation());
}

void StartFromChangeScreen(OWN_FLOW& fl) {
    fl.Click(fl.ctl->ChangeScreen()->ok);
    ASSERT_EQ(fl.ctl->State(), PUZZLE::kPlay);
    fl.Pass(2);
    ASSERT_EQ(fl.Sys().life.state, PUZZLE_PIECES_SYSTEM::kStatePlaying);
}

// Escape, yes to leaving, yes to saving: back in the book with the save written.
void SaveAndLeave(OWN_FLOW& fl) {
    fl.Keys({SDL_SCANCODE_ESCAPE});
    ASSERT_NE(fl.ctl->QuitQuestion(), nullptr);
    fl.Click(fl.ctl->QuitQuestion()->ok);
    ASSERT_NE(fl.ctl->SaveQuestion(), nullptr);
    fl.Click(fl.ctl->SaveQuestion()->ok);
    ASSERT_EQ(fl.ctl->State(), PUZZLE::kMenu);
}

// The saves tab's entry whose picture is token, continued.
void Continue(OWN_FLOW& fl, const std::string& token) {
    PUZZLE& ctl = *fl.ctl;
    fl.Click(ctl.Book()->SavesTab());
    ASSERT_EQ(ctl.Category(), PUZZLE::kSavesCategory);
    GAME::PUZZLE_SAVE_PANEL& panel = *ctl.SavesPanel();
    int entry = -1;
    for (int k = 0; k < panel.EntryCount(); ++k)
        if (panel.entries[static_cast<std::size_t>(k)]->fullName == token) entry = k;
    ASSERT_GE(entry, 0) << token;
    fl.Click(panel.entries[static_cast<std::size_t>(entry)]);
    ASSERT_EQ(panel.selected, entry);
    fl.Click(fl.Row(PUZZLE::kPlay_));
}

// A message on show, naming what it must; closed with Enter.
void ExpectMessage(OWN_FLOW& fl, const std::string& part, const char* shot) {
    ASSERT_NE(fl.Shelf().Message(), nullptr) << "a message about " << part;
    EXPECT_NE(fl.Shelf().Message()->text.find(part), std::string::npos) << fl.Shelf().Message()->text;
    if (shot) fl.Screenshot(shot);
    fl.Keys({SDL_SCANCODE_RETURN});
}

void OwnPictures(const std::string& home, const std::string& inbox) {
    OWN_FLOW fl;
    STEP(fl.Start(home));
    STEP(fl.NewPlayer(kPlayer));
    PUZZLE& ctl = *fl.ctl;
    GAME::PUZZLE_BOOK& book = *ctl.Book();

    // The tab after the catalogue's, empty, with the plate that says how pictures are added.
    ASSERT_EQ(ctl.OwnCategory(), static_cast<int>(ctl.Categories().size()));
    ASSERT_NE(book.Tab(ctl.OwnCategory()), nullptr);
    fl.Click(book.Tab(ctl.OwnCategory()));
    ASSERT_EQ(ctl.Category(), ctl.OwnCategory());
    EXPECT_EQ(fl.Own().PictureCount(), 0);
    fl.Away();
    fl.Screenshot("own_pictures_empty.png");
    fl.Keys({SDL_SCANCODE_RETURN});  // Enter on an empty tab starts nothing
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);

    // A text file, a cut-off photo and an oversized picture: a message each, in turn; nothing is stored.
    const std::string text = inbox + "/список покупок.txt", cut = inbox + "/обрезанное.jpg", huge = inbox + "/широкая.png";
    fx::WriteText(text, "хлеб, молоко\n");
    fx::Write(cut, fx::CutOff(fx::Jpeg(kPhotoW, kPhotoH)));
    ASSERT_TRUE(fx::WritePng(huge, static_cast<int>(GAME::own_pictures::kMaxSide) + 1, 2));
    fl.Drop({text, cut, huge});
    STEP(fl.WaitForImport());
    STEP(ExpectMessage(fl, "список покупок.txt", "own_pictures_message.png"));
    STEP(ExpectMessage(fl, "обрезанное.jpg", nullptr));
    STEP(ExpectMessage(fl, "широкая.png", nullptr));
    EXPECT_EQ(fl.Shelf().Message(), nullptr);
    EXPECT_TRUE(Files(fl.PicturesDir(), "").empty()) << "nothing stored for a refused file";
    EXPECT_EQ(fl.Own().PictureCount(), 0);
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);

    // A photo, one taken sideways (EXIF orientation 6) and a PNG drawing, dropped together from another
    // tab: a progress plate while they are worked on, then the book opens on them.
    fl.Click(book.Tab(1));
    const std::string photo = inbox + "/море.jpg", sideways = inbox + "/портрет.jpg", drawing = inbox + "/рисунок.png";
    fx::Write(photo, fx::Jpeg(kPhotoW, kPhotoH));
    fx::Write(sideways, fx::WithOrientation(fx::Jpeg(kSidewaysW, kSidewaysH), 6));
    ASSERT_TRUE(fx::WritePng(drawing, kDrawingW, kDrawingH));
    fl.Drop({photo, sideways, drawing});
    EXPECT_TRUE(fl.Shelf().Importing());
    fl.Screenshot("own_pictures_progress.png");
    STEP(fl.WaitForImport());
    EXPECT_EQ(fl.Shelf().Message(), nullptr);
    ASSERT_EQ(fl.Own().PictureCount(), 3);
    EXPECT_EQ(ctl.Category(), ctl.OwnCategory()) << "the book opens on the new pictures";
    EXPECT_EQ(fl.Own().SelectedIndex(), 2) << "the last one added is selected";
    const std::string dir = fl.PicturesDir();
    // The two photos hold more than the board's pixels: each is kept for denser screens as well.
    EXPECT_EQ(Files(dir, ""), (std::vector<std::string>{dir + "/1.jpg", dir + "/1@2x.jpg", dir + "/1_s.jpg", dir + "/1_s@2x.jpg",
                                                         dir + "/2.jpg", dir + "/2@2x.jpg", dir + "/2_s.jpg", dir + "/2_s@2x.jpg",
                                                         dir + "/3.jpg", dir + "/3_s.jpg"}));
    const JST::FRAME& landscape = *fl.Own().pictures[0];
    const JST::FRAME& portrait = *fl.Own().pictures[1];
    EXPECT_EQ(landscape.GetWidth(), GAME::own_pictures::kThumbSide) << "the catalogue's thumbnail size";
    EXPECT_GT(landscape.GetWidth(), landscape.GetHeight());
    EXPECT_LT(portrait.GetWidth(), portrait.GetHeight()) << "the sideways photo's thumbnail stands upright";
    fl.Away();
    fl.Screenshot("own_pictures_category.png");

    // The sideways photo played: upright on the board, its stored left half on top. Saved part way.
    STEP(PlayOwn(fl, 1));
    STEP(StartFromChangeScreen(fl));
    {
        const JST::JSPRITE& pic = *fl.Sys().sprites.picture;
        int w = 0, h = 0;  // it shows kSidewaysH wide, kSidewaysW high, fitted to the board
        GAME::own_pictures::FitSize(kSidewaysH, kSidewaysW, GAME::own_pictures::kBoardW, GAME::own_pictures::kBoardH, w, h);
        EXPECT_LT(w, h);
        EXPECT_EQ(pic.GetWidth(), w);
        EXPECT_EQ(pic.GetHeight(), h);
        std::vector<unsigned char> bytes;
        GAME::OWN_IMAGE stored;
        ASSERT_TRUE(VEL::FILE_SYS::ReadPlainFile(dir + "/2.jpg", bytes));
        ASSERT_TRUE(VEL::DecodePicture(bytes.data(), bytes.size(), stored.w, stored.h, stored.px));
        EXPECT_TRUE(fx::Near(stored.px[static_cast<std::size_t>(stored.w / 2)], fx::kLeft));
        EXPECT_TRUE(fx::Near(stored.px.back(), fx::kRight));
    }
    STEP(JoinUntil(fl, 1));
    STEP(SaveAndLeave(fl));
    std::vector<std::string> saves = Files(fl.PlayerDir(), ".pzl");
    ASSERT_EQ(saves.size(), 1u);
    GAME::PUZZLE_SAVE_DATA saved;
    ASSERT_TRUE(GAME::ReadSave(saves[0], saved));
    EXPECT_EQ(saved.picture, "pictures/2.jpg") << "a save names an own picture by its token";
    EXPECT_EQ(saved.smallPicture, "pictures/2_s.jpg");
    EXPECT_EQ(saved.pack, "");

    // The sideways photo removed: its files and frame go; its save is then refused with a message
    // that offers to delete it, and kept when the player says no.
    fl.Click(book.Tab(ctl.OwnCategory()));
    fl.Click(fl.Own().pictures[1]);
    ASSERT_EQ(fl.Own().SelectedIndex(), 1);
    fl.Click(fl.Own().removeButton);
    EXPECT_EQ(fl.Own().PictureCount(), 2);
    EXPECT_FALSE(fs::exists(dir + "/2.jpg"));
    EXPECT_FALSE(fs::exists(dir + "/2_s.jpg"));
    EXPECT_FALSE(fs::exists(dir + "/2@2x.jpg"));
    EXPECT_FALSE(fs::exists(dir + "/2_s@2x.jpg"));
    STEP(Continue(fl, "pictures/2.jpg"));
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    EXPECT_EQ(ctl.Pieces(), nullptr);
    fl.Pass(2);
    ASSERT_NE(ctl.RefusedSaveQuestion(), nullptr);
    EXPECT_EQ(ctl.RefusedSaveQuestion()->text.rfind(GAME::strings.own_pictures_missing, 0), 0u)
        << ctl.RefusedSaveQuestion()->text;
    fl.Screenshot("own_pictures_missing.png");
    fl.Keys({SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(ctl.RefusedSaveQuestion(), nullptr);
    EXPECT_TRUE(fs::exists(saves[0])) << "the refused save is kept";

    // The photo played, saved, continued as it was left, and assembled to its end.
    STEP(PlayOwn(fl, 0));
    fl.Move(fl.game.GetWidth() / 2, fl.game.GetHeight() / 3);
    fl.Screenshot("own_pictures_change_screen.png");
    STEP(StartFromChangeScreen(fl));
    EXPECT_EQ(fl.Sys().sprites.picture->GetWidth(), GAME::own_pictures::kBoardW);
    EXPECT_EQ(fl.Sys().sprites.picture->GetHeight(), GAME::own_pictures::kBoardH);
    STEP(JoinUntil(fl, 1));
    fl.Screenshot("own_pictures_puzzle.png");
    const int joins = fl.Sys().stats.joins, score = fl.Sys().stats.score;
    STEP(SaveAndLeave(fl));
    saves = Files(fl.PlayerDir(), ".pzl");
    ASSERT_EQ(saves.size(), 2u);
    STEP(Continue(fl, "pictures/1.jpg"));
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    PUZZLE_PIECES_SYSTEM& cont = fl.Sys();
    EXPECT_EQ(cont.stats.joins, joins);
    EXPECT_EQ(cont.stats.score, score);
    EXPECT_EQ(cont.source.pictureFile, dir + "/1.jpg");
    for (int move = 0; move < kMaxMoves && cont.counts.units > 1; ++move) STEP(AssemblyMove(fl));
    ASSERT_EQ(cont.counts.units, 1);
    const std::string progress = fl.PlayerDir() + "Progress.xml";
    ASSERT_TRUE(fl.WaitFor([&] { return fs::exists(progress); }, kFinalePasses));
    const GAME::SCORE_FILE_READ read = GAME::ReadScoreFile(progress);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].face, "pictures/1_s.jpg");
    const std::unique_ptr<GAME::SCORE_BOARD> board = GAME::OpenScoreBoard(JST::widgetShared.mainFont, fl.PlayerDir());
    ASSERT_EQ(board->ItemCount(), 1);
    EXPECT_NE(board->Thumbnail("pictures/1_s.jpg"), nullptr) << "the score board shows the own picture's thumbnail";
}

bool NoGameFolder() { return !fs::exists(std::string(MOZAIKA_GAME_DIR) + "/DATA"); }

TEST(OwnPicturesGame, DroppedPicturesArePlayedSavedContinuedAndRemovedAndBadFilesSaySo) {
    if (NoGameFolder()) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // The death test's child runs the body again: the folders come from the parent through the environment.
    const char* inherited = std::getenv("MOZAIKA_E2E_OWN_HOME");
    const std::string root = inherited ? inherited : ::testing::TempDir() + "e2e_own_" + std::to_string(getpid());
    if (!inherited) {
        fs::remove_all(root);
        fs::create_directories(root + "/home");
        fs::create_directories(root + "/inbox");
        setenv("MOZAIKA_E2E_OWN_HOME", root.c_str(), 1);
    }
    EXPECT_EXIT(RunChild([&] { OwnPictures(root + "/home", root + "/inbox"); }), ::testing::ExitedWithCode(0), "");
    if (!inherited) {
        unsetenv("MOZAIKA_E2E_OWN_HOME");
        fs::remove_all(root);
    }
}

}  // namespace
