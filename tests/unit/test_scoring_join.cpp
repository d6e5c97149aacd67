// The points, counters and sounds of a join, the completion bonus and the finale's end.
#include <ctime>


#include "GAME/puzzle_core/scoring/SCORE_COUNTER.h"
#include "ST/PARTIC_CIRCLE.h"
#include "unit/test_tools_support.h"

namespace scoring_test {
namespace {

using GAME::PIECE_SOUND;
using Scoring = Tools;

TEST_F(Scoring, FirstJoinHalfASecondAfterTheCutIsWorthTwentyAndASameFrameJoinHasNoSound) {
    Frame(0.5f);  // the first frame of play after the cut lasts half a second
    ASSERT_FLOAT_EQ(sys->stats.sinceJoin, 0.5f);
    GAME::PUZZLE_PIECE& b = At(0, 1);
    GAME::PUZZLE_PIECE& a = At(1, 1);
    Rest(b, 300, 300);
    Rest(a, 420, 300);
    ASSERT_TRUE(sys->TrySnap(Z(a)));
    EXPECT_EQ(sys->stats.score, 20);  // k = 2 / 0.5 = 4: trunc(2 x 4 + 12)
    EXPECT_EQ(sys->stats.speedSum, 4);
    EXPECT_EQ(sys->stats.joins, 1);
    EXPECT_EQ(sys->counts.units, 11);
    EXPECT_EQ(sys->counts.loosePieces, 10);
    EXPECT_EQ(sys->counts.newGroupSize, 2);
    EXPECT_EQ(sys->stats.sinceJoin, 0.0f);
    EXPECT_EQ(sys->parts.scoreCounter->target, 20);
    EXPECT_EQ(sys->sounds, std::vector<PIECE_SOUND>{PIECE_SOUND::ConnectionLow});
    // The pop-up and the flying star, and the sparkle burst at the pieces' midpoint.
    EXPECT_EQ(sys->effects.running.size(), 2u);
    ASSERT_NE(sys->effects.joinSparkle, nullptr);
    EXPECT_GT(sys->effects.joinSparkle->LiveCount(), 0);
    EXPECT_EQ(sys->effects.joinSparkle->radius, 80);  // trunc(cellW / 1.5)

    // A second join in the same frame: k = 2, no sound.
    GAME::PUZZLE_PIECE& c = At(2, 1);
    Rest(c, 540, 300);
    ASSERT_TRUE(sys->TrySnap(Z(c)));
    EXPECT_EQ(sys->stats.score, 20 + 18);  // trunc(3 x 2 + 12)
    EXPECT_EQ(sys->stats.speedSum, 6);
    EXPECT_EQ(sys->counts.partA, 1);
    EXPECT_EQ(sys->counts.partB, 2);
    EXPECT_EQ(sys->counts.loosePieces, 9);
    EXPECT_EQ(sys->sounds.size(), 1u);
}

TEST_F(Scoring, TheSoundFollowsTheSizesOfTheJoinedParts) {
    struct CASE {
        int sizeA, sizeB;  // 1 = a loose piece
        PIECE_SOUND sound;
    };
    const CASE cases[] = {
        {6, 5, PIECE_SOUND::ConnectionHigh},   // 11 > 10
        {5, 5, PIECE_SOUND::ConnectionMed},    // two groups of 10
        {1, 20, PIECE_SOUND::ConnectionHigh},  // a loose piece onto a group of 20
        {1, 5, PIECE_SOUND::ConnectionLow},
        {1, 1, PIECE_SOUND::ConnectionLow},
        {2, 1, PIECE_SOUND::ConnectionLow},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sizeA << " + " << c.sizeB);
        Make(5, 480, 360);
        ASSERT_GE(sys->grid.size(), 21u);
        auto group = [&](int from, int n, int id) {
            for (int k = from; k < from + n; ++k) sys->grid[static_cast<std::size_t>(k)]->group = n > 1 ? id : 0;
        };
        group(0, c.sizeA, 100);
        group(c.sizeA, c.sizeB, 200);
        sys->stats.sinceJoin = 1.0f;
        sys->ScoreJoin(Z(*sys->grid[0]), Z(*sys->grid[static_cast<std::size_t>(c.sizeA)]));
        EXPECT_EQ(sys->counts.partA, c.sizeA);
        EXPECT_EQ(sys->counts.partB, c.sizeB);
        EXPECT_EQ(sys->sounds, std::vector<PIECE_SOUND>{c.sound});
        EXPECT_EQ(sys->stats.score, (c.sizeA + c.sizeB) * 2 + 12);
    }
}

TEST_F(Scoring, CompletionAddsThePieceCountRunsTheFinaleAndMakesTheResultOnce) {
    Make(4, 480, 480);  // 4 x 4
    ASSERT_EQ(sys->cols * sys->rows, 16);
    // Everything but the last piece is one group, which holds the whole border but one piece.
    for (int k = 0; k < 15; ++k) sys->grid[static_cast<std::size_t>(k)]->group = 7;
    sys->counts.units = 2;
    sys->counts.borderParts = 1;
    sys->counts.frameSize = 15;
    sys->wave.index = -2;
    sys->stats.sinceJoin = 0.5f;
    sys->stats.playTime = 3725.7f;
    const int points = sys->ScoreJoin(Z(*sys->grid[15]), Z(*sys->grid[14]));
    EXPECT_EQ(points, 76);  // trunc(16 x 4 + 12)
    EXPECT_EQ(sys->stats.score, 76 + 16);
    EXPECT_EQ(sys->counts.units, 1);
    EXPECT_EQ(sys->counts.frameSize, 16);
    EXPECT_EQ(sys->sparkle.index, 0);
    EXPECT_EQ(sys->Count(PIECE_SOUND::LevelWin), 1);
    sys->grid[15]->group = 7;

    // Twelve sparkles of 0.3 seconds after the first: the finale ends after about 3.9 seconds,
    // and that frame makes the result and answers 54, once.
    int frames = 0;
    while (last != GAME::PUZZLE_PIECES_SYSTEM::kWinDialogMade && frames < 1000) {
        ASSERT_FALSE(sys->life.resultMade);
        Frame();
        ++frames;
        if (last != GAME::PUZZLE_PIECES_SYSTEM::kWinDialogMade) {
            ASSERT_EQ(last, GAME::PUZZLE_PIECES_SYSTEM::kComplete);
        }
    }
    EXPECT_NEAR(static_cast<float>(frames) * kStep, 3.9f, 0.2f);
    EXPECT_EQ(sys->sparkle.index, -2);
    EXPECT_EQ(sys->sparkle.left, 0);
    ASSERT_TRUE(sys->life.resultMade);
    Frame();
    EXPECT_EQ(last, GAME::PUZZLE_PIECES_SYSTEM::kComplete);

    const GAME::GAME_RESULT& r = sys->life.result;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(r.day, local.tm_mday);
    EXPECT_EQ(r.month, local.tm_mon + 1);
    EXPECT_EQ(r.year, local.tm_year + 1900);
    EXPECT_EQ(r.hours, 1);
    EXPECT_EQ(r.minutes, 2);
    EXPECT_EQ(r.seconds, 9);  // 3725.7 + 3.9 seconds of finale
    EXPECT_EQ(r.pieces, 16);
    EXPECT_EQ(r.score, 92);
    EXPECT_EQ(r.speedSum, sys->stats.speedSum);
    EXPECT_EQ(r.rotation, 0);
    for (int t : r.trophies) EXPECT_EQ(t, 0);
}

}  // namespace
}  // namespace scoring_test
