// Sort: loose pieces fly into the four quarters of the board in grid order, corners to the corners.
#include "unit/test_tools_support.h"

namespace scoring_test {
namespace {

using Sort = Tools;

// Board (50, 50, 974, 718), screen centre (512, 384), cell width 120.
struct AREA {
    int left, top, right, bottom;
};
constexpr AREA kTopLeft{170, 170, 392, 264};
constexpr AREA kTopRight{632, 170, 854, 264};
constexpr AREA kBottomLeft{170, 504, 392, 598};

::testing::AssertionResult TargetIn(const GAME::PUZZLE_PIECE& p, const AREA& a) {
    if (p.target.x >= a.left && p.target.x <= a.right && p.target.y >= a.top && p.target.y <= a.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.col << "," << p.row << ") flies to " << p.target.x << ","
                                         << p.target.y;
}

TEST_F(Sort, TenPiecesOutsideThePocketFillTheQuartersThreeByThree) {
    // (1, 0) and (2, 0) lie in the pocket: L = grid 0, 3, 4, ... 11 and q = 10 / 4 + 1 = 3.
    At(1, 0).inPocket = 1;
    At(2, 0).inPocket = 1;
    const GAME::POINT_I pocketTarget = At(1, 0).target;
    sys->Sort();
    EXPECT_TRUE(sys->stats.sortUsed);
    EXPECT_EQ(sys->sounds, std::vector<GAME::PIECE_SOUND>{GAME::PIECE_SOUND::ToolsSort});
    EXPECT_TRUE(TargetIn(At(0, 1), kTopLeft));       // L[2] (L[0], L[1] are corners)
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(TargetIn(At(c, 1), kTopRight));  // L[3..5]
    for (int c = 1; c <= 2; ++c) EXPECT_TRUE(TargetIn(At(c, 2), kBottomLeft));  // L[7], L[8]
    // The corner pieces end at the board's corners, a cell in.
    EXPECT_EQ(At(0, 0).target, (GAME::POINT_I{170, 170}));
    EXPECT_EQ(At(3, 0).target, (GAME::POINT_I{854, 170}));
    EXPECT_EQ(At(0, 2).target, (GAME::POINT_I{170, 598}));
    EXPECT_EQ(At(3, 2).target, (GAME::POINT_I{854, 598}));
    EXPECT_EQ(At(1, 0).target, pocketTarget);  // pocket pieces stay
    // The velocity is the distance: about a second of flight.
    Frames(110);
    for (const GAME::PUZZLE_PIECE* p : sys->grid) {
        if (p->inPocket) continue;
        EXPECT_NEAR(X(*p), p->target.x, 6) << p->col << "," << p->row;
        EXPECT_NEAR(Y(*p), p->target.y, 6) << p->col << "," << p->row;
    }
}

TEST_F(Sort, GroupedAndFadedPiecesKeepTheirPlaceButTakeTheirSlots) {
    // All 12 pieces: q = 4. (1, 1) and (2, 1) are one group; (0, 2) has faded out.
    At(1, 1).group = At(2, 1).group = 5;
    sys->counts.units = 11;
    At(1, 2).opacity = 0.0f;
    const GAME::POINT_I g1 = At(1, 1).target, g2 = At(2, 1).target, faded = At(1, 2).target;
    sys->Sort();
    EXPECT_EQ(At(1, 1).target, g1);
    EXPECT_EQ(At(2, 1).target, g2);
    EXPECT_EQ(At(1, 2).target, faded);
    EXPECT_EQ(At(1, 1).velocity, GAME::POINT_I{});
    // L[0..3] top-left (grid 0..3), L[4..7] top-right, L[8..11] bottom-left; none bottom-right.
    for (int c = 1; c <= 2; ++c) EXPECT_TRUE(TargetIn(At(c, 0), kTopLeft));
    EXPECT_TRUE(TargetIn(At(0, 1), kTopRight));
    EXPECT_TRUE(TargetIn(At(3, 1), kTopRight));
    EXPECT_TRUE(TargetIn(At(2, 2), kBottomLeft));
}

}  // namespace
}  // namespace scoring_test
