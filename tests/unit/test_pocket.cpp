/*
 * Checks the sliding pocket drawer against a recording renderer: its size and picture layout, its
 * slide, its mouse area, how it takes and gives back puzzle pieces, and what it draws. Each test
 * gets a new closed pocket, and time passes only through Frame(), which sets the global input and
 * frame time and then runs one Update(). A click takes two such frames, press and then release,
 * and the release frame both turns the drawer and moves it. Expected numbers follow from the 1024
 * x 768 screen and the picture sizes made in SetUp().
 */
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "data/RESOURCES.h"
#include "engine/RANDOM.h"
#include "test_play_panel_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

using GAME::POCKET;

// The picture sizes chosen here carry into the expected numbers: the 48 px edges turn the full 614
// x 460 into an open extent of 566 x 412, and the 64 px button frame puts the button's centre at
// (32, 32).
class Pocket : public ::testing::Test {
protected:
    std::unique_ptr<POCKET> pocket;
    std::unique_ptr<JST::JSPRITE> shadow;

    void SetUp() override {
        tools_test::Renderer();
        GAME::resources.packs.pocket_pack.clear();  // plain files
        GAME::RES_POCKET& r = GAME::resources.pocket;
        r.button = tools_test::Picture("pocket_button", 256, 64);
        r.p2_1 = tools_test::Picture("pocket_right", 48, 256);
        r.p1_2 = tools_test::Picture("pocket_bottom", 256, 48);
        r.p1_1 = tools_test::Picture("pocket_body", 256, 256);
        r.p2_2 = tools_test::Picture("pocket_corner", 48, 48);
        // The fixture owns the shadow sprite, as the pocket is handed only a raw pointer to it
        // through POCKET_SHARED.
        shadow = std::make_unique<JST::JSPRITE>(tools_test::Picture("shadow", 128, 128).c_str(), 0);
        GAME::POCKET_SHARED shared;
        shared.shadow = shadow.get();
        pocket = std::make_unique<POCKET>(shared);
    }
    int Frame(int mx, int my, int left, float dt = 0.02f) {
        tools_test::Input(mx, my, left, dt);
        return pocket->Update();
    }
    // A press and release on the button (at 32, 32): answers the release frame's code.
    int Click() {
        EXPECT_EQ(Frame(32, 32, 1), POCKET::kButtonHeld);
        return Frame(32, 32, -1);
    }
};

TEST_F(Pocket, DrawerGeometryFollowsTheScreen) {
    EXPECT_EQ(pocket->fullSize, (GAME::POINT_I{614, 460}));  // 0.6 of 1024 x 768
    // The full size less the 48 px edge pictures: 614 - 48 = 566 and 460 - 48 = 412.
    EXPECT_EQ(pocket->openExtent, (GAME::POINT_I{566, 412}));
    EXPECT_EQ(pocket->extent, (GAME::POINT_F{20, 20}));
    EXPECT_FLOAT_EQ(pocket->bottomEdge->QuadWidth(), 566);
    EXPECT_FLOAT_EQ(pocket->bottomEdge->QuadHeight(), 48);
    // The four pictures meet at one point, the extent: the bottom edge hangs from its top-right
    // corner, the right edge from its bottom-left, the body from its bottom-right and the corner
    // from its top-left. Moving that point slides the whole drawer.
    EXPECT_EQ(pocket->bottomEdge->pivotX, 566);
    EXPECT_EQ(pocket->bottomEdge->pivotY, 0);
    EXPECT_FLOAT_EQ(pocket->bottomEdge->quad.corner[2].u, 566.0f / 256.0f);  // repeats 1:1
    EXPECT_FLOAT_EQ(pocket->rightEdge->QuadHeight(), 412);
    EXPECT_EQ(pocket->rightEdge->pivotX, 0);
    EXPECT_EQ(pocket->rightEdge->pivotY, 412);
    EXPECT_EQ(pocket->body->pivotX, 566);
    EXPECT_EQ(pocket->body->pivotY, 412);
    EXPECT_FLOAT_EQ(pocket->body->quad.corner[2].v, 412.0f / 256.0f);
    EXPECT_EQ(pocket->corner->pivotX, 0);
    EXPECT_FLOAT_EQ(pocket->button->x, 32);  // half a frame: in the top-left corner
    EXPECT_FLOAT_EQ(pocket->button->y, 32);
    // The offset is the current extent less the open one, so it is negative while closed and
    // reaches zero when fully open.
    EXPECT_EQ(pocket->SlideOffset(), (GAME::POINT_F{20 - 566, 20 - 412}));
}

TEST_F(Pocket, OpensAndClosesInHalfASecond) {
    EXPECT_EQ(Frame(300, 300, 0), 0);
    EXPECT_EQ(Click(), POCKET::kClicked);
    EXPECT_TRUE(pocket->open);
    EXPECT_EQ(pocket->dir, 1);
    EXPECT_EQ(pocket->button->GetState(), JST::JBUTTONMAP4::kDisabled);  // held look while open
    // The speed is twice the full width per second, here 1228 px/s or 24.56 px in a 0.02 s frame.
    // The release frame has already moved the drawer, to 44.56.
    EXPECT_FLOAT_EQ(pocket->extent.x, 20 + 614 * 2 * 0.02f);
    // Starts at 1 to count the release frame's step. The way from 20 to 566 is 546 px, which takes
    // 23 steps or 0.46 s; the cap of 100 makes a slide that never ends fail instead of hang.
    int frames = 1;
    while (pocket->dir != 0 && frames < 100) {
        EXPECT_EQ(Frame(300, 300, 0, 0.02f), 0);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02f, 0.5f, 0.05f);
    EXPECT_EQ(pocket->extent, (GAME::POINT_F{566, 412}));
    EXPECT_EQ(pocket->SlideOffset(), (GAME::POINT_F{0, 0}));

    EXPECT_EQ(Click(), POCKET::kClicked);
    EXPECT_FALSE(pocket->open);
    EXPECT_EQ(pocket->dir, -1);
    EXPECT_EQ(pocket->button->GetState(), JST::JBUTTONMAP4::kNormal);
    frames = 1;
    while (pocket->dir != 0 && frames < 100) {
        Frame(300, 300, 0, 0.02f);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02f, 0.5f, 0.05f);
    EXPECT_EQ(pocket->extent, (GAME::POINT_F{20, 20}));
}

TEST_F(Pocket, ClickWhileSlidingTurnsBackFromWhereItIs) {
    Click();
    Frame(300, 300, 0, 0.1f);
    const float midX = pocket->extent.x;
    ASSERT_GT(midX, 100.0f);
    ASSERT_LT(midX, 500.0f);
    // The press frame has zero frame time, so the drawer stays at midX and the release frame alone
    // accounts for the distance checked below.
    EXPECT_EQ(Frame(32, 32, 1, 0.0f), POCKET::kButtonHeld);
    EXPECT_EQ(Frame(32, 32, -1, 0.1f), POCKET::kClicked);
    EXPECT_EQ(pocket->dir, -1);
    // One step of 0.1 s is 122.8 px: the drawer got to 167.36 and goes back to 44.56, without
    // first running to its open end.
    EXPECT_FLOAT_EQ(pocket->extent.x, midX - 614 * 2 * 0.1f);
    // Closing completes once E passes the corner picture's width.
    for (int i = 0; i < 10 && pocket->dir != 0; ++i) Frame(300, 300, 0, 0.1f);
    EXPECT_EQ(pocket->extent, (GAME::POINT_F{20, 20}));
    // The end of a game closes without a click.
    Click();
    pocket->Close();
    EXPECT_FALSE(pocket->open);
    EXPECT_EQ(pocket->dir, -1);
}

TEST_F(Pocket, MouseIsOverTheButtonWhenClosedAndTheDrawerWhenOpen) {
    struct CASE { int x, y; bool over; };
    // Closed: strictly inside (-1, -1)..(66, 66).
    for (const CASE c : {CASE{0, 0, true}, CASE{64, 64, true}, CASE{65, 10, false}, CASE{10, 65, false}, CASE{300, 300, false}}) {
        // Only the input is set, with no Update(): IsOver() reads the mouse directly, so the
        // drawer does not move between cases.
        tools_test::Input(c.x, c.y);
        EXPECT_EQ(pocket->IsOver(), c.over) << c.x << "," << c.y;
    }
    Click();
    // 40 frames are 0.8 s, more than the half second the slide needs.
    for (int i = 0; i < 40 && pocket->dir != 0; ++i) Frame(300, 300, 0);
    // Open: strictly inside (-1, -1)..(614, 460).
    for (const CASE c : {CASE{300, 300, true}, CASE{612, 458, true}, CASE{613, 10, false}, CASE{10, 459, false}}) {
        tools_test::Input(c.x, c.y);
        EXPECT_EQ(pocket->IsOver(), c.over) << c.x << "," << c.y;
    }
}

TEST_F(Pocket, PiecesSentToTheClosedPocketRestAtARandomPlaceInside) {
    constexpr int kCell = 60;
    VEL::RANDOM& random = VEL::GetGame().random;
    random.state = 12345;
    // A second generator with the same seed foretells the pocket's draws, so the range and the
    // order of the two calls must match Receive() exactly. Subtracting the cell keeps the whole
    // piece inside: y is at most 400 and x at most 554.
    VEL::RANDOM expect;
    expect.state = 12345;
    const int wantY = expect.RandInt(0, 460 - kCell);  // y is drawn first
    const int wantX = expect.RandInt(0, 614 - kCell);

    auto sprite = std::make_unique<JST::JSPRITE>(VELNAME->TextureCreate(kCell, kCell));
    GAME::PUZZLE_PIECE p;
    p.sprite = sprite.get();
    p.sprite->SetPos(800, 600);
    p.velocity = {5, 5};
    pocket->Receive(p, kCell);
    EXPECT_EQ(p.inPocket, 1);
    EXPECT_EQ(p.target, (GAME::POINT_I{wantX, wantY}));
    EXPECT_FLOAT_EQ(p.sprite->x, static_cast<float>(wantX));
    EXPECT_FLOAT_EQ(p.sprite->y, static_cast<float>(wantY));
    EXPECT_EQ(p.velocity, (GAME::POINT_I{0, 0}));

    // With the drawer open the piece stays where it was dropped.
    Click();
    // The drawer has made only one step of its slide here; being marked open is enough for the
    // piece to keep its place.
    p.sprite->SetPos(200, 150);
    p.inPocket = 0;
    pocket->Receive(p, kCell);
    EXPECT_EQ(p.inPocket, 1);
    EXPECT_FLOAT_EQ(p.sprite->x, 200.0f);
}

TEST_F(Pocket, SelectionGoesInAndOutOnlyForSelectedLoosePieces) {
    GAME::PUZZLE_PIECE loose, grouped, other;
    loose.selected = true;
    grouped.selected = true;
    grouped.group = 3;
    // This target lies outside the drawer, so a wrongly received piece would show as a changed
    // target.
    other.target = {900, 700};
    std::deque<GAME::PUZZLE_PIECE*> zOrder{&loose, &grouped, &other};
    pocket->ReceiveSelection(zOrder, 1, 60);
    EXPECT_EQ(loose.inPocket, 1);
    EXPECT_LE(loose.target.x, 614 - 60);
    EXPECT_LE(loose.target.y, 460 - 60);
    EXPECT_EQ(grouped.inPocket, 0);
    EXPECT_EQ(other.inPocket, 0);
    EXPECT_EQ(other.target, (GAME::POINT_I{900, 700}));
    const GAME::POINT_I kept = loose.target;
    // Taking pieces out clears the pocket mark but leaves the target where it was.
    pocket->ReceiveSelection(zOrder, 0, 60);
    EXPECT_EQ(loose.inPocket, 0);
    EXPECT_EQ(loose.target, kept);
}

TEST_F(Pocket, DrawsShadowAndDrawerAtTheSlidingCorner) {
    RECORDING_DEVICE* dev = tools_test::Renderer();
    VEL::GRAFIX* g = VELNAME;
    ASSERT_EQ(g->BeginFrame(), 0);
    dev->draws.clear();
    pocket->DrawBack();
    pocket->DrawFront();
    // Copied before the frame is closed, so that nothing drawn while closing it can enter the
    // count.
    const std::vector<RECORDING_DEVICE::DRAW> draws = dev->draws;
    g->EndOffscreen();
    g->BeginBackbuffer();
    g->EndFrame();
    constexpr std::size_t kShadow = 9;  // slices: its feathered rim keeps its size
    ASSERT_EQ(draws.size(), kShadow + 5u);  // shadow, bottom, right, body, corner, button
    // Shadow: 624 x 470, its bottom-right corner 20 px beyond the drawer's (48 + 20 + 20).
    EXPECT_FLOAT_EQ(draws[kShadow - 1].v[2].x, 88.0f);
    EXPECT_FLOAT_EQ(draws[kShadow - 1].v[2].y, 88.0f);
    EXPECT_FLOAT_EQ(draws[0].v[0].x, 88.0f - 624.0f);
    EXPECT_FLOAT_EQ(draws[0].v[0].y, 88.0f - 470.0f);
    // Body: bottom-right at E = (20, 20); corner: top-left at E.
    EXPECT_FLOAT_EQ(draws[kShadow + 2].v[2].x, 20.0f);
    EXPECT_FLOAT_EQ(draws[kShadow + 2].v[0].y, 20.0f - 412.0f);
    EXPECT_FLOAT_EQ(draws[kShadow + 3].v[0].x, 20.0f);
    EXPECT_FLOAT_EQ(draws[kShadow + 3].v[2].y, 68.0f);
}

}  // namespace
