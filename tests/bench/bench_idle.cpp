// The processor time of the real game idling in its menu: the game binary started as a player starts
// it, with a player of its own, on a virtual X server (Xvfb, whose software GL does not wait for a
// display refresh when it presents), and left without input. Once the menu has been up for a while its
// CPU time is read from /proc over a few seconds, every thread of the process counted (the software
// rasteriser's among them).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/XVFB.h"
#include "bench/bench_figures.h"

namespace {

namespace fs = std::filesystem;
using bench::CHILD;
using bench::kXvfb;
using bench::StartXvfb;
using CLOCK = std::chrono::steady_clock;

constexpr const char* kScreen = "1280x1024x24";       // the virtual desktop
constexpr const char* kPlayer = "Bench";
constexpr const char* kReadyLine = "Settings off ok";  // logged once the first frame applied the player's settings
constexpr auto kStartUpWait = std::chrono::seconds(120);
constexpr auto kIdleBefore = std::chrono::seconds(10);  // without input before the measurement
constexpr auto kMeasured = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(100);
constexpr double kIdleCoresGoal = 0.25;                 // a quarter of one core
constexpr int kUtimeField = 14, kStimeField = 15;       // of /proc/<pid>/stat, counted from 1

// User and system clock ticks the process has used, all its threads; -1 when it cannot be read.
long long CpuTicks(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: the fields are counted after its closing parenthesis (field 2).
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    long long utime = -1, stime = -1;
    for (int n = 3; rest >> field; ++n) {
        if (n == kUtimeField) utime = std::stoll(field);
        if (n == kStimeField) {
            stime = std::stoll(field);
            break;
        }
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

// Starts the game on the display in the game folder, its log into log.
CHILD StartGame(int display, const fs::path& home, const fs::path& log) {
    const pid_t pid = fork();
    if (pid != 0) return CHILD{pid};
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || chdir(MOZAIKA_GAME_DIR) != 0) std::_Exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    const std::string dsp = ":" + std::to_string(display);
    setenv("DISPLAY", dsp.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(MOZAIKA_GAME_BINARY, MOZAIKA_GAME_BINARY, static_cast<char*>(nullptr));
    std::_Exit(127);
}

bool LogHas(const fs::path& log, const std::string& line) {
    std::ifstream f(log);
    for (std::string l; std::getline(f, l);)
        if (l == line) return true;
    return false;
}

// The menu's CPU in cores, or -1 when it could not be measured.
double IdleMenuCores(const fs::path& home) {
    // A player of its own, so the game opens on the book without asking for a name.
    const fs::path data = home / "data" / "Mozaika" / "Mozaika";
    fs::create_directories(data / kPlayer);
    std::ofstream(data / "LC.pzl") << kPlayer;
    CHILD xvfb;
    const int display = StartXvfb(xvfb, kScreen);
    if (display < 0) {
        std::fprintf(stderr, "idle menu bench: Xvfb did not start\n");
        xvfb.Stop();
        return -1;
    }
    const fs::path log = home / "game.log";
    CHILD game = StartGame(display, home, log);
    double cores = -1;
    const auto deadline = CLOCK::now() + kStartUpWait;
    while (game.Alive() && !LogHas(log, kReadyLine) && CLOCK::now() < deadline) std::this_thread::sleep_for(kPoll);
    if (game.Alive() && LogHas(log, kReadyLine)) {
        std::this_thread::sleep_for(kIdleBefore);
        const long long before = CpuTicks(game.pid);
        const auto t0 = CLOCK::now();
        std::this_thread::sleep_for(kMeasured);
        const long long after = CpuTicks(game.pid);
        const double seconds = std::chrono::duration<double>(CLOCK::now() - t0).count();
        if (before >= 0 && after >= before) cores = static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    } else {
        std::fprintf(stderr, "idle menu bench: the game did not reach its menu; its log ends:\n");
        std::ifstream f(log);
        std::vector<std::string> lines;
        for (std::string l; std::getline(f, l);) lines.push_back(l);
        for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i)
            std::fprintf(stderr, "  %s\n", lines[i].c_str());
    }
    game.Stop();
    xvfb.Stop();
    return cores;
}

}  // namespace

namespace bench {

void MeasureIdleMenu() {
    if (!fs::exists(fs::path(MOZAIKA_GAME_DIR) / "DATA") || access(kXvfb, X_OK) != 0 ||
        access(MOZAIKA_GAME_BINARY, X_OK) != 0) {
        std::fprintf(stderr, "idle menu bench skipped: it needs the game folder (make packs), %s and %s\n", kXvfb,
                     MOZAIKA_GAME_BINARY);
        return;
    }
    char pattern[] = "/tmp/mozaika-idle-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (home == nullptr) return;
    std::fflush(nullptr);
    const double cores = IdleMenuCores(home);
    std::error_code ec;
    fs::remove_all(home, ec);
    if (cores < 0) {
        std::fprintf(stderr, "idle menu bench failed: no figure\n");
        return;
    }
    Record("idle_menu_cpu_after_10s_without_input", cores, "cores", GOAL::Below, kIdleCoresGoal);
}

}  // namespace bench
