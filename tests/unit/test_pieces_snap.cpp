// The snap test's four conditions, the alignment beside the neighbour, and the join.
#include "unit/test_pieces_support.h"

namespace pieces_test {
namespace {

using Snap = Pieces;

TEST_F(Snap, FourConditionsDecideAndTheMovedPieceIsAligned) {
    // B = (0, 1) rests at (300, 300); A = (1, 1), its right-hand neighbour in the grid, comes to rest
    // at B + (dx, dy). Both are turned by rot (A by rotA when given).
    struct CASE {
        int rot, rotA, dx, dy;
        bool joins;
        int fx, fy;  // A's place relative to B after the join
    };
    const CASE cases[] = {
        {0, 0, 120, 0, true, 120, 0},     // exactly in place
        {0, 0, 129, 0, true, 120, 0},     // 9 pixels too far still joins
        {0, 0, 111, 0, true, 120, 0},     // 9 pixels too close
        {0, 0, 130, 0, false, 0, 0},      // 10 pixels too far does not
        {0, 0, 120, 9, true, 120, 0},     // sideways offset 9
        {0, 0, 120, -9, true, 120, 0},
        {0, 0, 120, 10, false, 0, 0},     // sideways offset 10
        {0, 0, -120, 0, false, 0, 0},     // wrong side of B
        {0, 0, 0, 120, false, 0, 0},      // below B: not where the grid puts it
        {0, 1, 120, 0, false, 0, 0},      // different quarter turns never join
        {0, 1, 0, 120, false, 0, 0},
        {1, 1, 0, 120, true, 0, 120},     // turned once: the right neighbour lies below
        {1, 1, 120, 0, false, 0, 0},
        {2, 2, -123, 4, true, -120, 0},   // turned twice: it lies to the left
        {3, 3, 5, -115, true, 0, -120},   // three times: above
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rot " << c.rot << "/" << c.rotA << " at " << c.dx << "," << c.dy);
        Make(false);
        GAME::PUZZLE_PIECE& b = At(0, 1);
        GAME::PUZZLE_PIECE& a = At(1, 1);
        for (int k = 0; k < c.rot; ++k) TurnNow(b);
        for (int k = 0; k < c.rotA; ++k) TurnNow(a);
        Rest(b, 300, 300);
        Rest(a, static_cast<float>(300 + c.dx), static_cast<float>(300 + c.dy));
        EXPECT_EQ(sys->TrySnap(Z(a)), c.joins);
        if (c.joins) {
            EXPECT_GT(a.group, 0);
            EXPECT_EQ(a.group, b.group);
            EXPECT_EQ(X(a), 300 + c.fx);
            EXPECT_EQ(Y(a), 300 + c.fy);
            EXPECT_EQ(X(b), 300);  // B stays where it lay
        } else {
            EXPECT_EQ(a.group, 0);
            EXPECT_EQ(b.group, 0);
            EXPECT_EQ(X(a), 300 + c.dx);
        }
    }
}

TEST_F(Snap, FadedPiecesDoNotJoin) {
    GAME::PUZZLE_PIECE& b = At(0, 1);
    GAME::PUZZLE_PIECE& a = At(1, 1);
    Rest(b, 300, 300);
    Rest(a, 420, 300);
    b.opacity = 0.5f;
    EXPECT_FALSE(sys->TrySnap(Z(a)));
}

TEST_F(Snap, DropOnTwoNeighboursJoinsBothAndTheGroupSettlesToTheBack) {
    GAME::PUZZLE_PIECE& left = At(0, 1);
    GAME::PUZZLE_PIECE& up = At(1, 0);
    GAME::PUZZLE_PIECE& a = At(1, 1);
    Rest(left, 300, 300);
    Rest(up, 420, 180);
    Rest(a, 600, 500);
    Press(600, 500);
    EXPECT_EQ(Z(a), 0);  // picked up to the front
    EXPECT_EQ(sys->sounds.back(), GAME::PIECE_SOUND::Pickup);
    DragTo(424, 303);
    Release();
    EXPECT_EQ(last, GAME::PUZZLE_PIECES_SYSTEM::kHintEnded);
    EXPECT_EQ(sys->hold.picked, 0);
    EXPECT_EQ(sys->groupCounter, 2);  // two joins, each a fresh id
    EXPECT_EQ(a.group, 2);
    EXPECT_EQ(left.group, 2);
    EXPECT_EQ(up.group, 2);
    EXPECT_EQ(X(a), 420);
    EXPECT_EQ(Y(a), 300);
    // The new group lies as one block at the front, fully raised and settling.
    EXPECT_EQ(sys->GroupSize(2), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(sys->zOrder[static_cast<std::size_t>(k)]->group, 2);
    EXPECT_EQ(a.liftDir, -1);
    EXPECT_EQ(sys->hold.settleGroup, 2);
    EXPECT_EQ(sys->pulse.group, 2);
    EXPECT_TRUE(GroupsAreBlocks());
    Frames(60);  // lift falls at 2 per second
    EXPECT_EQ(a.lift, 0.0f);
    EXPECT_EQ(sys->hold.settleGroup, -1);
    for (std::size_t k = sys->zOrder.size() - 3; k < sys->zOrder.size(); ++k) EXPECT_EQ(sys->zOrder[k]->group, 2);
    EXPECT_EQ(sys->pulse.group, 2);
    Frames(50);
    EXPECT_EQ(sys->pulse.group, -1);  // the pulse lasts one second
    EXPECT_TRUE(GroupsAreBlocks());
}

TEST_F(Snap, JoiningTwoGroupsGivesBothANewIdAndOneBlock) {
    GAME::PUZZLE_PIECE& a0 = At(0, 0);
    GAME::PUZZLE_PIECE& a1 = At(1, 0);
    GAME::PUZZLE_PIECE& b0 = At(0, 1);
    GAME::PUZZLE_PIECE& b1 = At(1, 1);
    Rest(a0, 200, 200);
    Rest(a1, 320, 200);
    Join(a1);
    Rest(b0, 500, 500);
    Rest(b1, 620, 500);
    Join(b1);
    ASSERT_EQ(a0.group, 1);
    ASSERT_EQ(b0.group, 2);
    Frames(60);
    // Carry the upper pair by its right piece and drop it 5 pixels off its place above the lower pair.
    Press(320, 200);
    DragTo(620 + 5, 500 - 120 + 4);
    Release();
    EXPECT_EQ(sys->groupCounter, 3);
    for (const GAME::PUZZLE_PIECE* p : {&a0, &a1, &b0, &b1}) EXPECT_EQ(p->group, 3);
    EXPECT_EQ(X(a0), 500);
    EXPECT_EQ(Y(a0), 380);
    EXPECT_EQ(X(a1), 620);
    EXPECT_EQ(Y(a1), 380);
    EXPECT_TRUE(GroupsAreBlocks());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(sys->zOrder[static_cast<std::size_t>(k)]->group, 3);
}

TEST_F(Snap, HoldsWithinTwoSecondsCountAsFastJoins) {
    GAME::PUZZLE_PIECE& b = At(0, 1);
    GAME::PUZZLE_PIECE& a = At(1, 1);
    Rest(b, 300, 300);
    Rest(a, 600, 300);
    Press(600, 300);
    DragTo(421, 300);
    Release();
    EXPECT_EQ(sys->stats.fastJoins, 1);

    GAME::PUZZLE_PIECE& c = At(2, 1);
    Rest(c, 800, 300);
    Press(800, 300);
    for (int k = 0; k < 210; ++k) Frame();  // 2.1 seconds held
    DragTo(540, 300);
    Release();
    EXPECT_EQ(c.group, a.group);
    EXPECT_EQ(sys->stats.fastJoins, 1);
}

}  // namespace
}  // namespace pieces_test
