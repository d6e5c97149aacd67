// The real start-up and loop, driven pass by pass with a fake clock in the built game folder.
#include "GAME/GAME_GLOBALS.h"
#include "GAME/app/GAME_MAIN.h"
#include "GAME/app/GAME_STARTUP.h"
#include "ST/WIDGET_SHARED.h"
#include "data/EDITION.h"
#include "data/GAME_DATA.h"
#include "data/TUNING.h"
#include "engine/ST_GAME.h"
#include "support/DIRECT_PUZZLE.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr std::uint32_t kPassMs = 16;  // fake milliseconds per loop pass
constexpr unsigned kDamagedStartSeconds = 120;  // watchdog of a start that should end at once

// Creates the artifact folder on demand, so a screenshot requested in a fresh build tree has
// somewhere to go.
std::string Shot(const std::string& name) {
    std::filesystem::create_directories(MOZAIKA_ARTIFACT_DIR);
    return std::string(MOZAIKA_ARTIFACT_DIR) + "/" + name;
}

TEST(Startup, LogosLoadingAndHandOverThroughTheRealLoop) {
    const std::string gameDir = MOZAIKA_GAME_DIR;
    if (!std::filesystem::exists(gameDir + "/DATA")) GTEST_SKIP() << "no game folder: run make packs";
    const std::string home = ::testing::TempDir() + "e2e_startup_home";
    std::filesystem::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::filesystem::current_path(gameDir);

    GAME::LoadEdition();
    GAME::LoadGameData();
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::FAKE_CLOCK clock;
    game.SetClock(&clock);
    game.SetYieldWhenIdle(false);
    GAME::RegisterCallbacks();
    GAME::SetRootFactory(GAME::MakeDirectPuzzle);
    ASSERT_EQ(game.Init(GAME::tuning.company, GAME::tuning.product), 0);
    EXPECT_TRUE(std::filesystem::exists(game.GetConfigDir() + "game.xml"));

    const auto pass = [&] {
        clock.Advance(kPassMs);
        game.RunPass();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // First logo page, then skip it with a click.
    for (int i = 0; i < 20; ++i) pass();
    game.RequestScreenshot(Shot("startup_logo1.png"));
    pass();
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&click);
    for (int i = 0; i < 3 && game.Loading() > 0; ++i) pass();

    bool shotLoading = false;
    for (int i = 0; i < 20000 && game.Loading() > 0; ++i) {
        if (!shotLoading && GAME::StartupProgress().size() >= 4) {
            game.RequestScreenshot(Shot("startup_loading.png"));
            shotLoading = true;
        }
        pass();
    }
    ASSERT_EQ(game.Loading(), 0);
    game.WaitForInit();
    EXPECT_EQ(GAME::StartupProgress(), (std::vector<int>{5, 12, 21, 38, 42, 54, 66, 79, 93, 99, 100}));
    EXPECT_NE(JST::widgetShared.mainFont, nullptr);
    EXPECT_NE(GAME::globals.sounds.level_win, nullptr);
    EXPECT_FALSE(game.HasLoadingScreen());

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 200;
    SDL_PushEvent(&move);
    for (int i = 0; i < 20; ++i) pass();
    int vx = 0, vy = 0;
    game.renderer.WindowToVirtual(300, 200, vx, vy);
    EXPECT_EQ(game.input.x, vx);
    EXPECT_EQ(game.input.y, vy);
    const std::string shot = Shot("startup_game.png");
    std::filesystem::remove(shot);
    game.RequestScreenshot(shot);
    pass();
    pass();
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The real entry with a resource.xml that is nothing but damage: the player is told that the data is
// damaged and to reinstall, and the game ends instead of opening a white window.
TEST(Startup, ADamagedResourceFileIsToldAndEndsTheGame) {
    const std::filesystem::path gameDir = MOZAIKA_GAME_DIR;
    if (!std::filesystem::exists(gameDir / "DATA")) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const std::filesystem::path root = ::testing::TempDir() + "e2e_damaged_data";
    std::filesystem::remove_all(root);
    // A game folder of its own: the shipped files, except the damaged catalogue.
    const std::filesystem::path folder = root / "game";
    std::filesystem::create_directories(folder);
    for (const char* f : {"DATA", "config.xml", "strings.xml", "pzls.xml"})
        std::filesystem::create_symlink(gameDir / f, folder / f);
    std::ofstream(folder / "resource.xml", std::ios::binary) << std::string("\0\xFF\x13 damaged \x7F", 13);
    const auto start = [&] {
        // A game that opened its white window instead would run for ever: the watchdog ends it.
        ::alarm(kDamagedStartSeconds);
        setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
        std::filesystem::current_path(folder);
        char name[] = "mozaika";
        char* argv[] = {name, nullptr};
        std::_Exit(GAME::GameMain(1, argv));
    };
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(3), "The game's data is damaged.*Reinstall the game to repair it");
    std::filesystem::remove_all(root);
}

}  // namespace
