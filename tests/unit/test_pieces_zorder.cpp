// The order pieces lie in: group blocks, the complete frame kept at the very back, loose pieces sent back.
#include "unit/test_pieces_support.h"

namespace pieces_test {
namespace {

using ZOrder = Pieces;

TEST_F(ZOrder, TheCompleteFrameStaysBehindEverySettlingGroup) {
    GAME::PUZZLE_PIECE& f0 = At(0, 0);
    GAME::PUZZLE_PIECE& f1 = At(1, 0);
    Rest(f1, 270, 150);
    Join(f1);
    Frames(60);  // settled: the frame group went to the back
    const std::size_t n = sys->zOrder.size();
    ASSERT_EQ(sys->zOrder[n - 1]->group, f0.group);
    sys->counts.borderParts = 1;  // pretend the border is one part of two pieces
    sys->counts.frameSize = 2;

    GAME::PUZZLE_PIECE& a = At(2, 2);
    GAME::PUZZLE_PIECE& b = At(3, 2);
    Rest(b, 710, 590);
    Join(b);
    EXPECT_EQ(sys->zOrder.front()->group, a.group);  // a new group lies on top while it settles
    Frames(60);
    EXPECT_EQ(sys->zOrder[n - 1]->group, f0.group);
    EXPECT_EQ(sys->zOrder[n - 2]->group, f0.group);
    EXPECT_EQ(sys->zOrder[n - 3]->group, a.group);
    EXPECT_EQ(sys->zOrder[n - 4]->group, a.group);
    EXPECT_TRUE(GroupsAreBlocks());

    // A loose piece sent back lies behind the loose pieces, in front of the groups at the back.
    GAME::PUZZLE_PIECE& loose = At(1, 1);
    sys->SendPieceToBack(Z(loose));
    EXPECT_EQ(Z(loose), static_cast<int>(n) - 5);
    EXPECT_EQ(loose.liftDir, -1);
    // A grouped piece is never taken out of its block.
    sys->SendPieceToBack(Z(a));
    EXPECT_TRUE(GroupsAreBlocks());
}

TEST_F(ZOrder, BringingAGroupForwardKeepsItsOrderAndRaisesIt) {
    GAME::PUZZLE_PIECE& a = At(0, 0);
    GAME::PUZZLE_PIECE& b = At(1, 0);
    Rest(b, 270, 150);
    Join(b);
    Frames(60);
    const int before = Z(a) < Z(b) ? 0 : 1;
    sys->BringGroupToFront(a.group, 0, true);
    EXPECT_EQ(sys->zOrder[0]->group, a.group);
    EXPECT_EQ(sys->zOrder[1]->group, a.group);
    EXPECT_EQ(Z(a) < Z(b) ? 0 : 1, before);
    EXPECT_EQ(a.liftDir, 1);
    sys->SendGroupToBack(a.group, true);
    EXPECT_EQ(Z(a) < Z(b) ? 0 : 1, before);
    EXPECT_GE(std::min(Z(a), Z(b)), static_cast<int>(sys->zOrder.size()) - 2);
    EXPECT_EQ(b.liftDir, -1);
}

}  // namespace
}  // namespace pieces_test
