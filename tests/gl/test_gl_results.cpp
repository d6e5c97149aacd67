// The results windows made from the built packs and drawn by the engine renderer at 1024 x 768 and
// 1920 x 1080: the win dialog with 0 to 7 new trophy levels, the trophy panel with earned and faint families and a description on hover, the
// score board of a player's score file (one picture twice, one picture missing), and the leader
// board of two players. Saved as PNGs to look at; checked where the pixels prove it.
#include "GAME/GAME_GLOBALS.h"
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
#include "data/GAME_DATA.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "engine/platform/GL_RENDER_DEVICE.h"
#include "engine/platform/PLATFORM.h"
#include "support/ENGINE_RENDERER.h"
#include "support/GL_FIXTURE.h"
#include "support/OWN_WINDOW.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace trophy = GAME::trophy;

struct SCREEN {
    int w, h;
    const char* tag;
};
constexpr SCREEN kSmall{1024, 768, "1024x768"};
constexpr SCREEN kBig{1920, 1080, "1920x1080"};
void PrintTo(const SCREEN& s, std::ostream* os) { *os << s.tag; }

constexpr float kFrameTime = 0.1f;       // seconds a frame: three frames fade a description in
constexpr int kFadeFrames = 4;
constexpr int kPixelTolerance = 6;
constexpr float kWhitePlainScale = 1.1f;  // as the start-up scales the shared white plain
constexpr const char* kCompany = "Co";
constexpr const char* kProduct = "Game";
constexpr const char* kPlayer = "Александра";
constexpr const char* kRival = "Игрок 100%";  // a percent sign in a name is shown as it is
constexpr std::uint32_t kPlayerScore = 15320, kRivalScore = 870;
constexpr const char* kTwice = "aitzgorri_s.jpg";  // a thumbnail of the pre pack shown by two records
constexpr const char* kOther = "stream_s.jpg";
constexpr const char* kGone = "gone_s.jpg";        // not in the pack: the empty frame

class GlResults : public ::testing::TestWithParam<SCREEN> {
protected:
    VEL::GRAFIX* g = VELNAME;
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::INPUT& in = VEL::GetGame().input;
    fs::path oldDir = fs::current_path();
    GAME::RESOURCES savedRes = GAME::resources;
    GAME::TUNING savedTuning = GAME::tuning;
    GAME::STRINGS savedStrings = GAME::strings;
    JSPRITE* savedWhite = widgetShared.whitePlate;
    OWN_WINDOW own;
    std::unique_ptr<VEL::FONT> mainFont, bigFont;
    std::unique_ptr<JSPRITE> shade, background, white, rotYes, rotNo;
    fs::path home;
    std::optional<std::string> oldXdg;
    int W = 0, H = 0;
    int pw = 0, ph = 0;

    void SetUp() override {
        const fs::path gameDir = MOZAIKA_GAME_DIR;
        for (const char* need : {"resource.xml", "config.xml", "strings.xml", "DATA/menu", "DATA/gui", "DATA/fonts",
                                 "DATA/pre", "DATA/trofei"})
            if (!fs::exists(gameDir / need)) GTEST_SKIP() << "no packs in " << gameDir << " (" << need << ")";
        W = GetParam().w;
        H = GetParam().h;
        if (W == kEngineTestW && H == kEngineTestH)
            ASSERT_TRUE(OpenEngineRenderer(W, H)) << "no GL 3.3 device under the offscreen driver";
        else
            ASSERT_TRUE(own.Open(W, H)) << "no " << W << " x " << H << " window under the offscreen driver";
        fs::current_path(gameDir);
        testing::internal::CaptureStdout();
        GAME::LoadGameData();
        MakeSharedArt();
        testing::internal::GetCapturedStdout();
        std::string tmpl = (fs::temp_directory_path() / "mozaika-results-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        if (const char* v = std::getenv("XDG_DATA_HOME")) oldXdg = v;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        g->SetClearColor(0xFF000000);
        in.Clear();
        game.timer.frameTime = kFrameTime;
    }

    void TearDown() override {
        widgetShared = WIDGET_SHARED{};
        widgetShared.whitePlate = savedWhite;
        shade.reset();
        background.reset();
        white.reset();
        rotYes.reset();
        rotNo.reset();
        mainFont.reset();
        bigFont.reset();
        VEL::FILE_SYS::ClearCurrentPack();
        own.Restore();
        std::error_code ec;
        fs::current_path(oldDir, ec);
        if (!home.empty()) fs::remove_all(home, ec);
        if (oldXdg)
            setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        GAME::resources = savedRes;
        GAME::tuning = savedTuning;
        GAME::strings = savedStrings;
        in.Clear();
    }

    // The fonts, the dialogs' shade, the white plain and the menu's cloth, made as the start-up makes them.
    void MakeSharedArt() {
        const auto& r = GAME::resources;
        {
            VEL::PACK_SELECTION pack(r.packs.fonts_pack, GAME::tuning.pack_password);
            mainFont = std::make_unique<VEL::FONT>(r.fonts.font.file);
            bigFont = std::make_unique<VEL::FONT>(r.fonts.big_font.file);
        }
        mainFont->spacing = r.fonts.font.space;
        bigFont->spacing = r.fonts.big_font.space;
        {
            VEL::PACK_SELECTION pack(r.packs.menu_pack, GAME::tuning.pack_password);
            background = std::make_unique<JSPRITE>(r.main_screen.linoleum.c_str(), 0);
            white = std::make_unique<JSPRITE>(r.main_screen.white_plain.c_str(), 0);
            rotYes = std::make_unique<JSPRITE>(r.level_win.rot_yes.c_str(), 0);
            rotNo = std::make_unique<JSPRITE>(r.level_win.rot_no.c_str(), 0);
        }
        white->SetScale(kWhitePlainScale, kWhitePlainScale);
        widgetShared.whitePlate = white.get();
        background->SetSize(W, H);
        background->SetAnchor(0);
        background->FitUVToSize();
        background->SetPos(W / 2, H / 2);
        VEL::VELTEX dot = g->TextureCreate(1, 1);
        *g->TextureLock(dot) = GAME::tuning.black_transluvent;
        g->TextureUnlock(dot);
        shade = std::make_unique<JSPRITE>(dot);
        widgetShared.mainFont = mainFont.get();
        widgetShared.bigFont = bigFont.get();
        widgetShared.dimSprite = shade.get();
        widgetShared.shadeSprite = shade.get();
        widgetShared.rotYesSprite = rotYes.get();
        widgetShared.rotNoSprite = rotNo.get();
    }

    fs::path Data() const { return home / kCompany / kProduct; }

    // Two players with their records; the first is the current one.
    void MakePlayers() {
        GAME::tuning.company = kCompany;
        GAME::tuning.product = kProduct;
        GAME::PUZZLE_PLAYER_PROFILE r = GAME::DefaultProfile(0, false);
        for (const auto& [name, score] : {std::pair{kPlayer, kPlayerScore}, std::pair{kRival, kRivalScore}}) {
            fs::create_directories(Data() / name);
            r.totalScore = score;
            ASSERT_TRUE(GAME::SaveSetBin((Data() / name).string(), r));
        }
        std::ofstream(Data() / "LC.pzl", std::ios::binary) << kPlayer;
    }

    // The menu's cloth, then the window over it, read back and, when named, saved.
    std::vector<std::uint32_t> Shot(JST::ST& window, const std::string& png = "") {
        std::vector<std::uint32_t> out;
        EXPECT_EQ(g->BeginFrame(), 0);
        background->Draw(0);
        g->EndOffscreen();
        EXPECT_EQ(g->BeginBackbuffer(), 0);
        window.Draw(0);
        EXPECT_TRUE(g->ReadPixels(VEL::RENDER_TARGET::BackBuffer, out, pw, ph));
        if (!png.empty()) {
            const std::string dir = MOZAIKA_ARTIFACT_DIR;
            fs::create_directories(dir);
            EXPECT_TRUE(g->SaveScreenshot(dir + "/" + png + "_" + GetParam().tag + ".png"));
        }
        g->EndFrame();
        EXPECT_EQ(pw, W);
        EXPECT_EQ(ph, H);
        return out;
    }
    std::uint32_t At(const std::vector<std::uint32_t>& px, int x, int y) const {
        return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)];
    }
    bool Differs(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x, int y) const {
        return !ColorNear(At(a, x, y), At(b, x, y), kPixelTolerance);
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
    auto panel = std::make_unique<VEL::TROFEI_PANEL>(mainFont.get(), &record);
    ASSERT_EQ(panel->trophies.size(), static_cast<std::size_t>(trophy::kFamilies));
    for (int f = 0; f < trophy::kFamilies; ++f) {
        const auto& t = panel->trophies[static_cast<std::size_t>(f)];
        EXPECT_GT(t->GetWidth(), VEL::GRAFIX::kDefaultTextureSize) << "family " << f << " has its picture";
        EXPECT_EQ(t->GetColor(), record.trophies[static_cast<std::size_t>(f)] ? 0xFFFFFFFFu : VEL::TROFEI_PANEL::kFaint);
    }
    const auto calm = Shot(*panel, "trophies");

    // The mouse on the meditation icon: its description fades in below the icons.
    const GAME::TROFEI& meditation = *panel->trophies[trophy::kMeditation];
    in.x = static_cast<int>(meditation.x);
    in.y = static_cast<int>(meditation.y);
    for (int i = 0; i < kFadeFrames; ++i) EXPECT_EQ(panel->Update(0, 0.0f), 0);
    ASSERT_TRUE(meditation.hovered);
    EXPECT_FLOAT_EQ(meditation.fade, GAME::TROFEI::kFadeSeconds);
    const auto hover = Shot(*panel, "trophies_hover");
    const int boxX = (meditation.box[0] + meditation.box[2]) / 2, boxY = (meditation.box[1] + meditation.box[3]) / 2;
    EXPECT_GT(boxY, H / 2 + GAME::TROFEI::kCentreBoxTop - 1);
    EXPECT_GT(DifferentPixels(calm, hover, boxX, boxY, meditation.box[2] - meditation.box[0], 10), 100)
        << "no description box";
    EXPECT_LE(meditation.box[0], W / 2 - mainFont->TextWidth(meditation.description) / 2 - GAME::TROFEI::kCentreMargin);

    // A faint family drawn earned looks different; an earned one does not change.
    record.trophies[trophy::kEndurence] = 1;
    auto earned = std::make_unique<VEL::TROFEI_PANEL>(mainFont.get(), &record);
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
    auto board = GAME::OpenScoreBoard(mainFont.get(), dir);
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
    auto board = GAME::OpenLeaderBoard(mainFont.get(), profile);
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
        auto d = std::make_unique<GAME::JDIALOGWIN>(GAME::resources.gui.window.c_str(), "", mainFont.get(), r, 25, 10, 10, 50);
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
    EXPECT_EQ(d->Update(0, 0.0f), GAME::JDIALOGWIN::kNothing);
    in.keys[VEL::VK::Enter] = 1;
    EXPECT_EQ(d->Update(0, 0.0f), GAME::JDIALOGWIN::kClose);
    in.Clear();
    EXPECT_EQ(d->Query(0), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, GlResults, ::testing::Values(kSmall, kBig),
                         [](const auto& p) { return std::string("Screen") + p.param.tag; });

}  // namespace
