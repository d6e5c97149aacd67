/*
 * Converts the settings record to and from its fixed byte layout and loads and saves it as
 * set.bin. Writing stores the fields as they stand; repair of bad values happens only in
 * ReadProfileRecord, which every load that finds a file goes through. Both directions use the same
 * offsets, so a change to one needs the same change in the other. LoadSetBin tells a missing file
 * from a damaged one, because only the missing one leaves the caller's record alone.
 */
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"

#include "engine/FILE_SYS.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace GAME {

namespace {

namespace at = profile_layout;

constexpr const char* kSetBin = "set.bin";
constexpr std::uint32_t kAlphaMask = 0xFF000000;

// Shifts put the low byte first whatever the machine's own byte order: 0x01020304 is stored as 04
// 03 02 01.
void PutU32(PROFILE_BYTES& b, std::size_t offset, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const PROFILE_BYTES& b, std::size_t offset) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[offset + i]) << (8 * i);
    return v;
}

// A bad volume is replaced, not clamped: 1.5 gives 0.3, not 1. An exact 0 is valid and stays
// silent.
float SafeVolume(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= 1.0f ? v : PUZZLE_PLAYER_PROFILE::kDefaultVolume;
}

}  // namespace

PROFILE_BYTES WriteProfileRecord(const PUZZLE_PLAYER_PROFILE& r) {
    // Starts all zero, which is what fills the gaps and the name bytes that no line below writes.
    PROFILE_BYTES b{};
    PutU32(b, at::kScreen, static_cast<std::uint32_t>(r.screen));
    b[at::kFull] = r.full ? 1 : 0;
    b[at::kFastCollector] = r.fastCollector ? 1 : 0;
    PutU32(b, at::kColor, r.color);
    std::copy(r.trophies.begin(), r.trophies.end(), b.begin() + at::kTrophies);
    PutU32(b, at::kMusic, std::bit_cast<std::uint32_t>(r.fMusicVolume));
    PutU32(b, at::kSound, std::bit_cast<std::uint32_t>(r.fSoundVolume));
    b[at::kCursor] = r.cursor ? 1 : 0;
    b[at::kHelp] = r.help ? 1 : 0;
    PutU32(b, at::kTotalTime, static_cast<std::uint32_t>(r.totalTime));
    PutU32(b, at::kFinished, static_cast<std::uint32_t>(r.finishedPuzzles));
    PutU32(b, at::kTotalScore, r.totalScore);
    PutU32(b, at::kFrameSizes, r.totalFrameSizes);
    PutU32(b, at::kReserved, static_cast<std::uint32_t>(r.reserved));
    b[at::kReservedByte] = r.reservedByte;
    return b;
}

PUZZLE_PLAYER_PROFILE ReadProfileRecord(const std::uint8_t* data, std::size_t size) {
    PROFILE_BYTES b{};
    // With null data or size 0 the buffer stays zero. The result then has volumes 0 and cursor
    // off, but a white colour, since alpha 0 is replaced below; it is not the same as
    // DefaultProfile.
    if (data) std::copy_n(data, std::min(size, b.size()), b.begin());
    PUZZLE_PLAYER_PROFILE r;
    // A stored value with the top bit set turns negative in the cast and ends as 0: 0xFFFFFFFF
    // becomes -1, then 0.
    r.screen = std::max(0, static_cast<int>(GetU32(b, at::kScreen)));
    r.full = b[at::kFull] != 0;
    r.fastCollector = b[at::kFastCollector] != 0;
    r.color = GetU32(b, at::kColor);
    if ((r.color & kAlphaMask) == 0) r.color = PUZZLE_PLAYER_PROFILE::kDefaultColor;
    for (int i = 0; i < PUZZLE_PLAYER_PROFILE::kTrophies; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Each family has its own top, so a stored 9 reads as 5 for the first family and as 1 for
        // the last.
        r.trophies[k] = std::min(b[at::kTrophies + k], PUZZLE_PLAYER_PROFILE::kTrophyTop[k]);
    }
    r.fMusicVolume = SafeVolume(std::bit_cast<float>(GetU32(b, at::kMusic)));
    r.fSoundVolume = SafeVolume(std::bit_cast<float>(GetU32(b, at::kSound)));
    r.cursor = b[at::kCursor] != 0;
    r.help = b[at::kHelp] != 0;
    r.totalTime = std::max(0, static_cast<int>(GetU32(b, at::kTotalTime)));
    r.finishedPuzzles = std::max(0, static_cast<int>(GetU32(b, at::kFinished)));
    r.totalScore = GetU32(b, at::kTotalScore);
    r.totalFrameSizes = GetU32(b, at::kFrameSizes);
    r.reserved = static_cast<int>(GetU32(b, at::kReserved));
    r.reservedByte = b[at::kReservedByte];
    return r;
}

int DisplayChoiceFor(int pixelCount, int desktopW, int desktopH) {
    return pixelCount == desktopW * desktopH ? PUZZLE_PLAYER_PROFILE::kScreenDesktop : pixelCount;
}

void SetDefaultSettings(PUZZLE_PLAYER_PROFILE& r, int screen, bool full) {
    r.screen = screen;
    r.full = full;
    r.cursor = true;
    r.help = true;
    r.fMusicVolume = r.fSoundVolume = PUZZLE_PLAYER_PROFILE::kDefaultVolume;
    r.color = PUZZLE_PLAYER_PROFILE::kDefaultColor;
}

PUZZLE_PLAYER_PROFILE DefaultProfile(int screen, bool full) {
    PUZZLE_PLAYER_PROFILE r;
    SetDefaultSettings(r, screen, full);
    return r;
}

std::string SetBinPath(const std::string& folder) {
    // An empty folder gives the relative path "set.bin"; adding a slash would point at the root
    // instead.
    if (folder.empty() || folder.back() == '/') return folder + kSetBin;
    return folder + "/" + kSetBin;
}

SET_BIN LoadSetBin(const std::string& folder, PUZZLE_PLAYER_PROFILE& record) {
    const std::string path = SetBinPath(folder);
    // Checked before the read, since a failed read alone could not tell Missing, which keeps the
    // record, from Unreadable, which resets it.
    if (!VEL::FILE_SYS::FileExists(path)) return SET_BIN::Missing;
    PROFILE_BYTES b{};
    std::string head;
    // Only a regular file, opened without waiting: a FIFO or a device standing there is unreadable.
    if (!VEL::FILE_SYS::ReadFileHead(path, b.size(), head)) {
        record = ReadProfileRecord(nullptr, 0);
        return SET_BIN::Unreadable;
    }
    // Relies on head being no longer than b, hence the limit passed to ReadFileHead.
    std::copy(head.begin(), head.end(), b.begin());
    // A file cut at 40 bytes keeps its colour, trophies and volumes, while cursor, help and the
    // counters, from offset 48 on, read as zero.
    record = ReadProfileRecord(b.data(), head.size());
    return head.size() == b.size() ? SET_BIN::Loaded : SET_BIN::Short;
}

bool SaveSetBin(const std::string& folder, const PUZZLE_PLAYER_PROFILE& record) {
    const PROFILE_BYTES b = WriteProfileRecord(record);
    return VEL::FILE_SYS::WriteFileAtomic(SetBinPath(folder), b.data(), b.size());
}

}  // namespace GAME
