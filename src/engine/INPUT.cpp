#include "engine/INPUT.h"

#include "engine/LOG.h"

#include <limits>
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
    // A pending change replaces this frame's ageing: the update has seen the counter's value once.
    // A queued change comes with the position it was made at; an aged counter shows no change.
    const auto age = [](int& c, PENDING& pending, CHANGE_SPOT& spot, int (*normal)(int)) {
        spot.known = !pending.Empty();
        c = pending.Empty() ? normal(c) : pending.Pop(spot.at);
    };
    age(left, buttonPending[0], buttonSpot[0], AgeButton);
    age(middle, buttonPending[1], buttonSpot[1], AgeButton);
    age(right, buttonPending[2], buttonSpot[2], AgeButton);
    CHANGE_SPOT unused;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k == static_cast<std::size_t>(VK::CapsLock)) continue;  // the shift handling's flag
        age(keys[k], keyPending[k], unused, AgeKey);
    }
    typed.clear();
    lastKey = 0;
    lastKeyByte = 0;
    charReady = false;
    doubleClick = false;
    dx = dy = 0;
}

void INPUT::ResetButtons() {
    left = right = middle = 0;
    buttonPending.fill(PENDING{});
    buttonSpot.fill(CHANGE_SPOT{});
}

void INPUT::FileDropped(const std::string& path) {
    if (!path.empty()) dropped.push_back(path);
}

std::vector<std::string> INPUT::TakeDropped() {
    std::vector<std::string> out;
    out.swap(dropped);
    return out;
}

void INPUT::PENDING::Push(std::int8_t c, SPOT where) {
    if (count < kMost) {
        at[count] = where;
        change[count++] = c;
    } else {
        --count;  // full: the last change is taken back, so the queue still alternates (a click merges)
    }
}

std::int8_t INPUT::PENDING::Pop(SPOT& where) {
    const std::int8_t c = change[0];
    where = at[0];
    for (std::uint8_t i = 1; i < count; ++i) {
        change[i - 1u] = change[i];
        at[i - 1u] = at[i];
    }
    --count;
    return c;
}

bool INPUT::Press(int& c, PENDING& pending, int most, SPOT where) {
    if (!pending.Empty()) {
        if (pending.Last() < 0) pending.Push(1, where);  // a key's repeat while its press waits adds nothing
        return false;
    }
    if (c < 0) {
        pending.Push(1, where);  // this frame shows the release; the press shows in the next
        return false;
    }
    if (c >= most) return false;
    c += 1;  // 0 -> 1 pressed; held keys count their repeats
    return c == 1;
}

bool INPUT::Release(int& c, PENDING& pending, SPOT where) {
    if (!pending.Empty()) {
        if (pending.Last() > 0) pending.Push(-1, where);
    } else if (c == 1) {
        pending.Push(-1, where);  // not seen pressed yet: this frame shows the press, the next the release
    } else if (c > 0) {
        c = -1;
        return true;
    }
    return false;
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

INPUT::PENDING* INPUT::ButtonPending(int button) {
    return button >= 1 && button <= 3 ? &buttonPending[static_cast<std::size_t>(button - 1)] : nullptr;
}

INPUT::CHANGE_SPOT* INPUT::ButtonSpot(int button) {
    return button >= 1 && button <= 3 ? &buttonSpot[static_cast<std::size_t>(button - 1)] : nullptr;
}

void INPUT::ButtonDown(int button) {
    int* c = Button(button);
    if (c == nullptr) return;
    // A button counter has no ceiling of its own: the ageing cycles it.
    if (Press(*c, *ButtonPending(button), std::numeric_limits<int>::max(), SPOT{x, y}))
        *ButtonSpot(button) = CHANGE_SPOT{SPOT{x, y}, true};
}

void INPUT::ButtonUp(int button) {
    int* c = Button(button);
    if (c == nullptr) return;
    if (Release(*c, *ButtonPending(button), SPOT{x, y})) *ButtonSpot(button) = CHANGE_SPOT{SPOT{x, y}, true};
}

INPUT::SPOT INPUT::ButtonAt(int button) const {
    if (button < 1 || button > 3) return SPOT{x, y};
    const int c = button == 1 ? left : button == 2 ? middle : right;
    const CHANGE_SPOT& spot = buttonSpot[static_cast<std::size_t>(button - 1)];
    return spot.known && (c == 1 || c == -1) ? spot.at : SPOT{x, y};
}

void INPUT::KeyDown(int k) {
    if (k <= 0 || k > 255) return;
    Log(std::to_string(k));
    const auto i = static_cast<std::size_t>(k);
    AddTyped(TYPED{0, k});
    if (k == VK::CapsLock) {
        // Never aged, so never pending: the shift handling reads this byte as its flag.
        if (keys[i] < kKeyCounterMax) keys[i] += 1;
    } else {
        Press(keys[i], keyPending[i], kKeyCounterMax, SPOT{x, y});
    }
    if (k == VK::Shift) {
        keys[VK::CapsLock] = 1;  // the flag: shift is down
        return;
    }
    lastKey = k;
    lastKeyByte = static_cast<std::uint8_t>(k);
}

void INPUT::KeyUp(int k) {
    if (k <= 0 || k > 255) return;
    if (k == VK::Shift) {
        keys[VK::CapsLock] = 0;
        Log("shift unlock");
    }
    const auto i = static_cast<std::size_t>(k);
    if (k == VK::CapsLock) {
        if (keys[i] != 0) keys[i] = -1;
    } else {
        Release(keys[i], keyPending[i], SPOT{x, y});
    }
}

void INPUT::TextInput(const char* utf8) {
    if (!utf8 || !*utf8) return;
    const std::string s(utf8);
    std::size_t i = 0;
    // Several text events inside one frame (fast typing on a slow frame) add up; none is lost.
    int n = 0;
    if (charReady) {
        while (n < kTextUnits && text[static_cast<std::size_t>(n)] != 0) ++n;
    } else {
        text.fill(0);
        textUtf8.clear();
    }
    while (i < s.size() && n < kTextUnits) {
        text[static_cast<std::size_t>(n)] = NextCodePoint(s, i);
        AddTyped(TYPED{text[static_cast<std::size_t>(n++)], 0});
    }
    textUtf8 += s.substr(0, i);
    charReady = n > 0;
}

void INPUT::AddTyped(TYPED step) {
    if (typed.size() < kMostTyped) typed.push_back(step);
}

bool INPUT::MouseInRect(float rx, float ry, float rw, float rh) const {
    const float mx = static_cast<float>(x), my = static_cast<float>(y);
    return rx < mx && mx < rx + rw && ry < my && my < ry + rh;
}

}  // namespace VEL
