#pragma once
// What the sound loader lets the mixer decode: Ogg Vorbis and RIFF WAVE only (the mixer would also
// try module, MP3, FLAC and Opus decoders on whatever a damaged pack member holds), and only when
// the decoded sample cannot grow beyond a cap, worked out from the file's own structure before any
// decoding, the way pictures have their side checked before they are decoded.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace VEL::platform {

// Largest decoded sample the loader accepts, bytes: about 12 minutes of 22050 Hz stereo 16-bit.
inline constexpr std::size_t kMaxDecodedSoundBytes = std::size_t{64} << 20;
// Largest sound file or pack member handed to the mixer, bytes; the game's longest music is 0.4 MB.
inline constexpr std::size_t kMaxSoundFileBytes = std::size_t{16} << 20;
// Sample rates and channel counts a sound may have; the mixer converts them to the device's.
inline constexpr std::uint32_t kMinSoundRate = 8000, kMaxSoundRate = 48000;  // Hz
inline constexpr int kMaxSoundChannels = 2;

// The most bytes the sample can take once decoded and converted to the device's format
// (outRate Hz, outChannels channels of 16-bit samples); nothing when the data is not a well-formed
// Ogg Vorbis or WAVE file of an accepted rate and channel count.
std::optional<std::uint64_t> DecodedSoundBound(const unsigned char* data, std::size_t size, int outRate,
                                               int outChannels);

}  // namespace VEL::platform
