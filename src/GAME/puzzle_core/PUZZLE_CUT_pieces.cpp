#include <algorithm>
#include <cmath>
#include <cstring>

#include "GAME/puzzle_core/PIECE_IMAGE.h"
#include "GAME/puzzle_core/PUZZLE_CUT.h"
#include "engine/LOG.h"
#include "engine/RANDOM.h"

namespace GAME {

namespace {
constexpr double kBoxLiftPerCellH = 0.3;    // image margin per side for tabs, in cell heights
constexpr int kMarginSides = 2;             // each margin is added on both sides of the cell
constexpr int kStartRadiusExtra = 200;      // start circle radius beyond the larger centre coordinate, pixels
constexpr float kFullTurn = 6.2831855f;     // 2 pi, start angle range
constexpr float kSpeedMin = 0.5f;           // flight speed factor range: reaches target in 1.25..2 s
constexpr float kSpeedMax = 0.8f;
constexpr int kMaxQuarter = 3;              // rot is 0..3
constexpr double kQuarterTurn = 1.570796325;  // radians per rot step
constexpr float kWaveSeconds = 0.8f;        // one run of the border wave around the frame
constexpr int kRingCornersTwice = 2;        // cols + rows - 2 is half the number of border pieces
constexpr int kFinaleSparkles = 12;         // sparkles of the finale
}  // namespace

int PUZZLE_CUT::Cut(const CUT_INPUT& in, PIXEL_VIEW picture, PIXEL_VIEW mask, CUT_RESULT& out) {
    VEL::Log("narezator ");
    out = CUT_RESULT{};
    if (in.random == nullptr || picture.Count() == 0 || mask.width != picture.width || mask.height != picture.height)
        return -1;
    VEL::RANDOM& random = *in.random;
    random.SetSeed(0.0f);

    // C: the picture copy the flood fill marks as visited.
    PIXEL_IMAGE C(picture.width, picture.height);
    std::memcpy(C.px.data(), picture.px, picture.Count() * sizeof(std::uint32_t));

    mask.Fill(kBarrierFill);
    if (BuildOutlines(in.options, kBarrierLine, false, mask) != 0) {
        mask.Fill(kBarrierFill);
        return -1;
    }

    const int cellW = grid.cellW;
    const int cellH = grid.cellH;
    const int mx = kMarginSides * static_cast<int>(static_cast<float>(cellW) * grid.d);
    const int my = kMarginSides * static_cast<int>(cellH * kBoxLiftPerCellH);
    out.boxW = cellW + mx + my;
    out.boxH = cellH + mx + my;
    out.typeborder = 0;

    const int radius = std::max(in.centre.x, in.centre.y) + kStartRadiusExtra;
    PIECE_IMAGE maker;
    out.pieces.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const POINT_I* pts = Outline(c, r);
            CUT_PIECE cp;
            // Halfway between the first inner points of opposite sides.
            cp.seed = POINT_I{(pts[kLeftLast].x + pts[kRightFirst].x) / 2 + cellW / 2 + cellW * c,
                              (pts[kTopFirst].y + pts[kBottomFirst].y) / 2 + cellH / 2 + cellH * r};
            cp.image = maker.Make(cp.seed, C.View(), mask, out.boxW, out.boxH, cellW, cellH, c, r);

            auto piece = std::make_unique<PUZZLE_PIECE>();
            piece->edge = r == 0 || c == 0 || c == cols - 1 || r == rows - 1;
            piece->rot = in.options.rotation ? random.RandInt(0, kMaxQuarter) : 0;
            piece->target.x = random.RandInt(in.boardLeft + cellW / 2, in.boardRight - cellW / 2);
            piece->target.y = random.RandInt(in.boardTop + cellH / 2, in.boardBottom - cellH / 2);
            const float a = random.RandFloat(0.0f, kFullTurn);
            const POINT_I start{static_cast<int>(std::cos(a) * static_cast<float>(radius)) + in.centre.x,
                                static_cast<int>(std::sin(a) * static_cast<float>(radius)) + in.centre.y};
            // The list runs from point 23 to point 0.
            for (int p = 0; p < kOutlinePoints; ++p)
                piece->outline.PushFront(static_cast<float>(pts[p].x), static_cast<float>(pts[p].y));
            const float k = random.RandFloat(kSpeedMin, kSpeedMax);

            piece->velocity = POINT_I{static_cast<int>(static_cast<float>(piece->target.x - start.x) * k),
                                      static_cast<int>(static_cast<float>(piece->target.y - start.y) * k)};
            piece->row = r;
            piece->col = c;
            piece->cellW = cellW;
            piece->cellH = cellH;
            piece->opacity = 1.0f;
            cp.angle = static_cast<float>(piece->rot * kQuarterTurn);
            piece->outline.Rotate(cp.angle);
            cp.start = POINT_F{static_cast<float>(start.x), static_cast<float>(start.y)};
            cp.piece = std::move(piece);
            out.pieces.push_back(std::move(cp));
        }
    }

    mask.Fill(kBarrierFill);
    BuildOutlines(in.options, kFinalLine, false, mask);
    out.waveStep = kWaveSeconds / static_cast<float>(cols + rows - kRingCornersTwice);
    out.sparklesLeft = kFinaleSparkles;
    return 0;
}

}  // namespace GAME
