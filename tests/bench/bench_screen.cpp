// The whole play screen of the real game: started as a player starts it (the game folder's packs, a new
// player, the change screen at the largest piece count, OK), then frames of everything the screen shows
// in play (table, border, pieces, score panel, drawer, play panel) timed and their draw calls counted,
// first with the tools off, then with the ghost image, the edge filter, the preview, the open drawer
// and the magnifier on. The game owns the window and the renderer, so this runs in a child process
// started before anything else, once per screen size: 1024 x 768 on the offscreen driver's desktop,
// then 1920 x 1080 and 3840 x 2160 (the interface at 1920 x 1080, scaled twice) on a virtual X server
// of that desktop size.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>


#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JSLIDER_E.h"
#include "GAME/players/PROFILE.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "bench/XVFB.h"
#include "bench/bench_figures.h"
#include "e2e/FLOW_DRIVER.h"

namespace {

namespace fs = std::filesystem;
using CLOCK = std::chrono::steady_clock;
using bench::CHILD;
using bench::kXvfb;
using bench::StartXvfb;
using e2e::Fatal;  // the driver's STEP stops a measurement at its first fatal failure

constexpr int kScreenFrames = 30;      // timed frames of each screen
constexpr int kSettlePasses = 30;      // passes after the pieces rest: the help page and hovers fade
constexpr int kFilterPasses = 70;      // the inner pieces fade out in a second under the edge filter
constexpr int kDrawerPasses = 40;      // the drawer slides open
constexpr double kDrawCallGoal = 20.0;  // draw calls of a frame in play
constexpr int kMouseRestX = 2;          // pixels from the left: on the border, over no piece or button
const char* const kPlayer = "Bench";

constexpr int kModePasses = 200;        // a mode switch reaches the drawable within this many passes

// A screen the play screen is measured on: the desktop (null: the offscreen driver's 1024 x 768),
// the player's display choice that fills it (0: the first start's own) and the back buffer it gives.
struct SCREEN_SIZE {
    const char* desktop;
    int choice;
    bool full;
    int backW, backH;
};
constexpr SCREEN_SIZE kSizes[] = {
    {nullptr, 0, true, 1024, 768},
    {"1920x1080x24", GAME::PUZZLE_PLAYER_PROFILE::kScreen1920, true, 1920, 1080},
    {"3840x2160x24", GAME::PUZZLE_PLAYER_PROFILE::kScreen1920, true, 3840, 2160},
};

struct SCREEN_FIGURE {
    std::string name;
    double value;
    std::string unit;
    double goal;  // 0: none
};

// Median time and the draw calls of kScreenFrames whole frames of the game loop.
void TimeFrames(e2e::FLOW& fl, const std::string& name, std::vector<SCREEN_FIGURE>& out) {
    VEL::RENDER_DEVICE* device = fl.game.renderer.Device();
    std::vector<double> ms;
    int calls = 0;
    for (int k = 0; k < kScreenFrames; ++k) {
        const int before = device->DrawCalls();
        const auto t0 = CLOCK::now();
        fl.Pass();
        device->Finish();
        ms.push_back(std::chrono::duration<double, std::milli>(CLOCK::now() - t0).count());
        calls = device->DrawCalls() - before;
    }
    const std::string pieces = std::to_string(fl.Sys().grid.size());
    const VEL::GRAFIX& r = fl.game.renderer;
    const std::string size = std::to_string(r.BackWidth()) + "x" + std::to_string(r.BackHeight());
    // The first screen's draw calls keep the name they always had.
    const std::string suffix = r.BackWidth() == kSizes[0].backW ? "" : "_" + size;
    out.push_back({name + "_frame_" + pieces + "_pieces_" + size, bench::Median(ms), "ms", 0.0});
    out.push_back({name + "_draw_calls_" + pieces + "_pieces" + suffix, static_cast<double>(calls), "calls", kDrawCallGoal});
}

// Plays to the largest puzzle of the catalogue's first picture and measures both screens.
void MeasureScreens(const SCREEN_SIZE& screen, const std::string& home, std::vector<SCREEN_FIGURE>& out) {
    e2e::FLOW fl;
    fl.unscaled = screen.desktop == nullptr;
    STEP(fl.Start(home));
    GAME::PUZZLE& ctl = *fl.ctl;
    STEP(fl.NewPlayer(kPlayer));
    if (screen.choice != 0) {
        GAME::PUZZLE_PLAYER_PROFILE& settings = *ctl.Profile()->GetSettings();
        settings.screen = screen.choice;
        settings.full = screen.full;
        ctl.SetPrefences();
        ASSERT_TRUE(fl.WaitFor([&] { return fl.game.renderer.BackWidth() == screen.backW; }, kModePasses));
    }
    ASSERT_EQ(fl.game.renderer.BackWidth(), screen.backW);
    ASSERT_EQ(fl.game.renderer.BackHeight(), screen.backH);
    ASSERT_FALSE(ctl.Categories().empty());
    GAME::PUZZLE_CATEGORY& first = *ctl.Categories()[0];
    ASSERT_FALSE(first.pictures.empty());
    fl.Click(first.pictures[0]);
    fl.Click(fl.Row(GAME::PUZZLE::kChange_));
    ASSERT_NE(ctl.ChangeScreen(), nullptr);
    GAME::PUZZLE_CHANGE_SCREEN& cs = *ctl.ChangeScreen();
    for (int k = 0; k < GAME::PUZZLE_CHANGE_SCREEN::kMaxPieces && cs.GetPieceCount() < GAME::PUZZLE_CHANGE_SCREEN::kMaxPieces; ++k)
        fl.Click(cs.count->plus.get());
    ASSERT_EQ(cs.GetPieceCount(), GAME::PUZZLE_CHANGE_SCREEN::kMaxPieces);
    fl.Click(cs.ok);
    ASSERT_EQ(ctl.State(), GAME::PUZZLE::kPlay);
    fl.Pass(2);
    STEP(fl.WaitForRest());
    fl.DismissHelp();
    fl.Move(kMouseRestX, fl.game.GetHeight() / 2);  // no hover, no hint
    fl.Pass(kSettlePasses);
    // Every frame timed is drawn, though nothing on the screen moves.
    fl.game.renderer.SetDropUnchangedFrames(false);
    STEP(TimeFrames(fl, "play_screen", out));

    GAME::PLAY_PANEL& panel = *ctl.Panel();
    fl.ClickPanelButton(panel.imageButton);
    fl.ClickPanelButton(panel.borderButton);
    fl.Pass(kFilterPasses);
    fl.ClickPanelButton(panel.flyButton);
    const GAME::POCKET& pocket = *fl.Sys().parts.pocket;
    fl.Click(static_cast<int>(pocket.button->x), static_cast<int>(pocket.button->y));
    fl.Pass(kDrawerPasses);
    fl.ClickPanelButton(panel.magnifierButton);
    fl.Move(fl.game.GetWidth() / 2, fl.game.GetHeight() / 2);
    const GAME::PUZZLE_PIECES_SYSTEM::SWITCHES& on = fl.Sys().tools;
    ASSERT_TRUE(on.image && on.borderFilter && on.fly && on.magnifier && pocket.IsOpen());
    STEP(TimeFrames(fl, "play_screen_tools", out));
    fl.Screenshot("bench_play_screen_tools_" + std::to_string(screen.backW) + "x" + std::to_string(screen.backH) + ".png");
}

// The child: measures under the test driver's runner, which gathers and prints its failures and ends
// the process without the game's exit handlers, failing when anything failed; the parent then keeps
// none of the "name value unit goal" lines written to fd.
[[noreturn]] void RunChild(const SCREEN_SIZE& screen, const std::string& home, int fd) {
    e2e::RunChild([&] {
        std::vector<SCREEN_FIGURE> figures;
        MeasureScreens(screen, home, figures);
        std::string lines;
        for (const SCREEN_FIGURE& f : figures)
            lines += f.name + " " + std::to_string(f.value) + " " + f.unit + " " + std::to_string(f.goal) + "\n";
        EXPECT_EQ(write(fd, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    });
}

// The play screen measured on one screen size, its figures recorded; false when it failed.
bool MeasurePlayScreenAt(const SCREEN_SIZE& screen) {
    CHILD xvfb;
    std::string display;
    if (screen.desktop != nullptr) {
        const int number = access(kXvfb, X_OK) == 0 ? StartXvfb(xvfb, screen.desktop) : -1;
        if (number < 0) {
            std::fprintf(stderr, "play screen bench at %s skipped: Xvfb did not start\n", screen.desktop);
            xvfb.Stop();
            return false;
        }
        display = ":" + std::to_string(number);
    }
    char pattern[] = "/tmp/mozaika-bench-XXXXXX";
    const char* home = mkdtemp(pattern);
    int fds[2];
    if (home == nullptr || pipe(fds) != 0) {
        xvfb.Stop();
        return false;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (!display.empty()) {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
        // The game's log would bury the figures; its failures still reach stderr.
        if (FILE* quiet = std::freopen("/dev/null", "w", stdout); quiet == nullptr) std::_Exit(1);
        RunChild(screen, home, fds[1]);
    }
    close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; child > 0 && (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    xvfb.Stop();
    std::error_code ec;
    fs::remove_all(home, ec);
    if (child <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    char name[128], unit[16];
    double value = 0, goal = 0;
    for (const char* p = text.c_str(); std::sscanf(p, "%127s %lf %15s %lf", name, &value, unit, &goal) == 4;) {
        bench::Record(name, value, unit, goal > 0 ? bench::GOAL::Below : bench::GOAL::None, goal);
        p = std::strchr(p, '\n');
        if (p == nullptr) break;
        ++p;
    }
    return true;
}

}  // namespace

namespace bench {

void MeasurePlayScreen() {
    const fs::path gameDir = MOZAIKA_GAME_DIR;
    if (!fs::exists(gameDir / "DATA")) {
        std::fprintf(stderr, "play screen bench skipped: no game folder at %s (make packs)\n", gameDir.c_str());
        return;
    }
    for (const SCREEN_SIZE& screen : kSizes)
        if (!MeasurePlayScreenAt(screen))
            std::fprintf(stderr, "play screen bench at %d x %d failed: no figures\n", screen.backW, screen.backH);
}

}  // namespace bench
