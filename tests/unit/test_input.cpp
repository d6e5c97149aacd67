#include "ST/BUTTONACT.h"
#include "ST/JBUTTON.h"
#include "ST/JTEXTBOX.h"
#include "engine/INPUT.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"
#include "support/RECORDING_DEVICE.h"
#include "unit/test_widgets_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using VEL::INPUT;

TEST(Input, ButtonCountersFollowPressHoldAndRelease) {
    INPUT in;
    in.ButtonDown(1);
    EXPECT_EQ(in.left, 1);
    in.Age();
    EXPECT_EQ(in.left, 2);
    int top = 0;
    for (int i = 0; i < 200; ++i) {
        in.Age();
        top = std::max(top, in.left);
        ASSERT_NE(in.left, 1);
    }
    EXPECT_EQ(top, 128);
    in.ButtonUp(1);
    EXPECT_EQ(in.left, -1);
    in.Age();
    EXPECT_EQ(in.left, 0);
}

TEST(Input, PressesAndReleasesInsideOneFrameAreSeenOneFrameEach) {
    // Events between two frames: d press, u release; '|' is a frame, which reads the counter and ages it.
    struct CASE {
        const char* events;
        std::vector<int> seen;
    };
    const CASE cases[] = {
        {"du|||", {1, -1, 0}},        // a tap: pressed this frame, released the next
        {"d|||u||", {1, 2, 3, -1, 0}},  // an ordinary hold
        {"d||ud||", {1, 2, -1, 1}},   // released and pressed again between frames: both are seen
        {"dud|||", {1, -1, 1}},       // pressed again before its release showed: both presses are seen
        {"dudu|||||", {1, -1, 1, -1, 0}},  // a double click inside one frame
        {"dududududu|||||||", {1, -1, 1, -1, 1, -1, 0}},  // more clicks than the queue holds: the extra are dropped
        {"d|ud|u|||", {1, -1, 1, -1, 0}},  // released and pressed again between frames, then released
        {"u|", {0}},                  // a release without a press
    };
    for (const bool key : {false, true}) {
        for (const CASE& c : cases) {
            INPUT in;
            std::vector<int> seen;
            for (const char* e = c.events; *e; ++e) {
                if (*e == 'd') key ? in.KeyDown(0x51) : in.ButtonDown(1);
                if (*e == 'u') key ? in.KeyUp(0x51) : in.ButtonUp(1);
                if (*e == '|') {
                    seen.push_back(key ? in.GetKey(0x51) : in.left);
                    in.Age();
                }
            }
            EXPECT_EQ(seen, c.seen) << (key ? "key " : "button ") << c.events;
        }
    }
    INPUT in;
    in.ButtonDown(3);
    in.ButtonUp(3);
    in.ResetButtons();  // a screen change forgets the release still to come
    in.Age();
    EXPECT_EQ(in.right, 0);
}

TEST(Input, APressAndAReleaseKeepThePlaceTheyWereMadeAt) {
    // Events between frames: 1..5 move the mouse to (100, 100) .. (500, 500), d press, u release;
    // '|' is a frame, which reads the left counter and where its change was made, then ages them.
    struct SEEN {
        int counter, x;
        bool operator==(const SEEN&) const = default;
    };
    struct CASE {
        const char* events;
        std::vector<SEEN> seen;
    };
    const CASE cases[] = {
        {"1d2|", {{1, 100}}},                   // moved on before the frame: the press stays where it was made
        {"1d|2|3u5|", {{1, 100}, {2, 200}, {-1, 300}}},  // held: the mouse; the release where it was made
        {"1d2u3||", {{1, 100}, {-1, 200}}},      // a whole flick in one frame: the release waits with its place
        {"1d2u34d5|||", {{1, 100}, {-1, 200}, {1, 400}}},  // the next press waits with its own place too
        {"1|2|", {{0, 100}, {0, 200}}},         // no button change: the mouse
    };
    for (const CASE& c : cases) {
        INPUT in;
        std::vector<SEEN> seen;
        for (const char* e = c.events; *e; ++e) {
            if (*e >= '1' && *e <= '5') in.SetMouse(100 * (*e - '0'), 100 * (*e - '0'));
            if (*e == 'd') in.ButtonDown(1);
            if (*e == 'u') in.ButtonUp(1);
            if (*e == '|') {
                const INPUT::SPOT at = in.ButtonAt(1);
                EXPECT_EQ(at.y, at.x) << c.events;
                seen.push_back({in.left, at.x});
                in.Age();
            }
        }
        EXPECT_EQ(seen, c.seen) << c.events;
    }
    // A counter written by hand (as the piece tests do) has no place of its own: the mouse.
    INPUT in;
    in.SetMouse(100, 100);
    in.ButtonDown(3);
    in.SetMouse(200, 200);
    EXPECT_EQ(in.ButtonAt(3).x, 100);
    EXPECT_EQ(in.ButtonAt(1).x, 200);
    in.left = 1;
    EXPECT_EQ(in.ButtonAt(1).x, 200);
    in.ResetButtons();  // a screen change forgets the press
    in.right = 1;
    EXPECT_EQ(in.ButtonAt(3).x, 200);
    EXPECT_EQ(in.ButtonAt(7).x, 200);
}

TEST(Input, KeysMapByPhysicalScancode) {
    struct CASE {
        SDL_Scancode scancode;
        int key;
    };
    const CASE cases[] = {
        {SDL_SCANCODE_A, 0x41},      {SDL_SCANCODE_Q, 0x51},         {SDL_SCANCODE_Z, 0x5A},
        {SDL_SCANCODE_1, 0x31},      {SDL_SCANCODE_9, 0x39},         {SDL_SCANCODE_0, 0x30},
        {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},          {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_LSHIFT, 16},      {SDL_SCANCODE_RSHIFT, 16},
        {SDL_SCANCODE_LCTRL, 17},    {SDL_SCANCODE_RCTRL, 17},       {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},    {SDL_SCANCODE_END, 35},         {SDL_SCANCODE_HOME, 36},
        {SDL_SCANCODE_LEFT, 37},     {SDL_SCANCODE_DOWN, 40},        {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},   {SDL_SCANCODE_KP_0, 0x60},      {SDL_SCANCODE_KP_9, 0x69},
        {SDL_SCANCODE_KP_PLUS, 107}, {SDL_SCANCODE_F1, 0x70},        {SDL_SCANCODE_F12, 0x7B},
        {SDL_SCANCODE_GRAVE, 192},   {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(VEL::platform::VirtualKeyOf(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

// The game with a recording device and cleared input, for tests that go through the event path.
VEL::ST_GAME& GameWithDevice() {
    if (!VELNAME->HasDevice()) VELNAME->InitWithDevice(std::make_unique<RECORDING_DEVICE>(), 1024, 768);
    VEL::ST_GAME& game = VEL::GetGame();
    game.input.Clear();
    return game;
}

namespace clicktest {
int plainPresses = 0, actions = 0;
JST::JBUTTON* plain = nullptr;
JST::BUTTONACT* act = nullptr;
void UpdateButtons() {
    if (plain->Tick() == JST::JBUTTON::kLeftPress) ++plainPresses;
    act->Tick();
}
}  // namespace clicktest

TEST(InputClick, ATapFiresButtonsThroughTheEventPath) {
    using namespace clicktest;
    VEL::ST_GAME& game = GameWithDevice();
    JST::JBUTTON plainButton(widgettest::Png(100, 40).c_str());
    JST::BUTTONACT actionButton(widgettest::Png(160, 40).c_str(), [] { ++actions; });  // four frames of 40 x 40
    plainButton.SetPos(200, 100);
    actionButton.SetPos(500, 100);
    plain = &plainButton;
    act = &actionButton;
    plainPresses = actions = 0;
    game.SetUpdateFunc(UpdateButtons);
    const auto tapAt = [&](int x, int y) {
        game.PumpMessages();
        game.input.x = x;
        game.input.y = y;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
        game.PumpMessages();  // press and release arrive between the same two frames
        for (int frame = 0; frame < 3; ++frame) game.UpdateFrame();
    };
    tapAt(210, 105);
    EXPECT_EQ(plainPresses, 1);
    EXPECT_EQ(actions, 0);
    tapAt(505, 105);
    EXPECT_EQ(plainPresses, 1);
    EXPECT_EQ(actions, 1);
    game.SetUpdateFunc(nullptr);
    game.input.Clear();
}

namespace typetest {
JST::JTEXTBOX* field = nullptr;
JST::JBUTTON* ok = nullptr;
std::string taken;
// As the new-player dialog: the field keeps the focus, then OK takes its text.
void UpdateDialog() {
    field->focused = true;
    field->Tick();
    if (ok->Tick() == JST::JBUTTON::kLeftPress) taken = field->GetText();
}
}  // namespace typetest

TEST(InputClick, AClickRightAfterTypingFindsEveryCharacterTyped) {
    using namespace typetest;
    VEL::ST_GAME& game = GameWithDevice();
    JST::JTEXTBOX nameField(widgettest::Png(64, 32).c_str(), nullptr);
    nameField.SetPos(100, 300);
    nameField.SetWidth(400);
    JST::JBUTTON okButton(widgettest::Png(100, 40).c_str());
    okButton.SetPos(700, 300);
    field = &nameField;
    ok = &okButton;
    taken.clear();
    game.SetUpdateFunc(UpdateDialog);
    const auto push = [](Uint32 type, const char* text = "") {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        if (type == SDL_TEXTINPUT) std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    game.PumpMessages();
    game.input.x = 705;  // on OK, off the field: the click takes the focus off the field
    game.input.y = 305;
    push(SDL_TEXTINPUT, "Л");
    game.PumpMessages();
    game.UpdateFrame();
    // The last letter and the click on OK arrive between the same two frames, in that order.
    push(SDL_TEXTINPUT, "а");
    push(SDL_MOUSEBUTTONDOWN);
    push(SDL_MOUSEBUTTONUP);
    for (int frame = 0; frame < 4; ++frame) {
        game.PumpMessages();
        game.UpdateFrame();
    }
    EXPECT_EQ(taken, "Ла");
    game.SetUpdateFunc(nullptr);
    game.input.Clear();
}

TEST(Input, KeyCountersSaturateUnderAutoRepeat) {
    INPUT in;
    for (int i = 0; i < 300; ++i) in.KeyDown(0x41);
    EXPECT_EQ(in.GetKey(0x41), 127);
    // Every key-down of the frame is a typing step, auto-repeats too, up to the frame's most.
    EXPECT_EQ(in.Typed().size(), INPUT::kMostTyped);
    in.Age();
    EXPECT_EQ(in.GetKey(0x41), 2);  // a held key cycles, never shows a release
    in.KeyUp(0x41);
    EXPECT_EQ(in.GetKey(0x41), -1);
    EXPECT_EQ(in.GetKey(300), 0);
    in.KeyDown(0x42);
    in.KeyDown(0);  // unmapped keys arrive as 0 and are ignored
    EXPECT_EQ(in.lastKey, 0x42);
    // The steps start again after Age; an unmapped key is none.
    ASSERT_EQ(in.Typed().size(), 1u);
    EXPECT_EQ(in.Typed()[0].key, 0x42);
    in.Age();
    EXPECT_TRUE(in.Typed().empty());
}

TEST(Input, ShiftUsesCapsLockByteAsItsFlag) {
    INPUT in;
    in.KeyDown(VEL::VK::Shift);
    EXPECT_EQ(in.GetKey(VEL::VK::CapsLock), 1);
    EXPECT_EQ(in.GetKey(VEL::VK::Shift), 1);
    in.Age();
    EXPECT_EQ(in.GetKey(VEL::VK::CapsLock), 1);  // never aged
    in.KeyDown(VEL::VK::Shift);
    EXPECT_EQ(in.GetKey(VEL::VK::Shift), 3);
    in.KeyUp(VEL::VK::Shift);
    EXPECT_EQ(in.GetKey(VEL::VK::CapsLock), 0);
    EXPECT_EQ(in.GetKey(VEL::VK::Shift), -1);
}

TEST(Input, TypedTextCountsOnlyInItsFrame) {
    INPUT in;
    in.KeyDown(0x41);
    in.TextInput("Ёж");
    EXPECT_TRUE(in.charReady);
    EXPECT_EQ(in.text[0], U'Ё');
    EXPECT_EQ(in.text[1], U'ж');
    EXPECT_EQ(in.text[2], 0u);
    EXPECT_EQ(in.TypedKey(), 0x41);
    in.Age();
    in.KeyDown(VEL::VK::Backspace);  // no text event: nothing is typed again
    EXPECT_FALSE(in.charReady);
    EXPECT_EQ(in.TypedKey(), 0);
}

TEST(Input, TextEventsOfOneFrameAddUp) {
    INPUT in;
    for (const char* t : {"A", "n", "n", "a"}) in.TextInput(t);  // typed faster than a frame
    EXPECT_EQ(std::u32string(in.text.data()), U"Anna");
    EXPECT_EQ(in.textUtf8, "Anna");
    // The steps keep the order of letters and keys as they came.
    in.KeyDown(VEL::VK::Backspace);
    in.TextInput("s");
    std::u32string steps;
    for (const INPUT::TYPED& t : in.Typed()) steps += t.character != 0 ? t.character : U'#';
    EXPECT_EQ(steps, U"Anna#s");
    in.Age();
    in.TextInput("Я");  // a new frame starts afresh
    EXPECT_EQ(std::u32string(in.text.data()), U"Я");
    EXPECT_EQ(in.textUtf8, "Я");
}

TEST(Input, MouseMovesSumWithinAFrameAndRectIsStrict) {
    INPUT in;
    in.SetMouse(10, 10);
    in.SetMouse(15, 7);
    EXPECT_EQ(in.dx, 15);
    EXPECT_EQ(in.dy, 7);
    in.Age();
    EXPECT_EQ(in.dx, 0);
    in.SetMouse(10, 20);
    EXPECT_FALSE(in.MouseInRect(10, 0, 50, 50));  // on the left edge
    EXPECT_TRUE(in.MouseInRect(9, 0, 50, 50));
    EXPECT_FALSE(in.MouseInRect(0, 0, 10, 50));   // on the right edge
    EXPECT_FALSE(in.MouseInRect(0, 20, 50, 50));  // on the top edge
}
