#pragma once
// The cut's grid: column and row counts, cell size, distortion and the jittered corner lattice.
#include <vector>


#include "GAME/puzzle_core/PUZZLE_POINTS.h"

namespace GAME {

struct CUT_GRID {
    static constexpr int kMinCells = 2;            // fewer columns or rows leave outline corners unset
    static constexpr float kMaxDistortion = 1.0f;  // larger distortion acts as this
    static constexpr float kDistortionScale = 5.0f;  // d = distortion / this, so d is 0..0.2

    int width = 0;   // picture pixels
    int height = 0;  // picture pixels
    int cols = 0;
    int rows = 0;
    int cellW = 0;   // picture pixels
    int cellH = 0;   // picture pixels
    float d = 0.0f;  // corner jitter as a fraction of cellW, 0..0.2

    // Fills out from the picture size and the options; answers 0, or -1 (out untouched) for a grid
    // of fewer than two columns or rows, cells under one pixel, or an empty picture.
    static int Make(int pictureW, int pictureH, int N, float distortion, CUT_GRID& out);

    // Centre of cell (c, r) in picture pixels, halves truncated.
    POINT_I CellCentre(int c, int r) const { return POINT_I{cellW / 2 + c * cellW, cellH / 2 + r * cellH}; }
    // Corner k = c + (cols + 1) * r of the (cols + 1) x (rows + 1) lattice, moved along a diagonal by
    // a stateless hash of k; the picture's border keeps its corners on the border.
    std::vector<POINT_I> Corners() const;
};

// Screen pixels of a picture of from-size to the texels of the same picture at to-size: the same
// place, to the nearest texel. Borders map onto borders.
struct TEXEL_SCALE {
    int fromW = 1, fromH = 1;
    int toW = 1, toH = 1;

    bool Same() const { return fromW == toW && fromH == toH; }
    POINT_I operator()(POINT_I p) const;
};

}  // namespace GAME
