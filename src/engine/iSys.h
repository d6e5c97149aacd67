#pragma once
// The game's one window: framed and centred, or borderless over the whole desktop.
#include "engine/platform/PLATFORM.h"

#include <string>

namespace VEL {

class iSys {
public:
    static constexpr int kDefaultWidth = 1024;   // client size before any mode is applied
    static constexpr int kDefaultHeight = 768;

    int width = kDefaultWidth, height = kDefaultHeight;
    bool fullScreen = false;
    int screenW = 0, screenH = 0;
    bool hasFrame = true;
    bool resizable = false;
    bool hasMinimize = true;
    bool hasMaximize = false;

    // 1 when the window exists afterwards.
    int WindowInit(const std::string& title);
    void SetMode(int w, int h, bool full, bool flag);
    // Shows or hides the system's cursor; nothing is asked of the system when it already is so.
    void ShowSystemCursor(bool show);
    void SetTitle(const std::string& title) { window.SetTitle(title); }
    void Minimize() { window.Minimize(); }
    bool Exists() const { return window.Exists(); }
    platform::PLATFORM_WINDOW& Handle() { return window; }

private:
    platform::PLATFORM_WINDOW window;
};

}  // namespace VEL
