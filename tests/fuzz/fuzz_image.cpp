// The image decoder every picture of the packs and the game folder goes through.
#include <vector>

#include "FUZZ_SUPPORT.h"
#include "engine/platform/PLATFORM.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A failed decode makes the image library keep its error text in a per-thread buffer made
    // once; made here, it is not mistaken for a leak of the first failing input.
    const std::uint8_t garbage[] = {0x89, 0x00};
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    (void)VEL::platform::DecodeImage(garbage, sizeof garbage, w, h, pixels);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int w = -1, h = -1;
    std::vector<std::uint32_t> pixels;
    if (VEL::platform::DecodeImage(data, size, w, h, pixels)) {
        FUZZ_CHECK(w > 0 && h > 0);
        FUZZ_CHECK(pixels.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    }
    return 0;
}
