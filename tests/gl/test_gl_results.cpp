// The results windows made from the built packs and drawn by the engine renderer at 1024 x 768 and
// 1920 x 1080: the win dialog with 0 to 7 new trophy levels, the trophy panel with earned and faint families and a description on hover, the
// score board of a player's score file (one picture twice, one picture missing), and the leader
// board of two players. Saved as PNGs to look at; checked where the pixels prove it.
#include "GAME/GAME_GLOBALS.h"
#include "GAME/players/BOARD_WINDOW.h"
#include "GAME/players/LIDER_BOARD.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/players/SCORE_FILE.h"
#include "GAME/players/TROFEI_PANEL.h"
#include "GAME/puzzle_core/win_dialog/JDIALOGWIN.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/records/TROPHY_RULES.h"
#include "ST/BUTTONACT.h"
#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "support/DATA_HOME.h"
#include "support/GL_GAME_SCREEN.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace trophy = GAME::trophy;

constexpr float kFrameTime = 0.1f;       // seconds a frame: three frames fade a description in
constexpr int kFadeFrames = 4;
constexpr const char* kCompany = "Co";
constexpr const char* kProduct = "Game";
constexpr const char* kPlayer = "Александра";
constexpr const char* kRival = "Игрок 100%";  // a percent sign in a name is shown as it is
constexpr std::uint32_t kPlayerScore = 15320, kRivalScore = 870;
constexpr const char* kTwice = "aitzgorri_s.jpg";  // a thumbnail of the pre pack shown by two records
constexpr const char* kOther = "stream_s.jpg";
constexpr const char* kGone = "gone_s.jpg";        // not in the pack: the empty frame

class GlResults : public GL_GAME_SCREEN {
protected:
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::INPUT& in = VEL::GetGame().input;
    std::unique_ptr<JST::JSPRITE> background;
    std::unique_ptr<DATA_HOME> home;

    void SetUp() override {
        OpenGame({"resource.xml", "config.xml", "strings.xml", "DATA/menu", "DATA/gui", "DATA/fonts", "DATA/pre", "DATA/trofei"});
        if (IsSkipped() || HasFatalFailure()) return;
        background = TableCloth();
        home = std::make_unique<DATA_HOME>("results");
        ASSERT_TRUE(home->Made());
        game.timer.frameTime = kFrameTime;
    }

    void TearDown() override {
        background.reset();
        CloseGame();
        home.reset();
    }

    fs::path Data() const { return home->Path() / kCompany / kProduct; }

    // Two players with their records; the first is the current one.
    void MakePlayers() {
        GAME::tuning.company = kCompany;
        GAME::tuning.product = kProduct;
        GAME::PUZZLE_PLAYER_PROFILE r = GAME::DefaultProfile(0, false);
        r.finishedPuzzles = 1;  // the leader board lists only players who finished a puzzle
        for (const auto& [name, score] : {std::pair{kPlayer, kPlayerScore}, std::pair{kRival, kRivalScore}}) {
            fs::create_directories(Data() / name);
            r.totalScore = score;
            ASSERT_TRUE(GAME::SaveSetBin((Data() / name).string(), r));
        }
        std::ofstream(Data() / "LC.pzl", std::ios::binary) << kPlayer;
    }

    // The menu's cloth, then the window over it, read back and, when named, saved.
    std::vector<std::uint32_t> Shot(JST::ST& window, const std::string& png = "") {
        return GL_GAME_SCREEN::Shot([&] { window.Draw(0); }, png.empty() ? png : Name(png), [&] { background->Draw(0); });
    }
    // How many pixels of the w x h area centred on (cx, cy) differ between the two frames.
    int DifferentPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int cx, int cy, int w, int h) const {
        int n = 0;
        for (int y = cy - h / 2; y < cy + h / 2; ++y)
            for (int x = cx - w / 2; x < cx + w / 2; ++x) n += Differs(a, b, x, y) ? 1 : 0;
        return n;
    }
};

TEST_P(GlResults, TrophyPanelShowsEarnedFamiliesAndFaintOnes) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.trophies = {3, 1, 0, 2, 4, 0, 1};  // endurence and sage not earned yet
    auto panel = std::make_unique<GAME::TROFEI_PANEL>(art->mainFont.get(), &record);
    ASSERT_EQ(panel->trophies.size(), static_cast<std::size_t>(trophy::kFamilies));
    for (int f = 0; f < trophy::kFamilies; ++f) {
        const auto& t = panel->trophies[static_cast<std::size_t>(f)];
        EXPECT_GT(t->GetWidth(), VEL::GRAFIX::kDefaultTextureSize) << "family " << f << " has its picture";
        EXPECT_EQ(t->GetColor(), record.trophies[static_cast<std::size_t>(f)] ? 0xFFFFFFFFu : GAME::TROFEI_PANEL::kFaint);
    }
    const auto calm = Shot(*panel, "trophies");

    // The mouse on the meditation icon: its description fades in below the icons.
    const GAME::TROFEI& meditation = *panel->trophies[trophy::kMeditation];
    in.x = static_cast<int>(meditation.x);
    in.y = static_cast<int>(meditation.y);
    for (int i = 0; i < kFadeFrames; ++i) EXPECT_EQ(panel->Tick(), 0);
    ASSERT_TRUE(meditation.hovered);
    EXPECT_FLOAT_EQ(meditation.fade, GAME::TROFEI::kFadeSeconds);
    const auto hover = Shot(*panel, "trophies_hover");
    const int boxX = (meditation.box[0] + meditation.box[2]) / 2, boxY = (meditation.box[1] + meditation.box[3]) / 2;
    EXPECT_GT(boxY, H / 2 + GAME::TROFEI::kCentreBoxTop - 1);
    EXPECT_GT(DifferentPixels(calm, hover, boxX, boxY, meditation.box[2] - meditation.box[0], 10), 100)
        << "no description box";
    EXPECT_LE(meditation.box[0], W / 2 - art->mainFont->TextWidth(meditation.description) / 2 - GAME::TROFEI::kCentreMargin);

    // A faint family drawn earned looks different; an earned one does not change.
    record.trophies[trophy::kEndurence] = 1;
    auto earned = std::make_unique<GAME::TROFEI_PANEL>(art->mainFont.get(), &record);
    const auto more = Shot(*earned);
    const GAME::TROFEI& endurence = *panel->trophies[trophy::kEndurence];
    const GAME::TROFEI& collector = *panel->trophies[trophy::kCollector];
    EXPECT_GT(DifferentPixels(calm, more, static_cast<int>(endurence.x), static_cast<int>(endurence.y), 40, 40), 400);
    EXPECT_EQ(DifferentPixels(calm, more, static_cast<int>(collector.x), static_cast<int>(collector.y), 40, 40), 0);
    in.Clear();
}

TEST_P(GlResults, ScoreBoardShowsTheFileWithOnePictureLoadedOnce) {
    MakePlayers();
    testing::internal::CaptureStdout();
    GAME::PROFILE profile(nullptr);
    const std::string dir = profile.GetPlayerDir();
    ASSERT_FALSE(dir.empty());
    for (const GAME::SCORE_RECORD& r : {GAME::SCORE_RECORD{kTwice, 1280, 54, false, 725.5f},
                                        GAME::SCORE_RECORD{kOther, 2410, 96, true, 3725.6f},
                                        GAME::SCORE_RECORD{kTwice, 990, 24, false, 300.0f},
                                        GAME::SCORE_RECORD{kGone, 45, 12, false, 61.0f}})
        EXPECT_GE(GAME::SaveScoreRecord(dir, r), 0);
    auto board = GAME::OpenScoreBoard(art->mainFont.get(), dir);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(board->ItemCount(), 4);
    EXPECT_EQ(board->thumbnails.size(), 3u);
    EXPECT_EQ(board->thumbnails.at(kGone), nullptr);
    EXPECT_GT(board->slider->maxV, 0.0f) << "four rows: the slider shows";

    const auto top = Shot(*board, "score_board");
    // Rows 1 and 3 show the same picture at the same size: their thumbnails match pixel for pixel.
    const int tx = static_cast<int>(board->x) - GAME::ITEM_SCORE::kThumbLeft;
    const int row1 = board->RowY(0), row3 = board->RowY(2);
    int differ = 0;
    for (int dy = -30; dy <= 30; dy += 6)
        for (int dx = -60; dx <= 60; dx += 6) differ += ColorNear(At(top, tx + dx, row1 + dy), At(top, tx + dx, row3 + dy), kPixelTolerance) ? 0 : 1;
    EXPECT_EQ(differ, 0);
    EXPECT_FALSE(ColorNear(At(top, tx, row1), At(top, tx, board->RowY(1)), kPixelTolerance)) << "rows 1 and 2 show different pictures";

    // Scrolled to the end: the missing picture's row is its white frame, empty.
    board->firstRow = 1;
    board->slider->SetValue(1);
    Shot(*board, "score_board_scrolled");
    const auto end = Shot(*board);
    const std::uint32_t frame = At(end, tx, board->RowY(2));
    EXPECT_TRUE(ColorNear(frame, 0xFFFFFFFF, 12)) << std::hex << frame;
}

TEST_P(GlResults, LeaderBoardRanksTwoPlayers) {
    MakePlayers();
    testing::internal::CaptureStdout();
    GAME::PROFILE profile(nullptr);
    auto board = GAME::OpenLeaderBoard(art->mainFont.get(), profile);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(board->entries.size(), 2u);
    EXPECT_EQ(board->entries[0].name, kPlayer);
    EXPECT_EQ(board->entries[1].name, kRival);
    const auto shot = Shot(*board, "leader_board");
    // The top three slots lie on the highlight, which reaches past a row's ends: drawn without it,
    // the first three slots change beside their left end and the last two do not, though only two
    // players are listed.
    board->highlight->SetColor(0);
    const auto plain = Shot(*board);
    const int edge = static_cast<int>(board->table->x) - board->table->GetWidth() / 2 - 4;
    for (int i = 0; i < GAME::LIDER_BOARD::kRows; ++i) {
        const int changed = DifferentPixels(shot, plain, edge, board->SlotY(i), 6, 30);
        if (i < GAME::LIDER_BOARD::kTopRanks)
            EXPECT_GT(changed, 20) << "slot " << i;
        else
            EXPECT_EQ(changed, 0) << "slot " << i;
    }
    // Every slot has its row picture, the empty ones too: its rank circle shows in each.
    board->table->SetColor(0);
    const auto bare = Shot(*board);
    const int circleX = static_cast<int>(board->table->x) - GAME::LIDER_BOARD::kRankLeft;
    for (int i = 0; i < GAME::LIDER_BOARD::kRows; ++i)
        EXPECT_GT(DifferentPixels(plain, bare, circleX, board->SlotY(i), 36, 36), 200) << "slot " << i;
}

TEST(WinDialogText, TimeUpToAnHourAsMinutesThenWithHours) {
    struct CASE {
        int h, m, s;
        const char* text;
    };
    for (const CASE& c : {CASE{0, 12, 5, "12:05"}, CASE{1, 2, 3, "01:02:03"}, CASE{0, 0, 0, "00:00"}, CASE{12, 0, 59, "12:00:59"}}) {
        GAME::GAME_RESULT r;
        r.hours = c.h;
        r.minutes = c.m;
        r.seconds = c.s;
        EXPECT_EQ(GAME::JDIALOGWIN::TimeText(r), c.text);
    }
}

TEST_P(GlResults, WinDialogShowsTheResultAndTheLevelsJustReached) {
    // A result with n new levels: the first n families, at level 2 (lord has one level).
    auto result = [](int n, int rotation) {
        GAME::GAME_RESULT r;
        r.minutes = 12;
        r.seconds = 5;
        r.pieces = 48;
        r.score = 15320;
        r.rotation = rotation;
        for (int f = 0; f < n; ++f) r.trophies[f] = f == trophy::kLord ? 1 : 2;
        return r;
    };
    auto open = [&](const GAME::GAME_RESULT& r) {
        VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
        testing::internal::CaptureStdout();
        auto d = std::make_unique<GAME::JDIALOGWIN>(GAME::resources.gui.window.c_str(), "", art->mainFont.get(), r, 25, 10, 10, 50);
        testing::internal::GetCapturedStdout();
        return d;
    };
    // The tablet's top at a quarter of the window height above the centre, at a third with icons;
    // icons in the rows of the table, centred on the window.
    struct CASE {
        int icons;
        std::vector<int> dx;  // of each icon, from the window centre
    };
    const std::vector<CASE> cases = {{0, {}}, {1, {0}}, {3, {0, 190, -190}}, {7, {95, -95, 285, -285, 190, -190, 0}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.icons);
        auto d = open(result(c.icons, c.icons % 2));
        ASSERT_EQ(static_cast<int>(d->icons.size()), c.icons);
        const float h = d->QuadHeight();
        const int share = c.icons ? GAME::JDIALOGWIN::kTabletUpShareIcons : GAME::JDIALOGWIN::kTabletUpShare;
        EXPECT_EQ(static_cast<int>(d->tablet->y), static_cast<int>(static_cast<float>(H / 2) - h / static_cast<float>(share)));
        for (int i = 0; i < c.icons; ++i) {
            const auto& icon = *d->icons[static_cast<std::size_t>(i)];
            EXPECT_EQ(static_cast<int>(icon.x), W / 2 + c.dx[static_cast<std::size_t>(i)]) << "icon " << i;
            EXPECT_EQ(static_cast<int>(icon.y), H / 2 + (i < 4 ? 105 : 170)) << "icon " << i;
            EXPECT_GT(icon.GetWidth(), VEL::GRAFIX::kDefaultTextureSize) << "icon " << i << " has its picture";
            EXPECT_EQ(icon.description, GAME::TrophyTitle(i));
        }
        const auto shot = Shot(*d, c.icons == 7 || c.icons == 0 ? "win_dialog_" + std::to_string(c.icons) : "");
        // The window is drawn over the dimmed cloth: its middle differs from the bare cloth.
        const auto bare = Shot(*background);
        EXPECT_GT(DifferentPixels(shot, bare, W / 2, H / 2, 100, 100), 5000);
    }

    // Enter closes the dialog like OK; otherwise it stays.
    auto d = open(result(1, 1));
    in.Clear();
    EXPECT_EQ(d->Tick(), GAME::JDIALOGWIN::kNothing);
    in.keys[VEL::VK::Enter] = 1;
    EXPECT_EQ(d->Tick(), GAME::JDIALOGWIN::kClose);
    in.Clear();
    EXPECT_EQ(d->Query(0), 1);
}

// Each results window has only OK: Enter and Escape close it as the button does, a held key once.
TEST_P(GlResults, EachResultsWindowClosesOnEnterAndOnEscape) {
    MakePlayers();
    GAME::PUZZLE_PLAYER_PROFILE record;
    GAME::GAME_RESULT result;
    result.trophies[trophy::kCollector] = 1;
    testing::internal::CaptureStdout();
    GAME::PROFILE profile(nullptr);
    const std::string dir = profile.GetPlayerDir();
    struct WINDOW {
        const char* name;
        std::function<std::unique_ptr<JST::ST>()> open;
        int close;
    };
    const std::vector<WINDOW> windows = {
        {"trophy panel", [&] { return std::make_unique<GAME::TROFEI_PANEL>(art->mainFont.get(), &record); },
         GAME::TROFEI_PANEL::kClose},
        {"score board", [&]() -> std::unique_ptr<JST::ST> { return GAME::OpenScoreBoard(art->mainFont.get(), dir); },
         GAME::BOARD_WINDOW::kClose},
        {"leader board", [&]() -> std::unique_ptr<JST::ST> { return GAME::OpenLeaderBoard(art->mainFont.get(), profile); },
         GAME::BOARD_WINDOW::kClose},
        {"win dialog",
         [&]() -> std::unique_ptr<JST::ST> {
             VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
             return std::make_unique<GAME::JDIALOGWIN>(GAME::resources.gui.window.c_str(), "", art->mainFont.get(), result,
                                                       25, 10, 10, 50);
         },
         GAME::JDIALOGWIN::kClose},
    };
    for (const WINDOW& w : windows) {
        for (const int key : {VEL::VK::Enter, VEL::VK::Escape}) {
            SCOPED_TRACE(::testing::Message() << w.name << ", key " << key);
            std::unique_ptr<JST::ST> window = w.open();
            ASSERT_NE(window, nullptr);
            in.Clear();
            EXPECT_EQ(window->Tick(), 0);
            in.KeyDown(key);
            EXPECT_EQ(window->Tick(), w.close);
            in.Age();
            EXPECT_EQ(window->Tick(), 0) << "a held key closes once";
        }
    }
    testing::internal::GetCapturedStdout();
    in.Clear();
}

INSTANTIATE_TEST_SUITE_P(Screens, GlResults, ::testing::Values(kSmallScreen, kBigScreen), ScreenName);

}  // namespace
