// Sliders: dragging with clamping, one-unit steps by the end buttons, the knob rule, drawing.
#include "ST/JSLIDER_E.h"
#include "ST/JVSLIDER_E.h"
#include "test_widgets_support.h"

namespace {

using namespace widgettest;

// Track image 192 x 48 (sections of 48, W/8 = 24, knob radius 24); buttons of 40 x 40 frames.
class Sliders : public WIDGETS {
protected:
    std::string track = Png(192, 48), minus = Png(160, 40), plus = Png(160, 40, 0xFFFF0000);

    // A completed click at (x, y): press, then release.
    int Click(JST::ST& s, int x, int y) {
        Mouse(x, y);
        PressLeft();
        s.Update(0, 0);
        Next();
        ReleaseLeft();
        const int r = s.Update(0, 0);
        Next();
        return r;
    }
};

TEST_F(Sliders, DragFollowsTheMouseAndStopsInsideTheTrackEnds) {
    JST::JSLIDER_E s(track.c_str(), minus.c_str(), plus.c_str());
    s.SetLength(348);  // knob travel 300 pixels, from 124 to 424
    s.SetPos(100, 200);
    EXPECT_FLOAT_EQ(s.knobX, 124.0f);
    Mouse(124, 200);
    PressLeft();
    EXPECT_EQ(s.Update(0, 0), 0);  // grabbed, not moved
    EXPECT_TRUE(s.dragging);
    Next();
    Mouse(274, 260);  // halfway; the knob moves along x only
    EXPECT_EQ(s.Update(0, 0), 1);
    EXPECT_FLOAT_EQ(s.GetPercent(), 50.0f);
    EXPECT_FLOAT_EQ(s.GetValue(), 50.0f);
    EXPECT_FLOAT_EQ(s.knobY, 200.0f);
    EXPECT_EQ(s.Update(0, 0), 0);  // no movement, no change
    Mouse(900, 200);
    EXPECT_EQ(s.Update(0, 0), 1);
    EXPECT_FLOAT_EQ(s.knobX, 424.0f);
    EXPECT_FLOAT_EQ(s.GetValue(), 100.0f);
    Mouse(-50, 200);
    s.Update(0, 0);
    EXPECT_FLOAT_EQ(s.knobX, 124.0f);
    EXPECT_FLOAT_EQ(s.GetValue(), 0.0f);
    ReleaseLeft();
    Next();
    Mouse(300, 200);
    EXPECT_EQ(s.Update(0, 0), 0);
    EXPECT_FALSE(s.dragging);
}

TEST_F(Sliders, ButtonsStepOneUnitAndStopAtTheEnds) {
    JST::JSLIDER_E s(track.c_str(), minus.c_str(), plus.c_str());
    s.SetLength(300);
    s.SetPos(100, 200);
    // Minus at (100 - 40/8, 200), plus at (100 + 300 + 40/4, 200).
    EXPECT_FLOAT_EQ(s.minus->x, 95.0f);
    EXPECT_FLOAT_EQ(s.plus->x, 410.0f);
    EXPECT_EQ(Click(s, 95, 200), 0);  // at the minimum
    EXPECT_FLOAT_EQ(s.GetValue(), 0.0f);
    EXPECT_EQ(Click(s, 410, 200), 1);
    EXPECT_FLOAT_EQ(s.GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(s.knobX, 124.0f + (300.0f - 48.0f) / 100.0f);
    // Dragged to the end: the knob stops W/8 inside the track's end, at the maximum.
    Mouse(static_cast<int>(s.knobX), 200);
    PressLeft();
    s.Update(0, 0);
    Next();
    Mouse(900, 200);
    s.Update(0, 0);
    ReleaseLeft();
    s.Update(0, 0);
    Next();
    EXPECT_FLOAT_EQ(s.knobX, 376.0f);  // 100 + 300 - 24
    EXPECT_EQ(Click(s, 410, 200), 0);  // at the maximum
    EXPECT_FLOAT_EQ(s.GetValue(), 100.0f);
    EXPECT_FLOAT_EQ(s.knobX, 376.0f);
}

TEST_F(Sliders, StepsNeverLeaveTheRange) {
    JST::JSLIDER_E s(track.c_str(), minus.c_str(), plus.c_str());
    s.SetMin(3);
    s.SetMax(15);
    s.SetLength(348);
    s.SetPos(100, 200);
    // Drag to 3.48, then step down: the piece count may not fall below its minimum.
    Mouse(124, 200);
    PressLeft();
    s.Update(0, 0);
    Next();
    Mouse(136, 200);
    s.Update(0, 0);
    ReleaseLeft();
    s.Update(0, 0);
    Next();
    s.Update(0, 0);
    ASSERT_GT(s.GetValue(), 3.0f);
    ASSERT_LT(s.GetValue(), 4.0f);
    EXPECT_EQ(Click(s, 95, 200), 1);
    EXPECT_FLOAT_EQ(s.GetValue(), 3.0f);
    EXPECT_FLOAT_EQ(s.knobX, 124.0f);
}

TEST_F(Sliders, LengthAloneLeavesTheKnob) {
    JST::JSLIDER_E s(track.c_str(), minus.c_str(), plus.c_str());
    s.SetPos(100, 200);
    s.SetPercent(50);
    const float before = s.knobX;
    s.SetLength(500);
    EXPECT_FLOAT_EQ(s.knobX, before);
    EXPECT_FLOAT_EQ(s.plus->x, 610.0f);
    s.SetPos(100, 200);
    EXPECT_FLOAT_EQ(s.knobX, 124.0f + (500.0f - 48.0f) / 2.0f);
}

TEST_F(Sliders, HorizontalDrawingLaysTheSectionsEndToEnd) {
    JST::JSLIDER_E s(track.c_str(), minus.c_str(), plus.c_str());
    s.SetLength(300);
    s.SetPos(100, 200);
    auto draws = Draws([&] { EXPECT_EQ(s.Draw(0), 1); });
    ASSERT_EQ(draws.size(), 6u);  // caps, middle, knob, two buttons
    EXPECT_FLOAT_EQ(BoxOf(draws[0]).left, 100.0f - 24.0f);
    EXPECT_FLOAT_EQ(BoxOf(draws[0]).right, 100.0f + 24.0f);
    EXPECT_FLOAT_EQ(BoxOf(draws[1]).left, 124.0f);
    EXPECT_FLOAT_EQ(BoxOf(draws[1]).right, 376.0f);
    EXPECT_FLOAT_EQ(BoxOf(draws[2]).left, 376.0f);
    EXPECT_FLOAT_EQ(BoxOf(draws[3]).left, s.knobX - 24.0f);  // knob centred on its x
    EXPECT_FLOAT_EQ(BoxOf(draws[1]).top, 176.0f);
    EXPECT_FLOAT_EQ(draws[3].v[0].u, 0.75f);
}

TEST_F(Sliders, VerticalSliderScrollsAndHidesWithoutRange) {
    JST::JVSLIDER_E s(track.c_str(), minus.c_str(), plus.c_str());
    s.SetLength(348);
    s.SetPos(500, 100);
    s.SetMax(0);
    EXPECT_TRUE(Draws([&] { EXPECT_EQ(s.Draw(0), 0); }).empty());
    // Still draggable while hidden.
    Mouse(500, 124);
    PressLeft();
    s.Update(0, 0);
    Next();
    Mouse(500, 274);
    EXPECT_EQ(s.Update(0, 0), 1);
    EXPECT_FLOAT_EQ(s.knobY, 274.0f);
    ReleaseLeft();
    s.Update(0, 0);
    Next();

    s.SetRange(0, 4);
    EXPECT_EQ(s.GetValue(), 0);
    EXPECT_FLOAT_EQ(s.knobY, 124.0f);
    EXPECT_EQ(Click(s, 500, 100 + 348 + 10), 1);  // plus, below the track
    EXPECT_EQ(s.GetValue(), 1);
    EXPECT_FLOAT_EQ(s.knobY, 124.0f + 75.0f);
    s.SetValue(4);
    EXPECT_EQ(Click(s, 500, 458), 0);
    EXPECT_EQ(Click(s, 500, 95), 1);  // minus, above the track
    EXPECT_EQ(s.GetValue(), 3);

    auto draws = Draws([&] { s.Draw(0); });
    ASSERT_EQ(draws.size(), 6u);
    const BOX knob = BoxOf(draws[3]);  // turned: 48 wide across the track, centred on the knob
    EXPECT_NEAR((knob.left + knob.right) / 2, 500.0f, 0.01f);
    EXPECT_NEAR((knob.top + knob.bottom) / 2, s.knobY, 0.01f);
    EXPECT_NEAR(BoxOf(draws[1]).top, 124.0f, 0.01f);
    EXPECT_NEAR(BoxOf(draws[1]).bottom, 424.0f, 0.01f);
}

}  // namespace
