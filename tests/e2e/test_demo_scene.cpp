// The real engine loop, driven pass by pass with a fake clock and injected SDL events.
#include "GAME/DEMO_SCENE.h"
#include "engine/ST_GAME.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DemoScene, RunsThroughTheEngineAndFollowsTheMouse) {
    const std::string home = ::testing::TempDir() + "e2e_demo_home";
    std::filesystem::remove_all(home);
    // Must precede Init, which is expected to create game.xml under this folder; the wipe above
    // means a file found there comes from this run.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::FAKE_CLOCK clock;
    game.SetClock(&clock);
    game.SetYieldWhenIdle(false);
    game.SetInitFunc(GAME::DemoInit);
    game.SetUpdateFunc(GAME::DemoUpdate);
    game.SetRenderFunc(GAME::DemoRender);
    game.SetOverlayFunc(GAME::DemoOverlay);
    ASSERT_EQ(game.Init("MozaikaTest", "Demo"), 0);
    EXPECT_TRUE(std::filesystem::exists(home + "/MozaikaTest/Demo/game.xml"));
    game.WaitForInit();
    EXPECT_EQ(game.Loading(), 0);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 200;
    move.motion.windowID = 0;
    for (int i = 0; i < 30; ++i) {
        // Five passes run before the event is queued, leaving the passes for i = 5 to 29 to take
        // it in; the fake clock advances 30 * 16 = 480 in all.
        if (i == 5) SDL_PushEvent(&move);
        clock.Advance(16);
        game.RunPass();
    }
    int vx = 0, vy = 0;
    // The event carries window coordinates but the input holds virtual ones, so 300, 200 is
    // converted before comparing.
    game.renderer.WindowToVirtual(300, 200, vx, vy);
    EXPECT_EQ(game.input.x, vx);
    EXPECT_EQ(game.input.y, vy);

    const std::string shot = std::string(MOZAIKA_ARTIFACT_DIR) + "/demo_scene.png";
    std::filesystem::create_directories(MOZAIKA_ARTIFACT_DIR);
    // A screenshot left by an earlier run would satisfy the final check.
    std::filesystem::remove(shot);
    game.RequestScreenshot(shot);
    for (int i = 0; i < 3; ++i) {
        clock.Advance(16);
        game.RunPass();
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
