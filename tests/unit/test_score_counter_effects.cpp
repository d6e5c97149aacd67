/*
 * Checks the particle effects that accompany a join of pieces. The Make functions of JOIN_EFFECTS
 * build the particle systems with fixed settings, and Launch sets them off at one point, adding
 * its moving objects to the caller's effects list. The fixture prepares the renderer and the
 * picture paths before a test builds anything.
 */
#include "GAME/puzzle_core/scoring/JOIN_EFFECTS.h"
#include "ST/JSPRITE.h"
#include "ST/PARTICLE_BULLET.h"
#include "ST/PARTIC_CIRCLE.h"
#include "ST/PUZZLE_EXPENSE.h"
#include "data/RESOURCES.h"
#include "test_play_panel_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GAME::JOIN_EFFECTS;

class JoinEffects : public ::testing::Test {
protected:
    void SetUp() override {
        tools_test::Renderer();
        GAME::resources.packs.effects_pack.clear();  // plain files
        GAME::resources.particle.snow = tools_test::Picture("snow", 16, 16);
        GAME::resources.particle.ice = tools_test::Picture("ice", 16, 16);
    }
};

TEST_F(JoinEffects, SystemsTakeTheirLooksAndNeverEmitOnTheirOwn) {
    std::unique_ptr<JST::PARTIC_CIRCLE> hint = JOIN_EFFECTS::MakeHintSparkle();
    std::unique_ptr<JST::PARTIC_CIRCLE> join = JOIN_EFFECTS::MakeJoinSparkle();
    std::unique_ptr<JST::PARTIC> trail = JOIN_EFFECTS::MakeStarTrail();

    EXPECT_FLOAT_EQ(hint->list.sizeScale, 0.3f);
    EXPECT_FLOAT_EQ(hint->templ.vx, 8.0f);
    EXPECT_FLOAT_EQ(hint->templ.vy, 0.0f);    // preset 2 keeps its y velocity
    // Two pi, a full turn in radians.
    EXPECT_FLOAT_EQ(hint->spread, 6.2831855f);
    EXPECT_EQ(hint->templ.color, 0xFFFFFFFFu);
    EXPECT_EQ(hint->keyEnd.ToArgb(), 0xAAFDE910u);

    EXPECT_FLOAT_EQ(join->list.sizeScale, 0.2f);
    EXPECT_FLOAT_EQ(join->templ.lifetime, 1.0f);
    EXPECT_FLOAT_EQ(join->templ.vx, 15.0f);
    EXPECT_FLOAT_EQ(join->templ.ay, 30.0f);
    EXPECT_EQ(join->keyMiddle.ToArgb(), 0xFFFF4D00u);
    EXPECT_EQ(join->templ.color, 0x00FF0000u);

    EXPECT_FLOAT_EQ(trail->list.sizeScale, 0.1f);
    EXPECT_FLOAT_EQ(trail->spread, 6.2831855f);
    EXPECT_FLOAT_EQ(trail->templ.vx, 3.0f);   // preset 0
    EXPECT_FLOAT_EQ(trail->templ.vy, 30.0f);
    EXPECT_FLOAT_EQ(trail->templ.ax, 6.0f);
    EXPECT_FLOAT_EQ(trail->templ.ay, 30.0f);
    EXPECT_EQ(trail->keyMiddle.ToArgb(), 0x77FFFFFFu);

    // The casts to the base give the braced list one element type; without them its type cannot be
    // deduced from mixed pointers.
    for (JST::PARTIC* p : {static_cast<JST::PARTIC*>(hint.get()), static_cast<JST::PARTIC*>(join.get()), trail.get()}) {
        // Emitting is on, yet 50 steps of 0.1 leave nothing alive, so particles have to come from
        // an explicit burst such as the one in Launch.
        EXPECT_TRUE(p->emitting);
        for (int i = 0; i < 50; ++i) p->Update(0, 0.1f);
        EXPECT_EQ(p->LiveCount(), 0);
    }
}

TEST_F(JoinEffects, AJoinBurstsSparksAndLaunchesThePopupAndTheStar) {
    std::unique_ptr<JST::PARTIC_CIRCLE> join = JOIN_EFFECTS::MakeJoinSparkle();
    std::unique_ptr<JST::PARTIC> trail = JOIN_EFFECTS::MakeStarTrail();
    auto star = std::make_unique<JST::JSPRITE>(GAME::resources.particle.snow.c_str(), 0);

    // Declared after trail and star so that it is destroyed before them: the bullet added below
    // points at the trail without owning it.
    std::vector<std::unique_ptr<JST::STE>> effects;
    JOIN_EFFECTS::Launch(*join, *trail, star.get(), nullptr, effects, 300, 400, "+20");
    EXPECT_EQ(join->LiveCount(), JOIN_EFFECTS::kJoinBurst);
    // The popup comes first and the star's bullet second; the casts below rely on that order.
    ASSERT_EQ(effects.size(), 2u);
    auto* popup = dynamic_cast<JST::PUZZLE_EXPENSE*>(effects[0].get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text, "+20");
    EXPECT_FLOAT_EQ(popup->x, 300.0f);
    auto* bullet = dynamic_cast<JST::PARTICLE_BULLET*>(effects[1].get());
    ASSERT_NE(bullet, nullptr);
    // The star flies to the middle of the screen's top edge, wherever the join happened.
    EXPECT_EQ(bullet->targetX, tools_test::kScreenW / 2);
    EXPECT_EQ(bullet->targetY, 1);
    EXPECT_EQ(bullet->trail, trail.get());
}

}  // namespace
