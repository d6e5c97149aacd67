#include "engine/INPUT.h"

#include <gtest/gtest.h>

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

TEST(Input, ClickBetweenFramesShowsOnlyTheRelease) {
    INPUT in;
    in.ButtonDown(3);
    in.ButtonUp(3);
    EXPECT_EQ(in.right, -1);
    in.Age();
    EXPECT_EQ(in.right, 0);
    in.ButtonUp(2);  // a release without a press changes nothing
    EXPECT_EQ(in.middle, 0);
}

TEST(Input, KeyCountersSaturateUnderAutoRepeat) {
    INPUT in;
    for (int i = 0; i < 300; ++i) in.KeyDown(0x41);
    EXPECT_EQ(in.GetKey(0x41), 127);
    in.Age();
    EXPECT_EQ(in.GetKey(0x41), 2);  // a held key cycles, never shows a release
    in.KeyUp(0x41);
    EXPECT_EQ(in.GetKey(0x41), -1);
    EXPECT_EQ(in.GetKey(300), 0);
    in.KeyDown(0x42);
    in.KeyDown(0);  // unmapped keys arrive as 0 and are ignored
    EXPECT_EQ(in.lastKey, 0x42);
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
