#pragma once
// Cuts a picture into shaped pieces: the grid, the tabs, the cut lines in the mask, each piece's
// 24-point outline and image, and the pieces' random turns, start points and flights.
// The same picture size, N and distortion always give the same pieces.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>


#include "GAME/puzzle_core/PUZZLE_OPTIONS.h"
#include "GAME/puzzle_core/PUZZLE_PIECE.h"
#include "GAME/puzzle_core/PUZZLE_POINTS.h"
#include "GAME/puzzle_core/cut/CUT_GRID.h"
#include "GAME/puzzle_core/cut/PIXEL_IMAGE.h"

namespace VEL {
class RANDOM;
}

namespace GAME {

// What the cut takes from the piece system and the engine.
struct CUT_INPUT {
    PUZZLE_OPTIONS options;     // N, distortion, rotation
    // The picture's size in screen pixels, which the grid, the outlines and the places follow; 0 = the
    // picture's own. A picture of more pixels (a screen of a higher density) gives the pieces' images
    // as many more texels, and the same pieces.
    int gridW = 0;
    int gridH = 0;
    int boardLeft = 0;          // area pieces are kept in, screen pixels
    int boardTop = 0;
    int boardRight = 0;
    int boardBottom = 0;
    POINT_I centre;             // the engine's screen centre
    VEL::RANDOM* random = nullptr;  // the engine's generator; its state is reset to 0 by the cut
    int threads = 0;                // threads making piece images; 0 = Workers. Same result for any count
    // Where the piece images go: called once on the calling thread with the piece count and the image
    // size; answers zero-filled room for count images of w x h words, image i at i x w x h, or null to
    // keep each image in its CUT_PIECE. Lets the images be made straight into their final home.
    std::function<std::uint32_t*(int count, int w, int h)> imageStore;
};

// One piece as the cut leaves it: the record, its image and where its sprite starts.
struct CUT_PIECE {
    std::unique_ptr<PUZZLE_PIECE> piece;
    PIXEL_IMAGE image;     // the sprite's texture, imageW x imageH; empty when the images went to imageStore
    POINT_I seed;          // flood start in picture texels
    POINT_F start;         // sprite position: a point on a circle around the screen centre
    float angle = 0.0f;    // sprite angle, rot quarter turns in radians
};

struct CUT_RESULT {
    std::vector<CUT_PIECE> pieces;  // grid order: index = col + row * cols
    int boxW = 0;                   // piece image box, screen pixels (the image is one larger)
    int boxH = 0;
    int imageW = 0;                 // each image's size, texels: (boxW + 1) x (boxH + 1) times the density
    int imageH = 0;
    float texelsX = 1.0f;           // texels of the images per screen pixel (the picture's over the grid's)
    float texelsY = 1.0f;
    POINT_I pivot;                  // the image texel that lies on the piece's centre
    int typeborder = 0;             // the cut resets the option to 0
    float waveStep = 0.0f;          // seconds between two border-wave steps
    int sparklesLeft = 0;           // sparkles of the finale
};

class PUZZLE_CUT {
public:
    static constexpr int kOutlinePoints = 24;  // points of one piece outline
    // Outline point numbers, clockwise on the screen from the top-left corner; each side has five
    // inner points: top 1..5 left to right, right 7..11 downwards, bottom 13..17 and left 19..23 back.
    static constexpr int kTopLeft = 0;
    static constexpr int kTopFirst = 1;
    static constexpr int kTopRight = 6;
    static constexpr int kRightFirst = 7;
    static constexpr int kBottomRight = 12;
    static constexpr int kBottomFirst = 13;
    static constexpr int kBottomLeft = 18;
    static constexpr int kLeftLast = 23;
    static constexpr int kSidePoints = 5;
    static constexpr std::uint32_t kPreviewClear = 0x00FFFFFFu;  // preview mask fill
    static constexpr std::uint32_t kPreviewLine = 0xFFFFFFFFu;   // preview line colour (thickened)
    static constexpr std::uint32_t kBarrierFill = 0xFFFFFFFFu;   // mask fill while cutting and after
    static constexpr std::uint32_t kBarrierLine = 0x00FFFFFFu;   // barrier line: alpha 0 stops the fill
    static constexpr std::uint32_t kFinalLine = 0x00000000u;     // line colour left after the cut
    static constexpr std::uint32_t kThickenColour = 0x77FFFFFFu; // halo of thickened preview lines

    // Set by BuildOutlines.
    CUT_GRID grid;
    int cols = 0;
    int rows = 0;
    // cols x rows x 24 points relative to each cell centre, clockwise from the top-left corner.
    std::vector<POINT_I> outlines;

    // Computes the corners, tabs and outlines for a picture of gridW x gridH screen pixels (0 = texture's
    // size) and draws every inner edge into texture in colour, at the texture's own density (the same
    // places scaled to its size); thicken adds a 0x77FFFFFF halo around the lines drawn. The caller
    // fills texture first, with no pixel of the line colour (nor 0 when thickening).
    // Answers 0, or -1 (nothing drawn, cols = rows = 0, no outlines) for a refused grid.
    int BuildOutlines(const PUZZLE_OPTIONS& options, std::uint32_t colour, bool thicken, PIXEL_VIEW texture,
                      int gridW = 0, int gridH = 0);

    // Cuts picture into pieces using mask (picture-sized; left holding the final cut lines).
    // Answers 0, or -1 (no pieces) for a refused grid, a missing generator, a mask of another size or
    // a picture of fewer texels than the grid's pixels.
    int Cut(const CUT_INPUT& in, PIXEL_VIEW picture, PIXEL_VIEW mask, CUT_RESULT& out);

    // The 24 outline points of piece (c, r).
    const POINT_I* Outline(int c, int r) const { return &outlines[OutlineIndex(c, r, 0)]; }

private:
    // Threads a cut of this many pieces makes its images on, given the cores it may use.
    static int Workers(int pieces, int cores);
    // Makes every piece's image (imageW x imageH texels, the cell centre at centres[i]) on threads;
    // pieces whose boxes overlap are made in grid order. stepW and stepH: the cells' distance apart
    // in texels, at least (rounded down).
    static void MakeImages(int threads, PIXEL_VIEW picture, PIXEL_VIEW mask, int cols, int rows, int stepW, int stepH,
                           const std::vector<POINT_I>& seeds, const std::vector<POINT_I>& centres, int imageW,
                           int imageH, std::uint32_t* store, std::vector<CUT_PIECE>& pieces);
    std::size_t OutlineIndex(int c, int r, int point) const;
    void SetPoint(int c, int r, int point, POINT_I abs);
    void SetRelative(int c, int r, int point, POINT_I rel);
    // A refused grid: no cells, no outlines.
    void ForgetGrid();
};

}  // namespace GAME
