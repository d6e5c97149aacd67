#pragma once
// Synthetic pictures and a one-call cut for the cut and piece-image tests.
#include <cstdint>

#include <vector>


#include "GAME/puzzle_core/cut/PIECE_IMAGE.h"
#include "GAME/puzzle_core/cut/PIXEL_IMAGE.h"
#include "GAME/puzzle_core/cut/PUZZLE_CUT.h"
#include "engine/RANDOM.h"

namespace cut_test {

constexpr std::uint32_t kRed = 0xFFFF0000u;   // marker block near the top-left corner
constexpr std::uint32_t kBlue = 0xFF0000FFu;  // marker block near the bottom-right corner
constexpr int kMarkerSize = 60;               // pixels
constexpr int kMarkerInset = 30;              // pixels from the picture's corner

// Opaque gradient (red grows to the right, green downwards) with a blue checker and two marker blocks.
inline GAME::PIXEL_IMAGE MakePicture(int w, int h) {
    GAME::PIXEL_IMAGE img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = static_cast<std::uint32_t>(40 + x * 180 / w);
            const std::uint32_t g = static_cast<std::uint32_t>(40 + y * 180 / h);
            const std::uint32_t b = ((x / 24 + y / 24) & 1) ? 170u : 90u;
            std::uint32_t p = 0xFF000000u | (r << 16) | (g << 8) | b;
            const bool red = x >= kMarkerInset && x < kMarkerInset + kMarkerSize && y >= kMarkerInset &&
                             y < kMarkerInset + kMarkerSize;
            const bool blue = x >= w - kMarkerInset - kMarkerSize && x < w - kMarkerInset &&
                              y >= h - kMarkerInset - kMarkerSize && y < h - kMarkerInset;
            if (red) p = kRed;
            if (blue) p = kBlue;
            img.px[static_cast<std::size_t>(x + y * w)] = p;
        }
    }
    return img;
}

// Each pixel of img as a block of f x f: the same picture at f times the density.
inline GAME::PIXEL_IMAGE Blown(const GAME::PIXEL_IMAGE& img, int f) {
    GAME::PIXEL_IMAGE out(img.width * f, img.height * f);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.px[static_cast<std::size_t>(x + y * out.width)] = img.px[static_cast<std::size_t>(x / f + (y / f) * img.width)];
    return out;
}

// FNV-1a over the size and the pixel words.
inline std::uint64_t Hash(const GAME::PIXEL_IMAGE& img) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint32_t>(img.width));
    mix(static_cast<std::uint32_t>(img.height));
    for (std::uint32_t p : img.px) mix(p);
    return h;
}

// A cut of one picture with everything it needs kept together.
struct CUT_RUN {
    GAME::PUZZLE_CUT cut;
    GAME::PIXEL_IMAGE mask;
    GAME::CUT_RESULT result;
    VEL::RANDOM random;
    int answer = 0;
};

constexpr int kScreenW = 1024;  // virtual screen used for board and centre
constexpr int kScreenH = 768;
constexpr int kBoardInset = 50;  // board = screen less this on every side

// The cut's input for run's generator on the test screen.
inline GAME::CUT_INPUT Input(CUT_RUN& run, const GAME::PUZZLE_OPTIONS& options, std::uint32_t initialState = 12345u) {
    run.random.state = initialState;
    GAME::CUT_INPUT in;
    in.options = options;
    in.boardLeft = kBoardInset;
    in.boardTop = kBoardInset;
    in.boardRight = kScreenW - kBoardInset;
    in.boardBottom = kScreenH - kBoardInset;
    in.centre = GAME::POINT_I{kScreenW / 2, kScreenH / 2};
    in.random = &run.random;
    return in;
}

inline void RunCut(CUT_RUN& run, GAME::PIXEL_IMAGE& picture, const GAME::PUZZLE_OPTIONS& options,
                   std::uint32_t initialState = 12345u) {
    run.mask = GAME::PIXEL_IMAGE(picture.width, picture.height);
    const GAME::CUT_INPUT in = Input(run, options, initialState);
    run.answer = run.cut.Cut(in, picture.View(), run.mask.View(), run.result);
}

// The images of a cut's pieces made one by one in grid order with the plain fill, on one copy of the
// picture, the way the pieces were made before threads: each fill marks what it collected in the copy.
// Empty when the grid is refused.
inline std::vector<GAME::PIXEL_IMAGE> PlainImages(const GAME::PIXEL_IMAGE& picture, const GAME::PUZZLE_OPTIONS& options,
                                                  const GAME::CUT_RESULT& result) {
    GAME::PIXEL_IMAGE mask(picture.width, picture.height, GAME::PUZZLE_CUT::kBarrierFill);
    GAME::PUZZLE_CUT cut;
    if (cut.BuildOutlines(options, GAME::PUZZLE_CUT::kBarrierLine, false, mask.View()) != 0) return {};
    GAME::PIXEL_IMAGE copy = picture;
    GAME::PIECE_IMAGE maker;
    std::vector<GAME::PIXEL_IMAGE> out;
    for (const GAME::CUT_PIECE& cp : result.pieces)
        out.push_back(maker.Make(cp.seed, copy.View(), mask.View(), result.boxW, result.boxH, cut.grid.cellW,
                                 cut.grid.cellH, cp.piece->col, cp.piece->row));
    return out;
}

}  // namespace cut_test
