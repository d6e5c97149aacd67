// The player's settings record: its 76 little-endian bytes, the safe reading of damaged files, the
// defaults, and set.bin on disk.
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "unit/test_file_sys_packs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace {

namespace fs = std::filesystem;
using GAME::PUZZLE_PLAYER_PROFILE;
using Bytes = std::vector<std::uint8_t>;
namespace at = GAME::profile_layout;

// A record whose every field holds a value no other field holds.
PUZZLE_PLAYER_PROFILE Distinct() {
    // Values also lie inside what the reader accepts (volumes within 0 to 1, a colour with alpha,
    // no negative screen or count), since the round-trip tests expect this record back unchanged.
    PUZZLE_PLAYER_PROFILE r;
    r.screen = PUZZLE_PLAYER_PROFILE::kScreen1440;
    r.full = true;
    r.fastCollector = true;
    r.color = 0xFF95ABFD;
    r.trophies = {5, 3, 4, 2, 1, 6, 1};
    r.fMusicVolume = 0.25f;
    r.fSoundVolume = 0.875f;
    // Opposite values in two neighbouring bytes, 48 and 49, so swapping them would show.
    r.cursor = false;
    r.help = true;
    r.totalTime = 0x01020304;
    r.finishedPuzzles = 77;
    r.totalScore = 0xFEDCBA98u;
    r.totalFrameSizes = 123456789u;
    r.reserved = -5;
    r.reservedByte = 9;
    return r;
}

// Only the top byte needs the cast: the others still fit in int after their shifts, but a byte of
// 0x80 or more moved up 24 places does not.
std::uint32_t U32At(const GAME::PROFILE_BYTES& b, std::size_t o) {
    return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (static_cast<std::uint32_t>(b[o + 3]) << 24);
}

Bytes Image(const PUZZLE_PLAYER_PROFILE& r) {
    const GAME::PROFILE_BYTES b = GAME::WriteProfileRecord(r);
    return Bytes(b.begin(), b.end());
}

// Low byte first whatever the host's order: 0x00123456 is stored as 56 34 12 00. The caller keeps
// o + 4 within the vector.
void PutU32(Bytes& b, std::size_t o, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[o + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

PUZZLE_PLAYER_PROFILE Read(const Bytes& b) { return GAME::ReadProfileRecord(b.data(), b.size()); }

// Binary mode keeps bytes such as 0x0A untranslated. Opening truncates, so an empty vector leaves
// an empty file, and the stream closes on return, before the loader looks at it.
void WriteFile(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The streambuf iterators take raw bytes without skipping whitespace. A file that cannot be opened
// gives an empty vector.
Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ProfileRecord, EveryFieldSitsAtItsOffsetLittleEndianWithZeroPadding) {
    const PUZZLE_PLAYER_PROFILE r = Distinct();
    const GAME::PROFILE_BYTES b = GAME::WriteProfileRecord(r);
    ASSERT_EQ(b.size(), 76u);
    EXPECT_EQ(U32At(b, 0), 1296000u);
    EXPECT_EQ(b[0], 0x80);  // 1296000 = 0x0013C680, lowest byte first
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[5], 1);
    EXPECT_EQ(U32At(b, 8), 0xFF95ABFDu);
    EXPECT_EQ(b[8], 0xFD);
    // Seven one-byte counts fill 12 to 18; byte 19 pads so that the music volume starts at a
    // multiple of four.
    EXPECT_EQ(Bytes(b.begin() + 12, b.begin() + 19), (Bytes{5, 3, 4, 2, 1, 6, 1}));
    EXPECT_EQ(U32At(b, 20), std::bit_cast<std::uint32_t>(0.25f));
    EXPECT_EQ(U32At(b, 24), std::bit_cast<std::uint32_t>(0.875f));
    EXPECT_EQ(b[48], 0);
    EXPECT_EQ(b[49], 1);
    EXPECT_EQ(U32At(b, 52), 0x01020304u);
    EXPECT_EQ(b[52], 0x04);
    EXPECT_EQ(U32At(b, 56), 77u);
    EXPECT_EQ(U32At(b, 60), 0xFEDCBA98u);
    EXPECT_EQ(U32At(b, 64), 123456789u);
    // The reserved -5 in two's complement.
    EXPECT_EQ(U32At(b, 68), 0xFFFFFFFBu);
    EXPECT_EQ(b[72], 9);
    // Padding and the name are zero.
    for (std::size_t o : {6u, 7u, 19u, 50u, 51u, 73u, 74u, 75u}) EXPECT_EQ(b[o], 0) << "offset " << o;
    for (std::size_t o = 28; o < 48; ++o) EXPECT_EQ(b[o], 0) << "name byte " << o;
}

TEST(ProfileRecord, ReadsBackWhatWasWritten) {
    for (const PUZZLE_PLAYER_PROFILE& r : {Distinct(), GAME::DefaultProfile(0, true)}) {
        EXPECT_EQ(Read(Image(r)), r);
        // Comparing the images as well checks the bytes without relying on the record's own ==.
        EXPECT_EQ(Image(Read(Image(r))), Image(r));
    }
}

TEST(ProfileRecord, DamagedFieldsReadAsSafeValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct CASE {
        const char* name;
        float stored;
        float read;
    };
    // Out-of-range volumes become 0.3 and are not clamped to the nearer end: 1.0001 reads as 0.3,
    // not 1. NaN needs its own case because every ordered comparison with it is false, so a plain
    // "below 0 or above 1" test would let it through. 1.0e-40 is a denormal and must not be
    // rounded to zero.
    const CASE volumes[] = {
        {"NaN", nan, 0.3f},          {"+infinity", inf, 0.3f},   {"-infinity", -inf, 0.3f},
        {"below 0", -0.01f, 0.3f},   {"above 1", 1.0001f, 0.3f}, {"huge", 3.0e38f, 0.3f},
        {"0 stays", 0.0f, 0.0f},     {"1 stays", 1.0f, 1.0f},    {"inside stays", 0.62f, 0.62f},
        {"tiny stays", 1.0e-40f, 1.0e-40f},
    };
    for (const CASE& c : volumes) {
        // A fresh image for each case, with the same bits put in both volumes, so neither field
        // can be checked less strictly than the other.
        Bytes b = Image(Distinct());
        PutU32(b, at::kMusic, std::bit_cast<std::uint32_t>(c.stored));
        PutU32(b, at::kSound, std::bit_cast<std::uint32_t>(c.stored));
        const PUZZLE_PLAYER_PROFILE r = Read(b);
        EXPECT_EQ(r.fMusicVolume, c.read) << "music " << c.name;
        EXPECT_EQ(r.fSoundVolume, c.read) << "sound " << c.name;
    }

    Bytes b = Image(Distinct());
    PutU32(b, at::kScreen, static_cast<std::uint32_t>(-786432));
    PutU32(b, at::kColor, 0x00123456);  // alpha 0: the table would not show
    // All seven are expected back as the matching entries of kTrophyTop, so a count that is too
    // high is cut to its limit, not zeroed.
    for (std::size_t i = 0; i < 7; ++i) b[at::kTrophies + i] = 200;
    PutU32(b, at::kTotalTime, static_cast<std::uint32_t>(-1));
    // The most negative 32-bit value, which has no positive counterpart; like the -1 above it must
    // read as 0.
    PutU32(b, at::kFinished, 0x80000000u);
    // Flags are stored as whole bytes and any nonzero one means true: 2, 255 and 0x10 are all
    // tried, as a reader that accepted only 1 would fail here.
    b[at::kFull] = 2;
    b[at::kFastCollector] = 255;
    b[at::kCursor] = 0x10;
    b[at::kHelp] = 0;
    // All 20 name bytes are filled with no terminator; reading drops them and leaves the name
    // zero.
    for (std::size_t o = at::kName; o < at::kName + 20; ++o) b[o] = 'A';
    const PUZZLE_PLAYER_PROFILE r = Read(b);
    EXPECT_EQ(r.screen, 0) << "a negative choice means the desktop";
    EXPECT_EQ(r.color, 0xFFFFFFFFu);
    EXPECT_EQ(r.trophies, PUZZLE_PLAYER_PROFILE::kTrophyTop);
    EXPECT_EQ(r.totalTime, 0);
    EXPECT_EQ(r.finishedPuzzles, 0);
    EXPECT_TRUE(r.full);
    EXPECT_TRUE(r.fastCollector);
    EXPECT_TRUE(r.cursor);
    EXPECT_FALSE(r.help);
    EXPECT_EQ(r.name, (std::array<char, 20>{}));
    EXPECT_EQ(r.totalScore, Distinct().totalScore) << "unsigned counters take any value";
    // A colour with some alpha and an unusual display choice are the player's own.
    PutU32(b, at::kColor, 0x01ABCDEF);
    // 1280 * 1024 = 1310720 is positive, so it is kept as it is.
    PutU32(b, at::kScreen, 1280 * 1024);
    EXPECT_EQ(Read(b).color, 0x01ABCDEFu);
    EXPECT_EQ(Read(b).screen, 1280 * 1024);
}

TEST(ProfileRecord, ShortInputLeavesTheRestZero) {
    const Bytes full = Image(Distinct());
    // Null with length 0 is valid input. The all-zero record still passes through the repairs:
    // colour 0 has no alpha and turns white, while volume 0 is in range and stays.
    const PUZZLE_PLAYER_PROFILE none = GAME::ReadProfileRecord(nullptr, 0);
    EXPECT_EQ(none.fMusicVolume, 0.0f) << "missing volumes are 0, which is a volume";
    EXPECT_FALSE(none.cursor);
    EXPECT_FALSE(none.help);
    EXPECT_EQ(none.color, 0xFFFFFFFFu);
    // Cut inside the sound volume: screen to music are read, everything after is zero.
    const Bytes cut(full.begin(), full.begin() + 26);
    const PUZZLE_PLAYER_PROFILE r = Read(cut);
    EXPECT_EQ(r.screen, Distinct().screen);
    EXPECT_EQ(r.trophies, Distinct().trophies);
    EXPECT_EQ(r.fMusicVolume, 0.25f);
    // The cut keeps bytes 24 and 25, the low half of the sound volume, so its upper 16 bits must
    // be zero. For 0.875, 0x3F600000, the kept half is zero too.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.fSoundVolume) & 0xFFFF0000u, 0u);
    EXPECT_FALSE(r.help);
    EXPECT_EQ(r.totalScore, 0u);
    // Bytes past the record change nothing.
    Bytes longer = full;
    longer.insert(longer.end(), 40, 0xEE);
    EXPECT_EQ(Read(longer), Read(full));
}

TEST(ProfileRecord, DefaultsOfANewPlayer) {
    const PUZZLE_PLAYER_PROFILE r = GAME::DefaultProfile(PUZZLE_PLAYER_PROFILE::kScreen1024, false);
    EXPECT_EQ(r.screen, 786432);
    EXPECT_FALSE(r.full);
    EXPECT_TRUE(r.cursor);
    EXPECT_TRUE(r.help);
    EXPECT_FLOAT_EQ(r.fMusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(r.fSoundVolume, 0.3f);
    EXPECT_EQ(r.color, 0xFFFFFFFFu);
    EXPECT_FALSE(r.fastCollector);
    EXPECT_EQ(r.trophies, (std::array<std::uint8_t, 7>{}));
    EXPECT_EQ(r.finishedPuzzles, 0);
    // Loading the defaults onto a record keeps its counters and trophies.
    PUZZLE_PLAYER_PROFILE played = Distinct();
    // Distinct has the cursor off, so finding it on afterwards shows the settings were really
    // replaced.
    GAME::SetDefaultSettings(played, 0, true);
    EXPECT_EQ(played.totalScore, Distinct().totalScore);
    EXPECT_EQ(played.trophies, Distinct().trophies);
    EXPECT_TRUE(played.cursor);
    // A choice is a pixel count, and one equal to the desktop's own, 1920 * 1080 = 2073600,
    // collapses to 0, the desktop. 1024 * 768 = 786432 differs and is kept.
    EXPECT_EQ(GAME::DisplayChoiceFor(1920 * 1080, 1920, 1080), 0);
    EXPECT_EQ(GAME::DisplayChoiceFor(1024 * 768, 1920, 1080), 786432);
}

TEST(ProfileRecord, SetBinOnDisk) {
    testpack::TEMP_DIR dir;
    const fs::path player = dir.path / "Игрок";
    fs::create_directories(player);
    EXPECT_EQ(GAME::SetBinPath(player.string()), (player / "set.bin").string());
    // A trailing slash must not be doubled in the result.
    EXPECT_EQ(GAME::SetBinPath(player.string() + "/"), (player / "set.bin").string());

    PUZZLE_PLAYER_PROFILE r = Distinct();
    EXPECT_EQ(GAME::LoadSetBin(player.string(), r), GAME::SET_BIN::Missing);
    EXPECT_EQ(r, Distinct()) << "a missing file leaves the record alone";

    ASSERT_TRUE(GAME::SaveSetBin(player.string(), Distinct()));
    EXPECT_EQ(ReadFile(player / "set.bin"), Image(Distinct()));
    PUZZLE_PLAYER_PROFILE back;
    EXPECT_EQ(GAME::LoadSetBin(player.string(), back), GAME::SET_BIN::Loaded);
    EXPECT_EQ(back, Distinct());

    Bytes shortFile = Image(Distinct());
    // 30 bytes end two bytes into the name, so the settings up to the sound volume survive and
    // everything after is zero.
    shortFile.resize(30);
    WriteFile(player / "set.bin", shortFile);
    EXPECT_EQ(GAME::LoadSetBin(player.string(), back), GAME::SET_BIN::Short);
    // back still held the full record from the load above, so equality also proves that fields
    // past the cut are cleared, not left over.
    EXPECT_EQ(back, Read(shortFile));

    // An empty file counts as Short, not Missing, so here the record is overwritten.
    WriteFile(player / "set.bin", {});
    EXPECT_EQ(GAME::LoadSetBin(player.string(), back), GAME::SET_BIN::Short);
    EXPECT_EQ(back, GAME::ReadProfileRecord(nullptr, 0));

    // A folder where the file should be cannot be read: zero record, made safe.
    const fs::path odd = dir.path / "odd";
    fs::create_directories(odd / "set.bin");
    // Refilled so that the zero record below must come from the failed load.
    back = Distinct();
    EXPECT_EQ(GAME::LoadSetBin(odd.string(), back), GAME::SET_BIN::Unreadable);
    EXPECT_EQ(back, GAME::ReadProfileRecord(nullptr, 0));
    EXPECT_FALSE(GAME::SaveSetBin(odd.string(), Distinct())) << "cannot replace a folder";
    EXPECT_FALSE(GAME::SaveSetBin((dir.path / "gone").string(), Distinct())) << "no player folder";
}

}  // namespace
