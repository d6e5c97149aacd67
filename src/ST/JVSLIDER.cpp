/*
 * Maps a pointer drag or a press on a track end to a percent and a value, and draws track and knob
 * from one image cut into four equal sections: start, middle, end and knob. Update handles a drag
 * first and asks StepRequest for a step only when none is active; a subclass can replace
 * StepRequest. SetValue, SetRange and Step change percent, value and knobY together, as the three
 * describe one position.
 */
#include "ST/JVSLIDER.h"

#include "ST/SLIDER_MATH.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace VEL {

using slider_math::InCircle;
using slider_math::Within;

JVSLIDER::JVSLIDER(const char* file) : JSPRITE(file, 0), input(&GetGame().input) {
    W = static_cast<float>(GetWidth());
    H = static_cast<float>(GetHeight());
    length = W / 4 + kExtraLength;
    knobX = trackX;
    knobY = trackY + W / 8;
    knobRadius = H / 2;
}

// The knob's centre travels length - W / 4, starting W / 8 down: with W 128 and length 132, 50
// percent lies 16 + 50 = 66 below trackY.
float JVSLIDER::KnobFor(float pct) const { return trackY + W / 8 + (length - W / 4) / kFullPercent * pct; }

void JVSLIDER::SetPos(float px, float py) {
    trackX = px;
    trackY = py;
    knobX = trackX;
    knobY = KnobFor(percent);
}

void JVSLIDER::SetRange(int lo, int hi) {
    minV = static_cast<float>(lo);
    maxV = static_cast<float>(hi);
    value = minV;
    percent = 0.0f;
    knobY = KnobFor(percent);
}

void JVSLIDER::SetValue(int v) {
    value = static_cast<float>(v);
    // An empty range would divide by zero, so it counts as 0 percent. In 0..20 a value of 5 gives
    // 25.
    percent = maxV != minV ? (value - minV) * kFullPercent / (maxV - minV) : 0.0f;
    knobY = KnobFor(percent);
}

int JVSLIDER::StepRequest() {
    if (input->left != 1) return 0;
    if (InCircle(*input, trackX, trackY, H / 2)) return -1;
    if (InCircle(*input, trackX, trackY + length, H / 2)) return 1;
    return 0;
}

int JVSLIDER::Step(int dir) {
    if (!slider_math::StepValue(value, percent, minV, maxV, dir)) return 0;
    knobY = Within(KnobFor(percent), trackY + W / 8, trackY + length - W / 8);
    return 1;
}

int JVSLIDER::Update(int, float) {
    // The knob is tested before the end circles, so a press where they overlap drags instead of
    // stepping.
    if (input->left == 1 && InCircle(*input, knobX, knobY, knobRadius)) dragging = true;
    if (dragging && input->left != 0) {
        prevPercent = percent;
        knobY = slider_math::DragTo(static_cast<float>(input->y), trackY, length, W, minV, maxV, percent, value);
        if (input->left < 0) dragging = false;  // released: the drag ends with this step
        if (percent == prevPercent) return 0;
        prevPercent = percent;
        return 1;
    }
    dragging = false;
    return Step(StepRequest());
}

void JVSLIDER::Section(int index, float len, float px, float py) {
    const float u = kSectionU * static_cast<float>(index);
    SetUV(u, 0.0f, u + kSectionU, 1.0f);
    JSPRITE::SetSize(static_cast<int>(len), static_cast<int>(H));
    DrawTransformed(px, py, 1.0f, 1.0f, kQuarterTurn, pivotX, pivotY);
}

void JVSLIDER::DrawTrack() {
    // Turned about the whole image's centre: a section's top edge lies W/2 above where it goes.
    const float shift = W / 2 - W / 8;
    // Once turned, the end sections lie centred on trackY and trackY + length, the same points
    // StepRequest tests.
    Section(0, W / 4, trackX, trackY + shift);
    Section(1, length - W / 4, trackX, trackY + shift + W / 4);
    Section(2, W / 4, trackX, trackY + length + shift);
    Section(3, W / 4, knobX, knobY + shift);
}

int JVSLIDER::Draw(int) {
    DrawTrack();
    return 0;
}

}  // namespace VEL
