/*
 * Runs the game from launch to exit code: it moves into the game folder, loads the data, registers
 * the callbacks and the root factory, initialises the engine, runs the loop and shuts down. The
 * order matters because the data is looked for in that folder, and the title, the exit files and
 * Init's arguments come from the loaded data.
 */
#include "GAME/GAME_MAIN.h"

#include "GAME/DIRECT_PUZZLE.h"
#include "GAME/GAME_STARTUP.h"
#include "data/EDITION.h"
#include "data/GAME_DATA.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/LOAD_LOCK.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"

#include <filesystem>

namespace GAME {

namespace {
constexpr const char* kGameFolder = "game";             // beside the executable in a build tree
constexpr const char* kInstalledFolder = "/usr/share/mozaika";
constexpr int kExitTooSmall = -1;   // desktop below 1024 x 768
constexpr int kExitNoDevice = 1;    // no drawing device or scene image

bool HoldsGameData(const std::filesystem::path& dir) {
    std::error_code ec;
    // With the error code, an unreadable path counts as no data instead of throwing.
    return std::filesystem::is_directory(dir / "DATA", ec);
}
}  // namespace

bool EnterGameFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = VEL::platform::ExecutableDir();
    // The first folder with a DATA folder in it wins, so a build tree's copy goes before an
    // installed one.
    for (const fs::path& dir : {exe / kGameFolder, exe, fs::path(kInstalledFolder)}) {
        if (!dir.empty() && HoldsGameData(dir)) {
            fs::current_path(dir, ec);
            return !ec;
        }
    }
    return false;
}

int GameMain(int, char**) {
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::LoadLock();
    EnterGameFolder();
    LoadEdition();
    LoadGameData();
    game.SetExitFiles({edition.webLinkFile, edition.programFile});

    VEL::Log("Programm starting ");
    game.SetTitleName(tuning.product);
    RegisterCallbacks();
    SetRootFactory(MakeDirectPuzzle);
    game.SetClearColor(0xFF000000);
    game.random.SetSeed(static_cast<float>(game.timer.Now()));
    VEL::Log("Programm starting init...");
    const int result = game.Init(tuning.company, tuning.product);
    int code = 0;
    if (result == -2) {
        VEL::platform::MessageBox("Error", strings.error_resolution);
        code = kExitTooSmall;
    } else if (result != 0) {
        code = kExitNoDevice;
    } else {
        code = game.Run();
    }
    // Reached after a failed Init too, so both error codes pass through the same shutdown.
    game.Shutdown();
    return code;
}

}  // namespace GAME
