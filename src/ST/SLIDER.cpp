/*
 * Keeps one setting in three forms: value, percent and knob coordinate. SetRange, SetPercent and
 * SetValue start from one form and bring the others into line. Update handles a drag first and
 * otherwise passes StepRequest's answer, which a subclass can replace, to Step. KnobAlong and
 * TrackStart pick the coordinate, so the same arithmetic serves both axes.
 */
#include "ST/SLIDER.h"

#include "engine/ST_GAME.h"

#include <algorithm>

namespace JST {

namespace {

// The mouse lies strictly inside the circle.
bool InCircle(const VEL::INPUT& in, float cx, float cy, float r) {
    const float dx = static_cast<float>(in.x) - cx, dy = static_cast<float>(in.y) - cy;
    return dx * dx + dy * dy < r * r;
}

// v kept within [lo, hi]; lo wins when the track is too short to have a range.
float Within(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

SLIDER::SLIDER(const char* file, AXIS a) : JSPRITE(file, 0), axis(a), input(&VEL::GetGame().input) {
    W = static_cast<float>(GetWidth());
    H = static_cast<float>(GetHeight());
    length = W / 4 + kExtraLength;
    knobX = trackX;
    knobY = trackY;
    KnobAlong() = TrackStart() + W / 8;
    knobRadius = H / 2;
}

SLIDER::SPOT SLIDER::Along(SPOT p, float d) const {
    return axis == kHorizontal ? SPOT{p.x + d, p.y} : SPOT{p.x, p.y + d};
}

// The knob's centre stays half a section, W / 8, inside either end. With W 400, length 500 and a
// track starting at 100, 0 percent lies at 150, 50 percent at 350 and 100 percent at 550.
float SLIDER::KnobFor(float pct) const { return TrackStart() + W / 8 + (length - W / 4) / kFullPercent * pct; }

void SLIDER::SetPos(float px, float py) {
    trackX = px;
    trackY = py;
    knobX = trackX;
    knobY = trackY;
    KnobAlong() = KnobFor(percent);
}

void SLIDER::SetRange(int lo, int hi) {
    minV = static_cast<float>(lo);
    maxV = static_cast<float>(hi);
    value = minV;
    percent = 0.0f;
    KnobAlong() = KnobFor(percent);
}

// p is not clamped, so it must be 0 to 100 for the knob to stay on its travel.
void SLIDER::SetPercent(int p) {
    percent = static_cast<float>(p);
    value = minV + (maxV - minV) / kFullPercent * percent;
    KnobAlong() = KnobFor(percent);
}

void SLIDER::SetValue(int v) {
    value = static_cast<float>(v);
    // A range with equal ends would divide by zero, so it counts as 0 percent. In 10 to 50, the
    // value 30 gives 20 * 100 / 40 = 50.
    percent = maxV != minV ? (value - minV) * kFullPercent / (maxV - minV) : 0.0f;
    KnobAlong() = KnobFor(percent);
}

int SLIDER::StepRequest() {
    if (input->left != 1) return 0;
    const SPOT end = Along(Origin(), length);
    if (InCircle(*input, trackX, trackY, H / 2)) return -1;
    if (InCircle(*input, end.x, end.y, H / 2)) return 1;
    return 0;
}

int SLIDER::Step(int dir) {
    if (dir == 0) return 0;
    if (dir < 0 ? value <= minV : value >= maxV) return 0;
    // A step may overshoot, so 9.5 plus 1 in 0 to 10 becomes 10. std::clamp needs its bounds in
    // order, hence the min and max.
    value = std::clamp(value + static_cast<float>(dir) * step, std::min(minV, maxV), std::max(minV, maxV));
    percent = maxV != minV ? (value - minV) * kFullPercent / (maxV - minV) : 0.0f;
    const float start = TrackStart();
    KnobAlong() = Within(KnobFor(percent), start + W / 8, start + length - W / 8);
    return 1;
}

int SLIDER::Update(int, float) {
    // Checked before any step, so a press on a knob that covers a track end starts a drag.
    if (input->left == 1 && InCircle(*input, knobX, knobY, knobRadius)) dragging = true;
    if (dragging && input->left != 0) {
        prevPercent = percent;
        // The knob follows the mouse along the axis, kept inside the end margins of W / 8.
        const float start = TrackStart();
        const float mouse = static_cast<float>(axis == kHorizontal ? input->x : input->y);
        const float knob = Within(mouse, start + W / 8, start + length - W / 8);
        const float span = length - W / 4;
        // This is KnobFor reversed: in its example, a knob at 350 gives (350 - 100 - 50) / 4 = 50.
        // A track no longer than W / 4 has no travel and would divide by zero or less.
        percent = span > 0.0f ? (knob - start - W / 8) / (span / kFullPercent) : 0.0f;
        value = std::min(minV + percent * (maxV - minV) / kFullPercent, maxV);
        KnobAlong() = knob;
        if (input->left < 0) dragging = false;  // released: the drag ends with this step
        if (percent == prevPercent) return 0;
        prevPercent = percent;
        return 1;
    }
    dragging = false;
    return Step(StepRequest());
}

void SLIDER::Section(int index, float len, SPOT at) {
    const float u = kSectionU * static_cast<float>(index);
    SetUV(u, 0.0f, u + kSectionU, 1.0f);
    JSPRITE::SetSize(static_cast<int>(len), static_cast<int>(H));
    DrawTransformed(at.x, at.y, 1.0f, 1.0f, axis == kHorizontal ? 0.0f : kQuarterTurn, pivotX, pivotY);
}

void SLIDER::DrawTrack() {
    // The pivot is the whole image's centre (turned with it), so a section's leading edge lies
    // W/2 before where it goes.
    const float shift = W / 2 - W / 8;
    // With W 400 the shift is 150 and the pivot lies 200 into the image, so the start cap, 100
    // wide, begins 50 before the origin and is centred on it, where StepRequest looks for presses.
    const SPOT start = Along(Origin(), shift);
    Section(0, W / 4, start);
    Section(1, length - W / 4, Along(start, W / 4));
    Section(2, W / 4, Along(Along(Origin(), length), shift));
    // Last, so that the knob lies over the track.
    Section(3, W / 4, Along({knobX, knobY}, shift));
}

int SLIDER::Draw(int) {
    DrawTrack();
    return 0;
}

}  // namespace JST
