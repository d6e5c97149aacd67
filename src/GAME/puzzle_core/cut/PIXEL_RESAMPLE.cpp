/*
 * Averages pixels by area, one axis at a time. ShrinkPixels gets the weights of the new columns
 * and rows from ResampleSpans once, then builds the result row by row: each old row in a span is
 * shrunk across into a scratch row, and the scratch rows are summed by the row weights. Sums stay
 * in doubles and are rounded once, as the finished pixel is packed.
 */
#include "GAME/puzzle_core/cut/PIXEL_RESAMPLE.h"

#include <algorithm>
#include <array>
#include <vector>

namespace GAME {

namespace {
constexpr int kChannels = 4;        // alpha, red, green, blue
constexpr int kChannelBits = 8;
constexpr std::uint32_t kChannelMask = 0xFFu;
constexpr double kRound = 0.5;      // added before truncation to round to nearest

}  // namespace

// From 5 to 2, step is 2.5: the first span starts at 0 with weights 0.4, 0.4, 0.2, the second at 2
// with 0.2, 0.4, 0.4, so both share old pixel 2.
std::vector<RESAMPLE_SPAN> ResampleSpans(int from, int to) {
    std::vector<RESAMPLE_SPAN> spans(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / static_cast<double>(to);  // old pixels per new one
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = (i + 1) * step;
        RESAMPLE_SPAN& s = spans[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(a);
        // When b lands on a whole number, the small subtraction keeps out the next old pixel,
        // which b only touches.
        const int last = std::min(from - 1, static_cast<int>(b - 1e-9));
        for (int k = s.first; k <= last; ++k) {
            const double cover = std::min(b, k + 1.0) - std::max(a, static_cast<double>(k));
            s.weights.push_back(cover / step);
        }
    }
    return spans;
}

PIXEL_IMAGE ShrinkPixels(const PIXEL_VIEW& in, int w, int h) {
    PIXEL_IMAGE out;
    if (in.Count() == 0) return out;
    if (w <= 0 || h <= 0 || (w >= in.width && h >= in.height)) {
        out = PIXEL_IMAGE(in.width, in.height);
        std::copy(in.px, in.px + in.Count(), out.px.begin());
        return out;
    }
    // One size may still exceed in's own: 100 x 50 asked for 200 x 25 gives 100 x 25.
    w = std::min(w, in.width);
    h = std::min(h, in.height);
    const std::vector<RESAMPLE_SPAN> across = ResampleSpans(in.width, w), down = ResampleSpans(in.height, h);
    // Each new row: the old rows it covers, each shrunk across into w sums of four channels, blended.
    std::vector<double> across1(static_cast<std::size_t>(w) * kChannels), sum(across1.size());
    auto shrinkRow = [&](int y) {
        const std::uint32_t* src = in.px + static_cast<std::size_t>(y) * static_cast<std::size_t>(in.width);
        std::fill(across1.begin(), across1.end(), 0.0);
        for (int x = 0; x < w; ++x) {
            const RESAMPLE_SPAN& s = across[static_cast<std::size_t>(x)];
            double* to = &across1[static_cast<std::size_t>(x) * kChannels];
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                const std::uint32_t p = src[static_cast<std::size_t>(s.first) + k];
                for (int c = 0; c < kChannels; ++c)
                    to[c] += s.weights[k] * static_cast<double>((p >> (kChannelBits * c)) & kChannelMask);
            }
        }
    };
    out = PIXEL_IMAGE(w, h);
    for (int y = 0; y < h; ++y) {
        const RESAMPLE_SPAN& s = down[static_cast<std::size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0.0);
        for (std::size_t k = 0; k < s.weights.size(); ++k) {
            // This overwrites across1, so an old row shared by two new rows is shrunk again for
            // the second.
            shrinkRow(s.first + static_cast<int>(k));
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += s.weights[k] * across1[i];
        }
        std::uint32_t* const to = &out.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = 0;
            for (int c = 0; c < kChannels; ++c) {
                // The clamp keeps a channel from spilling into the next one's bits; a sum of 99.6
                // becomes 100.1 and is stored as 100.
                const double q = std::clamp(sum[static_cast<std::size_t>(x) * kChannels + static_cast<std::size_t>(c)] + kRound,
                                            0.0, static_cast<double>(kChannelMask));
                v |= static_cast<std::uint32_t>(q) << (kChannelBits * c);
            }
            to[x] = v;
        }
    }
    return out;
}

}  // namespace GAME
