#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/scoring/SCORE_COUNTER.h"
#include "ST/JSPRITE.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_font_support.h"
#include "test_play_panel_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GAME::SCORE_COUNTER;

// Rolls frames of dt seconds; answers the largest number shown on the way.
int Roll(SCORE_COUNTER& c, int frames, float dt) {
    int top = c.Shown();
    for (int i = 0; i < frames; ++i) {
        tools_test::Input(0, 0, 0, dt);
        c.Update();
        top = std::max(top, c.Shown());
    }
    return top;
}

TEST(ScoreCounter, RollsUpToANewScoreInTwoSeconds) {
    SCORE_COUNTER c(nullptr);
    c.SetValue(100);
    EXPECT_FLOAT_EQ(c.speed, 50.0f);
    Roll(c, 1, 1.0f);
    EXPECT_EQ(c.Shown(), 50);
    // A new score while rolling: two seconds from where the number stands.
    c.SetValue(150);
    EXPECT_FLOAT_EQ(c.speed, 50.0f);
    // 0.3 s frames pass 150 between frames; the number stops on it and never shows more.
    EXPECT_EQ(Roll(c, 10, 0.3f), 150);
    EXPECT_EQ(c.Shown(), 150);
}

TEST(ScoreCounter, IgnoresNothingScoresAndNeverCountsDown) {
    SCORE_COUNTER c(nullptr);
    c.SetValue(0);
    c.SetValue(-5);
    EXPECT_EQ(c.target, 0);
    Roll(c, 3, 0.5f);
    EXPECT_EQ(c.Shown(), 0);
    c.SetValue(80);
    Roll(c, 20, 0.5f);
    ASSERT_EQ(c.Shown(), 80);
    c.SetValue(30);  // a lower score (a loaded game) is shown at once
    Roll(c, 1, 0.02f);
    EXPECT_EQ(c.Shown(), 30);
    Roll(c, 5, 0.02f);
    EXPECT_EQ(c.Shown(), 30);
}

TEST(ScoreCounter, PrintsTheScoreTextCentredInItsOwnColour) {
    tools_test::Renderer();
    std::unique_ptr<VEL::FONT> font = fonttest::LoadFixture(VELNAME);
    font->SetColor(0xFF0000FF);
    GAME::strings.score_up = "счёт: %i";
    SCORE_COUNTER c(font.get());
    c.shown = 1234.9f;
    RECORDING_DEVICE* dev = tools_test::Renderer();
    VEL::GRAFIX* g = VELNAME;
    ASSERT_EQ(g->BeginFrame(), 0);
    dev->draws.clear();
    c.Draw(512, 35);
    const std::vector<RECORDING_DEVICE::DRAW> draws = dev->draws;
    g->EndOffscreen();
    g->BeginBackbuffer();
    g->EndFrame();
    EXPECT_STREQ(font->NarrowBuffer(), "счёт: 1234");
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].v[0].color, SCORE_COUNTER::kStyleColor);
    // Centred: the first glyph drawn is where the centred layout puts it.
    for (const VEL::GLYPH_PLACE& p : font->Layout(U"счёт: 1234", 512, 35, VEL::FONT::kAlignCentre)) {
        if (!p.glyph) continue;
        EXPECT_FLOAT_EQ(draws[0].v[0].x, static_cast<float>(p.x));
        break;
    }
    EXPECT_EQ(font->GetColor(), 0xFF0000FFu);  // the shared font keeps its own colour
}

TEST(ScoreCounter, ThePlayScreenHangsThePanelFromTheTopCentreAndMakesTheStar) {
    // What the piece system builds for the score: the panel (level pack) and the flying star (effects pack).
    tools_test::Renderer();
    SAVED_GAME_DATA saved;
    GAME::resources.packs.level_pack.clear();
    GAME::resources.packs.effects_pack.clear();
    GAME::resources.up_score_punel = tools_test::Picture("score_panel", 320, 90);
    GAME::resources.particle.snow = tools_test::Picture("snow", 16, 16);
    {
        GAME::PUZZLE_PIECES_SYSTEM sys;
        const JST::JSPRITE& panel = *sys.sprites.scorePanel;
        EXPECT_FLOAT_EQ(panel.x, tools_test::kScreenW / 2.0f);
        EXPECT_FLOAT_EQ(panel.y, 0.0f);
        EXPECT_EQ(panel.pivotX, 160);
        EXPECT_EQ(panel.pivotY, 0);
        EXPECT_FLOAT_EQ(panel.quad.corner[0].u, 0.005f);
        const JST::JSPRITE& star = *sys.sprites.star;
        EXPECT_EQ(star.GetWidth(), 16);
        EXPECT_EQ(star.GetColor(), 0x88FFFFFFu);
        EXPECT_FLOAT_EQ(star.scaleX, 0.4f);
        EXPECT_EQ(star.quad.blend, 2);  // additive
    }
}

}  // namespace
