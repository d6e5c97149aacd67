/*
 * Turns a picture size and a piece count into a grid of cells, then into the corner points where
 * cut lines meet. Make works in a local grid and hands it over only when every check has passed;
 * Corners relies on those checked values. A separate scale carries points over to a texture of
 * another size.
 */
#include "GAME/puzzle_core/cut/CUT_GRID.h"

#include <algorithm>
#include <cmath>
#include <cstdint>


#include "engine/RANDOM.h"

namespace GAME {

namespace {
constexpr double kRound = 0.5;               // added before truncation to round to nearest
constexpr int kJitterModulo = 10000;         // hash values fold into 0..9999
constexpr float kJitterUnit = 0.0001f;       // turns the folded hash into 0..0.9999
}  // namespace

int CUT_GRID::Make(int pictureW, int pictureH, int N, float distortion, CUT_GRID& out) {
    // N beyond the shorter side would make cells under a pixel (and overflow the counts).
    if (pictureW <= 0 || pictureH <= 0 || N < 1 || N > std::min(pictureW, pictureH)) return -1;
    CUT_GRID g;
    g.width = pictureW;
    g.height = pictureH;
    const float aspect = static_cast<float>(pictureW) / static_cast<float>(pictureH);
    if (aspect > 1.0f) {
        // The shorter side gets N cells: 800 x 600 with N = 6 gives 8 columns and 6 rows of 100 x
        // 100 pixels.
        g.cols = static_cast<int>(N * aspect + kRound);
        g.rows = N;
    } else {
        g.cols = N;
        // The product is formed in 64 bits, as N times the height can exceed an int.
        const auto nh = static_cast<std::int64_t>(N) * pictureH;
        g.rows = static_cast<int>(static_cast<float>(nh) / static_cast<float>(pictureW) + kRound);
    }
    if (g.cols < kMinCells || g.rows < kMinCells) return -1;
    g.cellW = static_cast<int>(static_cast<float>(pictureW) / static_cast<float>(g.cols) + kRound);
    g.cellH = static_cast<int>(static_cast<float>(pictureH) / static_cast<float>(g.rows) + kRound);
    if (g.cellW < 1 || g.cellH < 1) return -1;
    const float dist = distortion > kMaxDistortion ? kMaxDistortion : distortion;
    g.d = dist / kDistortionScale;
    out = g;
    return 0;
}

std::vector<POINT_I> CUT_GRID::Corners() const {
    std::vector<POINT_I> corners(static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            const int k = c + (cols + 1) * r;
            float j = 0.0f;
            float s = 1.0f;
            if (d != 0.0f) {
                // With cellW 100 and d 0.2, a folded hash of 5000 moves the corner by about 10
                // pixels on each axis.
                j = static_cast<float>(VEL::HashValue(k) % kJitterModulo) * kJitterUnit * (static_cast<float>(cellW) * d);
                if (VEL::HashBit(k)) s = -1.0f;
            }
            // Both coordinates move by the same amount (vertical too scales with cellW): a diagonal move.
            POINT_I p{static_cast<int>(static_cast<float>(cellW * c) + s * j),
                      static_cast<int>(static_cast<float>(cellH * r) + s * j)};
            // Rounded cells rarely fill the picture exactly: 7 columns of 114 end at 798 in a
            // width of 800. Pinning closes that gap and removes jitter across the border, while a
            // corner may still slide along it.
            if (c == cols) p.x = width;
            if (r == rows) p.y = height;
            if (c == 0) p.x = 0;
            if (r == 0) p.y = 0;
            corners[static_cast<std::size_t>(k)] = p;
        }
    }
    return corners;
}

POINT_I TEXEL_SCALE::operator()(POINT_I p) const {
    if (Same()) return p;
    // Multiplying in double before dividing avoids integer overflow and keeps the fraction for
    // rounding.
    return POINT_I{static_cast<int>(std::lround(static_cast<double>(p.x) * toW / fromW)),
                   static_cast<int>(std::lround(static_cast<double>(p.y) * toH / fromH))};
}

}  // namespace GAME
