// Grid sizes, corner jitter, tab placement and line drawing of the cut.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>


#include "GAME/puzzle_core/cut/CUT_GRID.h"
#include "GAME/puzzle_core/cut/CUT_PEN.h"
#include "GAME/puzzle_core/cut/CUT_TAB.h"

using GAME::CUT_GRID;
using GAME::POINT_I;

namespace {

// Checks the geometry of a cut from the grid down to single pixels. CUT_GRID turns a picture size
// and a piece count into cells and jittered corners, CUT_TAB places seven curve points along an
// edge between two corners, and CUT_PEN draws that edge into a pixel buffer. The expected values
// are mostly exact integers, so a change in rounding shows up here at once. GRID_CASE holds one
// picture size and count with the grid expected from it.
struct GRID_CASE {
    int w, h, n;
    int cols, rows;
};

// The shorter side gets n cells and the longer one trunc(n * long / short + 0.5). For 1000 x 999
// and n = 5 that is trunc(5.005 + 0.5) = 5 columns.
TEST(CutGrid, CountsFollowAspectRatio) {
    const GRID_CASE cases[] = {
        {1000, 1000, 4, 4, 4},  // square
        {1024, 512, 4, 8, 4},   // aspect 2.0: trunc(8.5)
        {600, 800, 3, 3, 4},    // portrait: trunc(3 * 800 / 600 + 0.5)
        {800, 600, 6, 8, 6},
        {800, 600, 12, 16, 12},
        {600, 700, 3, 3, 4},    // 3.5 rounds up
        {1000, 999, 5, 5, 5},   // barely landscape
    };
    for (const GRID_CASE& c : cases) {
        CUT_GRID g;
        ASSERT_EQ(CUT_GRID::Make(c.w, c.h, c.n, 0.5f, g), 0) << c.w << "x" << c.h << " N=" << c.n;
        EXPECT_EQ(g.cols, c.cols) << c.w << "x" << c.h << " N=" << c.n;
        EXPECT_EQ(g.rows, c.rows) << c.w << "x" << c.h << " N=" << c.n;
        EXPECT_EQ(g.cellW, static_cast<int>(static_cast<float>(c.w) / c.cols + 0.5));
        // Cell sizes round to the nearest pixel: 999 / 5 = 199.8 gives 200, so the cells together
        // may be slightly larger or smaller than the picture.
        EXPECT_EQ(g.cellH, static_cast<int>(static_cast<float>(c.h) / c.rows + 0.5));
    }
}

TEST(CutGrid, RefusesGridsUnderTwoCellsAndEmptyPictures) {
    // The expected counts are unused here and stay 0. In the last case 300 / 301 is just under one
    // pixel; rounding would lift it to 1, yet the grid must be refused.
    const GRID_CASE refused[] = {
        {1000, 1000, 1, 0, 0}, {1000, 1000, 0, 0, 0}, {1000, 1000, -3, 0, 0}, {0, 500, 4, 0, 0},
        {500, 0, 4, 0, 0},     {400, 300, 301, 0, 0},  // cells under one pixel
    };
    for (const GRID_CASE& c : refused) {
        CUT_GRID g;
        g.cols = 77;
        EXPECT_EQ(CUT_GRID::Make(c.w, c.h, c.n, 0.5f, g), -1) << c.w << "x" << c.h << " N=" << c.n;
        EXPECT_EQ(g.cols, 77) << "a refused grid leaves the output alone";
    }
}

TEST(CutGrid, DistortionZeroKeepsTheExactLattice) {
    CUT_GRID g;
    ASSERT_EQ(CUT_GRID::Make(1003, 701, 5, 0.0f, g), 0);
    const std::vector<POINT_I> corners = g.Corners();
    for (int r = 0; r <= g.rows; ++r) {
        for (int c = 0; c <= g.cols; ++c) {
            const POINT_I p = corners[static_cast<std::size_t>(c + (g.cols + 1) * r)];
            // The last column and row are pinned to the picture's edge to absorb rounding. Here
            // 1003 x 701 gives 7 x 5 cells of 143 x 140, and 7 * 143 = 1001 would leave two pixels
            // uncovered on the right.
            EXPECT_EQ(p.x, c == g.cols ? 1003 : g.cellW * c);
            EXPECT_EQ(p.y, r == g.rows ? 701 : g.cellH * r);
        }
    }
}

TEST(CutGrid, JitterMovesInnerCornersDiagonallyAndKeepsTheBorder) {
    CUT_GRID g;
    CUT_GRID g2;
    ASSERT_EQ(CUT_GRID::Make(800, 600, 6, 1.0f, g), 0);
    ASSERT_EQ(CUT_GRID::Make(800, 600, 6, 2.0f, g2), 0);
    EXPECT_FLOAT_EQ(g.d, 0.2f);
    const std::vector<POINT_I> corners = g.Corners();
    // Equality also requires repeatable jitter: two grids with the same size and count must move
    // their corners alike.
    EXPECT_EQ(corners, g2.Corners()) << "distortion above 1.0 acts as 1.0";
    int moved = 0;
    for (int r = 0; r <= g.rows; ++r) {
        for (int c = 0; c <= g.cols; ++c) {
            const POINT_I p = corners[static_cast<std::size_t>(c + (g.cols + 1) * r)];
            // On the border only the coordinate across the edge is checked, so the outline stays
            // straight. The four picture corners meet two of these conditions and are fixed
            // completely.
            if (c == 0) {
                EXPECT_EQ(p.x, 0);
            }
            if (c == g.cols) {
                EXPECT_EQ(p.x, 800);
            }
            if (r == 0) {
                EXPECT_EQ(p.y, 0);
            }
            if (r == g.rows) {
                EXPECT_EQ(p.y, 600);
            }
            if (c == 0 || r == 0 || c == g.cols || r == g.rows) continue;
            const int mx = p.x - g.cellW * c;
            const int my = p.y - g.cellH * r;
            EXPECT_EQ(mx, my) << "corner (" << c << ", " << r << ") moves along a diagonal";
            // Cells are 100 x 100 here, so a corner moves at most 20 pixels either way.
            EXPECT_LE(std::abs(mx), static_cast<int>(g.cellW * 0.2f));
            if (mx != 0) ++moved;
        }
    }
    // A shift of zero is allowed for single corners, but of the 7 * 5 = 35 inner ones at least 18
    // must move.
    EXPECT_GT(moved, (g.cols - 1) * (g.rows - 1) / 2);
}

TEST(CutTab, TemplateLandsAcrossTheEdgeOnTheRightSide) {
    // A rightward edge of 100 pixels: v turns clockwise on the screen, i.e. downwards.
    const std::array<POINT_I, 7> plain = {{{24, -2}, {48, 0}, {35, 15}, {50, 24}, {65, 15}, {52, 0}, {74, -2}}};
    // Flipping negates the offset across the edge, but some positions along it also differ by a
    // pixel, such as 24 and 25, so both lists are written out.
    const std::array<POINT_I, 7> flipped = {{{25, 2}, {48, 0}, {34, -15}, {49, -24}, {64, -15}, {52, 0}, {75, 2}}};
    EXPECT_EQ(GAME::CUT_TAB::Place({0, 0}, {100, 0}, false), plain);
    EXPECT_EQ(GAME::CUT_TAB::Place({0, 0}, {100, 0}, true), flipped);
    // A downward edge bulges to the left (x negative), shifted by P.
    const auto down = GAME::CUT_TAB::Place({10, 20}, {10, 120}, false);
    EXPECT_EQ(down[3].y, 70);
    // The fourth point is the tab's tip, halfway along and 24 pixels out: y = 20 + 50 and x = 10 -
    // 24.
    EXPECT_EQ(down[3].x, 10 - 24);
}

// Compares whole pixel words, alpha included. The set makes the result independent of drawing
// order.
std::set<std::pair<int, int>> Marked(const GAME::PIXEL_IMAGE& img, std::uint32_t colour) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.px[static_cast<std::size_t>(x + y * img.width)] == colour) out.insert({x, y});
    return out;
}

TEST(CutPen, LineStepsWithoutItsEndPointAndClipsToTheBuffer) {
    constexpr std::uint32_t kInk = 0xFF123456u;
    GAME::PIXEL_IMAGE img(8, 8, 0xFFFFFFFFu);
    const GAME::CUT_PEN pen(img.View(), kInk);
    pen.Line({0, 0}, {4, 2});
    // x advances by one and y by a half, cut to whole pixels: 0, 0, 1, 1. The end point (4, 2)
    // stays blank.
    const std::set<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    EXPECT_EQ(Marked(img, kInk), expected);

    // A line running off every side writes only inside; the guard words around the buffer stay.
    constexpr std::uint32_t kGuard = 0xDEADBEEFu;
    // The 16 guard words on each side equal two rows of the 8-pixel-wide view, so a write just
    // outside it changes a guard.
    std::vector<std::uint32_t> storage(8 * 8 + 2 * 16, kGuard);
    const GAME::PIXEL_VIEW inner{storage.data() + 16, 8, 8};
    inner.Fill(0xFFFFFFFFu);
    const GAME::CUT_PEN clipped(inner, kInk);
    clipped.Line({-20, -5}, {30, 14});
    clipped.Line({30, -9}, {-12, 20});
    clipped.Edge({-50, -50}, GAME::CUT_TAB::Place({-50, -50}, {60, 70}, false), {60, 70});
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(storage[static_cast<std::size_t>(i)], kGuard);
        EXPECT_EQ(storage[storage.size() - 1 - static_cast<std::size_t>(i)], kGuard);
    }
}

TEST(CutPen, DotsSkipZeroPixelsButLinesDoNot) {
    constexpr std::uint32_t kInk = 0x00FFFFFFu;
    GAME::PIXEL_IMAGE img(4, 1, 0u);
    const GAME::CUT_PEN pen(img.View(), kInk);
    pen.Dot(1, 0);
    // Dot looks at the pixel already there and leaves a zero word alone, while Plot writes
    // regardless.
    EXPECT_EQ(img.px[1], 0u);
    pen.Plot(2, 0);
    EXPECT_EQ(img.px[2], kInk);
    // The test is on the whole word: opaque black has zero colour bits but is not zero, so Dot
    // draws over it.
    img.px[3] = 0xFF000000u;
    pen.Dot(3, 0);
    EXPECT_EQ(img.px[3], kInk);
}

TEST(CutPen, EdgeDrawsAConnectedCurveFromPToQWhateverItsLength) {
    // The drawn edge must separate the two sides: 8-connected from P's end to Q's end, on small
    // pictures and on pictures whose short side is thousands of pixels (edge = short side / N).
    struct CASE {
        int shortSide;
        int n;
    };
    for (const CASE c : {CASE{600, 3}, CASE{1200, 6}, CASE{2400, 2}, CASE{2600, 6}, CASE{3000, 30}, CASE{4800, 12},
                         CASE{6000, 4}}) {
        const int length = c.shortSide / c.n;
        SCOPED_TRACE(::testing::Message() << "short side " << c.shortSide << ", N " << c.n << ": edge " << length);
        constexpr std::uint32_t kInk = 0x00FFFFFFu;
        const int w = length / 2 + 40;  // the tab bulges a quarter of the edge to one side
        // The background differs from the ink only in its top byte, which is enough for Marked. It
        // must not be zero, or Dot would refuse to draw on it.
        GAME::PIXEL_IMAGE img(w, length + 20, 0xFFFFFFFFu);
        const POINT_I P{w / 2, 10};
        const POINT_I Q{w / 2, 10 + length};
        GAME::CUT_PEN(img.View(), kInk).Edge(P, GAME::CUT_TAB::Place(P, Q, true), Q);
        const auto ink = Marked(img, kInk);
        ASSERT_TRUE(ink.count({P.x, P.y}));
        std::set<std::pair<int, int>> seen = {{P.x, P.y}};
        std::vector<std::pair<int, int>> todo = {{P.x, P.y}};
        // Flood fill over the eight neighbours. insert reports true only for a pixel not seen
        // before, so each is queued once and the loop ends.
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (ink.count({x + dx, y + dy}) && seen.insert({x + dx, y + dy}).second) todo.push_back({x + dx, y + dy});
        }
        // seen holds only inked pixels, so equal sizes mean equal sets; a gap in the curve or a
        // stray dot makes it smaller.
        EXPECT_EQ(seen.size(), ink.size()) << "every drawn pixel is reached from P";
        bool nearQ = false;
        // One pixel of slack is needed because a line leaves out its own end point, so Q itself
        // may stay blank.
        for (const auto& [x, y] : seen) nearQ = nearQ || (std::abs(x - Q.x) <= 1 && std::abs(y - Q.y) <= 1);
        EXPECT_TRUE(nearQ);
    }
}

}  // namespace
