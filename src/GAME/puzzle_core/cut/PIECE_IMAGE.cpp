#include "GAME/puzzle_core/cut/PIECE_IMAGE.h"

#include <algorithm>


#include "GAME/puzzle_core/cut/PIXEL_LANES.h"

namespace GAME {

namespace {
constexpr int kPrefetchRows = 2;    // rows ahead of the fill whose pixels are asked for early
constexpr int kWordsPerLine = 16;   // pixel words in a 64-byte cache line
}  // namespace

PIXEL_IMAGE PIECE_IMAGE::Make(POINT_I seed, PIXEL_VIEW C, PIXEL_VIEW mask, int bw, int bh, int cellW, int cellH,
                              int c, int r) {
    if (bw < 0 || bh < 0 || C.Count() == 0 || mask.width != C.width || mask.height != C.height) return PIXEL_IMAGE();
    PIXEL_IMAGE D(bw + 1, bh + 1, 0);
    FloodCopy(seed, C, D.View(), mask, cellW / 2 + cellW * c, cellH / 2 + cellH * r);
    Shade(D.View(), written);
    return D;
}

PIXEL_BOX PIECE_IMAGE::MakeInto(POINT_I seed, PIXEL_VIEW picture, PIXEL_VIEW mask, PIXEL_VIEW D, int cellW, int cellH,
                                int c, int r) {
    return MakeInto(seed, picture, mask, D, POINT_I{cellW / 2 + cellW * c, cellH / 2 + cellH * r});
}

PIXEL_BOX PIECE_IMAGE::MakeInto(POINT_I seed, PIXEL_VIEW picture, PIXEL_VIEW mask, PIXEL_VIEW D, POINT_I centre) {
    if (picture.Count() == 0 || D.Count() == 0 || mask.width != picture.width || mask.height != picture.height)
        return PIXEL_BOX{};
    srcC = picture;
    dst = D;
    barrier = mask;
    limX = centre.x + D.width / 2;
    limY = centre.y + D.height / 2;
    Flood<true>(seed);
    srcC = dst = barrier = PIXEL_VIEW{};
    Shade(D, written);
    // The fill writes inside written; the shading changes only pixels beside it.
    if (written.x0 > written.x1 || written.y0 > written.y1) return PIXEL_BOX{};
    return PIXEL_BOX{std::max(0, written.x0 - 1), std::max(0, written.y0 - 1), std::min(D.width - 1, written.x1 + 1),
                     std::min(D.height - 1, written.y1 + 1)};
}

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
    srcC = dst = barrier = PIXEL_VIEW{};
    return stats;
}

template <bool kMarkMask>
void PIECE_IMAGE::Flood(POINT_I seed) {
    collected = 0;
    spans.clear();
    written = PIXEL_BOX{};
    // The part of the picture D's box covers; nothing outside it is read or written.
    const int x0 = std::max(0, limX - dst.width);
    const int y0 = std::max(0, limY - dst.height);
    const int x1 = std::min(srcC.width, limX) - 1;
    const int y1 = std::min(srcC.height, limY) - 1;
    if (x0 > x1 || y0 > y1) return;
    // Picture pixel (x, y) lands on D's (x + toDx, y + toDy).
    const int toDx = dst.width - limX;
    const int toDy = dst.height - limY;
    // Local copies: the pixel writes below could alias members, which would make every test reload them.
    const std::size_t W = static_cast<std::size_t>(srcC.width);
    const std::size_t DW = static_cast<std::size_t>(dst.width);
    std::uint32_t* const src = srcC.px;
    std::uint32_t* const bar = barrier.px;
    std::uint32_t* const out = dst.px;
    std::vector<RUN_START>& queue = spans;
    int wx0 = x1 + 1, wy0 = y1 + 1, wx1 = x0 - 1, wy1 = y0 - 1;  // written box in picture pixels
    auto grow = [&](int ax, int ay, int bx, int by) {
        wx0 = std::min(wx0, std::max(ax, x0));
        wy0 = std::min(wy0, std::max(ay, y0));
        wx1 = std::max(wx1, std::min(bx, x1));
        wy1 = std::max(wy1, std::min(by, y1));
    };
    // D's row of picture row y; picture column x is at [x + toDx].
    auto outRow = [&](int y) { return out + static_cast<std::size_t>(y + toDy) * DW; };
    auto isLine = [&](std::size_t i) { return bar[i] <= kRgbMask; };  // alpha 0 stops the fill
    auto open = [&](std::size_t i) {
        if constexpr (kMarkMask) return bar[i] == kMaskOpen && src[i] > kRgbMask;
        return bar[i] > kRgbMask && src[i] > kRgbMask;
    };
    const PIXEL_LANES rgb = PIXEL_LANES{} + kRgbMask;
    auto openLanes = [&](std::size_t i) -> LANE_FLAGS {
        const PIXEL_LANES b = LoadLanes(bar + i);
        if constexpr (kMarkMask) return (b == kMaskOpen) & (LoadLanes(src + i) > rgb);
        return (b > rgb) & (LoadLanes(src + i) > rgb);
    };
    // A cut-line pixel next to the piece arrives with its colour, transparent.
    auto touch = [&](int x, int y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return;
        const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * W;
        if (isLine(i))
            outRow(y)[x + toDx] = src[i] & kRgbMask;
        else if (open(i))
            queue.push_back(RUN_START{x, x, y, y, 0, -1});
    };
    // The fill starts from the seed's four neighbours, as if the seed itself were taken.
    if (seed.x + 1 >= x0 && seed.x - 1 <= x1 && seed.y + 1 >= y0 && seed.y - 1 <= y1)
        grow(seed.x - 1, seed.y - 1, seed.x + 1, seed.y + 1);
    touch(seed.x + 1, seed.y);
    touch(seed.x - 1, seed.y);
    touch(seed.x, seed.y + 1);
    touch(seed.x, seed.y - 1);
    int taken = 0;
    while (!queue.empty()) {
        const RUN_START p = queue.back();
        queue.pop_back();
        const std::size_t row = static_cast<std::size_t>(p.y) * W;
        if (!open(row + static_cast<std::size_t>(p.x))) continue;  // taken since it was queued
        int left = p.x;
        while (left > x0 && open(row + static_cast<std::size_t>(left - 1))) --left;
        int right = p.openRight;
        while (right < x1 && open(row + static_cast<std::size_t>(right + 1))) ++right;
        // The fill mostly goes on a row further from where it came: ask for that row's pixels two rows ahead.
        const int ahead = p.fromY > p.y ? p.y - kPrefetchRows : p.y + kPrefetchRows;
        if (ahead >= y0 && ahead <= y1) {
            const std::size_t a = static_cast<std::size_t>(ahead) * W;
            for (int x = left; x <= right; x += kWordsPerLine) {
                __builtin_prefetch(bar + a + static_cast<std::size_t>(x));
                __builtin_prefetch(src + a + static_cast<std::size_t>(x));
            }
        }
        std::uint32_t* const o = outRow(p.y);
        auto take = [&](int x) {
            const std::size_t i = row + static_cast<std::size_t>(x);
            o[x + toDx] = src[i] | kAlphaMask;
            if constexpr (kMarkMask)
                bar[i] = kMaskTaken;
            else
                src[i] &= kRgbMask;
        };
        int at = left;
        for (; at + kLanes - 1 <= right; at += kLanes) {
            const std::size_t i = row + static_cast<std::size_t>(at);
            const PIXEL_LANES from = LoadLanes(src + i);
            StoreLanes(o + at + toDx, from | kAlphaMask);
            if constexpr (kMarkMask)
                StoreLanes(bar + i, PIXEL_LANES{} + kMaskTaken);
            else
                StoreLanes(src + i, from & kRgbMask);
        }
        for (; at <= right; ++at) take(at);
        taken += right - left + 1;
        grow(left - 1, p.y - 1, right + 1, p.y + 1);  // the span and every line pixel it can write
        touch(left - 1, p.y);
        touch(right + 1, p.y);
        // The rows above and below: line pixels are written, and each run of open pixels is queued once.
        // The span this run was found from is all taken, so that part of its row is skipped.
        auto scan = [&](int y, int from, int to) {
            const std::size_t r = static_cast<std::size_t>(y) * W;
            std::uint32_t* const oy = outRow(y);
            int runStart = -1;  // first open pixel of the run being crossed, or -1
            auto endRun = [&](int last) {
                if (runStart >= 0) queue.push_back(RUN_START{runStart, last, y, p.y, left, right});
                runStart = -1;
            };
            auto one = [&](int x) {
                const std::size_t i = r + static_cast<std::size_t>(x);
                if (isLine(i)) {
                    oy[x + toDx] = src[i] & kRgbMask;
                    endRun(x - 1);
                } else if (open(i)) {
                    if (runStart < 0) runStart = x;
                } else {
                    endRun(x - 1);
                }
            };
            int x = from;
            // A group of four with no line pixel that is all open or all closed is settled at once.
            for (; x + kLanes - 1 <= to; x += kLanes) {
                const std::size_t i = r + static_cast<std::size_t>(x);
                if (!AnyLane(LoadLanes(bar + i) <= rgb)) {
                    const LANE_FLAGS opens = openLanes(i);
                    if (AllLanes(opens)) {
                        if (runStart < 0) runStart = x;
                        continue;
                    }
                    if (!AnyLane(opens)) {
                        endRun(x - 1);
                        continue;
                    }
                }
                for (int k = 0; k < kLanes; ++k) one(x + k);
            }
            for (; x <= to; ++x) one(x);
            endRun(to);
        };
        for (const int y : {p.y - 1, p.y + 1}) {
            if (y < y0 || y > y1) continue;
            if (y != p.fromY || p.fromLeft > p.fromRight) {
                scan(y, left, right);
            } else {
                scan(y, left, std::min(right, p.fromLeft - 1));
                scan(y, std::max(left, p.fromRight + 1), right);
            }
        }
    }
    collected = taken;
    if (wx0 <= wx1 && wy0 <= wy1) written = PIXEL_BOX{wx0 + toDx, wy0 + toDy, wx1 + toDx, wy1 + toDy};
}

}  // namespace GAME
