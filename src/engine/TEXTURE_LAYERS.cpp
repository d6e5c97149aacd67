#include "engine/TEXTURE_LAYERS.h"

#include <algorithm>

namespace VEL {

namespace {
constexpr int kAlphaShift = 24;  // alpha is the top byte of a pixel word

int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

// x modulo m for any sign of x.
int Wrap(int x, int m) { return ((x % m) + m) % m; }

constexpr int kGroup = 8;  // texels tested together for alpha

// Whether any of the kGroup texels from row has alpha: their words or-ed keep any alpha bit.
bool AnyAlpha(const std::uint32_t* row) {
    std::uint32_t any = 0;
    for (int k = 0; k < kGroup; ++k) any |= row[k];
    return (any >> kAlphaShift) != 0;
}
}  // namespace

TEXTURE_LAYERS::SPAN TEXTURE_LAYERS::Kept(SPAN s, int box) {
    if (s.first > s.last) return s;
    if (s.first - kMargin < 0 || s.last + kMargin >= box) return SPAN{0, box - 1};
    return s;
}

void TEXTURE_LAYERS::Build(const std::uint32_t* pictures, int n, int w, int h) {
    boxW = w;
    boxH = h;
    count = n;
    pixels.clear();
    clips.clear();
    if (pictures == nullptr || n <= 0 || w <= 0 || h <= 0) {
        count = layerW = layerH = 0;
        return;
    }
    const std::size_t boxWords = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

    // The rows and columns with alpha of every picture. A row is searched from each end only as far
    // as its first texel with alpha, and a group of texels without any is passed at once.
    std::vector<SPAN> spanX(static_cast<std::size_t>(n)), spanY(static_cast<std::size_t>(n));
    int widest = 1, tallest = 1;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t* box = pictures + boxWords * static_cast<std::size_t>(i);
        SPAN sx{w, -1}, sy{h, -1};
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* row = box + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            int first = 0;
            while (first + kGroup <= w && !AnyAlpha(row + first)) first += kGroup;
            while (first < w && (row[first] >> kAlphaShift) == 0) ++first;
            if (first == w) continue;
            int last = w - 1;
            while (last - kGroup >= first && !AnyAlpha(row + last - kGroup + 1)) last -= kGroup;
            while ((row[last] >> kAlphaShift) == 0) --last;
            sx.first = std::min(sx.first, first);
            sx.last = std::max(sx.last, last);
            sy.first = std::min(sy.first, y);
            sy.last = y;
        }
        sx = Kept(sx, w);
        sy = Kept(sy, h);
        spanX[static_cast<std::size_t>(i)] = sx;
        spanY[static_cast<std::size_t>(i)] = sy;
        if (sx.first <= sx.last) widest = std::max(widest, sx.last - sx.first + 1 + 2 * kMargin);
        if (sy.first <= sy.last) tallest = std::max(tallest, sy.last - sy.first + 1 + 2 * kMargin);
    }
    layerW = PowerOfTwoAtLeast(widest);
    layerH = PowerOfTwoAtLeast(tallest);
    const std::size_t layerWords = static_cast<std::size_t>(layerW) * static_cast<std::size_t>(layerH);
    // Each layer is made in a small buffer that stays in the cache and then appended whole, so the
    // fresh memory of the layers is written once rather than cleared and then copied into.
    pixels.clear();
    pixels.reserve(layerWords * static_cast<std::size_t>(n));
    clips.resize(static_cast<std::size_t>(n));
    std::vector<std::uint32_t> made(layerWords, 0u);

    for (int i = 0; i < n; ++i) {
        const SPAN sx = spanX[static_cast<std::size_t>(i)], sy = spanY[static_cast<std::size_t>(i)];
        LAYER_CLIP& clip = clips[static_cast<std::size_t>(i)];
        if (sx.first > sx.last || sy.first > sy.last) {
            clip = LAYER_CLIP{1.0f, 1.0f, 0.0f, 0.0f};  // nothing with alpha: nothing drawn
            pixels.insert(pixels.end(), layerWords, 0u);
            continue;
        }
        // A fragment at box coordinate p reads texels floor(p - 0.5) and the next (linear) or
        // floor(p) (nearest): inside the clip these stay within the margin kept; outside it they
        // are all transparent.
        clip = LAYER_CLIP{static_cast<float>(sx.first - 1), static_cast<float>(sy.first - 1),
                          static_cast<float>(sx.last + 2), static_cast<float>(sy.last + 2)};
        const std::uint32_t* box = pictures + boxWords * static_cast<std::size_t>(i);
        std::uint32_t* layer = made.data();
        for (int y = sy.first - kMargin; y <= sy.last + kMargin; ++y) {
            // Box texels outside the box are the ones its wrapping reads.
            const std::uint32_t* from = box + static_cast<std::size_t>(Wrap(y, h)) * static_cast<std::size_t>(w);
            std::uint32_t* to = layer + static_cast<std::size_t>(Wrap(y, layerH)) * static_cast<std::size_t>(layerW);
            // In stretches that neither the box's nor the layer's wrapping breaks.
            for (int x = sx.first - kMargin, end = sx.last + kMargin; x <= end;) {
                const int bx = Wrap(x, w), lx = Wrap(x, layerW);
                const int stretch = std::min({end - x + 1, w - bx, layerW - lx});
                std::copy(from + bx, from + bx + stretch, to + lx);
                x += stretch;
            }
        }
        pixels.insert(pixels.end(), made.begin(), made.end());
        std::fill(made.begin(), made.end(), 0u);
    }
}

}  // namespace VEL
