/*
 * Builds a thumbnail button with a random tilt and a number plate. The two constructors differ in
 * where the plate's number comes from: a catalogue total, or a count along the short side that
 * TotalPieces turns into a total.
 */
#include "ST/FRAME.h"

#include "ST/PIECE_COUNT.h"
#include "data/TUNING.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <cmath>

namespace JST {

namespace {
constexpr float kRound = 0.5f;
}  // namespace

FRAME::FRAME(const char* file, int amount, bool rotation) : JBUTTON(file) {
    Tilt();
    thumbName = file ? file : "";
    int labelCount = amount;
    setting = ShortSideCount(amount);
    // The plate shows the given amount as it stands; for a random cut the total is worked out from
    // the number drawn.
    if (setting == kRandomShortSide) {
        setting = VEL::GetGame().RandInt(kRandomMin, kRandomMax);
        labelCount = TotalPieces(setting);
    }
    flag = rotation ? 1 : 0;
    engineValue = VEL::GetGame().pixelCount;
    label = std::make_unique<FRAME_LABEL>(labelCount, -1, rotation);
}

FRAME::FRAME(const char* file, bool rotation, int shortSide) : JBUTTON(file) {
    Tilt();
    thumbName = file ? file : "";
    flag = rotation ? 1 : 0;
    engineValue = VEL::GetGame().pixelCount;
    label = std::make_unique<FRAME_LABEL>(TotalPieces(shortSide), -1, rotation);
}

FRAME::~FRAME() = default;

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
    // The long side is rounded to whole pieces: a 400 x 300 thumbnail with n = 5 gives 6.67, so 7,
    // and 35 in all. Without a size Aspect is 1 and the total is n * n.
    return n * static_cast<int>(static_cast<float>(n) * q + kRound);
}

int FRAME::ShortSideCount(int t) const { return JST::ShortSideCount(t, GetWidth(), GetHeight()); }

}  // namespace JST
