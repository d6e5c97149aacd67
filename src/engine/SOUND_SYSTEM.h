#pragma once
// The audio output and the factory of sounds. One per process, owned by the engine object.
// With no audio device every load answers null and the game runs silent.
#include "engine/SOUND.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace VEL {

class SOUND_SYSTEM {
public:
    static constexpr int kFrequency = 22050;          // samples per second
    static constexpr std::uint16_t kFormat = 0x8010;  // signed 16-bit little-endian
    static constexpr int kChannels = 2;               // stereo
    static constexpr int kChunkBytes = 2048;          // mixing buffer

    // Starts the audio subsystem and opens the device; enabled is false when that fails.
    SOUND_SYSTEM();
    SOUND_SYSTEM(const SOUND_SYSTEM&) = delete;
    SOUND_SYSTEM& operator=(const SOUND_SYSTEM&) = delete;

    // Closes the device; only for a failed engine start and for tests (the game never closes).
    void Close();

    // A new sound decoded from the file (silent when it cannot be decoded); null when disabled.
    std::unique_ptr<SOUND> LoadSound(const std::string& file);
    std::unique_ptr<SOUND> LoadSoundFromMemory(const unsigned char* bytes, std::size_t length);

    bool Enabled() const { return enabled; }
    SOUND* Last() const { return last; }

    int frequency = kFrequency;
    std::uint16_t format = kFormat;
    int channels = kChannels;
    int chunkSize = kChunkBytes;
    bool enabled = false;
    SOUND* last = nullptr;  // the sound created last; not owned

private:
    // Owns a sound made of sample (SOUND's maker is a friend) and remembers it as the last.
    std::unique_ptr<SOUND> Made(platform::AUDIO_CHUNK* sample);
};

// Loads a sound from the current pack, or the plain file when no pack is selected. Null after
// logging the failed step when the pack cannot be opened, searched or read; null without a
// message when the sound system is disabled; a silent sound when the bytes do not decode.
std::unique_ptr<SOUND> ZipSound(SOUND_SYSTEM& system, const std::string& member);

}  // namespace VEL
