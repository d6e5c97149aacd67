/*
 * Creates the game's window and switches it between a borderless desktop view and a windowed size,
 * keeping the last requested mode in its fields.
 */
#include "engine/iSys.h"

#include "engine/LOG.h"

namespace VEL {

int iSys::WindowInit(const std::string& title) {
    Log("===========================\nWindowInit");
    if (!window.Create(title, width, height, hasFrame)) {
        Log(" Window create error ");
        return 1;
    }
    Log("Window created\n===========================");
    SetMode(width, height, fullScreen, false);
    window.Show();
    return 1;
}

void iSys::SetMode(int w, int h, bool full, bool) {
    // Stored even for full screen, where only the windowed branch would use them.
    width = w;
    height = h;
    fullScreen = full;
    if (full)
        window.SetFullScreenDesktop();
    else
        window.SetWindowed(w, h, screenW, screenH, hasFrame);
}

void iSys::ShowSystemCursor(bool show) {
    if (platform::CursorShown() != show) platform::ShowCursor(show);
}

}  // namespace VEL
