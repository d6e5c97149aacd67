#include <algorithm>
#include <array>
#include <cstddef>


#include "GAME/puzzle_core/cut/CUT_PEN.h"
#include "GAME/puzzle_core/cut/CUT_TAB.h"
#include "GAME/puzzle_core/cut/PUZZLE_CUT.h"
#include "engine/RANDOM.h"

namespace GAME {

std::size_t PUZZLE_CUT::OutlineIndex(int c, int r, int point) const {
    return static_cast<std::size_t>(c + r * cols) * kOutlinePoints + static_cast<std::size_t>(point);
}

void PUZZLE_CUT::SetPoint(int c, int r, int point, POINT_I abs) {
    const POINT_I centre = grid.CellCentre(c, r);
    outlines[OutlineIndex(c, r, point)] = POINT_I{abs.x - centre.x, abs.y - centre.y};
}

void PUZZLE_CUT::SetRelative(int c, int r, int point, POINT_I rel) { outlines[OutlineIndex(c, r, point)] = rel; }

void PUZZLE_CUT::ForgetGrid() {
    grid = CUT_GRID{};
    cols = rows = 0;
    outlines.clear();
}

int PUZZLE_CUT::BuildOutlines(const PUZZLE_OPTIONS& options, std::uint32_t colour, bool thicken, PIXEL_VIEW texture,
                              int gridW, int gridH) {
    if (gridW <= 0 || gridH <= 0) {
        gridW = texture.width;
        gridH = texture.height;
    }
    CUT_GRID g;
    if (texture.px == nullptr || CUT_GRID::Make(gridW, gridH, options.N, options.distortion, g) != 0) {
        ForgetGrid();
        return -1;
    }
    grid = g;
    cols = g.cols;
    rows = g.rows;
    const std::vector<POINT_I> corners = g.Corners();
    auto corner = [&](int c, int r) { return corners[static_cast<std::size_t>(c + (cols + 1) * r)]; };
    outlines.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows) * kOutlinePoints, POINT_I{});

    // On a texture of more texels than the grid has pixels the lines follow the same places, with the
    // tab placed again on the scaled corners so its curve is as smooth at every density; the thickened
    // preview lines keep their width in screen pixels (the cut's barrier lines stay one texel wide).
    const TEXEL_SCALE toTexels{gridW, gridH, texture.width, texture.height};
    const int weight = thicken ? std::max(1, std::min(texture.width / gridW, texture.height / gridH)) : 1;
    const CUT_PEN pen(texture, colour, thicken ? kThickenColour : 0, weight);
    auto draw = [&](POINT_I P, const std::array<POINT_I, CUT_TAB::kPoints>& t, POINT_I Q, bool flip) {
        if (toTexels.Same()) {
            pen.Edge(P, t, Q);
            return;
        }
        const POINT_I p = toTexels(P), q = toTexels(Q);
        pen.Edge(p, CUT_TAB::Place(p, q, flip), q);
    };
    const int halfW = g.cellW / 2;
    const int halfH = g.cellH / 2;
    int e = 0;

    // Vertical inner edges: the right side of L = (c - 1, r - 1), the left side of R = (c, r - 1).
    for (int c = 1; c <= cols - 1; ++c) {
        for (int r = 1; r <= rows; ++r) {
            const POINT_I P = corner(c, r - 1);
            const POINT_I Q = corner(c, r);
            const bool flip = !VEL::HashBit(e);
            const auto t = CUT_TAB::Place(P, Q, flip);
            draw(P, t, Q, flip);
            ++e;
            const int lc = c - 1;
            const int row = r - 1;
            const int y0 = g.CellCentre(lc, row).y;
            SetPoint(lc, row, kTopRight, P);
            for (int i = 0; i < kSidePoints; ++i) SetPoint(lc, row, kRightFirst + i, t[static_cast<std::size_t>(i + 1)]);
            SetPoint(lc, row, kBottomRight, Q);
            SetPoint(c, row, kTopLeft, P);
            for (int i = 0; i < kSidePoints; ++i) SetPoint(c, row, kLeftLast - i, t[static_cast<std::size_t>(i + 1)]);
            SetPoint(c, row, kBottomLeft, Q);
            if (c == 1) {  // L's left side is the picture's border
                for (int p = kBottomLeft; p <= kLeftLast; ++p) SetRelative(lc, row, p, POINT_I{-halfW, 0});
                SetRelative(lc, row, kTopLeft, POINT_I{-halfW, corner(0, r - 1).y - y0});
                SetRelative(lc, row, kBottomLeft, POINT_I{-halfW, corner(0, r).y - y0});
            }
            if (c == cols - 1) {  // R's right side is the picture's border
                for (int p = kTopRight; p <= kBottomRight; ++p) SetRelative(c, row, p, POINT_I{halfW, 0});
                SetRelative(c, row, kTopRight, POINT_I{halfW, corner(cols, r - 1).y - y0});
                SetRelative(c, row, kBottomRight, POINT_I{halfW, corner(cols, r).y - y0});
            }
        }
    }

    // Horizontal inner edges: the bottom side of U = (c - 1, r - 1), the top side of D = (c - 1, r).
    for (int r = 1; r <= rows - 1; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const POINT_I P = corner(c - 1, r);
            const POINT_I Q = corner(c, r);
            const bool flip = !VEL::HashBit(e);
            const auto t = CUT_TAB::Place(P, Q, flip);
            draw(P, t, Q, flip);
            ++e;
            const int col = c - 1;
            for (int i = 0; i < kSidePoints; ++i) {
                SetPoint(col, r - 1, kBottomFirst + kSidePoints - 1 - i, t[static_cast<std::size_t>(i + 1)]);
                SetPoint(col, r, kTopFirst + i, t[static_cast<std::size_t>(i + 1)]);
            }
            if (r == 1)
                for (int i = 0; i < kSidePoints; ++i) SetRelative(col, r - 1, kTopFirst + i, POINT_I{0, -halfH});
            if (r == rows - 1)
                for (int i = 0; i < kSidePoints; ++i) SetRelative(col, r, kBottomFirst + i, POINT_I{0, halfH});
        }
    }

    return 0;
}

}  // namespace GAME
