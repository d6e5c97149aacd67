// The real game's screens drawn without a texture magnified: the menu and book, the change screen,
// play with every tool on, a puzzle assembled to its end and the win dialog, walked at each screen
// size of the table below, while every frame's count of magnified quads (enlargements that are the
// effect left out) is gathered per screen; what is found magnified is written to the artifacts and
// fails the row.
// The sizes need a desktop of 3840 x 2160 (Xvfb, X11 driver: the ctest entry e2e_sharp_screens);
// elsewhere the rows that do not fit are skipped. Each size runs in a child process of its own.
#include "FLOW_DRIVER.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/controller/PUZZLE.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/puzzle_core/win_dialog/JDIALOGWIN.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/players/PROFILE.h"
#include "ST/FRAME.h"
#include "engine/platform/PLATFORM.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace {

using namespace e2e;
using GAME::PUZZLE;

constexpr int kSettle = 30;          // passes a screen is shown before its screenshot
constexpr int kFilterPasses = 70;    // the inner pieces fade out in a second under the edge filter
constexpr int kDrawerPasses = 40;    // the drawer slides open
constexpr int kFinalePasses = 1200;  // the longest wait from the last join to the win dialog
constexpr int kModePasses = 200;     // a mode switch reaches the drawable within this many passes
constexpr int kHelpPasses = 300;     // the longest wait for a help page to show (it takes 3 s)

// A screen size: how the player's display choice reaches it, and the back buffer and the virtual
// screen it gives.
struct SIZE_ROW {
    const char* name;
    int choice;
    bool full;
    int backW, backH, virtualW, virtualH;
};
constexpr SIZE_ROW kSizes[] = {
    {"1920x1080", GAME::PUZZLE_PLAYER_PROFILE::kScreen1920, false, 1920, 1080, 1920, 1080},
    {"3840x2160", GAME::PUZZLE_PLAYER_PROFILE::kScreen1920, true, 3840, 2160, 1920, 1080},
};

void PrintTo(const SIZE_ROW& row, std::ostream* out) { *out << row.name; }

std::string ReportPath(const SIZE_ROW& row) { return Shot(std::string("magnified_quads_") + row.name + ".txt"); }

// The whole game, each pass's magnified quads gathered under the screen being walked.
class WALK : public FLOW {
public:
    struct OFFENDER {
        int frames = 0;   // passes whose last frame drew it
        float factor = 0;  // the largest seen
    };
    std::string screen = "start";
    std::map<std::string, int> worst;  // screen: most magnified quads in one frame
    std::map<std::tuple<std::string, std::string, int, int>, OFFENDER> offenders;  // screen, texture, w, h
    bool measuring = false;

    void Passed() override {
        if (!measuring) return;
        const VEL::GRAFIX& r = game.renderer;
        int& w = worst[screen];
        w = std::max(w, r.MagnifiedQuads());
        for (const VEL::MAGNIFIED_QUAD& m : r.MagnifiedList()) {
            OFFENDER& o = offenders[{screen, m.texture.empty() ? "(made in memory)" : m.texture, m.width, m.height}];
            ++o.frames;
            o.factor = std::max(o.factor, m.factor);
        }
    }
    void On(const std::string& name) {
        screen = name;
        worst[name];
    }
    std::string Report() const {
        std::ostringstream out;
        for (const auto& [key, o] : offenders)
            out << std::get<0>(key) << ": " << std::get<1>(key) << " " << std::get<2>(key) << "x" << std::get<3>(key)
                << " magnified " << o.factor << " in " << o.frames << " passes\n";
        return out.str();
    }
};

void Walk(const SIZE_ROW& row, const std::string& home) {
    std::filesystem::remove_all(home);
    WALK fl;
    fl.unscaled = false;  // a first start may show a small screen scaled up to the desktop
    STEP(fl.Start(home));
    PUZZLE& ctl = *fl.ctl;
    STEP(fl.NewPlayer("Sharp"));
    GAME::PUZZLE_PLAYER_PROFILE& settings = *ctl.Profile()->GetSettings();
    settings.screen = row.choice;
    settings.full = row.full;
    ctl.SetPrefences();
    ASSERT_TRUE(fl.WaitFor([&] { return fl.game.renderer.BackWidth() == row.backW; }, kModePasses))
        << "back buffer " << fl.game.renderer.BackWidth() << " x " << fl.game.renderer.BackHeight();
    ASSERT_EQ(fl.game.renderer.BackHeight(), row.backH);
    ASSERT_EQ(fl.game.GetWidth(), row.virtualW);
    ASSERT_EQ(fl.game.GetHeight(), row.virtualH);
    const int W = row.virtualW, H = row.virtualH;
    const std::string size = row.name;
    auto shot = [&](const char* name) { fl.Screenshot("sharp_" + size + "_" + name + ".png"); };
    fl.measuring = true;

    fl.On("menu");
    fl.Move(W / 2, H / 10);
    fl.Pass(kSettle);
    shot("menu");
    fl.On("book");
    GAME::PUZZLE_CATEGORY& first = *ctl.Categories()[0];
    ASSERT_FALSE(first.pictures.empty());
    fl.Click(first.pictures[0]);
    fl.Pass(kSettle);
    shot("book");

    fl.On("change screen");
    fl.Click(fl.Row(PUZZLE::kChange_));
    ASSERT_EQ(ctl.State(), PUZZLE::kChange);
    fl.Move(W / 2, H / 3);
    fl.Pass(kSettle);
    shot("change_screen");

    fl.On("play");
    fl.Click(ctl.ChangeScreen()->ok);
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    fl.Pass(2);
    STEP(fl.WaitForRest());
    fl.DismissHelp();
    fl.Move(2, H / 2);
    fl.Pass(kSettle);
    shot("play");

    fl.On("play with every tool");
    PUZZLE_PIECES_SYSTEM& sys = fl.Sys();
    GAME::PLAY_PANEL& panel = *ctl.Panel();
    fl.ClickPanelButton(panel.imageButton);
    fl.ClickPanelButton(panel.borderButton);
    fl.Pass(kFilterPasses);
    fl.ClickPanelButton(panel.flyButton);
    fl.ClickPanelButton(panel.hintButton);  // before the drawer opens: a hint then may take pieces into it
    EXPECT_TRUE(sys.hint.active);
    const GAME::POCKET& pocket = *sys.parts.pocket;
    fl.Click(static_cast<int>(pocket.button->x), static_cast<int>(pocket.button->y));
    fl.Pass(kDrawerPasses);
    fl.ClickPanelButton(panel.magnifierButton);  // last: any press turns the lens off
    fl.Move(W / 2, H / 2);
    fl.Pass(kSettle);
    EXPECT_TRUE(sys.tools.image && sys.tools.borderFilter && sys.tools.fly && sys.tools.magnifier && pocket.IsOpen());
    shot("play_tools");
    // The tools off again, so the assembly's presses reach the pieces.
    fl.Click(W / 2, H / 2);  // the lens off
    fl.ClickPanelButton(panel.imageButton);
    fl.ClickPanelButton(panel.borderButton);
    fl.ClickPanelButton(panel.flyButton);
    fl.Click(static_cast<int>(pocket.button->x), static_cast<int>(pocket.button->y));
    sys.EndHint();  // its pieces stay in front of the others while it shows
    fl.Pass(kFilterPasses);
    EXPECT_FALSE(sys.hint.active || sys.tools.image || sys.tools.borderFilter || sys.tools.fly || sys.tools.magnifier || pocket.IsOpen());
    shot("play_tools_off");
    // The hint leaves a help page due, which the next press on a piece asks for instead of taking it.
    GAME::POINT_I grab;
    if (NextPiece(fl, grab) != nullptr) {
        fl.Click(grab.x, grab.y);
        fl.WaitFor([&] { return ctl.HelpScreen() != nullptr && ctl.HelpScreen()->Shown(); }, kHelpPasses);
        fl.DismissHelp();
    }

    fl.On("assembly and finale");
    for (int move = 0; move < kMaxMoves && sys.counts.units > 1; ++move) STEP(AssemblyMove(fl));
    ASSERT_EQ(sys.counts.units, 1);
    ASSERT_TRUE(fl.WaitFor([&] { return sys.parts.winDialog != nullptr; }, kFinalePasses));
    fl.On("win dialog");
    fl.Move(W / 2, H / 10);
    fl.Pass(kSettle);
    shot("win_dialog");
    fl.measuring = false;

    std::ofstream(ReportPath(row)) << fl.Report();
    for (const auto& [screen, most] : fl.worst) EXPECT_EQ(most, 0) << "magnified quads on " << screen;
    EXPECT_TRUE(fl.offenders.empty()) << fl.Report();
}

class SharpScreens : public ::testing::TestWithParam<SIZE_ROW> {};

TEST_P(SharpScreens, DrawNoTextureMagnified) {
    const SIZE_ROW& row = GetParam();
    if (!std::filesystem::exists(std::string(MOZAIKA_GAME_DIR) + "/DATA")) GTEST_SKIP() << "no game folder: run make packs";
    int dw = 0, dh = 0;
    VEL::platform::DesktopSize(dw, dh);
    if (dw < row.backW || dh < row.backH) GTEST_SKIP() << "the desktop is " << dw << " x " << dh;
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const std::string home = ::testing::TempDir() + "e2e_sharp_" + row.name;
    std::filesystem::remove(ReportPath(row));
    EXPECT_EXIT(RunChild([&] { Walk(row, home); }), ::testing::ExitedWithCode(0), "");
    std::filesystem::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SharpScreens, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SIZE_ROW>& p) { return std::string("At") + p.param.name; });

}  // namespace
