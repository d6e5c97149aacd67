// The window procedure: platform events become input counters, activation and quit.
#include "engine/ST_GAME.h"

namespace VEL {

void ST_GAME::PumpMessages() {
    std::vector<platform::PLATFORM_EVENT> held;
    held.swap(heldEvents);  // events a mode switch kept back come first, in their order
    for (const platform::PLATFORM_EVENT& h : held) HandleEvent(h);
    platform::PLATFORM_EVENT e;
    while (platform::PollEvent(e)) HandleEvent(e);
}

void ST_GAME::HandleEvent(const platform::PLATFORM_EVENT& e) {
    using E = platform::PLATFORM_EVENT;
    switch (e.type) {
    case E::Quit:
        if (closeFunc != nullptr && running && Loading() == 0)
            closeFunc();
        else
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
    case E::Drop:
        input.FileDropped(e.path);
        break;
    case E::Resized:
        FollowDrawableSize();
        break;
    case E::None:
        break;
    }
}

}  // namespace VEL
