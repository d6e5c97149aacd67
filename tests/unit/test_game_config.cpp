/*
 * Checks how ST_GAME chooses, writes and reads back its display settings in game.xml. Each test
 * gives the game a pretend desktop through SetDesktopForTests, then either lets it write the file
 * or writes one by hand, and compares what ReadDisplaySettings leaves in resX, resY, support1024
 * and fullScreen. The file's place follows from XDG_DATA_HOME and from the company and product
 * names, so the fixture sets these before anything is written or read. The last test points the
 * variable at a place where no folder can be made and looks at the log instead.
 */
#include "engine/ST_GAME.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

class GameConfig : public ::testing::Test {
protected:
    // The folder is named after the running test and emptied first, so a game.xml left by an
    // earlier run cannot be read as this run's result.
    void SetUp() override {
        home = ::testing::TempDir() + "cfg_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        game = std::make_unique<VEL::ST_GAME>();
        game->companyName = "Co";
        game->productName = "Pr";
    }
    // The environment belongs to the whole process, so the variable must not go on pointing at
    // this test's folder once the test is over.
    void TearDown() override { unsetenv("XDG_DATA_HOME"); }
    // Has to match the companyName and productName given in SetUp, or the tests would look at a
    // file the game does not use.
    std::string File() const { return home + "/Co/Pr/game.xml"; }
    // A file stream does not create folders, so they are made first. Opening the stream truncates
    // the file, so each text fully replaces the one before.
    void Write(const std::string& text) {
        std::filesystem::create_directories(home + "/Co/Pr");
        std::ofstream(File()) << text;
    }
    std::string home;
    std::unique_ptr<VEL::ST_GAME> game;
};

// A first start opens full screen at the desktop's own size, whether or not the display lists a
// 1024 x 768 mode (support1024 only records that it does).
TEST_F(GameConfig, DefaultsAreTheDesktopSizeWhateverModesTheDisplayLists) {
    game->SetDesktopForTests(1920, 1080, {{1920, 1080, 60}, {1024, 768, 60}});
    game->WriteDefaultConfig();
    EXPECT_EQ(game->GetConfigDir(), home + "/Co/Pr/");
    // Zeroed so that the sizes checked below can only come from ReadDisplaySettings.
    game->resX = game->resY = 0;
    game->ReadDisplaySettings();
    EXPECT_EQ(game->resX, 1920);
    EXPECT_EQ(game->resY, 1080);
    EXPECT_TRUE(game->support1024);
    EXPECT_TRUE(game->fullScreen);

    // The first list does hold 1024 x 768, but with 75 as its third value where the list above has
    // 60, and support1024 must stay false; the other two lack that size.
    for (const std::vector<VEL::platform::DISPLAY_MODE>& modes :
         {std::vector<VEL::platform::DISPLAY_MODE>{{1024, 768, 75}, {800, 1280, 60}},
          std::vector<VEL::platform::DISPLAY_MODE>{{2560, 1440, 60}}, std::vector<VEL::platform::DISPLAY_MODE>{}}) {
        game->SetDesktopForTests(2560, 1440, modes);
        game->WriteDefaultConfig();
        game->resX = game->resY = 0;
        game->ReadDisplaySettings();
        EXPECT_EQ(game->resX, 2560) << modes.size();
        EXPECT_EQ(game->resY, 1440);
        EXPECT_FALSE(game->support1024);
        EXPECT_TRUE(game->fullScreen);
    }
}

TEST_F(GameConfig, FileIsWrittenWithBomAndNoIndentation) {
    game->SetDesktopForTests(1024, 768, {});
    game->SaveConfig(1024, 768, false, true);
    // Binary mode keeps the three BOM bytes and the line ends as they are on disk, since the
    // comparison is byte for byte.
    std::ifstream in(File(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"1024\" resY=\"768\" "
              "support1024=\"false\" FullScreen=\"false\" Log=\"true\" />\n</Config>\n");
}

// The attributes are found whatever their elements are called. 1600 x 1200 is cut to the 1280 x
// 1024 desktop, "yes" reads as true and "0" as false, and pixelCount follows the cut size, not the
// one in the file.
TEST_F(GameConfig, ReadClampsToTheDesktopAndIgnoresNames) {
    game->SetDesktopForTests(1280, 1024, {});
    Write("<Whatever><Other resX=\"1600\" resY=\"1200\" support1024=\"yes\" FullScreen=\"0\"/></Whatever>");
    game->ReadDisplaySettings();
    EXPECT_EQ(game->resX, 1280);
    EXPECT_EQ(game->resY, 1024);
    EXPECT_TRUE(game->support1024);
    EXPECT_FALSE(game->fullScreen);
    EXPECT_EQ(game->pixelCount, 1280 * 1024);
}

// A bad size discards the file's full screen choice too: 1023 x 768 with FullScreen false gives
// 1600 x 900 in full screen. Exactly 1024 x 768 is still accepted, and only there does false
// survive.
TEST_F(GameConfig, DamagedOrTooSmallSizesFallBackToDefaults) {
    game->SetDesktopForTests(1600, 900, {{1024, 768, 60}});
    struct CASE {
        const char* text;
        int w, h;
        bool full;
    };
    const CASE cases[] = {
        {"<Config><Main resX=\"0\" resY=\"768\"/></Config>", 1600, 900, true},
        {"<<<not xml", 1600, 900, true},
        {"", 1600, 900, true},
        // Below the smallest screen the game supports: the window would be too small to play in.
        {"<Config><Main resX=\"1\" resY=\"1\" FullScreen=\"false\"/></Config>", 1600, 900, true},
        {"<Config><Main resX=\"1023\" resY=\"768\" FullScreen=\"false\"/></Config>", 1600, 900, true},
        {"<Config><Main resX=\"1024\" resY=\"767\" FullScreen=\"false\"/></Config>", 1600, 900, true},
        {"<Config><Main resX=\"1024\" resY=\"768\" FullScreen=\"false\"/></Config>", 1024, 768, false},
    };
    for (const CASE& c : cases) {
        Write(c.text);
        game->ReadDisplaySettings();
        EXPECT_EQ(game->resX, c.w) << c.text;
        EXPECT_EQ(game->resY, c.h) << c.text;
        EXPECT_EQ(game->fullScreen, c.full) << c.text;
    }
}

TEST_F(GameConfig, AFileThatCannotBeWrittenIsLoggedInsteadOfConfigCreated) {
    // The documents folder is a plain file: nothing can be made below it.
    const std::string blocked = home + "/blocked";
    std::ofstream(blocked) << "x";
    // Changed after the game was constructed, so the test also requires the path to be worked out
    // at the time of writing.
    setenv("XDG_DATA_HOME", blocked.c_str(), 1);
    game->SetDesktopForTests(1280, 1024, {});
    const std::function<void()> writers[] = {[&] { game->WriteDefaultConfig(); },
                                             [&] { game->SaveConfig(1024, 768, false, false); }};
    for (const auto& write : writers) {
        testing::internal::CaptureStdout();
        write();
        // The capture ends before the checks, so that a failure message is printed and not
        // swallowed by it.
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("Config not written: " + blocked + "/Co/Pr/game.xml\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Config created"), std::string::npos) << log;
    }
    // Written: only "Config created".
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    for (const auto& write : writers) {
        testing::internal::CaptureStdout();
        write();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("Config created\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Config not written"), std::string::npos) << log;
    }
}

}  // namespace
