// The window procedure: platform events become input counters, activation and quit.
#include "engine/ST_GAME.h"

namespace VEL {

namespace {
// The input counters keep no order within a frame, so a mouse press that follows text typed in the
// same frame waits for the next one: the widgets take every character first (a name typed and its
// OK clicked at once keeps its last letter, though the click takes the focus off the name field).
bool WaitsForNextFrame(const platform::PLATFORM_EVENT& e, bool typed) {
    return typed && e.type == platform::PLATFORM_EVENT::ButtonDown;
}
}  // namespace

void ST_GAME::PumpMessages() {
    using E = platform::PLATFORM_EVENT;
    std::vector<E> held;
    held.swap(heldEvents);  // events kept back come first, in their order
    bool typed = false;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (WaitsForNextFrame(held[i], typed)) {
            heldEvents.insert(heldEvents.begin(), held.begin() + static_cast<std::ptrdiff_t>(i), held.end());
            return;  // the platform's queue keeps the newer events behind them
        }
        HandleEvent(held[i]);
        typed = typed || held[i].type == E::Text;
    }
    E e;
    while (platform::PollEvent(e)) {
        if (WaitsForNextFrame(e, typed)) {
            heldEvents.push_back(e);
            return;
        }
        HandleEvent(e);
        typed = typed || e.type == E::Text;
    }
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
