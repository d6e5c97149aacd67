#pragma once
// Makes one piece's image: a flood copy of its pixels bounded by the cut lines, a raised bevel
// and a soft one-pixel rim. Keeps its work lists between pieces so a whole cut allocates little.
#include <cstddef>
#include <cstdint>
#include <vector>


#include "GAME/puzzle_core/PUZZLE_POINTS.h"
#include "GAME/puzzle_core/cut/PIXEL_IMAGE.h"

namespace GAME {

// A rectangle of an image, inclusive corners; every pixel outside it is transparent black.
struct PIXEL_BOX {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    static PIXEL_BOX Whole(PIXEL_VIEW D) { return PIXEL_BOX{0, 0, D.width - 1, D.height - 1}; }
};

// What one flood copy did.
struct FLOOD_STATS {
    int collected = 0;  // opaque piece pixels written into D
};

class PIECE_IMAGE {
public:
    // A (bw + 1) x (bh + 1) image of the piece whose cell is (c, r), collected from the picture copy
    // C (visited pixels lose their alpha) within the barrier lines of mask (same size as C; its
    // outermost rows and columns become barriers). Empty image when the sizes do not fit.
    PIXEL_IMAGE Make(POINT_I seed, PIXEL_VIEW C, PIXEL_VIEW mask, int bw, int bh, int cellW, int cellH, int c, int r);

    // Copies the piece around seed from C into D; (ccx, ccy), the cell centre in picture pixels,
    // lands on D's column dw - dw/2 and row dh - dh/2. Cut-line pixels arrive with alpha 0.
    FLOOD_STATS FloodCopy(POINT_I seed, PIXEL_VIEW C, PIXEL_VIEW D, PIXEL_VIEW mask, int ccx, int ccy);

    // The mask of the cut's form of Make: open pixels hold kMaskOpen, cut lines alpha 0, and the pixels
    // collected are set to kMaskTaken (neither open nor a line).
    static constexpr std::uint32_t kMaskOpen = 0xFFFFFFFFu;
    static constexpr std::uint32_t kMaskTaken = 0x80FFFFFFu;
    // The cut's form of Make: the picture is only read, the pixels collected are marked in the mask
    // (kMaskTaken), whose border must already be a barrier (MarkBorder). Writes the image into D, a
    // zero-filled (bw + 1) x (bh + 1) view.
    // Touches only the picture and mask pixels D's box covers, so pieces whose boxes do not overlap
    // can be made at the same time on different threads. Answers the part of D it may have changed
    // (empty when none): every pixel outside it is still 0.
    PIXEL_BOX MakeInto(POINT_I seed, PIXEL_VIEW picture, PIXEL_VIEW mask, PIXEL_VIEW D, int cellW, int cellH, int c, int r);
    // The same with the cell centre given in picture texels; it lands on D's column w - w/2 and row h - h/2.
    PIXEL_BOX MakeInto(POINT_I seed, PIXEL_VIEW picture, PIXEL_VIEW mask, PIXEL_VIEW D, POINT_I centre);
    // Clears the alpha of the mask's outermost rows and columns: the picture's border stops the fill.
    static void MarkBorder(PIXEL_VIEW mask);

    // Bevel depth d (pixels) and strength a (colour steps) for an image w pixels wide.
    static void BevelDepth(int w, int& d, int& a);
    // Lightens the edges entered from above and from the left, darkens those left downwards and to
    // the right, and makes the transparent cut-line pixels along the outline opaque. Only the pixels
    // of used are looked at: the caller promises every pixel outside it is 0.
    static void Bevel(PIXEL_VIEW D, PIXEL_BOX used);
    static void Bevel(PIXEL_VIEW D) { Bevel(D, PIXEL_BOX::Whole(D)); }
    // Gives the outline a one-pixel fringe: opaque in inner corners, 230 beside diagonal steps,
    // fading along single-neighbour pixels. The same promise about used as Bevel.
    void SoftenRim(PIXEL_VIEW D, PIXEL_BOX used);
    void SoftenRim(PIXEL_VIEW D) { SoftenRim(D, PIXEL_BOX::Whole(D)); }
    // Bevel then SoftenRim, the same result, found from the runs of inside pixels of each row instead
    // of testing every pixel; when used comes within two pixels of the right or bottom edge the two run
    // as they are.
    void Shade(PIXEL_VIEW D, PIXEL_BOX used);

private:
    // An inclusive run of columns.
    struct SPAN {
        int x0, x1;
    };
    // The rim's first pass at one pixel: a transparent pixel beside opaque ones takes its look, or is
    // marked fading. Answers whether it became opaque.
    bool RimPixel(PIXEL_VIEW D, int x, int y);
    // Empties the rim's lists and makes fading cover D (it is all 0 between images).
    void StartRim(PIXEL_VIEW D);
    // The rim's fading rounds, from the fringe SoftenRim's first pass left in remembered; leaves fading all 0.
    void FadeRim(PIXEL_VIEW D);
    // The inside runs and the transparent inside pixels of D's rows y0 .. y1 within columns x0 .. x1.
    void FindRuns(PIXEL_VIEW D, int x0, int x1, int y0, int y1);

    // The fill from seed, a row span at a time; marking in the mask, the source keeps its pixels, else
    // the pixels taken lose their alpha.
    template <bool kMarkMask>
    void Flood(POINT_I seed);

    // Working state of one flood copy.
    PIXEL_VIEW srcC;
    PIXEL_VIEW dst;
    PIXEL_VIEW barrier;
    int limX = 0;
    int limY = 0;
    int collected = 0;
    // A queued run of open pixels still to fill, x to openRight on row y, with the span of the row it
    // was found from (all taken). A run is filled whole or not at all, so openRight stays true.
    struct RUN_START {
        int x, openRight, y;
        int fromY, fromLeft, fromRight;  // fromLeft > fromRight: found beside the seed
    };
    std::vector<RUN_START> spans;
    PIXEL_BOX written;           // the part of D the last fill wrote, in D's pixels
    std::vector<POINT_I> remembered;  // the rim's fringe of the last round
    std::vector<POINT_I> fringe;      // the fringe the current round makes
    std::vector<std::uint8_t> fading;  // per pixel of D: 1 = transparent with one opaque neighbour
    std::vector<std::size_t> fadingMarked;  // the pixels of fading set to 1, cleared when the rim is done
    // FindRuns' answer: row k (from its first row) has runs [runFirst[k], runFirst[k + 1]) and
    // transparent inside pixels at the columns [clearStart[k], clearStart[k + 1]).
    std::vector<SPAN> runs;
    std::vector<int> runFirst;
    std::vector<int> clearColumns;
    std::vector<int> clearStart;
    std::vector<SPAN> spanSum, spanDiff, madeBefore, madeNow;  // run arithmetic of Shade
};

}  // namespace GAME
