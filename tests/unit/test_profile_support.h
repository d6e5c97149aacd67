/*
 * Builds a private, disposable world for profile tests. SetUp runs the widget fixture first, then
 * points the data home, company, product and strings at fixed values, loads the pictures and
 * replaces the engine's display state. TearDown puts the engine fields back and drops the
 * environment guard before the widget fixture's own TearDown. In between, a test lays out its
 * starting files with MakePlayer and SetLastPlayer, both of which write below the folder that
 * Data() returns.
 */
#pragma once
// Profile test helpers: a scratch data home (XDG_DATA_HOME set for the test, restored after), the
// names and engine display state the profile reads, the player-list pictures as made-up PNGs of
// the real art's sizes, and small file helpers.
#include "GAME/players/PROFILE.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/ST_GAME.h"
#include "support/ENV_GUARD.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_file_sys_packs.h"
#include "test_widgets_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace profiletest {

namespace fs = std::filesystem;

constexpr const char* kDefault = "Игрок";
constexpr const char* kCompany = "Co";
constexpr const char* kProduct = "Game";
constexpr int kDesktopW = 1920, kDesktopH = 1080;  // the pretended desktop
constexpr int kModeW = 1024, kModeH = 768;         // the engine's configured mode

inline std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    // Stream-buffer iterators take every byte, whitespace included. A file that cannot be opened
    // reads as an empty string.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
inline void WriteFile(const fs::path& p, const std::string& bytes) {
    // The folder must already exist: opening the stream creates the file, not its parents.
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}
inline void WriteRecord(const fs::path& folder, const GAME::PUZZLE_PLAYER_PROFILE& r) {
    const GAME::PROFILE_BYTES b = GAME::WriteProfileRecord(r);
    // The string is built from the byte range, so zero bytes inside the record reach the file.
    WriteFile(folder / "set.bin", std::string(b.begin(), b.end()));
}

class PROFILE_TEST : public widgettest::WIDGETS {
protected:
    testpack::TEMP_DIR temp;
    // Initialised from temp.path, so temp must stay declared above it.
    fs::path home = temp.path / "data_home";
    std::unique_ptr<ENV_GUARD> xdg;
    SAVED_GAME_DATA savedData;
    struct ENGINE_STATE {
        int pixelCount, screenW, screenH, resX, resY;
        bool fullScreen;
        std::string company, product;
    } savedEngine{};

    fs::path Data() const { return home / kCompany / kProduct; }

    void SetUp() override {
        WIDGETS::SetUp();
        fs::create_directories(home);
        xdg = std::make_unique<ENV_GUARD>("XDG_DATA_HOME", home.string());
        GAME::tuning.company = kCompany;
        GAME::tuning.product = kProduct;
        GAME::strings.default_player_name = kDefault;
        GAME::strings.main_header = "Добро пожаловать, %s !";
        UsePictures();
        // Filled by position, so this list must follow the order of ENGINE_STATE's fields; two
        // swapped ints would still compile. It has to run before the assignments below, or
        // TearDown would restore the test's values.
        savedEngine = {game.pixelCount, game.screenW, game.screenH, game.resX, game.resY, game.fullScreen,
                       game.companyName, game.productName};
        // Follows the configured mode, not the desktop: 1024 * 768 = 786432, where 1920 * 1080
        // would give 2073600.
        game.pixelCount = kModeW * kModeH;
        game.screenW = kDesktopW;
        game.screenH = kDesktopH;
        game.resX = kModeW;
        game.resY = kModeH;
        game.fullScreen = false;
        game.companyName = kCompany;  // game.xml lands beside the player folders
        game.productName = kProduct;
    }
    void TearDown() override {
        game.pixelCount = savedEngine.pixelCount;
        game.screenW = savedEngine.screenW;
        game.screenH = savedEngine.screenH;
        game.resX = savedEngine.resX;
        game.resY = savedEngine.resY;
        game.fullScreen = savedEngine.fullScreen;
        game.companyName = savedEngine.company;
        game.productName = savedEngine.product;
        xdg.reset();
        WIDGETS::TearDown();
    }

    // Pictures of the real art's sizes, as plain files (no pack selected).
    static void UsePictures() {
        using widgettest::Png;
        GAME::RESOURCES& r = GAME::resources;
        r.packs = GAME::RES_PACKS{};
        r.gui.window = Png(760, 640, 0xFFEEDDCC);
        r.gui.window_mini = Png(560, 320, 0xFFDDCCBB);
        r.gui.ok_button = Png(224, 56, 0xFF00AA00);
        r.gui.cancel_button = Png(224, 56, 0xFFAA0000);
        r.gui.flat = Png(640, 44, 0xFF8888AA);
        r.gui.slider = Png(192, 48, 0xFF888888);
        r.gui.slider_minus = r.gui.slider_plus = Png(160, 40, 0xFF444444);
        r.window_change_player.back = Png(200, 400, 0xFF336699);
        r.window_change_player.item = Png(340, 40, 0xFFCC9966);
        r.window_change_player.list_back = Png(380, 380, 0xFFFFFFF0);
        r.window_change_player.edit_box = Png(400, 54, 0xFFF0F0F0);
    }

    // A player folder made the way the game makes one, with an optional record.
    void MakePlayer(const std::string& name, const GAME::PUZZLE_PLAYER_PROFILE* record = nullptr) {
        // Creates missing parents too and accepts a folder that already exists. Without a record
        // no set.bin is written.
        fs::create_directories(Data() / name);
        if (record) WriteRecord(Data() / name, *record);
    }
    void SetLastPlayer(const std::string& bytes) {
        // Lets a test write LC.pzl before any player folder exists. The bytes go in unchanged, so
        // malformed content can be tried as well.
        fs::create_directories(Data());
        WriteFile(Data() / "LC.pzl", bytes);
    }
};

}  // namespace profiletest
