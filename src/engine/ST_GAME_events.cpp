// The window procedure: platform events become input counters, activation and quit.
#include "engine/ST_GAME.h"

namespace VEL {

void ST_GAME::PumpMessages() {
    platform::PLATFORM_EVENT e;
    while (platform::PollEvent(e)) HandleEvent(e);
}

void ST_GAME::HandleEvent(const platform::PLATFORM_EVENT& e) {
    using E = platform::PLATFORM_EVENT;
    switch (e.type) {
    case E::Quit:
        Quit();
        break;
    case E::FocusLost:
        if (modeSwitching) break;
        SetInactive(1);
        window.Minimize();
        break;
    case E::FocusGained:
        SetInactive(0);
        break;
    case E::MouseMove: {
        int vx = 0, vy = 0;
        if (renderer.WindowToVirtual(e.x, e.y, vx, vy)) input.SetMouse(vx, vy);
        break;
    }
    case E::ButtonDown:
        input.ButtonDown(e.button);
        break;
    case E::ButtonUp:
        input.ButtonUp(e.button);
        break;
    case E::KeyDown:
        input.KeyDown(e.key);
        break;
    case E::KeyUp:
        input.KeyUp(e.key);
        break;
    case E::Text:
        input.TextInput(e.text);
        break;
    case E::Resized:
        if (!modeSwitching && renderer.HasDevice()) {
            SyncBackBuffer();
            renderer.SetVirtualSize(renderer.virtualW, renderer.virtualH);
        }
        break;
    case E::None:
        break;
    }
}

}  // namespace VEL
