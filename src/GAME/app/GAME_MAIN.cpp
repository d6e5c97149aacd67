#include "GAME/app/GAME_MAIN.h"

#include "GAME/app/GAME_STARTUP.h"
#include "GAME/controller/PUZZLE.h"
#include "data/EDITION.h"
#include "data/GAME_DATA.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/LOAD_LOCK.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <filesystem>
#include <string>

namespace GAME {

namespace {
constexpr const char* kGameFolder = "game";             // beside the executable in a build tree
constexpr const char* kBesideInstalled = "../share/mozaika";  // from an installed executable's bin folder
constexpr const char* kBesideInstalledGame = "../share/games/mozaika";  // from the games folder of a Debian package
constexpr const char* kInstalledFolder = "/usr/share/mozaika";
constexpr int kExitTooSmall = -1;      // desktop below 1024 x 768
constexpr int kExitNoDevice = 1;       // no drawing device or scene image
constexpr int kExitNoGameFolder = 2;   // no game data anywhere the search looks
constexpr int kExitDamagedData = 3;    // resource.xml unreadable or not the game's: nothing could be shown
constexpr const char* kDamagedData =
    "The game's data is damaged: resource.xml in the game folder cannot be read, so the game has nothing to "
    "show. Reinstall the game to repair it.";

bool HoldsGameData(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "DATA", ec);
}
}  // namespace

bool EnterGameFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = VEL::ProgramDir();
    const fs::path working = fs::current_path(ec);
    const fs::path installed = exe.empty() ? fs::path() : (exe / kBesideInstalled).lexically_normal();
    const fs::path installedGame = exe.empty() ? fs::path() : (exe / kBesideInstalledGame).lexically_normal();
    for (const fs::path& dir :
         {exe / kGameFolder, exe, installed, installedGame, working, fs::path(kInstalledFolder)}) {
        if (!dir.empty() && HoldsGameData(dir)) {
            fs::current_path(dir, ec);
            return !ec;
        }
    }
    return false;
}

std::vector<std::string> CommandLinePictures(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
        const std::string arg = argv[i];
        if (arg.empty() || arg[0] == '-') {
            VEL::Log("Unknown option left out: " + arg);
            continue;
        }
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::absolute(arg, ec);
        out.push_back(ec ? arg : p.lexically_normal().string());
    }
    return out;
}

int GameMain(int argc, char** argv) {
    VEL::ST_GAME& game = VEL::GetGame();
    const std::vector<std::string> pictures = CommandLinePictures(argc, argv);
    VEL::LoadLock();
    if (!EnterGameFolder()) {
        // Going on would write the default data files into whatever folder the game was started in.
        const std::string where = VEL::ProgramDir();
        std::error_code ec;
        VEL::Log("Game folder not found: no DATA folder in " + where + "/" + kGameFolder + ", " + where + ", " +
                 where + "/" + kBesideInstalled + ", " + where + "/" + kBesideInstalledGame + ", " +
                 std::filesystem::current_path(ec).string() + " or " + kInstalledFolder);
        VEL::ShowMessage("Error", std::string("Game folder not found: the game's DATA folder is neither beside the "
                                              "program, nor in the folder it was started in, nor in ") +
                                      kInstalledFolder + ".");
        game.Shutdown();
        return kExitNoGameFolder;
    }
    LoadEdition();
    if (!LoadGameData()) {
        // Every picture and text would be missing: a white window with no word on it.
        std::error_code ec;
        VEL::Log("Game data damaged in " + std::filesystem::current_path(ec).string() + ": ending");
        VEL::ShowMessage("Error", kDamagedData);
        game.Shutdown();
        return kExitDamagedData;
    }
    game.SetExitFiles({edition.webLinkFile, edition.programFile});

    VEL::Log("Programm starting ");
    game.SetTitleName(tuning.product);
    RegisterCallbacks();
    SetRootFactory(MakeController);
    game.SetClearColor(0xFF000000);
    game.random.SetSeed(static_cast<float>(game.timer.Now()));
    VEL::Log("Programm starting init...");
    const int result = game.Init(tuning.company, tuning.product);
    int code = 0;
    if (result == VEL::ST_GAME::kInitTooSmall) {
        VEL::ShowMessage("Error", strings.error_resolution);
        code = kExitTooSmall;
    } else if (result != VEL::ST_GAME::kInitDone) {
        code = kExitNoDevice;
    } else {
        // Named pictures are added as if dropped onto the window: the book opens on them.
        for (const std::string& p : pictures) game.GetInput()->FileDropped(p);
        code = game.Run();
    }
    game.Shutdown();
    return code;
}

}  // namespace GAME
