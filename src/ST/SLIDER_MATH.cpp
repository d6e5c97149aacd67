/*
 * Stateless arithmetic that keeps a slider's value, percent and knob place in step, whether the
 * change comes from a step or a drag.
 */
#include "ST/SLIDER_MATH.h"

#include <algorithm>

namespace VEL::slider_math {

bool InCircle(const INPUT& in, float cx, float cy, float r) {
    const float dx = static_cast<float>(in.x) - cx, dy = static_cast<float>(in.y) - cy;
    return dx * dx + dy * dy < r * r;
}

float Within(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

bool StepValue(float& value, float& percent, float minV, float maxV, int dir) {
    if (dir == 0) return false;
    if (dir < 0 ? value <= minV : value >= maxV) return false;
    // std::clamp needs its lower bound first, hence the min and max.
    value = std::clamp(value + static_cast<float>(dir), std::min(minV, maxV), std::max(minV, maxV));
    percent = maxV != minV ? (value - minV) * kFullPercent / (maxV - minV) : 0.0f;
    return true;
}

float DragTo(float mouse, float start, float length, float w, float minV, float maxV, float& percent, float& value) {
    const float knob = Within(mouse, start + w / 8, start + length - w / 8);
    const float span = length - w / 4;
    // For length 200 and w 80 the margins are 10 and span is 180; a mouse at start + 100 gives 90
    // / 1.8 = 50 percent.
    percent = span > 0.0f ? (knob - start - w / 8) / (span / kFullPercent) : 0.0f;
    value = std::min(minV + percent * (maxV - minV) / kFullPercent, maxV);
    return knob;
}

}  // namespace VEL::slider_math
