// The tool switches, the fly frame's layout and mouse step, the magnifier's view and frame, and
// the pocket wired into the piece system.
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "ST/FLUING_FRAME.h"
#include "unit/test_tools_support.h"

namespace scoring_test {
namespace {

using Switches = Tools;
using GAME::PIECE_SOUND;
using SYSTEM = GAME::PUZZLE_PIECES_SYSTEM;

TEST_F(Switches, EachSwitchFlipsItsFlagWithTheOnAndOffSounds) {
    struct SWITCH {
        const char* name;
        bool (SYSTEM::*toggle)();
        bool SYSTEM::SWITCHES::*flag;
    };
    const SWITCH switches[] = {{"image", &SYSTEM::ToggleImage, &SYSTEM::SWITCHES::image},
                               {"border", &SYSTEM::ToggleBorderFilter, &SYSTEM::SWITCHES::borderFilter},
                               {"fly", &SYSTEM::ToggleFly, &SYSTEM::SWITCHES::fly},
                               {"magnifier", &SYSTEM::ToggleMagnifier, &SYSTEM::SWITCHES::magnifier}};
    for (const SWITCH& s : switches) {
        SCOPED_TRACE(s.name);
        sys->sounds.clear();
        EXPECT_FALSE(sys->tools.*s.flag);  // every tool starts off
        EXPECT_TRUE(((*sys).*s.toggle)());
        EXPECT_TRUE(sys->tools.*s.flag);
        EXPECT_FALSE(((*sys).*s.toggle)());
        EXPECT_FALSE(sys->tools.*s.flag);
        EXPECT_EQ(sys->sounds, (std::vector<PIECE_SOUND>{PIECE_SOUND::ToolsOn, PIECE_SOUND::ToolsOff}));
    }
}

TEST_F(Switches, TheImageLiesUnscaledWhereTheFrameSettlesAndTheLensTakesTheSceneImage) {
    Make(3, 600, 900);  // taller than the screen: scaled down for the preview
    EXPECT_LT(sys->sprites.picture->scaleX, 1.0f);
    sys->sprites.picture->SetPos(10, 10);
    sys->ToggleImage();
    EXPECT_EQ(sys->sprites.picture->scaleX, 1.0f);
    EXPECT_EQ(sys->sprites.picture->scaleY, 1.0f);
    EXPECT_EQ(sys->sprites.picture->x, 512.0f);
    EXPECT_EQ(sys->sprites.picture->y, 384.0f);
    EXPECT_EQ(sys->sprites.picture->GetColor(), SYSTEM::kImageColour);

    sys->sprites.magnifier->SetTexture(nullptr);
    sys->ToggleMagnifier();
    EXPECT_EQ(sys->sprites.magnifier->GetTexture(), VELNAME->GetScreenTexture());
}

TEST_F(Switches, TheFlyFrameStaysOnTheScreenAndZoomsInThreeSteps) {
    JST::FLUING_FRAME& f = *sys->parts.flyFrame;
    // Made at (50, 50) in zoom 2 from the 480 x 360 picture.
    EXPECT_EQ(f.x, 50.0f);
    EXPECT_EQ(f.y, 50.0f);
    EXPECT_FLOAT_EQ(f.scale, 0.6f);
    EXPECT_EQ(f.frameW, 288);
    EXPECT_EQ(f.frameH, 216);
    EXPECT_FALSE(f.buttons[1]->IsEnabled());  // zoom 2 shows held
    EXPECT_TRUE(f.buttons[0]->IsEnabled());
    f.SetPos(2000.0f, -30.0f);
    EXPECT_EQ(f.x, 1024.0f - 288.0f);  // the right edge on the screen's edge
    EXPECT_EQ(f.y, 0.0f);
    EXPECT_EQ(f.buttons[3]->x, 1024.0f);  // the close button on the top-right corner
    EXPECT_EQ(f.buttons[3]->y, 0.0f);
    f.SetMode(3);
    EXPECT_EQ(f.frameW, 432);
    EXPECT_EQ(f.x, 1024.0f - 288.0f);  // overhangs until the next layout
    f.Layout();
    EXPECT_EQ(f.x, 1024.0f - 432.0f);
    EXPECT_FALSE(f.buttons[2]->IsEnabled());
    EXPECT_TRUE(f.buttons[1]->IsEnabled());
}

TEST_F(Switches, TheFlyFrameTakesTheMouseFirstWhileItIsOn) {
    JST::FLUING_FRAME& f = *sys->parts.flyFrame;
    // Without the level pack the buttons' pictures are stand-ins of a stale size: make them points.
    for (const std::unique_ptr<JST::JBUTTONMAP4>& b : f.buttons) b->hitW = b->hitH = 2;
    sys->ToggleFly();
    // A press on the frame drags it by the frame's mouse movement; the pieces get nothing.
    in.x = 150;
    in.y = 150;
    in.left = 1;
    in.dx = 12;
    in.dy = -5;
    Frame();
    EXPECT_EQ(last, 0);
    EXPECT_EQ(f.x, 62.0f);
    EXPECT_EQ(f.y, 45.0f);
    EXPECT_EQ(sys->hold.picked, 0);
    in.left = 0;
    in.dx = in.dy = 0;
    Frame();
    // The close button: press and release on it switches the fly frame off and answers 1005.
    const GAME::POINT_I close{static_cast<int>(f.buttons[3]->x), static_cast<int>(f.buttons[3]->y)};
    in.x = close.x;
    in.y = close.y;
    in.left = 1;
    Frame();
    in.left = -1;
    Frame();
    EXPECT_EQ(last, SYSTEM::kFlyFrameClosed);
    EXPECT_FALSE(sys->tools.fly);
}

TEST_F(Switches, TheMagnifierFrameNeverLeavesTheScreen) {
    struct CASE {
        float x, y;
        GAME::RECT_F frame;
    };
    const CASE cases[] = {
        {0.0f, 0.0f, {1.0f, 1.0f, 100.0f, 75.0f}},
        {1024.0f, 768.0f, {924.0f, 693.0f, 1023.0f, 767.0f}},
        {500.0f, 400.0f, {400.0f, 325.0f, 600.0f, 475.0f}},
    };
    for (const CASE& c : cases) {
        const GAME::RECT_F f = SYSTEM::MagnifierFrame(c.x, c.y, 1024, 768);
        EXPECT_EQ(f.left, c.frame.left) << c.x;
        EXPECT_EQ(f.top, c.frame.top) << c.x;
        EXPECT_EQ(f.right, c.frame.right) << c.x;
        EXPECT_EQ(f.bottom, c.frame.bottom) << c.x;
    }
    const GAME::RECT_F v = SYSTEM::MagnifierView(GAME::POINT_F{100.0f, 200.0f});
    EXPECT_EQ(v.left, 30.0f);
    EXPECT_EQ(v.top, 147.5f);
    EXPECT_EQ(v.right, 170.0f);
    EXPECT_EQ(v.bottom, 252.5f);
}

TEST_F(Switches, TheLensShowsTheSceneImageUnderTheMouseAtAnyScreenPlacement) {
    auto* device = dynamic_cast<RECORDING_DEVICE*>(VELNAME->Device());
    if (device == nullptr) GTEST_SKIP() << "the renderer has a real device here";
    VEL::GRAFIX* r = VELNAME;
    // A 1024 x 600 screen on the 1024 x 768 back buffer lies 84 pixels down.
    r->SetVirtualSize(1024, 600);
    ASSERT_EQ(r->offsetY, 84);
    ASSERT_EQ(r->scaleY, 1.0f);
    sys->ToggleMagnifier();
    in.x = 300;
    in.y = 200;
    ASSERT_EQ(r->BeginFrame(), 0);
    r->EndOffscreen();
    r->BeginBackbuffer();
    device->draws.clear();
    sys->DrawOverlay();
    r->EndFrame();
    r->SetVirtualSize(kScreenW, kScreenH);
    ASSERT_GE(device->draws.size(), 2u);
    const RECORDING_DEVICE::DRAW& lens = device->draws[0];
    ASSERT_EQ(lens.kind, 'q');
    EXPECT_EQ(lens.texture, device->SceneTexture());
    // Top-left corner first: the view (230, 147.5) - (370, 252.5) of the virtual screen.
    EXPECT_FLOAT_EQ(lens.v[0].u, 230.0f / 1024.0f);
    EXPECT_FLOAT_EQ(lens.v[0].v, (147.5f + 84.0f) / 768.0f);
    EXPECT_FLOAT_EQ(lens.v[2].u, 370.0f / 1024.0f);
    EXPECT_FLOAT_EQ(lens.v[2].v, (252.5f + 84.0f) / 768.0f);
    // The frame: one list of four sides, clockwise from the top-left corner.
    const RECORDING_DEVICE::DRAW& frame = device->draws[1];
    ASSERT_EQ(frame.kind, 'l');
    ASSERT_EQ(frame.v.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(frame.v[k].color, SYSTEM::kLensFrameColour);
    for (std::size_t k = 1; k + 1 < 8; k += 2) {  // each side starts where the last one ended
        EXPECT_FLOAT_EQ(frame.v[k].x, frame.v[k + 1].x);
        EXPECT_FLOAT_EQ(frame.v[k].y, frame.v[k + 1].y);
    }
    EXPECT_FLOAT_EQ(frame.v[7].x, frame.v[0].x);
    EXPECT_FLOAT_EQ(frame.v[7].y, frame.v[0].y);
    EXPECT_LT(frame.v[0].x, frame.v[1].x);  // the top side first, left to right
    EXPECT_FLOAT_EQ(frame.v[0].y, frame.v[1].y);
}

TEST_F(Switches, ThePocketTakesDroppedPiecesAndItsButtonOpensIt) {
    GAME::POCKET& pocket = *sys->parts.pocket;
    GAME::PUZZLE_PIECE& p = At(1, 1);
    // Dropped on the closed drawer's button: a random place inside the drawer, out of sight.
    in.x = X(p);
    in.y = Y(p);
    in.left = 1;
    Frame();
    const int bx = static_cast<int>(pocket.button->x), by = static_cast<int>(pocket.button->y);
    in.x = bx;
    in.y = by;
    in.left = 2;
    Frame();
    in.left = -1;
    Frame();
    EXPECT_EQ(last, SYSTEM::kHintEnded);
    EXPECT_EQ(p.inPocket, 1);
    EXPECT_GE(X(p), 0);
    EXPECT_LE(X(p), pocket.fullSize.x - p.cellW);
    EXPECT_GE(Y(p), 0);
    EXPECT_LE(Y(p), pocket.fullSize.y - p.cellW);
    EXPECT_FALSE(sys->stats.pocketUsed);
    in.left = 0;
    Frame();
    // Clicking the button opens the drawer and counts as using the pocket.
    in.left = 1;
    Frame();
    in.left = -1;
    Frame();
    EXPECT_EQ(last, 0);
    EXPECT_TRUE(sys->stats.pocketUsed);
    EXPECT_TRUE(pocket.IsOpen());
    EXPECT_EQ(sys->Count(PIECE_SOUND::Put), 1);
}

}  // namespace
}  // namespace scoring_test
