#pragma once
// The engine's own renderer on one real window for the whole test process. Suites that make
// windows of their own leave another GL context current, so every call makes this one current.
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"

inline constexpr int kEngineTestW = 1024;  // back buffer of the shared test window
inline constexpr int kEngineTestH = 768;

// The shared window; lives until the process ends.
inline VEL::platform::PLATFORM_WINDOW*& EngineWindow() {
    static VEL::platform::PLATFORM_WINDOW* window = nullptr;
    return window;
}

// Makes the shared window's context current without drawing through VELNAME, whose device may
// belong to another context.
inline void MakeEngineWindowCurrent() {
    if (EngineWindow()) EngineWindow()->MakeCurrent();
}

// True when VELNAME draws on a real device with a virtual screen of w x h.
inline bool OpenEngineRenderer(int w = kEngineTestW, int h = kEngineTestH) {
    VEL::platform::PLATFORM_WINDOW*& window = EngineWindow();
    VEL::GRAFIX* g = VELNAME;
    if (!window) {
        window = new VEL::platform::PLATFORM_WINDOW;
        if (!window->Create("engine", kEngineTestW, kEngineTestH, true)) return false;
        auto device = window->CreateDevice();
        if (!device) return false;
        int dw = 0, dh = 0;
        window->DrawableSize(dw, dh);
        if (g->InitWithDevice(std::move(device), dw, dh) != 0) return false;
    } else {
        window->MakeCurrent();
    }
    g->SetVirtualSize(w, h);
    return g->GetWidth() == w && g->GetHeight() == h;
}
