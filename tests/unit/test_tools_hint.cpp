// The hint: which pieces it may take, the row and column rule, its tries, and its sparkle.
#include <algorithm>
#include <cmath>

#include "ST/PARTIC_CIRCLE.h"
#include "unit/test_tools_support.h"

namespace scoring_test {
namespace {

using Hint = Tools;
using GAME::PIECE_SOUND;

bool Neighbours(const GAME::POINT_I& a, const GAME::POINT_I& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

TEST_F(Hint, TwoNeighboursSparkleAndTheFirstNeverComesFromRowOrColumnZero) {
    for (float seed : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f}) {
        SCOPED_TRACE(seed);
        Make(3, 480, 360);
        JGAMENAME.random.SetSeed(seed);
        ASSERT_EQ(sys->ShowHint(), 1);
        EXPECT_NE(sys->hint.a.x, 0);
        EXPECT_NE(sys->hint.a.y, 0);
        EXPECT_TRUE(Neighbours(sys->hint.a, sys->hint.b));
        GAME::PUZZLE_PIECE& a = At(sys->hint.a.x, sys->hint.a.y);
        GAME::PUZZLE_PIECE& b = At(sys->hint.b.x, sys->hint.b.y);
        EXPECT_TRUE(a.hint);
        EXPECT_TRUE(b.hint);
        EXPECT_TRUE(sys->hint.active);
        EXPECT_EQ(sys->stats.hintsUsed, 1);
        EXPECT_EQ(Z(b), 0);  // both brought to the top
        EXPECT_EQ(Z(a), 1);
        EXPECT_EQ(sys->sounds, std::vector<PIECE_SOUND>{PIECE_SOUND::ToolsHint});
        int hinted = 0;
        for (const GAME::PUZZLE_PIECE* p : sys->grid) hinted += p->hint;
        EXPECT_EQ(hinted, 2);
    }
}

TEST_F(Hint, TheNextHintAvoidsTheRowsAndColumnsOfTheLast) {
    for (float seed : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}) {
        SCOPED_TRACE(seed);
        Make(3, 360, 360);  // 3 x 3
        ASSERT_EQ(sys->cols, 3);
        sys->hint.a = GAME::POINT_I{1, 1};
        sys->hint.b = GAME::POINT_I{1, 2};
        JGAMENAME.random.SetSeed(seed);
        ASSERT_EQ(sys->ShowHint(), 1);
        EXPECT_EQ(sys->hint.a.y, 0);
        EXPECT_TRUE(sys->hint.a.x == 0 || sys->hint.a.x == 2) << sys->hint.a.x;
    }
}

TEST_F(Hint, TheBorderFilterLimitsTheHintToEdgePieces) {
    for (float seed : {1.0f, 2.0f, 3.0f, 4.0f}) {
        Make(3, 480, 360);
        sys->tools.borderFilter = true;
        JGAMENAME.random.SetSeed(seed);
        ASSERT_EQ(sys->ShowHint(), 1);
        EXPECT_TRUE(At(sys->hint.a.x, sys->hint.a.y).edge);
        EXPECT_TRUE(At(sys->hint.b.x, sys->hint.b.y).edge);
    }
}

TEST_F(Hint, NothingToShowAnswersZero) {
    // The picture complete: no sound at all.
    sys->counts.units = 1;
    EXPECT_EQ(sys->ShowHint(), 0);
    EXPECT_TRUE(sys->sounds.empty());
    EXPECT_EQ(sys->stats.hintsUsed, 0);

    // Only (0, 0) and (3, 0) may start a hint after one at (1, 1) and (2, 2): with both in the
    // closed pocket the hint gives up after exactly 2 x cols x rows random tries.
    sys->counts.units = 12;
    sys->hint.a = GAME::POINT_I{1, 1};
    sys->hint.b = GAME::POINT_I{2, 2};
    At(0, 0).inPocket = 1;
    At(3, 0).inPocket = 1;
    At(1, 1).hint = true;
    JGAMENAME.random.SetSeed(9.0f);
    EXPECT_EQ(sys->ShowHint(), 0);
    EXPECT_EQ(sys->sounds, std::vector<PIECE_SOUND>{PIECE_SOUND::ToolsHint});
    EXPECT_FALSE(At(1, 1).hint);
    EXPECT_FALSE(sys->hint.active);
    const int after = JGAMENAME.RandInt(0, 1000000);
    JGAMENAME.random.SetSeed(9.0f);
    for (int k = 0; k < 2 * 12; ++k) JGAMENAME.RandInt(0, 11);
    EXPECT_EQ(JGAMENAME.RandInt(0, 1000000), after);
}

TEST_F(Hint, TheCompleteFrameStaysBehindTheLoosePiecesLyingOnIt) {
    // The border and the inner piece (1, 1) are one group; only (2, 1) is loose.
    for (int r = 0; r < sys->rows; ++r)
        for (int c = 0; c < sys->cols; ++c)
            if (c != 2 || r != 1) PlaceAndJoin(At(c, r), 200, 200);
    ASSERT_TRUE(sys->FrameComplete());
    ASSERT_EQ(sys->counts.units, 2);
    Frames(100);  // the frame settles at the back, in the picture's place
    GAME::PUZZLE_PIECE& loose = At(2, 1);
    Rest(loose, static_cast<float>(X(At(0, 0))), static_cast<float>(Y(At(0, 0))));  // on the frame's corner
    const int frame = sys->FrameGroup();
    const int size = static_cast<int>(sys->zOrder.size());
    int shown = 0;
    for (float seed : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f}) {
        SCOPED_TRACE(seed);
        JGAMENAME.random.SetSeed(seed);
        shown += sys->ShowHint();
        for (const GAME::PUZZLE_PIECE* p : sys->grid) {
            if (p->group != frame) continue;
            EXPECT_GE(Z(*p), size - sys->counts.frameSize);
            EXPECT_EQ(p->liftDir, 0);
        }
        EXPECT_EQ(sys->HitTest(X(loose), Y(loose)), Z(loose) + 1);
        sys->EndHint();
    }
    EXPECT_GT(shown, 0);
}

TEST_F(Hint, HintedGroupsSettleBackWhenTheHintEnds) {
    GAME::PUZZLE_PIECE& a = At(1, 1);
    GAME::PUZZLE_PIECE& b = At(2, 1);
    Rest(a, 370, 370);
    Rest(b, 490, 370);
    sys->TrySnap(Z(b));
    ASSERT_NE(a.group, 0);
    Frames(60);
    const int size = static_cast<int>(sys->zOrder.size());
    ASSERT_EQ(Z(a) + Z(b), 2 * size - 3);  // the group rests at the back
    bool raised = false;
    for (float seed = 1.0f; seed <= 40.0f && !raised; seed += 1.0f) {
        sys->EndHint();
        JGAMENAME.random.SetSeed(seed);
        raised = sys->ShowHint() == 1 && (a.hint || b.hint);
    }
    ASSERT_TRUE(raised);
    EXPECT_LE(std::max(Z(a), Z(b)), 2);  // the hint brought the group up
    Frames(10);
    EXPECT_GT(a.lift, 0.0f);
    sys->EndHint();
    EXPECT_EQ(Z(a) + Z(b), 2 * size - 3);  // back behind the loose pieces
    EXPECT_EQ(a.liftDir, -1);
    Frames(60);
    EXPECT_EQ(a.lift, 0.0f);
    EXPECT_EQ(b.lift, 0.0f);
}

TEST_F(Hint, TheSparkleBurstsAroundBothPiecesWhileTheHintShows) {
    JGAMENAME.random.SetSeed(3.0f);
    ASSERT_EQ(sys->ShowHint(), 1);
    ASSERT_NE(sys->effects.hintSparkle, nullptr);
    const int before = sys->effects.hintSparkle->LiveCount();
    Frames(4);  // N = 3: a spark every 0.009 seconds, so every frame of 0.01
    EXPECT_GE(sys->effects.hintSparkle->LiveCount() - before, 6);  // two pieces, at least three sparks each
    EXPECT_EQ(sys->effects.hintSparkle->radius, 84);  // trunc(0.7 x 120)
    const GAME::PUZZLE_PIECE& a = At(sys->hint.a.x, sys->hint.a.y);
    const GAME::PUZZLE_PIECE& b = At(sys->hint.b.x, sys->hint.b.y);
    auto near = [](const JST::PARTICLE& q, const GAME::PUZZLE_PIECE& p) {
        return std::hypot(q.x - p.sprite->x, q.y - p.sprite->y) <= 84.0f + 2.0f;
    };
    int count = 0;
    for (const JST::PARTICLE* q = sys->effects.hintSparkle->First(); q != nullptr; q = q->Next()) {
        if (!q->alive) continue;
        ++count;
        EXPECT_TRUE(near(*q, a) || near(*q, b)) << q->x << "," << q->y;
    }
    EXPECT_GT(count, 0);
    // Ended, it stops sparkling.
    sys->EndHint();
    const int ended = sys->effects.hintSparkle->LiveCount();
    Frames(4);
    EXPECT_EQ(sys->effects.hintSparkle->LiveCount(), ended);
}

}  // namespace
}  // namespace scoring_test
