#include "GAME/puzzle_core/PIECE_IMAGE.h"

#include <cstdlib>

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
void Adjust(PIXEL_VIEW D, int x, int y, int delta) {
    if (!D.Inside(x, y)) return;
    std::uint32_t& p = D.At(x, y);
    if (AlphaOf(p) == 0) return;
    std::uint32_t out = p & kAlphaMask;
    for (int shift = 0; shift < kAlphaShift; shift += kByteBits) {
        int v = static_cast<int>((p >> shift) & 0xFFu) + delta;
        v = v < 0 ? 0 : (v > kByteMax ? kByteMax : v);
        out |= static_cast<std::uint32_t>(v) << shift;
    }
    p = out;
}

// The four neighbours in the order left, right, up, down.
constexpr int kNeighbourDx[4] = {-1, 1, 0, 0};
constexpr int kNeighbourDy[4] = {0, 0, -1, 1};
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

void PIECE_IMAGE::Bevel(PIXEL_VIEW D) {
    const int w = D.width;
    const int h = D.height;
    if (D.Count() == 0) return;
    int d = 0;
    int a = 0;
    BevelDepth(w, d, a);

    for (int x = 0; x + 1 < w; ++x) {
        bool inRun = false;
        for (int y = 0; y + 1 < h; ++y) {
            std::uint32_t& p = D.At(x, y);
            if (IsInside(p)) {
                if (AlphaOf(p) == 0) p |= kAlphaMask;
                if (!inRun) {
                    for (int i = 0; i < d; ++i) Adjust(D, x, y + i, std::abs(a - i * d));
                    inRun = true;
                }
            } else if (inRun) {
                for (int i = 1; i <= d; ++i) Adjust(D, x, y - i, -std::abs(a + (1 - d) * i));
                inRun = false;
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        bool inRun = false;
        for (int x = 0; x + 1 < w; ++x) {
            std::uint32_t& p = D.At(x, y);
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
        }
    }
}

void PIECE_IMAGE::SoftenRim(PIXEL_VIEW D) {
    remembered.clear();
    if (D.Count() == 0) return;
    const int w = D.width;
    const int h = D.height;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = &D.At(0, y);
        const std::uint32_t* up = y > 0 ? row - w : nullptr;
        const std::uint32_t* down = y + 1 < h ? row + w : nullptr;
        for (int x = 0; x < w; ++x) {
            std::uint32_t& p = row[x];
            if (AlphaOf(p) != 0) continue;
            int n = 0;
            std::uint32_t last = 0;
            // The neighbours inside the image in the order left, right, up, down.
            auto look = [&](std::uint32_t q) {
                if (AlphaOf(q) == kAlphaOpaque) {
                    ++n;
                    last = q;
                }
            };
            if (x > 0) look(row[x - 1]);
            if (x + 1 < w) look(row[x + 1]);
            if (up) look(up[x]);
            if (down) look(down[x]);
            if (n == 1)
                remembered.push_back(POINT_I{x, y});
            else if (n == kRimSideNeighbours)
                p = WithAlpha(last, kAlphaStraightRim);
            else if (n >= kRimCornerNeighbours)
                p = last;
        }
    }
    int level = kRimFirstLevel;
    for (int round = 0; round < kRimRounds; ++round, level -= kRimLevelStep) {
        const auto wanted = static_cast<std::uint32_t>(level + kRimLevelStep);
        for (const POINT_I pt : remembered) {
            std::uint32_t& p = D.At(pt.x, pt.y);
            if (AlphaOf(p) != 0) continue;
            bool fed = false;
            std::uint32_t colour = 0;
            for (int k = 0; k < 4; ++k) {
                const int nx = pt.x + kNeighbourDx[k];
                const int ny = pt.y + kNeighbourDy[k];
                if (!D.Inside(nx, ny)) continue;
                const std::uint32_t q = D.At(nx, ny);
                if (AlphaOf(q) == wanted) fed = true;
                if (AlphaOf(q) == kAlphaOpaque) colour = q;
            }
            if (fed) p = WithAlpha(colour, static_cast<std::uint32_t>(level));
        }
    }
}

}  // namespace GAME
