// Puts every piece of a cut picture back at its place and saves the result as PNG to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_cut_support.h"

namespace {

constexpr std::uint32_t kTable = 0xFF2A2F3Au;  // dark table colour behind the pieces
constexpr int kBorder = 40;                    // table pixels around the picture

std::uint32_t Blend(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t a = src >> 24;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xFFu;
        const std::uint32_t d = (dst >> shift) & 0xFFu;
        out |= ((s * a + d * (255u - a) + 127u) / 255u) << shift;
    }
    return out;
}

// Each image's cell centre sits on its column dw - dw/2 and row dh - dh/2.
GAME::PIXEL_IMAGE Assemble(const cut_test::CUT_RUN& run, int w, int h) {
    GAME::PIXEL_IMAGE out(w + 2 * kBorder, h + 2 * kBorder, kTable);
    for (const GAME::CUT_PIECE& cp : run.result.pieces) {
        const GAME::PIXEL_IMAGE& img = cp.image;
        const GAME::POINT_I centre = run.cut.grid.CellCentre(cp.piece->col, cp.piece->row);
        const int left = centre.x + img.width / 2 - img.width + kBorder;
        const int top = centre.y + img.height / 2 - img.height + kBorder;
        for (int v = 0; v < img.height; ++v) {
            for (int u = 0; u < img.width; ++u) {
                const int x = left + u;
                const int y = top + v;
                if (x < 0 || y < 0 || x >= out.width || y >= out.height) continue;
                std::uint32_t& d = out.px[static_cast<std::size_t>(x + y * out.width)];
                d = Blend(d, img.px[static_cast<std::size_t>(u + v * img.width)]);
            }
        }
    }
    return out;
}

// Nearest-neighbour enlargement of a part, to see single pixels.
GAME::PIXEL_IMAGE Zoom(const GAME::PIXEL_IMAGE& src, int x0, int y0, int w, int h, int factor) {
    GAME::PIXEL_IMAGE out(w * factor, h * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.px[static_cast<std::size_t>(x + y * out.width)] =
                src.px[static_cast<std::size_t>(x0 + x / factor + (y0 + y / factor) * src.width)];
    return out;
}

bool SavePng(GAME::PIXEL_IMAGE& img, const std::string& name) {
    const std::filesystem::path dir = MOZAIKA_ARTIFACT_DIR;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceFrom(img.px.data(), img.width, img.height, 32, img.width * 4, 0x00FF0000u,
                                              0x0000FF00u, 0x000000FFu, 0xFF000000u);
    if (s == nullptr) return false;
    const bool ok = IMG_SavePNG(s, (dir / name).string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

std::uint32_t At(const GAME::PIXEL_IMAGE& img, int x, int y) { return img.px[static_cast<std::size_t>(x + y * img.width)]; }

TEST(CutAssembly, PiecesPutBackShowThePictureWithRaisedCutLines) {
    constexpr int kW = 800;
    constexpr int kH = 600;
    GAME::PIXEL_IMAGE picture = cut_test::MakePicture(kW, kH);
    GAME::PUZZLE_OPTIONS options;
    options.N = 6;
    options.distortion = 1.0f;
    cut_test::CUT_RUN run;
    cut_test::RunCut(run, picture, options);
    ASSERT_EQ(run.answer, 0);
    GAME::PIXEL_IMAGE out = Assemble(run, kW, kH);

    // Inside the cells the picture comes back unchanged, markers in their own colours.
    const int mid = cut_test::kMarkerInset + cut_test::kMarkerSize / 2;
    EXPECT_EQ(At(out, kBorder + mid, kBorder + mid), cut_test::kRed);
    EXPECT_EQ(At(out, kBorder + kW - mid, kBorder + kH - mid), cut_test::kBlue);
    const GAME::POINT_I centre = run.cut.grid.CellCentre(3, 2);
    EXPECT_EQ(At(out, kBorder + centre.x, kBorder + centre.y), At(picture, centre.x, centre.y));
    // Outside the picture only the table shows.
    EXPECT_EQ(At(out, 5, 5), kTable);

    // Along the cut lines the pieces are shaded: some pixels differ from the picture.
    int shaded = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) shaded += At(out, kBorder + x, kBorder + y) != At(picture, x, y);
    EXPECT_GT(shaded, kW * kH / 20);
    EXPECT_LT(shaded, kW * kH / 2);

    EXPECT_TRUE(SavePng(out, "cut_assembled.png")) << SDL_GetError();
    GAME::PIXEL_IMAGE zoom = Zoom(out, kBorder + 60, kBorder + 40, 200, 150, 4);
    EXPECT_TRUE(SavePng(zoom, "cut_assembled_zoom.png")) << SDL_GetError();

    // The preview: thick white lines over the picture.
    GAME::PIXEL_IMAGE preview(kW, kH, GAME::PUZZLE_CUT::kPreviewClear);
    GAME::PUZZLE_CUT cut;
    ASSERT_EQ(cut.BuildOutlines(options, GAME::PUZZLE_CUT::kPreviewLine, true, preview.View()), 0);
    GAME::PIXEL_IMAGE shown = picture;
    for (std::size_t i = 0; i < shown.px.size(); ++i) shown.px[i] = Blend(shown.px[i], preview.px[i]);
    EXPECT_TRUE(SavePng(shown, "cut_preview.png")) << SDL_GetError();

    // One piece alone, enlarged, on the table colour.
    const GAME::PIXEL_IMAGE& one = run.result.pieces[static_cast<std::size_t>(1 + 1 * run.cut.cols)].image;
    GAME::PIXEL_IMAGE single(one.width, one.height, kTable);
    for (std::size_t i = 0; i < one.px.size(); ++i) single.px[i] = Blend(single.px[i], one.px[i]);
    GAME::PIXEL_IMAGE singleZoom = Zoom(single, 0, 0, single.width, single.height, 4);
    EXPECT_TRUE(SavePng(singleZoom, "cut_piece.png")) << SDL_GetError();
}

}  // namespace
