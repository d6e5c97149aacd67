#include "GAME/puzzle_core/cut/CUT_TAB.h"

namespace GAME {

namespace {
// (u along the edge, v across it) in percent of the edge's length.
constexpr float kTemplate[CUT_TAB::kPoints][2] = {
    {25.0f, -3.0f}, {48.0f, 0.0f}, {35.0f, 16.0f}, {50.0f, 25.0f}, {65.0f, 16.0f}, {52.0f, 0.0f}, {75.0f, -3.0f}};
// cos 1.57 and sin 1.57: the across direction is the edge direction turned by 1.57 rad clockwise.
constexpr double kCosAcross = 0.0007963267107332633;
constexpr double kSinAcross = 0.9999996829318346;
constexpr float kPercentF = 100.0f;  // template units per edge length
constexpr double kPercent = 100.0;   // the same, for the across term
}  // namespace

std::array<POINT_I, CUT_TAB::kPoints> CUT_TAB::Place(POINT_I P, POINT_I Q, bool flip) {
    const int dx = Q.x - P.x;
    const int dy = Q.y - P.y;
    std::array<POINT_I, kPoints> out{};
    for (int i = 0; i < kPoints; ++i) {
        const float u = kTemplate[i][0];
        const float v = flip ? -kTemplate[i][1] : kTemplate[i][1];
        const float alongX = u * static_cast<float>(dx) / kPercentF;
        const float alongY = u * static_cast<float>(dy) / kPercentF;
        out[static_cast<std::size_t>(i)] = POINT_I{
            static_cast<int>((dx * kCosAcross - dy * kSinAcross) * v / kPercent + alongX + P.x),
            static_cast<int>((dy * kCosAcross + dx * kSinAcross) * v / kPercent + alongY + P.y)};
    }
    return out;
}

}  // namespace GAME
