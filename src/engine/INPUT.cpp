#include "engine/INPUT.h"

#include "engine/LOG.h"

#include <string>

namespace VEL {

namespace {

int AgeButton(int c) {
    if (c == 0) return 0;
    if (c > INPUT::kButtonCycleTop - 1) c = 2;
    return c + 1;
}

int AgeKey(int c) {
    if (c == 0) return 0;
    if (c >= INPUT::kKeyCounterMax) return 2;
    return c + 1;
}

// Decodes one UTF-8 sequence at s[i]; answers 0xFFFD for a malformed one and advances i.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

void INPUT::Clear() { *this = INPUT{}; }

void INPUT::Age() {
    left = AgeButton(left);
    right = AgeButton(right);
    middle = AgeButton(middle);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k == static_cast<std::size_t>(VK::CapsLock)) continue;  // the shift handling's flag
        keys[k] = AgeKey(keys[k]);
    }
    lastKey = 0;
    lastKeyByte = 0;
    charReady = false;
    doubleClick = false;
    dx = dy = 0;
}

void INPUT::SetMouse(int nx, int ny) {
    prevX = x;
    prevY = y;
    x = nx;
    y = ny;
    dx += x - prevX;
    dy += y - prevY;
}

int* INPUT::Button(int button) {
    switch (button) {
    case 1: return &left;
    case 2: return &middle;
    case 3: return &right;
    default: return nullptr;
    }
}

void INPUT::ButtonDown(int button) {
    if (int* c = Button(button)) *c += 1;
}

void INPUT::ButtonUp(int button) {
    if (int* c = Button(button); c && *c > 0) *c = -1;
}

void INPUT::KeyDown(int k) {
    if (k <= 0 || k > 255) return;
    Log(std::to_string(k));
    auto& kk = keys;
    if (k == VK::Shift) {
        if (kk[VK::CapsLock] == 1) {
            if (kk[VK::Shift] < kKeyCounterMax) kk[VK::Shift] += 1;
        } else {
            kk[VK::CapsLock] = 1;
            kk[VK::Shift] = 1;
        }
        return;
    }
    if (kk[static_cast<std::size_t>(k)] < kKeyCounterMax) kk[static_cast<std::size_t>(k)] += 1;
    lastKey = k;
    lastKeyByte = static_cast<std::uint8_t>(k);
}

void INPUT::KeyUp(int k) {
    if (k <= 0 || k > 255) return;
    if (k == VK::Shift) {
        keys[VK::CapsLock] = 0;
        Log("shift unlock");
    }
    if (keys[static_cast<std::size_t>(k)] != 0) keys[static_cast<std::size_t>(k)] = -1;
}

void INPUT::TextInput(const char* utf8) {
    if (!utf8 || !*utf8) return;
    const std::string s(utf8);
    std::size_t i = 0;
    int n = 0;
    text.fill(0);
    while (i < s.size() && n < kTextUnits) text[static_cast<std::size_t>(n++)] = NextCodePoint(s, i);
    textUtf8 = s.substr(0, i);
    charReady = n > 0;
}

bool INPUT::MouseInRect(float rx, float ry, float rw, float rh) const {
    const float mx = static_cast<float>(x), my = static_cast<float>(y);
    return rx < mx && mx < rx + rw && ry < my && my < ry + rh;
}

}  // namespace VEL
