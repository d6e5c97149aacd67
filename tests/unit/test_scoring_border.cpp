// The border becoming one part: borderParts and frameSize through real joins, the border filter and
// button going off, the frame settling into the picture's place, and the border wave.
#include "GAME/controller/PUZZLE_HOST_GAME.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "unit/test_tools_support.h"

namespace scoring_test {
namespace {

constexpr int kX0 = 200;  // the assembled picture's top-left cell centre
constexpr int kY0 = 200;
constexpr float kAsideX = 900.0f;  // pieces not yet placed wait here, stacked
constexpr float kAsideY = 650.0f;

class Border : public Tools {
protected:
    void SetUp() override {
        Tools::SetUp();
        for (GAME::PUZZLE_PIECE* p : sys->grid) Rest(*p, kAsideX, kAsideY);
    }
    void Place(int c, int r, int shiftX = 0) { PlaceAndJoin(At(c, r), kX0 + shiftX, kY0); }
};

TEST_F(Border, TheRingClosesTheFrameThenInnerPiecesGrowItAndTheLastCompletes) {
    ASSERT_TRUE(sys->ToggleBorderFilter());
    const int ring[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    int expected = 10;
    for (const auto& rc : ring) {
        Place(rc[0], rc[1]);
        if (!(rc[0] == 0 && rc[1] == 0)) --expected;  // every piece after the first links two parts
        EXPECT_EQ(sys->counts.borderParts, expected) << rc[0] << "," << rc[1];
        if (expected >= 2) {
            EXPECT_EQ(sys->counts.frameSize, 0);
            EXPECT_TRUE(sys->tools.borderFilter);
        }
    }
    EXPECT_TRUE(sys->FrameComplete());
    EXPECT_EQ(sys->counts.frameSize, 10);
    EXPECT_FALSE(sys->tools.borderFilter);
    EXPECT_EQ(sys->bordersCompleted, 1);  // the host heard it once
    EXPECT_EQ(sys->wave.index, 0);
    EXPECT_EQ(sys->counts.units, 3);

    Place(1, 1);
    EXPECT_EQ(sys->counts.frameSize, 11);
    EXPECT_EQ(sys->counts.borderParts, 1);
    Place(2, 1);
    EXPECT_EQ(sys->counts.frameSize, 12);
    EXPECT_EQ(sys->counts.units, 1);
    EXPECT_EQ(sys->sparkle.index, 0);
    EXPECT_EQ(sys->bordersCompleted, 1);
}

TEST(BorderHost, TheGameShowsTheBorderButtonReleasedWhenTheBorderIsComplete) {
    GAME::PLAY_PANEL panel("play_panel.png");
    GAME::PUZZLE_HOST_GAME host;
    host.SetPanel(&panel);
    panel.ShowHeld(GAME::PLAY_PANEL::kBorder);
    ASSERT_FALSE(panel.borderButton->IsEnabled());
    host.BorderComplete();
    EXPECT_TRUE(panel.borderButton->IsEnabled());  // shown released
    host.SetPanel(nullptr);
    host.BorderComplete();  // no panel in play: nothing to show
}

TEST_F(Border, ALastJoinThatAlsoClosesTheBorderStartsNoWave) {
    // Left half (columns 0-1) and right half (columns 2-3), each one group, the right one aside.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) Place(c, r);
    EXPECT_EQ(sys->counts.borderParts, 6);
    const int shift = 300;
    const int right[][2] = {{3, 0}, {2, 0}, {3, 1}, {2, 1}, {3, 2}, {2, 2}};
    for (const auto& rc : right) Place(rc[0], rc[1], shift);
    EXPECT_EQ(sys->counts.borderParts, 2);
    EXPECT_EQ(sys->counts.units, 2);
    EXPECT_FALSE(sys->FrameComplete());
    sys->tools.borderFilter = true;

    const int i = Z(At(2, 0));
    sys->MoveHeld(i, -static_cast<float>(shift), 0.0f);
    ASSERT_TRUE(sys->TrySnap(i));
    EXPECT_EQ(sys->counts.units, 1);
    EXPECT_EQ(sys->counts.borderParts, 1);
    EXPECT_EQ(sys->counts.frameSize, 12);
    EXPECT_EQ(sys->counts.newGroupSize, 12);
    EXPECT_FALSE(sys->tools.borderFilter);
    EXPECT_EQ(sys->wave.index, -1);
    EXPECT_EQ(sys->sparkle.index, 0);
}

TEST_F(Border, TheCompleteFrameSettlesInThePicturesPlaceAndItsWaveRunsOnce) {
    const int ring[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (const auto& rc : ring) Place(rc[0], rc[1]);
    ASSERT_TRUE(sys->FrameComplete());
    const GAME::PUZZLE_PIECE& inner = At(1, 1);
    const int innerX = X(inner), innerY = Y(inner);
    Frame();
    // The picture (480 x 360) is centred on the 1024 x 768 screen: its top-left cell centre is (332, 264).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            if (!At(c, r).edge) continue;
            EXPECT_EQ(X(At(c, r)), 332 + 120 * c) << c << "," << r;
            EXPECT_EQ(Y(At(c, r)), 264 + 120 * r) << c << "," << r;
        }
    EXPECT_EQ(X(inner), innerX);  // loose pieces stay where they lie
    EXPECT_EQ(Y(inner), innerY);
    // The frame cannot be moved any more.
    sys->MoveHeld(Z(At(0, 0)), 40.0f, 0.0f);
    EXPECT_EQ(X(At(0, 0)), 332);

    // The wave steps every 0.8 / (4 + 3 - 2) = 0.16 seconds through the ten border pieces, once.
    EXPECT_FLOAT_EQ(sys->wave.step, 0.16f);
    std::vector<int> seen;
    for (int k = 0; k < 250 && sys->wave.index != -2; ++k) {
        if (seen.empty() || seen.back() != sys->wave.index) seen.push_back(sys->wave.index);
        Frame();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(sys->wave.index, -2);
    // With the wave over the border filter stays off and silent.
    sys->sounds.clear();
    EXPECT_FALSE(sys->ToggleBorderFilter());
    EXPECT_TRUE(sys->sounds.empty());
}

TEST_F(Border, ATurnedFrameTurnsUprightAboutItsCornerPiece) {
    const int ring[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (const auto& rc : ring) Place(rc[0], rc[1]);
    ASSERT_TRUE(sys->FrameComplete());
    // Turn the whole frame a quarter turn about its corner piece, as a player could have.
    const float px = At(0, 0).sprite->x, py = At(0, 0).sprite->y;
    for (GAME::PUZZLE_PIECE* p : sys->grid)
        if (p->group == At(0, 0).group) {
            GAME::PUZZLE_PIECES_SYSTEM::StartRotation(*p, px, py);
            p->turn = 1.0f;
            GAME::PUZZLE_PIECES_SYSTEM::StepRotation(*p);
        }
    ASSERT_EQ(At(0, 0).rot, 1);
    Frames(200);  // three more quarter turns of about 1/9 second each
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const GAME::PUZZLE_PIECE& p = At(c, r);
            if (!p.edge) continue;
            EXPECT_EQ(p.rot, 0);
            EXPECT_EQ(X(p), 332 + 120 * c) << c << "," << r;
            EXPECT_EQ(Y(p), 264 + 120 * r) << c << "," << r;
        }
}

}  // namespace
}  // namespace scoring_test
