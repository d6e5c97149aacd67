#pragma once
// The engine's only door to the audio device and the mixer (SDL audio + SDL_mixer).
// Every call tolerates a closed device and null chunks: it then does nothing.
#include <cstddef>
#include <cstdint>

namespace VEL::platform {

// A decoded sample owned by the mixer layer.
struct AUDIO_CHUNK;

class AUDIO_DEVICE {
public:
    // Signed 16-bit little-endian samples, as the mixer names that format.
    static constexpr std::uint16_t kFormatS16LSB = 0x8010;
    // Largest chunk volume; volumes run 0 .. kMaxVolume (129 steps).
    static constexpr int kMaxVolume = 128;

    // Starts the audio subsystem (false when that fails).
    static bool InitSubsystem();
    static bool SubsystemReady();
    // Opens the mixer output; false when no device could be opened.
    static bool Open(int frequency, std::uint16_t format, int channels, int chunkBytes);
    // Closes the mixer and the audio subsystem (the rest of SDL stays up).
    static void Close();

    // Decodes a whole memory block (Ogg Vorbis or WAVE within the limits of SOUND_LIMITS.h); null when
    // it cannot or may not. Files are read by the engine's file code, which takes only regular files.
    static AUDIO_CHUNK* LoadMemory(const unsigned char* bytes, std::size_t length);
    static void Free(AUDIO_CHUNK* chunk);
    // Bytes of the decoded sample in the device's format; 0 for a null chunk.
    static std::size_t DecodedBytes(AUDIO_CHUNK* chunk);

    // Plays on the first free channel; loops -1 repeats forever. Answers the channel, -1 on failure.
    static int Play(AUDIO_CHUNK* chunk, int loops);
    // Channel -1 means every channel.
    static void Halt(int channel);
    static void Pause(int channel);
    static void Resume(int channel);
    // True when the channel (or with -1, any channel) is playing.
    static bool Playing(int channel);
    static bool Paused(int channel);

    static void SetVolume(AUDIO_CHUNK* chunk, int volume);
    // The chunk's volume, -1 for a null chunk.
    static int Volume(AUDIO_CHUNK* chunk);
};

}  // namespace VEL::platform
