// What the sound loader hands to the mixer: Ogg Vorbis and WAVE files only, of sane rates and channel
// counts, whose decoded size is bounded before decoding; and that the bound holds for what the mixer
// really decodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/platform/AUDIO_DEVICE.h"
#include "engine/platform/SOUND_LIMITS.h"

using VEL::platform::AUDIO_DEVICE;
using VEL::platform::DecodedSoundBound;

namespace {

constexpr int kDeviceRate = 22050;    // the game's device: 22050 Hz
constexpr int kDeviceChannels = 2;    // stereo
constexpr std::uint64_t kFrameBytes = 4;  // one stereo frame of 16-bit samples
constexpr int kMixerChunkBytes = 2048;    // the mixer's buffer, as the game opens it

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// A 16-bit PCM WAVE file of `frames` silent frames; dataSize overrides the declared data length.
std::string Wave(std::uint32_t rate, std::uint16_t channels, std::uint32_t frames, std::optional<std::uint32_t> dataSize = {}) {
    const std::uint32_t data = frames * channels * 2;
    std::string s = "RIFF";
    Put32(s, 36 + data);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, channels);
    Put32(s, rate);
    Put32(s, rate * channels * 2);
    Put16(s, static_cast<std::uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataSize.value_or(data));
    s.append(data, '\0');
    return s;
}

std::optional<std::uint64_t> Bound(const std::string& bytes) {
    return DecodedSoundBound(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kDeviceRate,
                             kDeviceChannels);
}

std::string ShippedOgg() { return ReadFile(std::string(MOZAIKA_SOURCE_DIR) + "/tests/fuzz/corpus/sound/button_over.ogg"); }

TEST(SoundLimits, OnlyWellFormedOggVorbisAndWaveOfSaneFormatsAreAccepted) {
    const std::string ogg = ShippedOgg();
    ASSERT_GT(ogg.size(), 100u);
    std::string opus = ogg;
    opus.replace(opus.find("\x01vorbis"), 7, "OpusHea");
    std::string trailing = ogg + "x";
    const struct {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"a shipped Ogg Vorbis sound", ogg, true},
        {"the same cut short", ogg.substr(0, ogg.size() - 10), false},
        {"the same with a stray byte after the last page", trailing, false},
        {"Opus in Ogg", opus, false},
        {"a 16-bit mono WAVE", Wave(22050, 1, 100), true},
        {"a stereo WAVE at 44.1 kHz", Wave(44100, 2, 100), true},
        {"a WAVE declaring more data than it holds (the reader would allocate it all)", Wave(22050, 1, 100, 1u << 30), false},
        {"a WAVE at 1 Hz (converted, it would grow 22050 times)", Wave(1, 1, 100), false},
        {"a WAVE of three channels", Wave(22050, 3, 100), false},
        {"a WAVE without its data chunk", Wave(22050, 1, 0).substr(0, 36), false},
        {"text shorter than any header", "not a sound", false},
        {"an MP3 frame", std::string("\xFF\xFB\x90\x64") + std::string(400, '\0'), false},
        {"a FLAC stream", std::string("fLaC") + std::string(400, '\0'), false},
        {"a module", std::string(1080, '\0') + "M.K." + std::string(400, '\0'), false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Bound(c.bytes).has_value(), c.accepted) << c.name;
}

TEST(SoundLimits, TheBoundCoversTheSoundButNotFarMore) {
    // A WAVE's frames, converted to the device: 22050 Hz mono 16-bit holds at most two samples a byte.
    const std::uint32_t frames = 1000;
    const std::optional<std::uint64_t> wave = Bound(Wave(22050, 1, frames));
    ASSERT_TRUE(wave);
    EXPECT_GE(*wave, frames * kFrameBytes);
    EXPECT_LE(*wave, 4 * frames * kFrameBytes);
    // Half the rate: twice the frames once converted.
    EXPECT_GE(*Bound(Wave(11025, 1, frames)), 2 * frames * kFrameBytes);
    // The decoded length of a long Ogg track is bounded by its packets, not by what its pages claim.
    const std::optional<std::uint64_t> ogg = Bound(ShippedOgg());
    ASSERT_TRUE(ogg);
    EXPECT_LT(*ogg, VEL::platform::kMaxDecodedSoundBytes);
}

TEST(SoundLimits, TheMixerDecodesNoMoreThanTheBoundAndRefusesWhatIsNotAccepted) {
    ASSERT_TRUE(AUDIO_DEVICE::InitSubsystem());
    ASSERT_TRUE(AUDIO_DEVICE::Open(kDeviceRate, AUDIO_DEVICE::kFormatS16LSB, kDeviceChannels, kMixerChunkBytes))
        << "SDL_AUDIODRIVER=dummy opens a silent device";
    for (const std::string& bytes : {ShippedOgg(), Wave(22050, 1, 4410), Wave(8000, 2, 800)}) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        VEL::platform::AUDIO_CHUNK* chunk = AUDIO_DEVICE::LoadMemory(data, bytes.size());
        ASSERT_NE(chunk, nullptr);
        EXPECT_GT(AUDIO_DEVICE::DecodedBytes(chunk), 0u);
        EXPECT_LE(AUDIO_DEVICE::DecodedBytes(chunk), *Bound(bytes));
        AUDIO_DEVICE::Free(chunk);
    }
    const std::string module = std::string(1080, '\0') + "M.K." + std::string(400, '\0');
    EXPECT_EQ(AUDIO_DEVICE::LoadMemory(reinterpret_cast<const unsigned char*>(module.data()), module.size()), nullptr);
    const std::string tiny = "RIFF";  // under the 12 bytes the mixer would not free its stream for
    EXPECT_EQ(AUDIO_DEVICE::LoadMemory(reinterpret_cast<const unsigned char*>(tiny.data()), tiny.size()), nullptr);
    AUDIO_DEVICE::Close();
}

}  // namespace
