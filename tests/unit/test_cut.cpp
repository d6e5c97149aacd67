// The cut of a whole picture: outlines, the mask, the pieces, their random draws and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "test_cut_support.h"

using GAME::POINT_I;
using GAME::PUZZLE_CUT;

namespace {

GAME::PUZZLE_OPTIONS Options(int n, float distortion, bool rotation) {
    GAME::PUZZLE_OPTIONS o;
    o.N = n;
    o.distortion = distortion;
    o.rotation = rotation;
    o.typeborder = 3;
    return o;
}

// Outline points are stored relative to the centre of their own cell. Adding the centre gives
// picture coordinates, the only form in which points of two neighbouring cells can be compared.
POINT_I Abs(const PUZZLE_CUT& cut, int c, int r, int point) {
    const POINT_I centre = cut.grid.CellCentre(c, r);
    const POINT_I rel = cut.Outline(c, r)[point];
    return POINT_I{rel.x + centre.x, rel.y + centre.y};
}

TEST(CutOutlines, NeighboursShareTheirEdgeAndBorderSidesAreStraight) {
    // Distortion 0 keeps the corners on the lattice and 1 moves them the furthest. Edges must be
    // shared and border sides straight at both ends of the range.
    for (const float distortion : {0.0f, 1.0f}) {
        GAME::PIXEL_IMAGE mask(800, 600, PUZZLE_CUT::kPreviewClear);
        PUZZLE_CUT cut;
        ASSERT_EQ(cut.BuildOutlines(Options(6, distortion, false), PUZZLE_CUT::kPreviewLine, false, mask.View()), 0);
        ASSERT_EQ(cut.cols, 8);
        ASSERT_EQ(cut.rows, 6);
        // Each piece has 24 points, clockwise from the top left corner. The corners are points 0,
        // 6, 12 and 18, with five points between each pair. The top side is 0 to 6, the right 6 to
        // 12, the bottom 12 to 18, and the left runs from 18 back to 0.
        ASSERT_EQ(cut.outlines.size(), 8u * 6u * 24u);
        const std::vector<POINT_I> corners = cut.grid.Corners();
        const int halfW = cut.grid.cellW / 2;
        const int halfH = cut.grid.cellH / 2;
        for (int r = 0; r < cut.rows; ++r) {
            for (int c = 0; c < cut.cols; ++c) {
                const POINT_I* pts = cut.Outline(c, r);
                if (c + 1 < cut.cols) {
                    // Right side of (c, r) runs top to bottom; left side of (c + 1, r) runs bottom to top.
                    for (int i = 0; i < 7; ++i) EXPECT_EQ(Abs(cut, c, r, 6 + i), Abs(cut, c + 1, r, (24 - i) % 24));
                    // Point 6 is the top right corner of the cell. A row of the corner lattice
                    // holds cols + 1 entries, one more than a row of cells, so that is the stride
                    // here.
                    EXPECT_EQ(Abs(cut, c, r, 6), corners[static_cast<std::size_t>(c + 1 + (cut.cols + 1) * r)]);
                }
                if (r + 1 < cut.rows) {
                    // The bottom side runs right to left and the top side of the cell below runs
                    // left to right, so the indices count in opposite directions: 13 meets 5 and
                    // 17 meets 1. Only the five points between the corners are compared.
                    for (int i = 0; i < 5; ++i) EXPECT_EQ(Abs(cut, c, r, 13 + i), Abs(cut, c, r + 1, 5 - i));
                }
                // A side on the picture's border has no tab. Its five inner points all sit on the
                // middle of the side, which leaves a straight line between the corners.
                for (int i = 1; i <= 5; ++i) {
                    if (r == 0) {
                        EXPECT_EQ(pts[i], (POINT_I{0, -halfH}));
                    }
                    if (c == cut.cols - 1) {
                        EXPECT_EQ(pts[6 + i], (POINT_I{halfW, 0}));
                    }
                    if (r == cut.rows - 1) {
                        EXPECT_EQ(pts[12 + i], (POINT_I{0, halfH}));
                    }
                    if (c == 0) {
                        EXPECT_EQ(pts[18 + i], (POINT_I{-halfW, 0}));
                    }
                }
                // Jitter may slide a border corner along the border but not off it, so the outer x
                // of the first and last columns stays half a cell from the centre.
                if (c == 0) {
                    EXPECT_EQ(pts[0].x, -halfW);
                }
                if (c == cut.cols - 1) {
                    EXPECT_EQ(pts[12].x, halfW);
                }
            }
        }
    }
}

TEST(CutOutlines, PreviewLinesAreThickenedWithAHalo) {
    GAME::PIXEL_IMAGE mask(400, 300, PUZZLE_CUT::kPreviewClear);
    PUZZLE_CUT cut;
    ASSERT_EQ(cut.BuildOutlines(Options(3, 0.5f, false), PUZZLE_CUT::kPreviewLine, true, mask.View()), 0);
    int lines = 0;
    int halo = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const std::uint32_t p = mask.px[static_cast<std::size_t>(x + y * mask.width)];
            // The thick preview holds three colours and nothing in between, so the counts below
            // can compare exact values.
            ASSERT_TRUE(p == PUZZLE_CUT::kPreviewLine || p == PUZZLE_CUT::kThickenColour || p == PUZZLE_CUT::kPreviewClear);
            if (p == PUZZLE_CUT::kThickenColour) ++halo;
            if (p != PUZZLE_CUT::kPreviewLine) continue;
            ++lines;
            const int nb[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : nb) {
                // A line can reach the rim of the mask, where some of its four neighbours do not
                // exist. Without this test the index would run outside the buffer or wrap into
                // another row.
                if (n[0] >= 0 && n[1] >= 0 && n[0] < mask.width && n[1] < mask.height) {
                    EXPECT_NE(mask.px[static_cast<std::size_t>(n[0] + n[1] * mask.width)], PUZZLE_CUT::kPreviewClear);
                }
            }
        }
    }
    // 4 x 3 pieces: 17 inner edges of about 100 pixels each.
    EXPECT_GT(lines, 17 * 100);
    // A line has halo on both of its sides, so the halo must have more pixels than the lines
    // themselves.
    EXPECT_GT(halo, lines);
}

TEST(CutOutlines, LinesKeepTheirPixels) {
    // A saved puzzle is cut again when it loads, so the lines must fall on the same pixels in every
    // version: these are the lines' pixels as the game has always drawn them (x86-64).
    struct CASE {
        int w, h, n;
        float distortion;
        // The flag picks the start colour, the line colour and the thickening together, so both
        // ways of drawing outlines are pinned.
        bool preview;  // thick preview lines, else the cut's barrier lines
        std::uint64_t hash;
    };
    for (const CASE c : {CASE{640, 480, 3, 0.0f, true, 0x9f130174661d5deeull}, CASE{800, 600, 12, 0.5f, true, 0x33248ec8d3fbeaadull},
                         CASE{1024, 768, 8, 1.0f, false, 0x8fbcbf821933998bull},
                         CASE{1920, 1080, 24, 1.0f, false, 0x484a05bbc05fe1afull}}) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << ", N " << c.n << ", distortion " << c.distortion);
        GAME::PIXEL_IMAGE mask(c.w, c.h, c.preview ? PUZZLE_CUT::kPreviewClear : PUZZLE_CUT::kBarrierFill);
        PUZZLE_CUT cut;
        ASSERT_EQ(cut.BuildOutlines(Options(c.n, c.distortion, false),
                                    c.preview ? PUZZLE_CUT::kPreviewLine : PUZZLE_CUT::kBarrierLine, c.preview, mask.View()),
                  0);
        // A mismatch tells only that some pixel differs, not where. The preview PNG written by the
        // assembly test can be looked at to find out.
        EXPECT_EQ(cut_test::Hash(mask), c.hash);
    }
}

TEST(CutOutlines, RefusedGridDrawsNothing) {
    GAME::PIXEL_IMAGE mask(400, 300, PUZZLE_CUT::kPreviewClear);
    PUZZLE_CUT cut;
    // The first call succeeds with 8 x 6 cells, so that the refused call has old counts and
    // outlines to clear away.
    ASSERT_EQ(cut.BuildOutlines(Options(6, 0.5f, false), PUZZLE_CUT::kPreviewLine, false, mask.View()), 0);
    GAME::PIXEL_IMAGE clean(400, 300, PUZZLE_CUT::kPreviewClear);
    // N = 1 gives trunc(400 / 300 + 0.5) = 1 column and 1 row, which is under two cells. A fresh
    // mask is passed to show that the refusal comes before any drawing.
    EXPECT_EQ(cut.BuildOutlines(Options(1, 0.5f, false), PUZZLE_CUT::kPreviewLine, false, clean.View()), -1);
    EXPECT_EQ(cut.cols, 0);
    EXPECT_EQ(cut.rows, 0);
    EXPECT_TRUE(cut.outlines.empty());
    EXPECT_EQ(cut_test::Hash(clean), cut_test::Hash(GAME::PIXEL_IMAGE(400, 300, PUZZLE_CUT::kPreviewClear)));
}

TEST(Cut, SamePictureAndOptionsGiveTheSamePieces) {
    GAME::PIXEL_IMAGE picture = cut_test::MakePicture(640, 480);
    cut_test::CUT_RUN a;
    cut_test::CUT_RUN b;
    // The two runs differ only in the last argument, and still must agree in every piece and end
    // with the same random.state.
    cut_test::RunCut(a, picture, Options(5, 0.8f, true), 1u);
    cut_test::RunCut(b, picture, Options(5, 0.8f, true), 987654u);
    ASSERT_EQ(a.answer, 0);
    ASSERT_EQ(b.answer, 0);
    // 640 x 480 with N = 5 gives trunc(5 * 640 / 480 + 0.5) = trunc(7.17) = 7 columns and 5 rows.
    ASSERT_EQ(a.result.pieces.size(), 7u * 5u);
    // This has to stop the test on a mismatch, as the loop below uses the indices of a for both
    // lists.
    ASSERT_EQ(a.result.pieces.size(), b.result.pieces.size());
    EXPECT_EQ(a.cut.outlines, b.cut.outlines);
    EXPECT_EQ(cut_test::Hash(a.mask), cut_test::Hash(b.mask));
    EXPECT_EQ(a.random.state, b.random.state);
    for (std::size_t i = 0; i < a.result.pieces.size(); ++i) {
        const GAME::CUT_PIECE& pa = a.result.pieces[i];
        const GAME::CUT_PIECE& pb = b.result.pieces[i];
        EXPECT_EQ(cut_test::Hash(pa.image), cut_test::Hash(pb.image)) << "piece " << i;
        EXPECT_EQ(pa.piece->rot, pb.piece->rot);
        EXPECT_EQ(pa.start, pb.start);
        EXPECT_EQ(pa.piece->target, pb.piece->target);
        EXPECT_EQ(pa.piece->velocity, pb.piece->velocity);
        const GAME::OUTLINE_POINT* qa = pa.piece->outline.Head();
        const GAME::OUTLINE_POINT* qb = pb.piece->outline.Head();
        for (; qa != nullptr && qb != nullptr; qa = qa->next, qb = qb->next) {
            EXPECT_EQ(qa->x, qb->x);
            EXPECT_EQ(qa->y, qb->y);
        }
        // The loop ends when either list does. Both pointers are null only if the lists are
        // equally long, so this catches a missing or extra point.
        EXPECT_EQ(qa, qb);
    }
    // The picture is not touched; the mask keeps only the final cut lines on opaque white.
    EXPECT_EQ(cut_test::Hash(picture), cut_test::Hash(cut_test::MakePicture(640, 480)));
    int lines = 0;
    for (const std::uint32_t p : a.mask.px) {
        ASSERT_TRUE(p == PUZZLE_CUT::kBarrierFill || p == PUZZLE_CUT::kFinalLine);
        lines += p == PUZZLE_CUT::kFinalLine;
    }
    EXPECT_GT(lines, 0);
}

// The random draws of each piece: turn (only with rotation), target x, target y, start angle, speed.
TEST(Cut, RandomDrawsComeInTheirOrderFromStateZero) {
    // Without rotation no turn is drawn at all, which shifts every later number in the sequence.
    // Drawing a turn and ignoring it would fail here.
    for (const bool rotation : {false, true}) {
        GAME::PIXEL_IMAGE picture = cut_test::MakePicture(400, 400);
        cut_test::CUT_RUN run;
        cut_test::RunCut(run, picture, Options(4, 0.3f, rotation));
        ASSERT_EQ(run.answer, 0);
        const int cellW = run.cut.grid.cellW;
        const int cellH = run.cut.grid.cellH;
        // A second generator repeats the expected draws by hand, piece by piece. One draw too
        // many, too few or out of order puts it out of step for the rest of the pieces.
        VEL::RANDOM ref;
        ref.state = 0;
        // Pieces start on a circle around the middle of the screen. An angle of 0 puts the start
        // 200 pixels past the right edge.
        const int radius = cut_test::kScreenW / 2 + 200;
        int turned = 0;
        for (const GAME::CUT_PIECE& cp : run.result.pieces) {
            const GAME::PUZZLE_PIECE& p = *cp.piece;
            const int rot = rotation ? ref.RandInt(0, 3) : 0;
            EXPECT_EQ(p.rot, rot);
            turned += rot != 0;
            // The limits leave 50 pixels between the screen's edge and a cell centred on the
            // target. The cells are 100 pixels wide here, so x lies between 100 and kScreenW -
            // 100.
            const int tx = ref.RandInt(50 + cellW / 2, cut_test::kScreenW - 50 - cellW / 2);
            const int ty = ref.RandInt(50 + cellH / 2, cut_test::kScreenH - 50 - cellH / 2);
            EXPECT_EQ(p.target, (POINT_I{tx, ty}));
            const float a = ref.RandFloat(0.0f, 6.2831855f);
            // The cast comes before the addition, and it cuts towards zero. With an offset of
            // -100.5 and a centre of 640 this gives 540, while casting the sum 539.5 would give
            // 539.
            const int sx = static_cast<int>(std::cos(a) * static_cast<float>(radius)) + cut_test::kScreenW / 2;
            const int sy = static_cast<int>(std::sin(a) * static_cast<float>(radius)) + cut_test::kScreenH / 2;
            EXPECT_EQ(cp.start, (GAME::POINT_F{static_cast<float>(sx), static_cast<float>(sy)}));
            // The velocity is the way from start to target times one factor shared by x and y, cut
            // towards zero. A distance of -1001 with k = 0.75 gives -750.
            const float k = ref.RandFloat(0.5f, 0.8f);
            EXPECT_EQ(p.velocity, (POINT_I{static_cast<int>(static_cast<float>(tx - sx) * k),
                                           static_cast<int>(static_cast<float>(ty - sy) * k)}));
            EXPECT_FLOAT_EQ(cp.angle, static_cast<float>(rot * 1.570796325));
        }
        // Guards against a run in which every turn is 0, where the comparison of rot would prove
        // little.
        if (rotation) {
            EXPECT_GT(turned, 0);
        }
        // Equal end states show that the cut draws nothing more after its last piece.
        EXPECT_EQ(run.random.state, ref.state);
    }
}

TEST(Cut, PieceRecordsImagesAndSystemValues) {
    GAME::PIXEL_IMAGE picture = cut_test::MakePicture(800, 600);
    cut_test::CUT_RUN run;
    cut_test::RunCut(run, picture, Options(6, 1.0f, true));
    ASSERT_EQ(run.answer, 0);
    const int cols = run.cut.cols;
    const int rows = run.cut.rows;
    const int cellW = run.cut.grid.cellW;
    const int cellH = run.cut.grid.cellH;
    ASSERT_EQ(run.result.pieces.size(), static_cast<std::size_t>(cols * rows));
    // Options sets typeborder to 3, but the result starts at 0: the option is not carried over.
    EXPECT_EQ(run.result.typeborder, 0);
    EXPECT_EQ(run.result.sparklesLeft, 12);
    // cols + rows - 2 is the largest col + row of any piece. For 8 x 6 cells that is 7 + 5 = 12,
    // so the step is 0.8 / 12, about 0.067.
    EXPECT_FLOAT_EQ(run.result.waveStep, 0.8f / static_cast<float>(cols + rows - 2));
    // mx = 2 * trunc(cellW * 0.2), my = 2 * trunc(cellH * 0.3)
    const int margin = 2 * static_cast<int>(cellW * 0.2f) + 2 * static_cast<int>(cellH * 0.3);
    // Both margins are added to both sides. A cell of 100 x 100 gives 2 * 20 + 2 * 30 = 100, so
    // the box is 200 x 200.
    EXPECT_EQ(run.result.boxW, cellW + margin);
    EXPECT_EQ(run.result.boxH, cellH + margin);

    long total = 0;
    for (int i = 0; i < cols * rows; ++i) {
        const GAME::CUT_PIECE& cp = run.result.pieces[static_cast<std::size_t>(i)];
        const GAME::PUZZLE_PIECE& p = *cp.piece;
        // Pieces are stored row by row. With 8 columns, piece 10 is column 2 of row 1.
        const int c = i % cols;
        const int r = i / cols;
        EXPECT_EQ(p.col, c);
        EXPECT_EQ(p.row, r);
        EXPECT_EQ(p.cellW, cellW);
        EXPECT_EQ(p.cellH, cellH);
        EXPECT_EQ(p.edge, c == 0 || r == 0 || c == cols - 1 || r == rows - 1);
        EXPECT_FLOAT_EQ(p.opacity, 1.0f);
        EXPECT_EQ(p.group, 0);
        EXPECT_EQ(p.sprite, nullptr);

        // The outline list runs from point 23 to point 0, turned by the piece's quarter turns.
        ASSERT_EQ(p.outline.Count(), 24);
        const POINT_I* pts = run.cut.Outline(c, r);
        // The count of 24 asserted above keeps k between 23 and 0 while the list is walked.
        int k = 23;
        for (const GAME::OUTLINE_POINT* q = p.outline.Head(); q != nullptr; q = q->next, --k) {
            float x = static_cast<float>(pts[k].x);
            float y = static_cast<float>(pts[k].y);
            // Each step maps (x, y) to (-y, x), a clockwise quarter turn with y pointing down: the
            // top point (0, -50) goes to the right, (50, 0). Whole numbers are only swapped and
            // negated, so this side has no rounding error.
            for (int t = 0; t < p.rot; ++t) {
                const float nx = -y;
                y = x;
                x = nx;
            }
            EXPECT_NEAR(q->x, x, 1e-3f);
            EXPECT_NEAR(q->y, y, 1e-3f);
        }

        // The cell centre lands on column dw - dw/2, row dh - dh/2 of the image, in the picture's colour.
        const GAME::PIXEL_IMAGE& img = cp.image;
        // Images are one pixel larger than the box: 201 x 201 here, with the cell centre at column
        // and row 201 - 100 = 101.
        ASSERT_EQ(img.width, run.result.boxW + 1);
        ASSERT_EQ(img.height, run.result.boxH + 1);
        const POINT_I centre = run.cut.grid.CellCentre(c, r);
        const std::uint32_t mid = img.px[static_cast<std::size_t>(img.width - img.width / 2 +
                                                                  (img.height - img.height / 2) * img.width)];
        EXPECT_EQ(mid, picture.px[static_cast<std::size_t>(centre.x + centre.y * picture.width)]) << "piece " << i;

        // No leak through the cut lines: a piece holds about one cell of pixels.
        int opaque = 0;
        // Only fully opaque pixels count; partly transparent ones are left out of the sum.
        for (const std::uint32_t px : img.px) opaque += (px >> 24) == 0xFF;
        total += opaque;
        // Tabs add or take away area, so the bounds are wide: 6000 to 15000 pixels for a cell of
        // 10000. A fill that escapes through a gap in the lines goes over, one that is shut in too
        // early stays under.
        EXPECT_GT(opaque, cellW * cellH * 6 / 10) << "piece " << i;
        EXPECT_LT(opaque, cellW * cellH * 15 / 10) << "piece " << i;
    }
    EXPECT_GT(total, 800L * 600L * 98 / 100) << "the pieces cover the picture";
}

TEST(Cut, RefusesBadInputWithoutPieces) {
    GAME::PIXEL_IMAGE picture = cut_test::MakePicture(300, 200);
    cut_test::CUT_RUN refused;
    cut_test::RunCut(refused, picture, Options(1, 0.5f, true));
    EXPECT_EQ(refused.answer, -1);
    EXPECT_TRUE(refused.result.pieces.empty());

    GAME::PUZZLE_CUT cut;
    GAME::CUT_RESULT result;
    GAME::PIXEL_IMAGE small(100, 100);
    VEL::RANDOM random;
    GAME::CUT_INPUT in;
    // The options and the generator are valid here, so the mask's size is the only reason to
    // refuse. The next call swaps this round: a mask that fits, but no generator.
    in.options = Options(4, 0.5f, false);
    in.random = &random;
    EXPECT_EQ(cut.Cut(in, picture.View(), small.View(), result), -1) << "mask of another size";
    in.random = nullptr;
    GAME::PIXEL_IMAGE mask(300, 200);
    EXPECT_EQ(cut.Cut(in, picture.View(), mask.View(), result), -1) << "no generator";
    // One result served both refused calls, so neither may have left a piece in it.
    EXPECT_TRUE(result.pieces.empty());
}

}  // namespace
