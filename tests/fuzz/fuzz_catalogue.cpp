// The picture catalogue pzls.xml on fuzzed bytes: never more tabs than the book has, and the
// file reader agrees with the in-memory one.
#include "FUZZ_SUPPORT.h"
#include "data/CATALOGUE.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::MakeScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::IN_SCRATCH in;
    fuzz::WriteInput("pzls.xml", data, size);
    const GAME::CATALOGUE fromFile = GAME::ReadCatalogue();
    const GAME::CATALOGUE fromMemory = GAME::ParseCatalogue(data, size, "pzls.xml");
    FUZZ_CHECK(fromFile.categories.size() <= GAME::CATALOGUE::kMaxCategories);
    FUZZ_CHECK(fromFile.categories.size() == fromMemory.categories.size());
    FUZZ_CHECK(fromFile.PictureCount() == fromMemory.PictureCount());
    for (std::size_t i = 0; i < fromFile.categories.size(); ++i)
        FUZZ_CHECK(fromFile.categories[i].caption == static_cast<int>(i));
    return 0;
}
