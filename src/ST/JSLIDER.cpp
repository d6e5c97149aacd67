/*
 * Keeps a value, its percent and the knob's place in step. Update either carries on a drag, which
 * takes them from the mouse, or turns the answer of StepRequest into a step. Drawing reuses the
 * one quad for all four sections.
 */
#include "ST/JSLIDER.h"

#include "ST/SLIDER_MATH.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace VEL {

using slider_math::InCircle;
using slider_math::Within;

JSLIDER::JSLIDER(const char* file) : JSPRITE(file, 0), input(&GetGame().input) {
    W = static_cast<float>(GetWidth());
    H = static_cast<float>(GetHeight());
    length = W / 4 + kExtraLength;
    knobX = trackX + W / 8;
    knobY = trackY;
    knobRadius = H / 2;
}

// W is four sections wide, so the knob's centre stays half a section inside each end: trackX 100,
// length 200 and W 160 give 120 at 0 percent and 280 at 100.
float JSLIDER::KnobFor(float pct) const { return trackX + W / 8 + (length - W / 4) / kFullPercent * pct; }

void JSLIDER::SetPos(float px, float py) {
    trackX = px;
    trackY = py;
    knobX = KnobFor(percent);
    knobY = trackY;
}

void JSLIDER::SetPercent(int p) {
    percent = static_cast<float>(p);
    // A range of 10 to 60 at 30 percent gives 25.
    value = minV + (maxV - minV) / kFullPercent * percent;
    knobX = KnobFor(percent);
}

int JSLIDER::StepRequest() {
    if (input->left != 1) return 0;
    if (InCircle(*input, trackX, trackY, H / 2)) return -1;
    if (InCircle(*input, trackX + length, trackY, H / 2)) return 1;
    return 0;
}

int JSLIDER::Step(int dir) {
    if (!slider_math::StepValue(value, percent, minV, maxV, dir)) return 0;
    knobX = Within(KnobFor(percent), trackX + W / 8, trackX + length - W / 8);
    return 1;
}

int JSLIDER::Update(int, float) {
    // Only the press must hit the knob; after that the mouse may leave it without ending the drag.
    if (input->left == 1 && InCircle(*input, knobX, knobY, knobRadius)) dragging = true;
    if (dragging && input->left != 0) {
        prevPercent = percent;
        knobX = slider_math::DragTo(static_cast<float>(input->x), trackX, length, W, minV, maxV, percent, value);
        if (input->left < 0) dragging = false;  // released: the drag ends with this step
        if (percent == prevPercent) return 0;
        prevPercent = percent;
        return 1;
    }
    // Also reached when a drag finds the button already idle, which ends it without moving the
    // knob.
    dragging = false;
    return Step(StepRequest());
}

void JSLIDER::Section(int index, float w, float px, float py) {
    const float u = kSectionU * static_cast<float>(index);
    SetUV(u, 0.0f, u + kSectionU, 1.0f);
    // This overwrites the quad's size but not its pivot, which DrawTrack's shift relies on.
    JSPRITE::SetSize(static_cast<int>(w), static_cast<int>(H));
    DrawTransformed(px, py, 1.0f, 1.0f, 0.0f, pivotX, pivotY);
}

void JSLIDER::DrawTrack() {
    // The pivot is the whole image's centre, so a section's left edge lies W/2 left of where it goes.
    const float shift = W / 2 - W / 8;
    // Taking off W/8 centres the caps on trackX and trackX + length, where StepRequest tests for
    // presses.
    Section(0, W / 4, trackX + shift, trackY);
    Section(1, length - W / 4, trackX + shift + W / 4, trackY);
    Section(2, W / 4, trackX + length + shift, trackY);
    Section(3, W / 4, knobX + shift, knobY);
}

int JSLIDER::Draw(int) {
    DrawTrack();
    return 0;
}

}  // namespace VEL
