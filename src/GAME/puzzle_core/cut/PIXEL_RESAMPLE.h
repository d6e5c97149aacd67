#pragma once
// Shrinks a picture to a smaller size, each new pixel the average of the area of the old ones it
// covers (alpha, red, green and blue alike): the board's picture at the screen's density.
#include "GAME/puzzle_core/cut/PIXEL_IMAGE.h"

#include <vector>

namespace GAME {

// The old pixels one new pixel covers along one axis, each with the share of the new pixel it covers.
struct RESAMPLE_SPAN {
    int first = 0;
    std::vector<double> weights;  // of first, first + 1, ...; they sum to 1
};
// The spans of each of to new pixels over from old ones (to <= from).
std::vector<RESAMPLE_SPAN> ResampleSpans(int from, int to);

// in shrunk to w x h; a size not below in's own in either direction, or an empty one, gives an
// exact copy of in (a picture is never made larger).
PIXEL_IMAGE ShrinkPixels(const PIXEL_VIEW& in, int w, int h);

}  // namespace GAME
