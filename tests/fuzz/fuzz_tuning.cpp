// config.xml, the tuning step of the game-data load and the early password peek, on a fuzzed file.
#include "FUZZ_SUPPORT.h"
#include "data/TUNING.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::MakeScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::IN_SCRATCH in;
    fuzz::WriteInput("config.xml", data, size);
    GAME::LoadTuning();
    (void)GAME::PeekPackPassword();
    return 0;
}
