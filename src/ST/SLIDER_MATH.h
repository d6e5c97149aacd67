#pragma once
// The value rules both sliders share; each slider applies them along its own axis.
#include "engine/INPUT.h"

namespace VEL::slider_math {

inline constexpr float kFullPercent = 100.0f;

// The mouse lies strictly inside the circle.
bool InCircle(const INPUT& in, float cx, float cy, float r);
// v kept within [lo, hi]; lo wins when the track is too short to have a range.
float Within(float v, float lo, float hi);
// One unit toward dir (-1 or 1) kept in the range; false when dir is 0 or the value is at that end.
bool StepValue(float& value, float& percent, float minV, float maxV, int dir);
// The knob dragged to mouse along a track from start of length (image width w): answers the
// knob's place, clamped inside the end margins of w / 8, and sets percent and value from it.
float DragTo(float mouse, float start, float length, float w, float minV, float maxV, float& percent, float& value);

}  // namespace VEL::slider_math
