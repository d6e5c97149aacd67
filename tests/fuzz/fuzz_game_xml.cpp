// game.xml, the display settings in the player's data folder, read by the engine object with a
// fixed desktop; the folder lies under a scratch XDG_DATA_HOME.
#include <cstdlib>
#include <string>

#include "FUZZ_SUPPORT.h"
#include "engine/FILE_SYS.h"
#include "engine/ST_GAME.h"

namespace {

constexpr int kDesktopW = 1920;  // the pretended desktop, pixels
constexpr int kDesktopH = 1080;
constexpr int kRefresh = 60;     // Hz, the only rate the mode list keeps

VEL::ST_GAME* game = nullptr;  // lives until the process ends
std::string configPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    const std::string home = fuzz::MakeScratchFolder() + "/data";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    game = new VEL::ST_GAME;
    game->companyName = "Company";
    game->productName = "Mozaika";
    game->SetDesktopForTests(kDesktopW, kDesktopH, {{1024, 768, kRefresh}, {kDesktopW, kDesktopH, kRefresh}});
    FUZZ_CHECK(!game->GetConfigDir().empty());
    VEL::FILE_SYS::MakeDirectory(home);
    VEL::FILE_SYS::MakeDirectory(game->GetCompanyDir());
    VEL::FILE_SYS::MakeDirectory(game->GetConfigDir());
    configPath = game->GetConfigDir() + "game.xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput(configPath, data, size);
    game->ReadDisplaySettings();
    // Whatever the file says, the window fits the desktop and the pixel count matches it.
    FUZZ_CHECK(game->resX > 0 && game->resX <= kDesktopW);
    FUZZ_CHECK(game->resY > 0 && game->resY <= kDesktopH);
    FUZZ_CHECK(game->pixelCount == game->resX * game->resY);
    return 0;
}
