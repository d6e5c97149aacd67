#pragma once
// Mouse and keyboard state as per-frame counters, fed by the window's events and aged by the loop.
#include "engine/platform/VIRTUAL_KEYS.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace VEL {

// Virtual-key numbers the game compares against.

class INPUT {
public:
    // A mouse position, virtual-screen pixels.
    struct SPOT {
        int x = 0, y = 0;
    };
    static constexpr int kTextUnits = 15;         // characters kept from the last text event
    static constexpr int kButtonCycleTop = 128;   // a held button cycles 3..128
    static constexpr int kKeyCounterMax = 127;    // key counters saturate below a signed byte's wrap

    int x = 0, y = 0;          // virtual-screen pixels
    int prevX = 0, prevY = 0;
    int dx = 0, dy = 0;        // movement summed over the frame
    // 0 up, 1 pressed now, 2+ held, -1 released now. Presses and releases that arrive faster than frames
    // are queued and shown one per frame (a click in one frame reads 1, then -1), so no quick click,
    // double click or key tap is lost.
    int left = 0, right = 0, middle = 0;
    bool doubleClick = false;  // never set: a double click arrives as two presses
    std::array<int, 256> keys{};  // counters by virtual-key number
    int lastKey = 0;
    std::uint8_t lastKeyByte = 0;
    bool charReady = false;    // a character was typed in this frame
    std::array<char32_t, kTextUnits + 1> text{};  // the typed characters, zero-terminated
    std::string textUtf8;      // the same characters as UTF-8
    // One step of this frame's typing: a character, or a key-down (auto-repeats too) by its virtual-key
    // number. A text field applies them in the order they came, so a letter typed after a Backspace in
    // the same frame stays.
    struct TYPED {
        char32_t character = 0;  // 0: a key
        int key = 0;
    };
    static constexpr std::size_t kMostTyped = 64;  // steps kept per frame; later ones are dropped
    const std::vector<TYPED>& Typed() const { return typed; }

    void Clear();
    // End of a frame: counters advance, per-frame flags clear.
    void Age();
    void SetMouse(int nx, int ny);
    void ButtonDown(int button);  // 1 left, 2 middle, 3 right
    void ButtonUp(int button);
    void KeyDown(int k);
    void KeyUp(int k);
    // A text-input event: the characters typed in this frame (UTF-8).
    void TextInput(const char* utf8);
    void ResetButtons();
    // A file dropped onto the window (or named on the command line): kept, in order, until taken.
    void FileDropped(const std::string& path);
    // The files dropped since the last call, oldest first; the queue is empty afterwards.
    std::vector<std::string> TakeDropped();

    int GetKey(int k) const { return k >= 0 && k < 256 ? keys[static_cast<std::size_t>(k)] : 0; }
    // The virtual-key code of the key that typed this frame's character, else 0.
    int TypedKey() const { return charReady ? lastKeyByte : 0; }
    // x < mouse x < x + w and y < mouse y < y + h.
    bool MouseInRect(float rx, float ry, float rw, float rh) const;
    // Where the press (counter 1) or release (-1) a button shows in this frame happened: the mouse
    // position when its event came. Moves that came after it in the same frame do not shift it, so a
    // press acts where it was made. Any other frame, or a counter set by hand, answers the mouse.
    SPOT ButtonAt(int button) const;

private:
    // Presses (1) and releases (-1) that arrived too late in their frame for the update to see, oldest
    // first: each Age shows the next one instead of ageing the counter.
    // Each change keeps the mouse position it came at (keys keep it too, unused).
    struct PENDING {
        static constexpr int kMost = 6;  // three whole clicks inside one frame
        std::array<std::int8_t, kMost> change{};
        std::array<SPOT, kMost> at{};
        std::uint8_t count = 0;
        bool Empty() const { return count == 0; }
        std::int8_t Last() const { return change[count - 1u]; }
        void Push(std::int8_t c, SPOT where);
        std::int8_t Pop(SPOT& where);
    };
    // The position of the change a button counter shows; known only while the counter shows a
    // change that came through ButtonDown or ButtonUp.
    struct CHANGE_SPOT {
        SPOT at;
        bool known = false;
    };

    int* Button(int button);
    PENDING* ButtonPending(int button);
    CHANGE_SPOT* ButtonSpot(int button);
    // Answer whether the counter itself changed now (not queued).
    static bool Press(int& counter, PENDING& pending, int most, SPOT where);
    static bool Release(int& counter, PENDING& pending, SPOT where);

    std::array<PENDING, 3> buttonPending{};  // left, middle, right
    std::array<CHANGE_SPOT, 3> buttonSpot{};
    std::array<PENDING, 256> keyPending{};
    std::vector<std::string> dropped;  // not aged: a drop waits for the game to take it
    std::vector<TYPED> typed;          // this frame's, in order
    void AddTyped(TYPED step);
};

}  // namespace VEL
