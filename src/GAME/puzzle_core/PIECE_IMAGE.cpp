/*
 * Cuts one piece out of the picture: a four-way flood from a seed copies pixels up to the cut
 * lines in the mask, then Bevel and SoftenRim shade the copy. Flood, Expand and Visit work on
 * views and limits held as members, so one object handles one piece at a time. Make records
 * visited pixels by clearing the alpha of its source, while MakeInto uses a byte map and leaves
 * the picture unchanged.
 */
#include "GAME/puzzle_core/PIECE_IMAGE.h"

#include <algorithm>

namespace GAME {

namespace {
constexpr std::size_t kFrontierReserve = 2000;  // points per frontier list before it has to grow
}  // namespace

PIXEL_IMAGE PIECE_IMAGE::Make(POINT_I seed, PIXEL_VIEW C, PIXEL_VIEW mask, int bw, int bh, int cellW, int cellH,
                              int c, int r) {
    if (bw < 0 || bh < 0 || C.Count() == 0 || mask.width != C.width || mask.height != C.height) return PIXEL_IMAGE();
    PIXEL_IMAGE D(bw + 1, bh + 1, 0);
    FloodCopy(seed, C, D.View(), mask, cellW / 2 + cellW * c, cellH / 2 + cellH * r);
    // Bevel has to come first: it makes the transparent cut-line pixels opaque, and SoftenRim
    // fades only around what is still transparent.
    Bevel(D.View());
    SoftenRim(D.View());
    return D;
}

// D must arrive zeroed, because Bevel takes non-zero pixels as part of the piece. visited needs
// one byte per picture pixel, 0 meaning not yet taken.
void PIECE_IMAGE::MakeInto(POINT_I seed, PIXEL_VIEW picture, std::uint8_t* visited, PIXEL_VIEW mask, PIXEL_VIEW D,
                           int cellW, int cellH, int c, int r) {
    if (picture.Count() == 0 || D.Count() == 0 || visited == nullptr || mask.width != picture.width ||
        mask.height != picture.height)
        return;
    srcC = picture;
    dst = D;
    barrier = mask;
    visitedMap = visited;
    limX = cellW / 2 + cellW * c + D.width / 2;
    limY = cellH / 2 + cellH * r + D.height / 2;
    Flood<true>(seed);
    srcC = dst = barrier = PIXEL_VIEW{};
    visitedMap = nullptr;
    Bevel(D);
    SoftenRim(D);
}

// Clears the alpha along the mask's rim so that the picture's own edge counts as a cut line.
void PIECE_IMAGE::MarkBorder(PIXEL_VIEW mask) {
    if (mask.Count() == 0) return;
    for (int x = 0; x < mask.width; ++x) {
        mask.At(x, 0) &= kRgbMask;
        mask.At(x, mask.height - 1) &= kRgbMask;
    }
    for (int y = 0; y < mask.height; ++y) {
        mask.At(0, y) &= kRgbMask;
        mask.At(mask.width - 1, y) &= kRgbMask;
    }
}

FLOOD_STATS PIECE_IMAGE::FloodCopy(POINT_I seed, PIXEL_VIEW C, PIXEL_VIEW D, PIXEL_VIEW mask, int ccx, int ccy) {
    FLOOD_STATS stats;
    if (C.Count() == 0 || D.Count() == 0 || mask.width != C.width || mask.height != C.height) return stats;
    srcC = C;
    dst = D;
    barrier = mask;
    limX = ccx + D.width / 2;
    limY = ccy + D.height / 2;
    MarkBorder(mask);
    Flood<false>(seed);
    stats.collected = collected;
    stats.peakFrontier = peak;
    srcC = dst = barrier = PIXEL_VIEW{};
    return stats;
}

template <bool kVisitedMap>
void PIECE_IMAGE::Flood(POINT_I seed) {
    collected = 0;
    frontA.clear();
    frontB.clear();
    frontA.reserve(kFrontierReserve);
    frontB.reserve(kFrontierReserve);
    // The seed enters untested and uncopied; a neighbour reached from it copies it in the next
    // round.
    frontA.push_back(seed);
    peak = 1;
    for (;;) {
        Expand<kVisitedMap>(frontA, frontB);
        peak = std::max(peak, frontB.size());
        if (frontB.empty()) break;
        Expand<kVisitedMap>(frontB, frontA);
        peak = std::max(peak, frontA.size());
        if (frontA.empty()) break;
    }
}

template <bool kVisitedMap>
void PIECE_IMAGE::Expand(const std::vector<POINT_I>& from, std::vector<POINT_I>& to) {
    to.clear();
    for (const POINT_I p : from) {
        Visit<kVisitedMap>(p.x + 1, p.y, to);
        Visit<kVisitedMap>(p.x - 1, p.y, to);
        Visit<kVisitedMap>(p.x, p.y + 1, to);
        Visit<kVisitedMap>(p.x, p.y - 1, to);
    }
}

template <bool kVisitedMap>
void PIECE_IMAGE::Visit(int x, int y, std::vector<POINT_I>& to) {
    if (!srcC.Inside(x, y)) return;
    // Centres the cell in the image: with dst.width 161 and a cell centre at 250, limX is 330, so
    // x = 169 lands in column 0 and x = 329 in column 160.
    const int jx = x - limX + dst.width;
    const int jy = y - limY + dst.height;
    if (!dst.Inside(jx, jy)) return;
    const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(srcC.width);
    std::uint32_t& src = srcC.px[i];
    std::uint32_t& out = dst.At(jx, jy);
    // Line pixels are never marked as visited, so the pieces on both sides of a cut each get them.
    if (AlphaOf(barrier.px[i]) == 0) {
        out = src & kRgbMask;  // cut line: its colour, transparent
        return;
    }
    if (x >= limX || y >= limY || AlphaOf(src) == 0) return;
    if constexpr (kVisitedMap) {
        if (visitedMap[i] != 0) return;
        visitedMap[i] = 1;
    } else {
        src &= kRgbMask;  // visited
    }
    out = src | kAlphaMask;
    ++collected;
    to.push_back(POINT_I{x, y});
}

}  // namespace GAME
