#include "engine/platform/PLATFORM.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace VEL::platform {

namespace {

// SDL key codes to the virtual-key numbers the game compares against.
const std::unordered_map<SDL_Keycode, int>& KeyTable() {
    static const std::unordered_map<SDL_Keycode, int> table = [] {
        std::unordered_map<SDL_Keycode, int> t = {
            {SDLK_BACKSPACE, 8},  {SDLK_TAB, 9},       {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13},
            {SDLK_LSHIFT, 16},    {SDLK_RSHIFT, 16},   {SDLK_LCTRL, 17},    {SDLK_RCTRL, 17},
            {SDLK_LALT, 18},      {SDLK_RALT, 18},     {SDLK_PAUSE, 19},    {SDLK_CAPSLOCK, 20},
            {SDLK_ESCAPE, 27},    {SDLK_SPACE, 32},    {SDLK_PAGEUP, 33},   {SDLK_PAGEDOWN, 34},
            {SDLK_END, 35},       {SDLK_HOME, 36},     {SDLK_LEFT, 37},     {SDLK_UP, 38},
            {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},     {SDLK_INSERT, 45},   {SDLK_DELETE, 46},
            {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109}, {SDLK_KP_PERIOD, 110},
            {SDLK_KP_DIVIDE, 111}, {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188},
            {SDLK_MINUS, 189},    {SDLK_PERIOD, 190},  {SDLK_SLASH, 191},   {SDLK_BACKQUOTE, 192},
            {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
        };
        for (int i = 0; i < 26; ++i) t[SDLK_a + i] = 0x41 + i;
        for (int i = 0; i < 10; ++i) t[SDLK_0 + i] = 0x30 + i;
        const SDL_Keycode pad[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                     SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        for (int i = 0; i < 10; ++i) t[pad[i]] = 0x60 + i;
        for (int i = 0; i < 12; ++i) t[SDLK_F1 + i] = 0x70 + i;
        return t;
    }();
    return table;
}

// Window pixels to drawable pixels (they differ on HiDPI displays).
void ToDrawable(Uint32 windowId, int& x, int& y) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    if (ww > 0 && wh > 0 && (dw != ww || dh != wh)) {
        x = static_cast<int>(static_cast<long long>(x) * dw / ww);
        y = static_cast<int>(static_cast<long long>(y) * dh / wh);
    }
}

}  // namespace

int VirtualKeyOf(std::int32_t sdlKey) {
    const auto& t = KeyTable();
    const auto it = t.find(sdlKey);
    return it == t.end() ? 0 : it->second;
}

bool PollEvent(PLATFORM_EVENT& e) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        e = PLATFORM_EVENT{};
        switch (ev.type) {
        case SDL_QUIT:
            e.type = PLATFORM_EVENT::Quit;
            return true;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_CLOSE: e.type = PLATFORM_EVENT::Quit; return true;
            case SDL_WINDOWEVENT_FOCUS_LOST: e.type = PLATFORM_EVENT::FocusLost; return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = PLATFORM_EVENT::FocusGained; return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED: e.type = PLATFORM_EVENT::Resized; return true;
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
            e.key = VirtualKeyOf(ev.key.keysym.sym);
            if (e.key != 0) return true;
            break;
        case SDL_TEXTINPUT:
            e.type = PLATFORM_EVENT::Text;
            std::memcpy(e.text, ev.text.text, std::min(sizeof e.text - 1, std::strlen(ev.text.text)));
            return true;
        default:
            break;
        }
    }
    return false;
}

}  // namespace VEL::platform
