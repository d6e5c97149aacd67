// resource.xml, the catalogue step of the game-data load, on a fuzzed file in the working folder.
#include "FUZZ_SUPPORT.h"
#include "data/RESOURCES.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::MakeScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::IN_SCRATCH in;
    fuzz::WriteInput("resource.xml", data, size);
    GAME::LoadResources();
    return 0;
}
