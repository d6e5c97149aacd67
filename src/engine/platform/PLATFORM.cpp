/*
 * Wraps SDL's display, cursor, message box and event-wait calls and a few POSIX process calls in
 * free functions that keep no state here; what is initialised is tracked by SDL. DesktopSize and
 * DisplayModes call VideoInit themselves, so they need no set-up, and calling either after
 * Shutdown would start SDL again. Failures come back as false, zero sizes or empty results.
 */
#include "engine/platform/PLATFORM.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace VEL::platform {

namespace {
constexpr int kNominalRefresh = 60;       // Hz the game's mode list asks for
constexpr int kRefreshTolerance = 1;      // 59..61 Hz counts as 60
}  // namespace

bool VideoInit() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    // The first hint keeps a full-screen window up when it loses focus; the second delivers the
    // click that focuses the window as a mouse event too.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

void Shutdown() {
    if (SDL_WasInit(0) != 0) SDL_Quit();
}

void DesktopSize(int& w, int& h) {
    w = h = 0;
    SDL_DisplayMode mode;
    if (VideoInit() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
}

std::vector<DISPLAY_MODE> DisplayModes() {
    std::vector<DISPLAY_MODE> modes;
    if (!VideoInit()) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        // The limit is 24 because SDL counts only the used bits of XRGB8888: 24, although a pixel
        // takes 32.
        if (SDL_BITSPERPIXEL(m.format) < 24) continue;
        int hz = m.refresh_rate;
        // 59, 61 and an unreported 0 become 60, while 75 stays 75. Modes of one size at 59 and 60
        // Hz thus give two equal entries.
        if (hz == 0 || std::abs(hz - kNominalRefresh) <= kRefreshTolerance) hz = kNominalRefresh;
        modes.push_back({m.w, m.h, hz});
    }
    return modes;
}

void MessageBox(const std::string& caption, const std::string& text) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool display = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    if (!display || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0) {
        // No display to show it on: standard error is the last place a player may look.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
}

void ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool CursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

std::uint32_t Ticks() { return SDL_GetTicks(); }

// SDL takes a signed int, so larger waits are clamped to INT_MAX; a negative timeout could wait
// without limit.
bool WaitForEvent(std::uint32_t ms) {
    // Without an event to fill, SDL leaves the one it finds in the queue.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::uint32_t>(ms, INT_MAX))) == 1;
}

bool ShellOpen(const std::string& path) {
    // Double fork so the opener is reparented and never left as a zombie.
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = 0;
        const int rc = posix_spawnp(&grandchild, "xdg-open", nullptr, nullptr, argv, environ);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which must run
        // and flush only there.
        _exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ExecutableDir() {
    char buf[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string p(buf, static_cast<std::size_t>(n));
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

}  // namespace VEL::platform
