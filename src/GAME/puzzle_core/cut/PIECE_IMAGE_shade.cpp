#include "GAME/puzzle_core/cut/PIECE_IMAGE.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>


#include "GAME/puzzle_core/cut/PIXEL_LANES.h"

namespace GAME {

namespace {
constexpr double kBevelPerWidth = 0.02;  // bevel depth in pixels per pixel of image width
constexpr int kBevelStrengthPerDepth = 6;  // a = 6 x d in the middle range
constexpr int kBevelMinDepth = 2;        // narrow images: d = 2, a = 20
constexpr int kBevelMinStrength = 20;
constexpr int kBevelMaxDepth = 5;        // wide images: d = 5, a = 30
constexpr int kBevelMaxStrength = 30;
constexpr std::uint32_t kAlphaOpaque = 0xFF;      // fully opaque
constexpr std::uint32_t kAlphaRowLine = 0xFE;     // cut-line pixel made opaque by the row pass
constexpr std::uint32_t kAlphaStraightRim = 0xE6; // rim pixel with two opaque neighbours
constexpr int kRimFirstLevel = 210;      // alpha of the first fading round
constexpr int kRimLevelStep = 20;        // alpha lost per fading round
constexpr int kRimRounds = 10;           // fading rounds: 210 down to 30
constexpr int kByteMax = 255;
constexpr int kByteBits = 8;             // bits per colour byte
constexpr int kRimSideNeighbours = 2;    // opaque neighbours of a pixel beside a diagonal step
constexpr int kRimCornerNeighbours = 3;  // opaque neighbours of a pixel in an inner corner (or more)

// Not transparent black.
bool IsInside(std::uint32_t p) { return p != 0; }

// Changes the three colour bytes by delta, clamped; pixels outside D or fully transparent stay.
inline void Adjust(PIXEL_VIEW D, int x, int y, int delta) {
    if (!D.Inside(x, y)) return;
    std::uint32_t& p = D.At(x, y);
    if (AlphaOf(p) == 0) return;
    auto channel = [&](int shift) {
        const int v = static_cast<int>((p >> shift) & 0xFFu) + delta;
        return static_cast<std::uint32_t>(std::clamp(v, 0, kByteMax)) << shift;
    };
    p = (p & kAlphaMask) | channel(2 * kByteBits) | channel(kByteBits) | channel(0);
}

// The four neighbours in the order left, right, up, down.
constexpr int kNeighbourDx[4] = {-1, 1, 0, 0};
constexpr int kNeighbourDy[4] = {0, 0, -1, 1};

// Sorted, disjoint run lists: a + b, joining runs that touch.
template <typename SPAN>
void AddSpans(const SPAN* a, const SPAN* aEnd, const SPAN* b, const SPAN* bEnd, std::vector<SPAN>& out) {
    out.clear();
    while (a != aEnd || b != bEnd) {
        const SPAN next = (b == bEnd || (a != aEnd && a->x0 <= b->x0)) ? *a++ : *b++;
        if (!out.empty() && next.x0 <= out.back().x1 + 1)
            out.back().x1 = std::max(out.back().x1, next.x1);
        else
            out.push_back(next);
    }
}

// Sorted, disjoint run lists: the columns of a that are not in b.
template <typename SPAN>
void SubtractSpans(const SPAN* a, const SPAN* aEnd, const SPAN* b, const SPAN* bEnd, std::vector<SPAN>& out) {
    out.clear();
    for (; a != aEnd; ++a) {
        int from = a->x0;
        while (b != bEnd && b->x1 < from) ++b;
        for (const SPAN* k = b; k != bEnd && k->x0 <= a->x1 && from <= a->x1; ++k) {
            if (k->x0 > from) out.push_back(SPAN{from, k->x0 - 1});
            from = std::max(from, k->x1 + 1);
        }
        if (from <= a->x1) out.push_back(SPAN{from, a->x1});
    }
}
}  // namespace

void PIECE_IMAGE::BevelDepth(int w, int& d, int& a) {
    d = static_cast<int>(w * kBevelPerWidth);
    a = kBevelStrengthPerDepth * d;
    if (d < kBevelMinDepth) {
        d = kBevelMinDepth;
        a = kBevelMinStrength;
    }
    if (d > kBevelMaxDepth) {
        d = kBevelMaxDepth;
        a = kBevelMaxStrength;
    }
}

void PIECE_IMAGE::Bevel(PIXEL_VIEW D, PIXEL_BOX used) {
    const int w = D.width;
    const int h = D.height;
    if (D.Count() == 0) return;
    int d = 0;
    int a = 0;
    BevelDepth(w, d, a);
    // Outside used every pixel is 0: no run starts there, and a run ends on the first row or column after it.
    // The last row and column are never looked at, as in a pass over the whole image.
    const int xFirst = std::max(0, used.x0), yFirst = std::max(0, used.y0);
    const int xLast = std::min(w - 2, used.x1 + 1), yLast = std::min(h - 2, used.y1 + 1);
    // Whether a pixel is inside never changes here (colours change, alpha only from 0 to opaque), so
    // a group of pixels with no run edge and no transparent line pixel has nothing to do.
    const PIXEL_LANES zero = {0, 0, 0, 0};

    // Down every column; the columns are independent, so they are walked side by side a row at a time.
    const int xColumnsLast = std::min(xLast, used.x1);
    std::vector<std::uint32_t> inColumnRun(static_cast<std::size_t>(std::max(0, xColumnsLast - xFirst + 1)), 0);
    for (int y = yFirst; y <= yLast; ++y) {
        std::uint32_t* const row = &D.At(0, y);
        auto pixel = [&](int x) {
            std::uint32_t& p = row[x];
            std::uint32_t& inRun = inColumnRun[static_cast<std::size_t>(x - xFirst)];
            if (IsInside(p)) {
                if (AlphaOf(p) == 0) p |= kAlphaMask;
                if (inRun == 0) {
                    for (int i = 0; i < d; ++i) Adjust(D, x, y + i, std::abs(a - i * d));
                    inRun = ~0u;
                }
            } else if (inRun != 0) {
                for (int i = 1; i <= d; ++i) Adjust(D, x, y - i, -std::abs(a + (1 - d) * i));
                inRun = 0;
            }
        };
        int x = xFirst;
        for (; x + kLanes - 1 <= xColumnsLast; x += kLanes) {
            const PIXEL_LANES p = LoadLanes(row + x);
            const LANE_FLAGS inside = p != zero;
            const LANE_FLAGS inRun = LoadLanes(&inColumnRun[static_cast<std::size_t>(x - xFirst)]) != zero;
            if (!AnyLane(inside != inRun) && !AnyLane(inside & ((p >> kAlphaShift) == zero))) continue;
            for (int k = 0; k < kLanes; ++k) pixel(x + k);
        }
        for (; x <= xColumnsLast; ++x) pixel(x);
    }
    for (int y = yFirst; y <= std::min(h - 1, used.y1); ++y) {
        std::uint32_t* const row = &D.At(0, y);
        bool inRun = false;  // always whether the last pixel looked at is inside
        auto pixel = [&](int x) {
            std::uint32_t& p = row[x];
            if (IsInside(p)) {
                if (!inRun) {
                    for (int i = 0; i < d; ++i) Adjust(D, x + i, y, std::abs(a - i * d));
                    inRun = true;
                }
                if (AlphaOf(p) == 0) p = WithAlpha(p, kAlphaRowLine);
            } else if (inRun) {
                for (int i = 1; i <= d; ++i) Adjust(D, x - i, y, -std::abs(a + (1 - d) * i));
                inRun = false;
            }
        };
        int x = xFirst;
        if (x <= xLast) pixel(x++);
        for (; x + kLanes - 1 <= xLast; x += kLanes) {
            const PIXEL_LANES p = LoadLanes(row + x);
            const LANE_FLAGS inside = p != zero;
            const LANE_FLAGS before = LoadLanes(row + x - 1) != zero;
            if (!AnyLane(inside != before) && !AnyLane(inside & ((p >> kAlphaShift) == zero))) continue;
            for (int k = 0; k < kLanes; ++k) pixel(x + k);
        }
        for (; x <= xLast; ++x) pixel(x);
    }
}

void PIECE_IMAGE::FindRuns(PIXEL_VIEW D, int x0, int x1, int y0, int y1) {
    runs.clear();
    runFirst.clear();
    clearColumns.clear();
    clearStart.clear();
    const PIXEL_LANES zero = {0, 0, 0, 0};
    for (int y = y0; y <= y1; ++y) {
        runFirst.push_back(static_cast<int>(runs.size()));
        clearStart.push_back(static_cast<int>(clearColumns.size()));
        const std::uint32_t* const row = &D.At(0, y);
        bool inRun = false;
        int from = 0;
        auto pixel = [&](int x) {
            const std::uint32_t p = row[x];
            if (IsInside(p)) {
                if (!inRun) from = x;
                inRun = true;
                if (AlphaOf(p) == 0) clearColumns.push_back(x);
            } else if (inRun) {
                runs.push_back(SPAN{from, x - 1});
                inRun = false;
            }
        };
        int x = x0;
        // Two groups all inside or all outside, as the run so far, with no transparent inside pixel change
        // nothing; in the others the runs' ends and the transparent inside pixels are read off bit masks.
        for (; x + 2 * kLanes - 1 <= x1; x += 2 * kLanes) {
            const PIXEL_LANES p = LoadLanes(row + x), q = LoadLanes(row + x + kLanes);
            const LANE_FLAGS inP = p != zero, inQ = q != zero;
            const LANE_FLAGS clearP = inP & ((p >> kAlphaShift) == zero), clearQ = inQ & ((q >> kAlphaShift) == zero);
            if (!AnyLane(clearP | clearQ) && (inRun ? AllLanes(inP & inQ) : !AnyLane(inP | inQ))) continue;
            for (unsigned c = LaneBits(clearP) | LaneBits(clearQ) << kLanes; c != 0; c &= c - 1)
                clearColumns.push_back(x + std::countr_zero(c));
            const unsigned inside = LaneBits(inP) | LaneBits(inQ) << kLanes;
            constexpr unsigned kGroupBits = (1u << (2 * kLanes)) - 1;
            for (int at = 0;;) {
                // The next change from inside to outside or back at or after at.
                const unsigned change = (inRun ? ~inside & kGroupBits : inside) >> at;
                if (change == 0) break;
                at += std::countr_zero(change);
                if (inRun)
                    runs.push_back(SPAN{from, x + at - 1});
                else
                    from = x + at;
                inRun = !inRun;
            }
        }
        for (; x <= x1; ++x) pixel(x);
        if (inRun) runs.push_back(SPAN{from, x1});
    }
    runFirst.push_back(static_cast<int>(runs.size()));
    clearStart.push_back(static_cast<int>(clearColumns.size()));
}

void PIECE_IMAGE::Shade(PIXEL_VIEW D, PIXEL_BOX used) {
    const int w = D.width;
    const int h = D.height;
    // The passes never look at the last row and column: a run must end before them to be seen whole.
    if (D.Count() == 0 || used.x0 < 0 || used.y0 < 0 || used.x0 > used.x1 || used.y0 > used.y1 || used.x1 > w - 3 ||
        used.y1 > h - 3) {
        Bevel(D, used);
        SoftenRim(D, used);
        return;
    }
    int d = 0;
    int a = 0;
    BevelDepth(w, d, a);
    // Rows used.y0 .. used.y1 + 1 (the last one empty), columns used.x0 .. used.x1 + 1 (the last one empty):
    // every inside pixel is in a run, and whether a pixel is inside never changes below.
    const int yEnd = used.y1 + 1;
    FindRuns(D, used.x0, used.x1 + 1, used.y0, yEnd);
    auto rowRuns = [&](int y, const SPAN*& first, const SPAN*& end) {
        if (y < used.y0 || y > yEnd) {
            first = end = nullptr;
            return;
        }
        const std::size_t k = static_cast<std::size_t>(y - used.y0);
        first = runs.data() + runFirst[k];
        end = runs.data() + runFirst[k + 1];
    };

    // Bevel, down the columns: a run starts in the columns inside here and not above, ends in those
    // inside above and not here; transparent inside pixels turn opaque before their column's step.
    const SPAN *above = nullptr, *aboveEnd = nullptr, *here = nullptr, *hereEnd = nullptr;
    for (int y = used.y0; y <= yEnd; ++y) {
        rowRuns(y - 1, above, aboveEnd);
        rowRuns(y, here, hereEnd);
        const std::size_t k = static_cast<std::size_t>(y - used.y0);
        for (int i = clearStart[k]; i < clearStart[k + 1]; ++i) D.At(clearColumns[static_cast<std::size_t>(i)], y) |= kAlphaMask;
        SubtractSpans(here, hereEnd, above, aboveEnd, spanDiff);
        for (const SPAN& s : spanDiff)
            for (int x = s.x0; x <= s.x1; ++x)
                for (int i = 0; i < d; ++i) Adjust(D, x, y + i, std::abs(a - i * d));
        SubtractSpans(above, aboveEnd, here, hereEnd, spanDiff);
        for (const SPAN& s : spanDiff)
            for (int x = s.x0; x <= s.x1; ++x)
                for (int i = 1; i <= d; ++i) Adjust(D, x, y - i, -std::abs(a + (1 - d) * i));
    }
    // Bevel, along the rows: each run's start and the first pixel after it, left to right.
    for (int y = used.y0; y <= used.y1; ++y) {
        rowRuns(y, here, hereEnd);
        for (const SPAN* s = here; s != hereEnd; ++s) {
            for (int i = 0; i < d; ++i) Adjust(D, s->x0 + i, y, std::abs(a - i * d));
            for (int i = 1; i <= d; ++i) Adjust(D, s->x1 + 1 - i, y, -std::abs(a + (1 - d) * i));
        }
    }

    // Rim: now every inside pixel is opaque and every other one transparent, so the pixels with an
    // opaque neighbour are beside a run, under a run of the row above (or a pixel the rim made opaque
    // there), or over a run of the row below.
    StartRim(D);
    madeBefore.clear();
    const int xFirst = std::max(0, used.x0 - 1), xLast = used.x1 + 1;
    const SPAN *below = nullptr, *belowEnd = nullptr;
    for (int y = std::max(0, used.y0 - 1); y <= yEnd; ++y) {
        rowRuns(y - 1, above, aboveEnd);
        rowRuns(y, here, hereEnd);
        rowRuns(y + 1, below, belowEnd);
        AddSpans(above, aboveEnd, madeBefore.data(), madeBefore.data() + madeBefore.size(), spanSum);
        AddSpans(spanSum.data(), spanSum.data() + spanSum.size(), below, belowEnd, spanDiff);
        SubtractSpans(spanDiff.data(), spanDiff.data() + spanDiff.size(), here, hereEnd, spanSum);
        for (const SPAN* s = here; s != hereEnd; ++s) {
            spanSum.push_back(SPAN{s->x0 - 1, s->x0 - 1});
            spanSum.push_back(SPAN{s->x1 + 1, s->x1 + 1});
        }
        std::sort(spanSum.begin(), spanSum.end(), [](const SPAN& l, const SPAN& r) { return l.x0 < r.x0; });
        madeNow.clear();
        int next = xFirst;  // the first column not yet looked at: each pixel once, left to right
        for (const SPAN& s : spanSum) {
            for (int x = std::max(next, s.x0); x <= std::min(xLast, s.x1);) {
                // A pixel made opaque makes its right neighbour's test anew.
                int at = x;
                for (; at <= xLast && RimPixel(D, at, y); ++at) madeNow.push_back(SPAN{at, at});
                x = at + 1;
                next = x;
            }
        }
        madeBefore.swap(madeNow);
    }
    FadeRim(D);
}

void PIECE_IMAGE::SoftenRim(PIXEL_VIEW D, PIXEL_BOX used) {
    if (D.Count() == 0) return;
    const int w = D.width;
    const int h = D.height;
    StartRim(D);
    const PIXEL_LANES zero = {0, 0, 0, 0};
    const PIXEL_LANES opaqueAlpha = {kAlphaOpaque, kAlphaOpaque, kAlphaOpaque, kAlphaOpaque};
    // Only pixels in used or beside it can have an opaque neighbour.
    const int xFirst = std::max(0, used.x0 - 1), xLast = std::min(w - 1, used.x1 + 1);
    for (int y = std::max(0, used.y0 - 1); y <= std::min(h - 1, used.y1 + 1); ++y) {
        const std::uint32_t* row = &D.At(0, y);
        const std::uint32_t* up = y > 0 ? row - w : nullptr;
        const std::uint32_t* down = y + 1 < h ? row + w : nullptr;
        auto pixel = [&](int x) { RimPixel(D, x, y); };
        int x = xFirst;
        if (up != nullptr && down != nullptr) {
            // A group with no transparent pixel beside an opaque one is left as it is; a pixel made
            // opaque changes its right neighbour's test, so a group found is done pixel by pixel.
            for (; x <= xLast && x < 1; ++x) pixel(x);
            for (; x + kLanes - 1 <= xLast && x + kLanes < w; x += kLanes) {
                auto opaque = [&](const std::uint32_t* q) { return (LoadLanes(q) >> kAlphaShift) == opaqueAlpha; };
                const LANE_FLAGS clear = (LoadLanes(row + x) >> kAlphaShift) == zero;
                if (!AnyLane(clear & (opaque(row + x - 1) | opaque(row + x + 1) | opaque(up + x) | opaque(down + x))))
                    continue;
                for (int k = 0; k < kLanes; ++k) pixel(x + k);
            }
        }
        for (; x <= xLast; ++x) pixel(x);
    }
    FadeRim(D);
}

bool PIECE_IMAGE::RimPixel(PIXEL_VIEW D, int x, int y) {
    const int w = D.width;
    std::uint32_t* const row = &D.At(0, y);
    std::uint32_t& p = row[x];
    if (AlphaOf(p) != 0) return false;
    // The neighbours inside the image in the order left, right, up, down; last is the last opaque one.
    const std::uint32_t left = x > 0 ? row[x - 1] : 0;
    const std::uint32_t right = x + 1 < w ? row[x + 1] : 0;
    const std::uint32_t above = y > 0 ? row[x - w] : 0;
    const std::uint32_t below = y + 1 < D.height ? row[x + w] : 0;
    const bool l = AlphaOf(left) == kAlphaOpaque, r = AlphaOf(right) == kAlphaOpaque;
    const bool u = AlphaOf(above) == kAlphaOpaque, b = AlphaOf(below) == kAlphaOpaque;
    const int n = int{l} + int{r} + int{u} + int{b};
    if (n == 0) return false;
    const std::uint32_t last = b ? below : u ? above : r ? right : left;
    if (n == 1) {
        const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        fading[i] = 1;
        fadingMarked.push_back(i);
    } else if (n == kRimSideNeighbours) {
        p = WithAlpha(last, kAlphaStraightRim);
        remembered.push_back(POINT_I{x, y});
    } else if (n >= kRimCornerNeighbours) {
        p = last;
        return true;
    }
    return false;
}

void PIECE_IMAGE::StartRim(PIXEL_VIEW D) {
    remembered.clear();
    fringe.clear();
    if (fading.size() < D.Count()) fading.resize(D.Count(), 0);
}

void PIECE_IMAGE::FadeRim(PIXEL_VIEW D) {
    const int w = D.width;
    // Each round the single-neighbour pixels beside the previous round's fringe (at first the pixels
    // beside diagonal steps) take their opaque neighbour's colour at the next lower alpha. Pixels made
    // in one round never feed the same round, so going out from the fringe equals testing every one.
    // Local copies: the pixel and list writes below could alias members, which would make every test reload them.
    const std::uint8_t* const marked = fading.data();
    std::uint32_t* const px = D.px;
    int level = kRimFirstLevel;
    for (int round = 0; round < kRimRounds && !remembered.empty(); ++round, level -= kRimLevelStep) {
        fringe.clear();
        for (const POINT_I f : remembered) {
            for (int k = 0; k < 4; ++k) {
                const int qx = f.x + kNeighbourDx[k];
                const int qy = f.y + kNeighbourDy[k];
                if (!D.Inside(qx, qy)) continue;
                const std::size_t qi = static_cast<std::size_t>(qx) + static_cast<std::size_t>(qy) * static_cast<std::size_t>(w);
                std::uint32_t& p = px[qi];
                if (marked[qi] == 0 || AlphaOf(p) != 0) continue;
                std::uint32_t colour = 0;  // the last opaque neighbour, in the order left, right, up, down
                for (int j = 0; j < 4; ++j) {
                    const int nx = qx + kNeighbourDx[j];
                    const int ny = qy + kNeighbourDy[j];
                    if (D.Inside(nx, ny) && AlphaOf(D.At(nx, ny)) == kAlphaOpaque) colour = D.At(nx, ny);
                }
                p = WithAlpha(colour, static_cast<std::uint32_t>(level));
                fringe.push_back(POINT_I{qx, qy});
            }
        }
        remembered.swap(fringe);
    }
    for (const std::size_t i : fadingMarked) fading[i] = 0;
    fadingMarked.clear();
}

}  // namespace GAME
