// The sound loader on fuzzed bytes, as a pack member reaches it: only Ogg Vorbis and WAVE files whose
// decoded size is bounded before decoding reach the mixer, and what it decodes stays within that bound.
#include "FUZZ_SUPPORT.h"
#include "engine/SOUND.h"
#include "engine/SOUND_SYSTEM.h"
#include "engine/platform/AUDIO_DEVICE.h"
#include "engine/platform/SOUND_LIMITS.h"

#include <SDL_mixer.h>

#include <memory>
#include <optional>

namespace {
VEL::SOUND_SYSTEM* sounds = nullptr;  // the game's sound system on the dummy audio driver, kept for the run
int deviceRate = 0, deviceChannels = 0;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    sounds = new VEL::SOUND_SYSTEM();
    FUZZ_CHECK(sounds->Enabled());
    Uint16 format = 0;
    FUZZ_CHECK(Mix_QuerySpec(&deviceRate, &format, &deviceChannels) != 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VEL::platform::AUDIO_DEVICE;
    const std::optional<std::uint64_t> bound = VEL::platform::DecodedSoundBound(data, size, deviceRate, deviceChannels);
    VEL::platform::AUDIO_CHUNK* chunk = AUDIO_DEVICE::LoadMemory(data, size);
    if (chunk) {
        FUZZ_CHECK(bound.has_value());
        FUZZ_CHECK(AUDIO_DEVICE::DecodedBytes(chunk) <= *bound);
        FUZZ_CHECK(AUDIO_DEVICE::DecodedBytes(chunk) <= VEL::platform::kMaxDecodedSoundBytes);
        AUDIO_DEVICE::Free(chunk);
    }
    // Through the game's own door too: a sound that cannot be decoded is silent, never missing.
    const std::unique_ptr<VEL::SOUND> sound = sounds->LoadSoundFromMemory(data, size);
    FUZZ_CHECK(sound != nullptr);
    sound->SetVolume(0.5f);
    sound->Play(0);
    sound->Stop();
    return 0;
}
