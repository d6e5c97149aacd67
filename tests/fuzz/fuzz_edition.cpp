// editions.xml as a plain file in the working folder (no edition pack there, so the loader falls
// back to the plain file, as it does when the pack is missing).
#include "FUZZ_SUPPORT.h"
#include "data/EDITION.h"
#include "engine/FILE_SYS.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::MakeScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::IN_SCRATCH in;
    fuzz::WriteInput("editions.xml", data, size);
    GAME::LoadEdition();
    VEL::FILE_SYS::ClearCurrentPack();
    return 0;
}
