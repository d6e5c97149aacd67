// A mode switch asked for by a settings dialog runs inside the game's update: the player's input,
// quit and resize waiting in the queue must not be handled there, but at the loop's next pump.
#include "engine/ST_GAME.h"
#include "support/RECORDING_DEVICE.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

SDL_Event Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.sym = SDLK_RETURN;
    } else if (type == SDL_MOUSEBUTTONDOWN) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
    }
    SDL_PushEvent(&e);
    return e;
}

TEST(SettingsModeSwitch, QueuedInputAndQuitWaitForTheNextPump) {
    VEL::ST_GAME game;
    game.renderer.InitWithDevice(std::make_unique<RECORDING_DEVICE>(), 1024, 768);
    game.PumpMessages();  // nothing left over from earlier tests
    game.input.Clear();

    Push(SDL_KEYDOWN);
    Push(SDL_MOUSEBUTTONDOWN);
    Push(SDL_QUIT);
    game.SystemReset(1024, 768, false);
    EXPECT_EQ(game.input.GetKey(VEL::VK::Enter), 0) << "Enter reached the game in the middle of its update";
    EXPECT_EQ(game.input.left, 0);
    EXPECT_FALSE(game.Stopping()) << "the quit was handled during the switch";
    EXPECT_EQ(game.renderer.virtualW, 1024);

    // A second switch in the same frame keeps them too.
    game.SystemReset(1024, 768, false);
    EXPECT_EQ(game.input.GetKey(VEL::VK::Enter), 0);

    game.PumpMessages();
    EXPECT_EQ(game.input.GetKey(VEL::VK::Enter), 1);
    EXPECT_EQ(game.input.left, 1);
    EXPECT_TRUE(game.Stopping());
    game.input.Clear();
}

}  // namespace
