// Piece images: the flood copy bounded by the cut lines, the bevel and the soft rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>


#include "GAME/puzzle_core/cut/PIECE_IMAGE.h"

using GAME::PIECE_IMAGE;
using GAME::PIXEL_IMAGE;
using GAME::PIXEL_VIEW;

namespace {

constexpr std::uint32_t kGuard = 0xDEADBEEFu;  // words around a view that nothing may touch
constexpr int kGuardWords = 64;

// A view with guard words before and after it.
struct GUARDED {
    std::vector<std::uint32_t> storage;
    PIXEL_VIEW view;
    GUARDED(int w, int h, std::uint32_t fill)
        : storage(static_cast<std::size_t>(w * h + 2 * kGuardWords), kGuard), view{storage.data() + kGuardWords, w, h} {
        view.Fill(fill);
    }
    bool GuardsIntact() const {
        for (int i = 0; i < kGuardWords; ++i)
            if (storage[static_cast<std::size_t>(i)] != kGuard || storage[storage.size() - 1 - static_cast<std::size_t>(i)] != kGuard)
                return false;
        return true;
    }
};

std::uint32_t Pixel(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>((x * 7) << 16 | (y * 5) << 8 | 0x33); }

PIXEL_IMAGE Picture(int w, int h) {
    PIXEL_IMAGE img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.px[static_cast<std::size_t>(x + y * w)] = Pixel(x & 31, y & 31);
    return img;
}

TEST(PieceImage, BevelDepthByWidth) {
    struct CASE {
        int w, d, a;
    };
    const CASE cases[] = {{10, 2, 20}, {99, 2, 20}, {100, 2, 12}, {120, 2, 12}, {150, 3, 18},
                          {200, 4, 24}, {250, 5, 30}, {400, 5, 30}};
    for (const CASE& c : cases) {
        int d = 0;
        int a = 0;
        PIECE_IMAGE::BevelDepth(c.w, d, a);
        EXPECT_EQ(d, c.d) << "width " << c.w;
        EXPECT_EQ(a, c.a) << "width " << c.w;
    }
}

TEST(PieceImage, FloodCopyFillsOnlyItsWindowOfD) {
    PIXEL_IMAGE C = Picture(200, 160);
    PIXEL_IMAGE mask(200, 160, 0xFFFFFFFFu);
    GUARDED D(41, 31, 0);
    PIECE_IMAGE maker;
    // Cell centre (100, 80): the window is x in [100 + 20 - 41, 120), y in [80 + 15 - 31, 95).
    const GAME::FLOOD_STATS s = maker.FloodCopy({100, 80}, C.View(), D.view, mask.View(), 100, 80);
    EXPECT_TRUE(D.GuardsIntact());
    EXPECT_EQ(s.collected, 41 * 31);
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool inWindow = x >= 79 && x < 120 && y >= 64 && y < 95;
            const std::uint32_t c = C.px[static_cast<std::size_t>(x + y * 200)];
            ASSERT_EQ(c >> 24, inWindow ? 0u : 0xFFu) << x << "," << y;
            if (inWindow) {
                ASSERT_EQ(D.view.At(x - 79, y - 64), Pixel(x & 31, y & 31));
            }
        }
    }
    // The picture's outermost rows and columns became barriers in the mask.
    EXPECT_EQ(mask.px[0] >> 24, 0u);
    EXPECT_EQ(mask.px[199 + 80 * 200] >> 24, 0u);
    EXPECT_EQ(mask.px[100 + 159 * 200] >> 24, 0u);
    EXPECT_EQ(mask.px[100 + 80 * 200], 0xFFFFFFFFu);

    // A window hanging over the picture's corner stops at D's edge and at the barrier border.
    PIXEL_IMAGE C2 = Picture(60, 50);
    PIXEL_IMAGE mask2(60, 50, 0xFFFFFFFFu);
    GUARDED D2(41, 41, 0);
    const GAME::FLOOD_STATS s2 = maker.FloodCopy({3, 3}, C2.View(), D2.view, mask2.View(), 2, 2);
    EXPECT_TRUE(D2.GuardsIntact());
    EXPECT_EQ(s2.collected, 21 * 21);  // picture pixels 1..21 on both axes
}

TEST(PieceImage, CutLinesStopTheFillAndArriveTransparent) {
    PIXEL_IMAGE C = Picture(100, 100);
    PIXEL_IMAGE mask(100, 100, 0xFFFFFFFFu);
    for (int y = 0; y < 100; ++y) mask.px[static_cast<std::size_t>(50 + y * 100)] = 0x00FFFFFFu;
    PIXEL_IMAGE D(101, 101);
    PIECE_IMAGE maker;
    const GAME::FLOOD_STATS s = maker.FloodCopy({20, 50}, C.View(), D.View(), mask.View(), 50, 50);
    // D pixel = picture pixel + 1 (limX = 100, dw = 101).
    EXPECT_EQ(s.collected, 49 * 98);  // columns 1..49, rows 1..98
    EXPECT_EQ(D.px[51 + 51 * 101], Pixel(50 & 31, 50 & 31) & 0x00FFFFFFu) << "line pixel: colour, alpha 0";
    EXPECT_EQ(D.px[52 + 51 * 101], 0u) << "beyond the line nothing is taken";
    EXPECT_EQ(D.px[50 + 51 * 101], Pixel(49 & 31, 50 & 31));

    // A seed inside a thick line yields only line pixels.
    PIXEL_IMAGE C2 = Picture(100, 100);
    PIXEL_IMAGE mask2(100, 100, 0xFFFFFFFFu);
    for (int y = 0; y < 100; ++y)
        for (int x = 40; x <= 42; ++x) mask2.px[static_cast<std::size_t>(x + y * 100)] = 0x00FFFFFFu;
    PIXEL_IMAGE D2(101, 101);
    const GAME::FLOOD_STATS s2 = maker.FloodCopy({41, 50}, C2.View(), D2.View(), mask2.View(), 50, 50);
    EXPECT_EQ(s2.collected, 0);
    int written = 0;
    for (const std::uint32_t p : D2.px) {
        EXPECT_EQ(p >> 24, 0u);
        written += p != 0;
    }
    EXPECT_EQ(written, 4);  // the seed's four neighbours, all inside the line
}

TEST(PieceImage, LargePieceIsTakenWhole) {
    constexpr int kSize = 1500;
    PIXEL_IMAGE C(kSize, kSize, 0xFF808080u);
    PIXEL_IMAGE mask(kSize, kSize, 0xFFFFFFFFu);
    PIXEL_IMAGE D(kSize + 1, kSize + 1);
    PIECE_IMAGE maker;
    const GAME::FLOOD_STATS s = maker.FloodCopy({kSize / 2, kSize / 2}, C.View(), D.View(), mask.View(), kSize / 2, kSize / 2);
    EXPECT_EQ(s.collected, (kSize - 2) * (kSize - 2));
}

std::uint32_t Grey(int v) {
    const auto b = static_cast<std::uint32_t>(v);
    return 0xFF000000u | b << 16 | b << 8 | b;
}

TEST(PieceImage, BevelLightsTopLeftAndShadesBottomRight) {
    constexpr int kW = 400;  // d = 5, a = 30
    constexpr int kH = 400;
    GUARDED D(kW, kH, 0);
    for (int y = 100; y < 300; ++y)
        for (int x = 100; x < 300; ++x) D.view.At(x, y) = Grey(128);
    PIECE_IMAGE::Bevel(D.view);
    const int light[5] = {30, 25, 20, 15, 10};
    const int shade[5] = {26, 22, 18, 14, 10};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(D.view.At(200, 100 + i), Grey(128 + light[i])) << i;
        EXPECT_EQ(D.view.At(100 + i, 200), Grey(128 + light[i])) << i;
        EXPECT_EQ(D.view.At(200, 299 - i), Grey(128 - shade[i])) << i;
        EXPECT_EQ(D.view.At(299 - i, 200), Grey(128 - shade[i])) << i;
    }
    EXPECT_EQ(D.view.At(100, 100), Grey(188)) << "both passes light the corner";
    EXPECT_EQ(D.view.At(200, 200), Grey(128));
    EXPECT_EQ(D.view.At(99, 200), 0u);

    // Runs at the image's edges are clipped to it: nothing outside D changes, no wrap into the
    // row above; colours clamp. Width 60: d = 2, a = 20.
    GUARDED E(60, 3, Grey(250));
    E.view.At(1, 1) = 0;
    PIECE_IMAGE::Bevel(E.view);
    EXPECT_TRUE(E.GuardsIntact());
    EXPECT_EQ(E.view.At(0, 0), Grey(255));
    EXPECT_EQ(E.view.At(0, 1), Grey(255 - 19)) << "lit to the limit, then shaded before the hole";
    EXPECT_EQ(E.view.At(59, 0), Grey(250)) << "the shade left of column 0 does not wrap";
    // Width 400 (d = 5): a run starting on the second-last row lights rows beyond the image.
    GUARDED F(400, 3, Grey(100));
    for (int x = 0; x < 400; ++x) F.view.At(x, 0) = 0;
    PIECE_IMAGE::Bevel(F.view);
    EXPECT_TRUE(F.GuardsIntact());
    EXPECT_EQ(F.view.At(200, 1), Grey(130));
    EXPECT_EQ(F.view.At(200, 2), Grey(125));
}

TEST(PieceImage, BevelMakesCutLinePixelsOpaque) {
    GUARDED D(40, 40, 0);
    D.view.At(10, 10) = 0x00123456u;  // line pixel in the middle: column pass gives 0xFF
    D.view.At(39, 20) = 0x00123456u;  // last column: neither pass walks it
    D.view.At(20, 39) = 0x00123456u;  // last row: the row pass gives 0xFE
    PIECE_IMAGE::Bevel(D.view);
    EXPECT_EQ(D.view.At(10, 10) >> 24, 0xFFu);
    EXPECT_EQ(D.view.At(20, 39) >> 24, 0xFEu);
    EXPECT_EQ(D.view.At(39, 20), 0x00123456u);
    EXPECT_EQ(D.view.At(11, 11), 0u) << "transparent black is outside";
}

TEST(PieceImage, SoftenRimFringe) {
    constexpr std::uint32_t kLeft = 0xFF110000u;
    constexpr std::uint32_t kRight = 0xFF220000u;
    constexpr std::uint32_t kUp = 0xFF330000u;
    constexpr std::uint32_t kDown = 0xFF440000u;
    PIXEL_IMAGE img(12, 7);
    PIXEL_VIEW v = img.View();
    // (2, 2): all four neighbours opaque -> opaque in the colour of the last found (down).
    v.At(1, 2) = kLeft;
    v.At(3, 2) = kRight;
    v.At(2, 1) = kUp;
    v.At(2, 3) = kDown;
    // (8, 2): left and up opaque -> up's colour with alpha 0xE6; (9, 2) right of it has only
    // (9, 1) above -> fed by the 0xE6 pixel, alpha 210; (10, 2) next to that one -> 190.
    v.At(7, 2) = kLeft;
    v.At(8, 1) = kUp;
    v.At(9, 1) = kRight;
    v.At(10, 1) = kDown;
    // (5, 5): a lone opaque pixel above it and nothing else -> stays transparent.
    v.At(5, 4) = kUp;
    PIECE_IMAGE maker;
    maker.SoftenRim(v);
    EXPECT_EQ(v.At(2, 2), kDown);
    EXPECT_EQ(v.At(8, 2), 0xE6330000u);
    EXPECT_EQ(v.At(9, 2), 0xD2220000u);
    EXPECT_EQ(v.At(10, 2), 0xBE440000u);
    EXPECT_EQ(v.At(11, 2), 0u) << "no opaque neighbour: nothing feeds it";
    EXPECT_EQ(v.At(5, 5), 0u);
}

// Shade finds the same result as Bevel then SoftenRim from the rows' runs: ragged shapes with holes,
// stray pixels, transparent and black line pixels, in the middle and against every edge.
TEST(PieceImage, ShadeEqualsBevelThenRim) {
    struct SHAPE {
        int w, h;        // image size
        int x0, y0;      // where the shape's box starts
        int bw, bh;      // the shape's box
        std::uint32_t seed;
    };
    const SHAPE shapes[] = {
        {60, 50, 10, 8, 30, 25, 1},    {142, 143, 20, 15, 100, 110, 2}, {142, 143, 0, 0, 90, 80, 3},
        {80, 70, 40, 30, 40, 40, 4},   {80, 70, 38, 28, 40, 40, 5},     {400, 60, 5, 5, 380, 45, 6},
        {30, 30, 1, 1, 27, 27, 7},     {142, 143, 30, 30, 1, 1, 8},
    };
    for (const SHAPE& c : shapes) {
        std::uint32_t state = c.seed * 2654435761u;
        auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 8; };
        PIXEL_IMAGE a(c.w, c.h);
        // An ellipse with a wavy edge, a few holes and stray pixels, a share of line pixels.
        const double cx = c.x0 + c.bw / 2.0, cy = c.y0 + c.bh / 2.0;
        for (int y = c.y0; y < c.y0 + c.bh; ++y) {
            for (int x = c.x0; x < c.x0 + c.bw; ++x) {
                const double dx = (x - cx) / (c.bw / 2.0), dy = (y - cy) / (c.bh / 2.0);
                const double wave = 0.15 * static_cast<double>(next() % 100) / 100.0;
                const bool in = dx * dx + dy * dy < 0.85 + wave || next() % 60 == 0;
                if (!in || next() % 40 == 0) continue;
                const std::uint32_t roll = next() % 100;
                const std::uint32_t colour = next() & 0xFFFFFFu;
                a.px[static_cast<std::size_t>(x + y * c.w)] =
                    roll < 6 ? (colour | 1u) : roll < 8 ? 0u : (0xFF000000u | colour);  // line, black line, inside
            }
        }
        GAME::PIXEL_BOX used{c.w, c.h, -1, -1};
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (a.px[static_cast<std::size_t>(x + y * c.w)] != 0)
                    used = GAME::PIXEL_BOX{std::min(used.x0, x), std::min(used.y0, y), std::max(used.x1, x), std::max(used.y1, y)};
        PIXEL_IMAGE b = a;
        PIECE_IMAGE one, other;
        PIECE_IMAGE::Bevel(a.View(), used);
        one.SoftenRim(a.View(), used);
        other.Shade(b.View(), used);
        int differ = 0;
        for (std::size_t i = 0; i < a.px.size(); ++i) differ += a.px[i] != b.px[i];
        EXPECT_EQ(differ, 0) << c.w << "x" << c.h << " shape at " << c.x0 << "," << c.y0 << " seed " << c.seed;
    }
}

TEST(PieceImage, MakeCentresTheCellAndShades) {
    PIXEL_IMAGE C = Picture(300, 300);
    PIXEL_IMAGE mask(300, 300, 0xFFFFFFFFu);
    // A closed square of barrier lines around cell (1, 1) of 100-pixel cells.
    for (int i = 100; i <= 200; ++i) {
        mask.px[static_cast<std::size_t>(i + 100 * 300)] = 0x00FFFFFFu;
        mask.px[static_cast<std::size_t>(i + 200 * 300)] = 0x00FFFFFFu;
        mask.px[static_cast<std::size_t>(100 + i * 300)] = 0x00FFFFFFu;
        mask.px[static_cast<std::size_t>(200 + i * 300)] = 0x00FFFFFFu;
    }
    PIECE_IMAGE maker;
    const PIXEL_IMAGE D = maker.Make({150, 150}, C.View(), mask.View(), 140, 140, 100, 100, 1, 1);
    ASSERT_EQ(D.width, 141);
    ASSERT_EQ(D.height, 141);
    // Cell centre (150, 150) -> column and row 141 - 70 = 71; picture x maps to x - 220 + 141.
    EXPECT_EQ(D.px[71 + 71 * 141], Pixel(150 & 31, 150 & 31));
    int opaque = 0;
    for (const std::uint32_t p : D.px) opaque += (p >> 24) >= 0xFE;
    EXPECT_EQ(opaque, 101 * 101 - 4) << "the inside and its line frame; the frame's corners touch no inside pixel";
    EXPECT_EQ(D.px[(100 - 79) + (150 - 79) * 141] >> 24, 0xFFu) << "line pixel made opaque";
    EXPECT_EQ(D.px[(99 - 79) + (150 - 79) * 141], 0u) << "outside the frame stays empty";
}

}  // namespace
