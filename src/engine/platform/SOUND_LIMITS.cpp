#include "engine/platform/SOUND_LIMITS.h"

#include <cstring>

namespace VEL::platform {

namespace {

constexpr std::size_t kOggPageHeader = 27;       // bytes before a page's segment table
constexpr std::size_t kOggSegmentsAt = 26;       // offset of the segment count in a page header
constexpr std::uint8_t kOggLaceContinues = 255;  // a lacing value that goes on into the next segment
constexpr std::size_t kVorbisIdBytes = 30;       // the identification header's length
constexpr int kMaxVorbisBlockExponent = 13;      // blocks are at most 8192 samples long
constexpr std::size_t kRiffHeader = 12;          // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeader = 8;          // chunk tag and size
constexpr std::size_t kWaveFormatBytes = 16;     // the fmt chunk's common part
constexpr std::uint64_t kSampleBytes = 2;        // the device's 16-bit samples
// The densest WAVE codings SDL decodes (4-bit ADPCM) give two samples a byte.
constexpr std::uint64_t kMaxWaveSamplesPerByte = 2;

std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool FormatOk(std::uint32_t rate, int channels) {
    return rate >= kMinSoundRate && rate <= kMaxSoundRate && channels >= 1 && channels <= kMaxSoundChannels;
}

// Bytes of `frames` frames at `rate` once converted to the device's rate and channels (rounded up).
std::uint64_t Converted(std::uint64_t frames, std::uint32_t rate, int outRate, int outChannels) {
    const std::uint64_t outFrames = (frames * static_cast<std::uint64_t>(outRate) + rate - 1) / rate;
    return outFrames * static_cast<std::uint64_t>(outChannels) * kSampleBytes;
}

// Every page in the data, the first holding the Vorbis identification header. Each audio packet
// decodes to at most half the long block size per channel, so the packet count bounds the length
// whatever the pages' granule positions claim.
std::optional<std::uint64_t> OggBound(const unsigned char* d, std::size_t n, int outRate, int outChannels) {
    std::size_t pos = 0;
    std::uint64_t packets = 0;
    std::uint32_t rate = 0;
    int blockExponent = 0;
    bool first = true;
    while (pos < n) {
        if (n - pos < kOggPageHeader || std::memcmp(d + pos, "OggS", 4) != 0) return std::nullopt;
        const std::size_t segments = d[pos + kOggSegmentsAt];
        if (n - pos - kOggPageHeader < segments) return std::nullopt;
        const unsigned char* lacing = d + pos + kOggPageHeader;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += lacing[i];
            if (lacing[i] != kOggLaceContinues) ++packets;
        }
        const std::size_t bodyAt = pos + kOggPageHeader + segments;
        if (n - bodyAt < body) return std::nullopt;
        if (first) {
            const unsigned char* id = d + bodyAt;
            if (body < kVorbisIdBytes || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return std::nullopt;
            const int channels = id[11];
            rate = Le32(id + 12);
            blockExponent = id[28] >> 4;
            if (!FormatOk(rate, channels) || blockExponent > kMaxVorbisBlockExponent) return std::nullopt;
            first = false;
        }
        pos = bodyAt + body;
    }
    if (first) return std::nullopt;
    ++packets;  // a packet left open by the last page
    const std::uint64_t framesPerPacket = (std::uint64_t{1} << blockExponent) / 2;
    return Converted(packets * framesPerPacket, rate, outRate, outChannels);
}

// The fmt chunk before the data chunk, every chunk wholly inside the file: the WAVE reader allocates
// a chunk's declared length before it reads it. The data's length bounds the sound's.
std::optional<std::uint64_t> WaveBound(const unsigned char* d, std::size_t n, int outRate, int outChannels) {
    std::size_t pos = kRiffHeader;
    std::uint32_t rate = 0;
    int channels = 0;
    while (n - pos >= kChunkHeader) {
        const unsigned char* tag = d + pos;
        const std::size_t length = Le32(d + pos + 4);
        const std::size_t bodyAt = pos + kChunkHeader;
        if (length > n - bodyAt) return std::nullopt;
        if (std::memcmp(tag, "fmt ", 4) == 0) {
            if (length < kWaveFormatBytes) return std::nullopt;
            channels = Le16(d + bodyAt + 2);
            rate = Le32(d + bodyAt + 4);
            if (!FormatOk(rate, channels)) return std::nullopt;
        } else if (std::memcmp(tag, "data", 4) == 0) {
            if (rate == 0) return std::nullopt;
            const std::uint64_t frames = length * kMaxWaveSamplesPerByte / static_cast<std::uint64_t>(channels);
            return Converted(frames, rate, outRate, outChannels);
        }
        pos = bodyAt + length + (length & 1);  // chunks are padded to an even length
        if (pos > n) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> DecodedSoundBound(const unsigned char* data, std::size_t size, int outRate,
                                               int outChannels) {
    if (!data || size > kMaxSoundFileBytes || outRate <= 0 || outChannels <= 0) return std::nullopt;
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return OggBound(data, size, outRate, outChannels);
    if (size >= kRiffHeader && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return WaveBound(data, size, outRate, outChannels);
    return std::nullopt;
}

}  // namespace VEL::platform
