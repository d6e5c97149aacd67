#include "ST/FRAME.h"

#include "data/TUNING.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kRound = 0.5f;
constexpr float kFour = 4.0f;  // from the grid equation: short x long = T with long = short / r
}  // namespace

FRAME::FRAME(const char* file, int amount, bool rotation) : JBUTTON(file) {
    Tilt();
    thumbName = file ? file : "";
    int labelCount = amount;
    if (amount == 0) {
        setting = VEL::GetGame().RandInt(kRandomMin, kRandomMax);
        labelCount = TotalPieces(setting);
    } else {
        setting = ShortSideCount(amount);
    }
    flag = rotation ? 1 : 0;
    engineValue = VEL::GetGame().pixelCount;
    label = new FRAME_LABEL(labelCount, -1, rotation);
}

FRAME::FRAME(const char* file, bool rotation, int shortSide) : JBUTTON(file) {
    Tilt();
    thumbName = file ? file : "";
    flag = rotation ? 1 : 0;
    engineValue = VEL::GetGame().pixelCount;
    label = new FRAME_LABEL(TotalPieces(shortSide), -1, rotation);
}

FRAME::~FRAME() { delete label; }

void FRAME::Tilt() {
    const float m = GAME::tuning.book.max_frame_rotation;
    angle = VEL::GetGame().RandFloat(-m, m);
    InsetUV();
}

float FRAME::Aspect() const {
    const int w = GetWidth(), h = GetHeight();
    if (w <= 0 || h <= 0) return 1.0f;
    return static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
}

int FRAME::TotalPieces(int n) const {
    const float q = Aspect();
    return n * static_cast<int>(static_cast<float>(n) * q + kRound);
}

int FRAME::ShortSideCount(int t) const {
    if (t < 1) return 1;  // no cut has fewer than one piece a side
    const int w = GetWidth(), h = GetHeight();
    const float r = w > 0 && h > 0 ? static_cast<float>(std::min(w, h)) / static_cast<float>(std::max(w, h)) : 1.0f;
    const float xs = kFour * r * static_cast<float>(t);
    const int a = std::max(1, static_cast<int>(std::sqrt(xs) / (2.0f * r)));
    const int b = t / a;
    return std::min(a, b);
}
