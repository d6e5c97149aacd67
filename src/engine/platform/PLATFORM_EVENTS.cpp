/*
 * Turns SDL's event queue into the engine's PLATFORM_EVENT records. PollEvent takes SDL events
 * until one has a meaning for the engine, sending key events through VirtualKeyOf and its lookup
 * table, and mouse positions through ToDrawable. Events without a counterpart are consumed and
 * skipped, so a caller sees either a filled event or an empty queue. The key table is built on
 * first use and then only read.
 */
#include "engine/platform/PLATFORM.h"
#include "engine/platform/VIRTUAL_KEYS.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace VEL::platform {

namespace {

// Physical keys (SDL scancodes) to the virtual-key numbers the game compares against. Scancodes do not
// depend on the keyboard layout, so letters and Ctrl+letter work under a Cyrillic layout too; typed
// characters come from the text events instead.
const std::unordered_map<SDL_Scancode, int>& KeyTable() {
    static const std::unordered_map<SDL_Scancode, int> table = [] {
        // Left and right modifiers share one number, as do the two Enter keys, so a caller can't
        // tell which side was pressed.
        std::unordered_map<SDL_Scancode, int> t = {
            {SDL_SCANCODE_BACKSPACE, VK::Backspace},
            {SDL_SCANCODE_TAB, VK::Tab},
            {SDL_SCANCODE_RETURN, VK::Enter},
            {SDL_SCANCODE_KP_ENTER, VK::Enter},
            {SDL_SCANCODE_LSHIFT, VK::Shift},
            {SDL_SCANCODE_RSHIFT, VK::Shift},
            {SDL_SCANCODE_LCTRL, VK::Control},
            {SDL_SCANCODE_RCTRL, VK::Control},
            {SDL_SCANCODE_LALT, VK::Alt},
            {SDL_SCANCODE_RALT, VK::Alt},
            {SDL_SCANCODE_PAUSE, VK::Pause},
            {SDL_SCANCODE_CAPSLOCK, VK::CapsLock},
            {SDL_SCANCODE_ESCAPE, VK::Escape},
            {SDL_SCANCODE_SPACE, VK::Space},
            {SDL_SCANCODE_PAGEUP, VK::PageUp},
            {SDL_SCANCODE_PAGEDOWN, VK::PageDown},
            {SDL_SCANCODE_END, VK::End},
            {SDL_SCANCODE_HOME, VK::Home},
            {SDL_SCANCODE_LEFT, VK::Left},
            {SDL_SCANCODE_UP, VK::Up},
            {SDL_SCANCODE_RIGHT, VK::Right},
            {SDL_SCANCODE_DOWN, VK::Down},
            {SDL_SCANCODE_INSERT, VK::Insert},
            {SDL_SCANCODE_DELETE, VK::Delete},
            {SDL_SCANCODE_KP_MULTIPLY, VK::NumMultiply},
            {SDL_SCANCODE_KP_PLUS, VK::NumPlus},
            {SDL_SCANCODE_KP_MINUS, VK::NumMinus},
            {SDL_SCANCODE_KP_PERIOD, VK::NumPeriod},
            {SDL_SCANCODE_KP_DIVIDE, VK::NumDivide},
            {SDL_SCANCODE_SEMICOLON, VK::Semicolon},
            {SDL_SCANCODE_EQUALS, VK::Equals},
            {SDL_SCANCODE_COMMA, VK::Comma},
            {SDL_SCANCODE_MINUS, VK::Minus},
            {SDL_SCANCODE_PERIOD, VK::Period},
            {SDL_SCANCODE_SLASH, VK::Slash},
            {SDL_SCANCODE_GRAVE, VK::Grave},
            {SDL_SCANCODE_LEFTBRACKET, VK::LeftBracket},
            {SDL_SCANCODE_BACKSLASH, VK::Backslash},
            {SDL_SCANCODE_RIGHTBRACKET, VK::RightBracket},
            {SDL_SCANCODE_APOSTROPHE, VK::Apostrophe},
        };
        constexpr int kLetters = 26, kDigits = 10, kFunctionKeys = 12;
        // Relies on both numberings running through the alphabet without gaps: i = 2 maps
        // SDL_SCANCODE_A + 2, the C key, to VK::A + 2.
        for (int i = 0; i < kLetters; ++i) t[static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)] = VK::A + i;
        // The digit row runs 1..9, 0; the keypad 1..9, 0 as well.
        for (int i = 1; i < kDigits; ++i) {
            // SDL places 0 after 9, while the virtual keys count up from 0. So i = 1 pairs
            // SDL_SCANCODE_1 with Digit0 + 1, and the zeros are set separately below the loop.
            t[static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1)] = VK::Digit0 + i;
            t[static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i - 1)] = VK::NumPad0 + i;
        }
        t[SDL_SCANCODE_0] = VK::Digit0;
        t[SDL_SCANCODE_KP_0] = VK::NumPad0;
        // F1 to F12 are consecutive scancodes; F13 and up lie elsewhere in SDL's numbering and
        // stay unmapped.
        for (int i = 0; i < kFunctionKeys; ++i) t[static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i)] = VK::F1 + i;
        return t;
    }();
    return table;
}

// Window pixels to drawable pixels (they differ on HiDPI displays).
void ToDrawable(Uint32 windowId, int& x, int& y) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    // The window may be gone by the time its event is read; the position then stays in window
    // units.
    if (!w) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // The zero checks protect the divisions below, and equal sizes need no scaling.
    if (ww > 0 && wh > 0 && (dw != ww || dh != wh)) {
        // Multiplies before dividing to keep precision, in 64 bits so the product can't overflow
        // an int. In an 800 wide window with 1600 drawable pixels, x = 400 becomes 400 * 1600 /
        // 800 = 800.
        x = static_cast<int>(static_cast<long long>(x) * dw / ww);
        y = static_cast<int>(static_cast<long long>(y) * dh / wh);
    }
}

}  // namespace

int VirtualKeyOf(int scancode) {
    const auto& t = KeyTable();
    const auto it = t.find(static_cast<SDL_Scancode>(scancode));
    return it == t.end() ? 0 : it->second;
}

// A break in the switch drops the current event and the loop takes the next; only a return hands
// one to the caller. Use e only after true: a skipped event may have left it partly filled.
bool PollEvent(PLATFORM_EVENT& e) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Clears what an earlier or skipped event left behind, and zeroes text, which the Text
        // case relies on for its terminator.
        e = PLATFORM_EVENT{};
        switch (ev.type) {
        case SDL_QUIT:
            e.type = PLATFORM_EVENT::Quit;
            return true;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            // SDL also queues SDL_QUIT when the last window closes, so one close request can
            // arrive as two Quit events.
            case SDL_WINDOWEVENT_CLOSE: e.type = PLATFORM_EVENT::Quit; return true;
            case SDL_WINDOWEVENT_FOCUS_LOST: e.type = PLATFORM_EVENT::FocusLost; return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = PLATFORM_EVENT::FocusGained; return true;
            // The event carries no size, so the receiver has to ask the window for it. A change of
            // display counts as well, since the drawable size may differ there.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED: e.type = PLATFORM_EVENT::Resized; return true;  // another monitor
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED: e.type = PLATFORM_EVENT::Exposed; return true;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            e.type = PLATFORM_EVENT::MouseMove;
            e.x = ev.motion.x;
            e.y = ev.motion.y;
            ToDrawable(ev.motion.windowID, e.x, e.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? PLATFORM_EVENT::ButtonDown : PLATFORM_EVENT::ButtonUp;
            // Other buttons, such as the side buttons, get 0 and are dropped below.
            e.button = ev.button.button == SDL_BUTTON_LEFT ? 1 : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                     : ev.button.button == SDL_BUTTON_RIGHT ? 3 : 0;
            e.x = ev.button.x;
            e.y = ev.button.y;
            ToDrawable(ev.button.windowID, e.x, e.y);
            if (e.button != 0) return true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = ev.type == SDL_KEYDOWN ? PLATFORM_EVENT::KeyDown : PLATFORM_EVENT::KeyUp;
            e.key = VirtualKeyOf(ev.key.keysym.scancode);
            // Unmapped keys are skipped. Auto-repeat isn't filtered out: a held key yields further
            // KeyDown events.
            if (e.key != 0) return true;
            break;
        case SDL_TEXTINPUT:
            e.type = PLATFORM_EVENT::Text;
            // Copies at most 31 bytes, so the last byte of the 32 stays zero and the text is
            // always terminated.
            std::memcpy(e.text, ev.text.text, std::min(sizeof e.text - 1, std::strlen(ev.text.text)));
            return true;
        case SDL_DROPFILE:
            // SDL hands the name over: it is copied and freed here.
            if (ev.drop.file == nullptr) break;
            e.type = PLATFORM_EVENT::Drop;
            // The name must be copied before SDL_free releases it.
            e.path = ev.drop.file;
            SDL_free(ev.drop.file);
            return true;
        case SDL_DROPTEXT:
            SDL_free(ev.drop.file);  // dropped text is not a file: nothing to do but free it
            break;
        default:
            break;
        }
    }
    return false;
}

}  // namespace VEL::platform
