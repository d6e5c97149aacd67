// The window procedure: platform events become input counters, activation and quit.
#include "engine/ST_GAME.h"

namespace VEL {

void ST_GAME::PumpMessages() {
    using E = platform::PLATFORM_EVENT;
    std::vector<E> held;
    held.swap(heldEvents);  // events kept back come first, in their order
    // The input counters keep no order within a frame, so a mouse press that follows text typed in
    // the same frame waits for the next one: the widgets take every character first (a name typed and
    // its OK clicked at once keeps its last letter, though the click takes the focus off the field).
    bool typed = false;
    auto take = [&](const E& e) {
        if (typed && e.type == E::ButtonDown) return false;
        HandleEvent(e);
        typed = typed || e.type == E::Text;
        return true;
    };
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (take(held[i])) continue;
        heldEvents.insert(heldEvents.begin(), held.begin() + static_cast<std::ptrdiff_t>(i), held.end());
        return;  // the platform's queue keeps the newer events behind them
    }
    E e;
    while (platform::PollEvent(e)) {
        if (take(e)) continue;
        heldEvents.push_back(e);
        return;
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
        renderer.Invalidate();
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
        renderer.Invalidate();
        break;
    case E::Exposed:
        renderer.Invalidate();
        break;
    case E::None:
        break;
    }
}

}  // namespace VEL
