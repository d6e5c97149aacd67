/*
 * Owns one SDL window and the OpenGL context that draws into it, and hands out a render device
 * that works through both. Create makes the window hidden, and SetWindowed, SetFullScreenDesktop
 * or Show then brings it up. CreateDevice needs the window and makes the context on first use. The
 * device presents by calling back into Swap, so it must not present once this object is gone.
 * Without a window the other methods do nothing or answer zero, false or null.
 */
#include "engine/platform/GL_RENDER_DEVICE.h"
#include "engine/platform/PLATFORM.h"
#include "engine/platform/WINDOW_ICON.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace VEL::platform {

struct PLATFORM_WINDOW::IMPL {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
// Gives the window the game's icon; without one the window manager shows its default.
void SetIcon(SDL_Window* window) {
    const std::span<const unsigned char> png = WindowIconPng();
    if (png.empty()) return;
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 makes SDL_image close rw even when decoding fails, so no path here has to free it.
    SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

PLATFORM_WINDOW::PLATFORM_WINDOW() : impl(std::make_unique<IMPL>()) {}

PLATFORM_WINDOW::~PLATFORM_WINDOW() {
    // The context goes before the window it was made for.
    if (impl->context) SDL_GL_DeleteContext(impl->context);
    if (impl->window) SDL_DestroyWindow(impl->window);
}

bool PLATFORM_WINDOW::Create(const std::string& title, int w, int h, bool hasFrame) {
    // A repeated call keeps the existing window and ignores the new title, size and frame.
    if (impl->window) return true;
    if (!VideoInit()) return false;
    // SDL reads these attributes while creating the window and context, so they must be set before
    // either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!hasFrame) flags |= SDL_WINDOW_BORDERLESS;
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (impl->window) SetIcon(impl->window);
    return impl->window != nullptr;
}

bool PLATFORM_WINDOW::Exists() const { return impl->window != nullptr; }

void PLATFORM_WINDOW::SetTitle(const std::string& title) {
    if (impl->window) SDL_SetWindowTitle(impl->window, title.c_str());
}

void PLATFORM_WINDOW::SetWindowed(int w, int h, int screenW, int screenH, bool hasFrame) {
    if (!impl->window) return;
    SDL_SetWindowFullscreen(impl->window, 0);
    SDL_SetWindowBordered(impl->window, hasFrame ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowAlwaysOnTop(impl->window, SDL_FALSE);
    SDL_SetWindowResizable(impl->window, SDL_TRUE);
    SDL_SetWindowMinimumSize(impl->window, kMinWindowW, kMinWindowH);
    SDL_SetWindowSize(impl->window, w, h);
    // Centres by halves: 800 wide on a 1920 screen gives x = 960 - 400 = 560; a window larger than
    // the screen gets a negative position.
    SDL_SetWindowPosition(impl->window, screenW / 2 - w / 2, screenH / 2 - h / 2);
    SDL_ShowWindow(impl->window);
}

void PLATFORM_WINDOW::SetFullScreenDesktop() {
    if (!impl->window) return;
    // SDL reports the desktop's size once full screen is asked for, whether or not a window manager
    // honours it (with none, nothing does). So the window is first made to cover the desktop itself.
    SDL_DisplayMode desktop;
    // SDL answers a negative index on failure; display 0 is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(impl->window));
    if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
        // Preset so that a failed bounds query leaves the origin at 0, 0; a display to the right
        // of a 1920 wide one would typically give x = 1920.
        SDL_Rect bounds{0, 0, desktop.w, desktop.h};
        SDL_GetDisplayBounds(display, &bounds);
        SDL_SetWindowBordered(impl->window, SDL_FALSE);
        SDL_SetWindowSize(impl->window, desktop.w, desktop.h);
        SDL_SetWindowPosition(impl->window, bounds.x, bounds.y);
    }
    SDL_ShowWindow(impl->window);
    SDL_SetWindowFullscreen(impl->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PLATFORM_WINDOW::Minimize() {
    if (impl->window) SDL_MinimizeWindow(impl->window);
}

void PLATFORM_WINDOW::Show() {
    if (impl->window) SDL_ShowWindow(impl->window);
}

void PLATFORM_WINDOW::WindowSize(int& w, int& h) const {
    w = h = 0;
    if (impl->window) SDL_GetWindowSize(impl->window, &w, &h);
}

// Counts pixels, not window units: at 2x density an 800 x 600 window can answer 1600 x 1200.
void PLATFORM_WINDOW::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (impl->window) SDL_GL_GetDrawableSize(impl->window, &w, &h);
}

// 0 means the rate is unknown: no window, a failed query or a mode that names none.
int PLATFORM_WINDOW::RefreshRate() const {
    if (!impl->window) return 0;
    SDL_DisplayMode mode;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(impl->window));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return std::max(0, mode.refresh_rate);
}

std::unique_ptr<RENDER_DEVICE> PLATFORM_WINDOW::CreateDevice() {
    if (!impl->window) return nullptr;
    // The context outlives a failed Init and is reused by the next call.
    if (!impl->context) {
        impl->context = SDL_GL_CreateContext(impl->window);
        if (!impl->context) return nullptr;
    }
    // Both the swap interval and Init act on the current context, so this comes first.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(1);  // present waits for one refresh
    auto device = std::make_unique<GL_RENDER_DEVICE>([this] { Swap(); });
    if (!device->Init()) return nullptr;
    return device;
}

void PLATFORM_WINDOW::MakeCurrent() {
    if (impl->window && impl->context) SDL_GL_MakeCurrent(impl->window, impl->context);
}

void PLATFORM_WINDOW::Swap() {
    if (impl->window) SDL_GL_SwapWindow(impl->window);
}

}  // namespace VEL::platform
