// Effects: particle emission, colours and lifetime; sprite-sheet frames; the flying star; the
// pulsing points; the floating picture window's layout and answers.
#include "ST/FLUING_FRAME.h"
#include "ST/JANIMATION.h"
#include "ST/PARTIC.h"
#include "ST/PARTIC_CIRCLE.h"
#include "ST/PARTICLE_BULLET.h"
#include "ST/PUZZLE_EXPENSE.h"
#include "data/RESOURCES.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_widgets_support.h"

#include <cmath>

namespace {

using namespace widgettest;
using Effects = WIDGETS;

TEST_F(Effects, ColourRunsThroughTheThreeKeysOverTheLifetime) {
    JST::PARTIC p(Png(32, 32).c_str(), 0, 100);
    p.SetPreset(0);  // 0x00FF2400 -> 0xFFFF2400 -> 0x0003C03C
    p.Emit(1, 10, 10);
    JST::PARTICLE* q = p.First();
    ASSERT_NE(q, nullptr);
    q->lifetime = 2.0f;
    q->age = 0.48f;
    p.Update(0, 0.02f);  // age 0.5: a quarter of the way, alpha half way to the middle
    EXPECT_EQ(q->color >> 24, 128u);
    EXPECT_EQ(q->color & 0xFFFFFFu, 0xFF2400u);
    q->age = 0.98f;
    p.Update(0, 0.02f);  // age 1: the middle colour
    EXPECT_EQ(q->color, 0xFFFF2400u);
    q->age = 1.98f;
    p.Update(0, 0.02f);  // age 2: the end colour
    EXPECT_EQ(q->color, 0x0003C03Cu);

    EXPECT_EQ((JST::FCOLOR{1.5f, -0.2f, 0.5f, 1.0f}.ToArgb()), 0xFFFF0080u);
}

TEST_F(Effects, ParticlesDieAfterTheirLifetimeAndAreFreedNextFrame) {
    JST::PARTIC p(Png(32, 32).c_str(), 0, 100);
    p.Emit(3, 0, 0);
    EXPECT_EQ(p.LiveCount(), 3);
    for (JST::PARTICLE* q = p.First(); q; q = q->Next()) {
        EXPECT_GE(q->lifetime, 2.5f);  // preset 3: drawn in [2.5, 5]
        EXPECT_LE(q->lifetime, 5.0f);
    }
    p.First()->age = 10.0f;
    p.Update(0, 0.02f);
    EXPECT_FALSE(p.First()->alive);
    EXPECT_EQ(p.LiveCount(), 3);
    p.Update(0, 0.02f);
    EXPECT_EQ(p.LiveCount(), 2);
}

TEST_F(Effects, SteadyEmissionKeepsItsRateAndMaximum) {
    // 15 a second: one particle once 1/15 s has gathered since the last, so every fourth frame of
    // 0.02 s; room for 100, and every particle lives at least 2.5 s.
    JST::PARTIC roomy(Png(32, 32).c_str(), 0, 100);
    roomy.SetRate(15);
    roomy.SetEmitting(true);
    for (int i = 0; i < 25; ++i) roomy.Update(0, 0.02f);  // half a second
    EXPECT_EQ(roomy.LiveCount(), 6);
    // The maximum caps the count however long it emits.
    JST::PARTIC capped(Png(32, 32).c_str(), 0, 5);
    capped.SetRate(15);
    capped.SetEmitting(true);
    for (int i = 0; i < 75; ++i) capped.Update(0, 0.02f);
    EXPECT_EQ(capped.LiveCount(), 5);
}

TEST_F(Effects, SteadyEmissionPausesWhileTheEmitterRestsAndTheParticlesDieOut) {
    // As the sparkles that follow the mouse: 15 a second, placed every frame, pausing after 1 s in
    // one place.
    JST::PARTIC p(Png(32, 32).c_str(), 0, 100);
    p.SetPreset(0);
    p.restStop = 1.0f;
    p.SetEmitting(true);
    auto frames = [&](int n, float dx) {
        for (int i = 0; i < n; ++i) {
            p.SetEmitter(p.templ.x + dx, p.templ.y);
            p.Update(0, 0.02f);
        }
    };
    frames(50, 0.0f);  // a second at rest: emitting all along, one every fourth frame
    EXPECT_EQ(p.LiveCount(), 12);
    frames(250, 0.0f);  // five more: longer than any particle lives
    EXPECT_EQ(p.LiveCount(), 0) << "nothing new comes while the emitter rests";
    frames(10, 1.0f);  // it moves: the emission goes on at once
    EXPECT_GE(p.LiveCount(), 2);
}

TEST_F(Effects, ZeroSpreadLeavesInTheTemplateDirectionAndPointsAreDrawn) {
    JST::PARTIC p(Png(32, 32).c_str(), 0, 100);
    p.SetPreset(3);
    p.Emit(4, 100, 100);
    for (JST::PARTICLE* q = p.First(); q; q = q->Next()) {
        EXPECT_FLOAT_EQ(q->vx, 0.0f);
        EXPECT_FLOAT_EQ(q->vy, 5.0f);
        EXPECT_FLOAT_EQ(q->sinX, 0.0f);
    }
    auto draws = Draws([&] { p.Draw(0); });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, 'p');
    EXPECT_EQ(draws[0].v.size(), 4u);
    EXPECT_FLOAT_EQ(draws[0].pointSize, JST::PARTIC::kPointPixels * 0.3f);
}

TEST_F(Effects, RingParticlesStartWithinTheRadius) {
    JST::PARTIC_CIRCLE c(Png(32, 32).c_str(), 0, 100);
    c.SetRing(0, 0, 30);
    c.Emit(50, 200, 300);
    for (JST::PARTICLE* q = c.First(); q; q = q->Next()) EXPECT_LE(std::hypot(q->x - 200, q->y - 300), 30.01f);
}

TEST_F(Effects, SpriteSheetShowsCellsByRowAndColumn) {
    JST::JANIMATION a(Png(256, 128).c_str(), 2, 4, 8, 10.0f);
    EXPECT_FLOAT_EQ(a.QuadWidth(), 64.0f);
    EXPECT_EQ(a.pivotX, 32);
    a.ShowFrame(5);  // second row, first column
    EXPECT_FLOAT_EQ(a.quad.corner[0].u, 0.0f);
    EXPECT_FLOAT_EQ(a.quad.corner[0].v, 0.5f);
    EXPECT_FLOAT_EQ(a.quad.corner[2].u, 0.25f);
    a.ShowFrame(9);
    EXPECT_EQ(a.frame, 1);
    a.ShowFrame(8);
    EXPECT_FLOAT_EQ(a.quad.corner[0].u, 0.75f);
    a.Update(0, 0.05f);
    EXPECT_EQ(a.frame, 8);
    a.Update(0, 0.06f);  // 10 frames a second: the next frame after 0.1 s
    EXPECT_EQ(a.frame, 1);
}

TEST_F(Effects, BulletFliesToItsStopLineAndEnds) {
    JST::PARTIC trail(Png(32, 32).c_str(), 0, 1000);
    JST::JSPRITE star(Png(16, 16).c_str(), 0);
    JST::PARTICLE_BULLET b(&trail, &star, 500, 700, 500, 1);
    b.limitBottom = 300;  // a target above the stop line
    game.timer.frameTime = 0.02f;
    int frames = 0;
    while (b.Update() == 0 && frames < 100) ++frames;
    // 1400 pixels a second upward: the line at y 300 is crossed after 0.3 s.
    EXPECT_EQ(frames, 15);
    EXPECT_LT(b.y, 300.0f);
    EXPECT_GT(trail.LiveCount(), 0);
    EXPECT_EQ(trail.LiveCount() % JST::PARTICLE_BULLET::kTrailBurst, 0);

    JST::PARTICLE_BULLET toTarget(nullptr, nullptr, 500, 700, 500, 1);
    frames = 0;
    while (toTarget.Update() == 0 && frames < 100) ++frames;
    EXPECT_NEAR(frames, 25, 1);  // about half a second, ending past the target's line
}

TEST_F(Effects, PointsPulseThenGo) {
    JST::PUZZLE_EXPENSE e(nullptr, 1.0f, "120", 10, 20);
    game.timer.frameTime = 0.1f;
    int frames = 0;
    while (e.Update() == 0) ++frames;
    EXPECT_NEAR(frames, 20, 1);  // two seconds
    EXPECT_NEAR(e.phase, 3.14159f, 0.01f);
}

class FlyFrame : public WIDGETS {
protected:
    SAVED_GAME_DATA saved;
    void SetUp() override {
        WIDGETS::SetUp();
        auto& f = GAME::resources.fly_frame;
        f.x1 = f.x2 = f.x3 = Png(160, 40);
        f.close = Png(160, 40, 0xFFFF0000);
    }
    void TearDown() override {
        WIDGETS::TearDown();
    }
};

TEST_F(FlyFrame, LayoutKeepsItOnScreenAndPlacesTheButtons) {
    JST::FLUING_FRAME f(800, 600);
    f.SetPos(50, 50);
    f.SetMode(2);
    EXPECT_EQ(f.frameW, 480);
    EXPECT_EQ(f.frameH, 360);
    EXPECT_FALSE(f.buttons[1]->IsEnabled());
    EXPECT_TRUE(f.buttons[0]->IsEnabled());
    EXPECT_FLOAT_EQ(f.buttons[0]->x, 70.0f);   // 50 + 160/8
    EXPECT_FLOAT_EQ(f.buttons[1]->x, 110.0f);  // + one frame
    EXPECT_FLOAT_EQ(f.buttons[0]->y, 70.0f);
    EXPECT_FLOAT_EQ(f.buttons[3]->x, 530.0f);
    f.MoveBy(5000, -100);
    EXPECT_FLOAT_EQ(f.x, 1024.0f - 480.0f);
    EXPECT_FLOAT_EQ(f.y, 0.0f);
    f.SetMode(3);  // bigger: overhangs until the next layout
    EXPECT_FLOAT_EQ(f.x, 1024.0f - 480.0f);
    f.Layout();
    EXPECT_FLOAT_EQ(f.x, 1024.0f - 720.0f);
}

TEST_F(FlyFrame, AnswersZoomCloseDragAndOver) {
    JST::FLUING_FRAME f(800, 600);
    f.SetPos(50, 50);
    f.SetMode(2);  // frame 50..530 x 50..410
    Mouse(300, 300);
    EXPECT_EQ(f.Update(0, 0), JST::FLUING_FRAME::kOver);
    PressLeft();
    EXPECT_EQ(f.Update(0, 0), JST::FLUING_FRAME::kDrag);
    Next();
    Mouse(900, 900);  // still held: the drag goes on off the frame
    EXPECT_EQ(f.Update(0, 0), JST::FLUING_FRAME::kDrag);
    ReleaseLeft();
    EXPECT_EQ(f.Update(0, 0), JST::FLUING_FRAME::kOver);
    Next();
    EXPECT_EQ(f.Update(0, 0), 0);

    auto click = [&](int x, int y) {
        Mouse(x, y);
        PressLeft();
        const int held = f.Update(0, 0);
        Next();
        ReleaseLeft();
        const int r = f.Update(0, 0);
        Next();
        return std::pair{held, r};
    };
    EXPECT_EQ(click(70, 70).second, 1);
    EXPECT_EQ(click(150, 70).second, 3);
    const auto close = click(530, 50);
    EXPECT_EQ(close.first, JST::FLUING_FRAME::kOver);  // held on the close button
    EXPECT_EQ(close.second, JST::FLUING_FRAME::kClose);
    EXPECT_EQ(Draws([&] { EXPECT_EQ(f.Draw(0), 1); }).size(), 4u);
}

}  // namespace
