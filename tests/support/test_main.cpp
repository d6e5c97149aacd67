// Shared test entry: makes every suite run headless and silent whatever the caller's environment.
#include "engine/platform/PLATFORM.h"

#include <SDL.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// What the suites read from the built game folder. Under ctest (MOZAIKA_REQUIRE_GAME_DIR set; `make test`
// builds the folder first) a missing part fails the run, so tests that need it cannot pass by skipping.
class GAME_FOLDER_CHECK : public ::testing::Environment {
public:
    void SetUp() override {
        const std::filesystem::path game = MOZAIKA_GAME_DIR;
        for (const char* need : {"resource.xml", "config.xml", "strings.xml", "pzls.xml", "DATA/menu", "DATA/book",
                                 "DATA/gui", "DATA/fonts", "DATA/pre", "DATA/trofei", "DATA/level", "DATA/low"})
            if (!std::filesystem::exists(game / need)) ADD_FAILURE() << "the game folder lacks " << (game / need);
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
#if defined(__SANITIZE_ADDRESS__) && defined(MOZAIKA_HOLD_GL_DRIVER)
    // SDL unloads the GL driver whenever a test closes the last GL window; the driver's lasting state
    // then looks lost to the leak check. One load held for the whole run keeps it loaded (only in the
    // suite that opens and closes windows: where SDL is shut down, the held load's record is lost).
    if (VEL::platform::VideoInit()) SDL_GL_LoadLibrary(nullptr);
#endif
    if (std::getenv("MOZAIKA_REQUIRE_GAME_DIR")) ::testing::AddGlobalTestEnvironment(new GAME_FOLDER_CHECK);
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // The leak check runs here, while every thread (the GL driver's and the sound's among them) waits
    // idle, and the process then ends without its exit handlers. Left to the exit, the check runs
    // after those handlers have begun to tear the threads down, and the checker's own thread can
    // crash on one that is half gone, failing a run whose tests all passed.
    const bool leaked = __lsan_do_recoverable_leak_check() != 0;
    std::fflush(nullptr);
    std::_Exit(leaked ? EXIT_FAILURE : result);
#else
    return result;
#endif
}
