#pragma once
// The player's settings record: preferences, trophy levels and lifetime counters, kept in memory as
// this struct and on disk as exactly 76 little-endian bytes in the player's set.bin. The file is
// read and written field by field (never as a memory image), and every field read is made safe.
// Depends on the engine only, so the readers of outside input can be fuzzed on their own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace GAME {

struct PUZZLE_PLAYER_PROFILE {
    static constexpr std::size_t kBytes = 76;  // size of the record in set.bin
    static constexpr int kTrophies = 7;        // collector, jigsaw master, endurance, meditation, inconstancy, sage, lord
    static constexpr int kNameBytes = 20;
    static constexpr float kDefaultVolume = 0.3f;            // 0..1
    static constexpr std::uint32_t kDefaultColor = 0xFFFFFFFF;  // ARGB: the untinted table
    // Display choices: the pixel count of the mode, 0 for the desktop's own size.
    static constexpr int kScreenDesktop = 0;
    static constexpr int kScreen1024 = 1024 * 768;
    static constexpr int kScreen1440 = 1440 * 900;
    static constexpr int kScreen1920 = 1920 * 1080;
    // Highest level of each trophy family, in the order of the trophy bytes.
    static constexpr std::array<std::uint8_t, kTrophies> kTrophyTop = {5, 3, 4, 4, 4, 6, 1};

    int screen = kScreenDesktop;      // display choice, a pixel count (see above)
    bool full = false;                // full screen
    bool fastCollector = false;       // the piece system's placing assist
    std::uint32_t color = 0;          // ARGB behind the pieces
    std::array<std::uint8_t, kTrophies> trophies{};  // level reached per family, 0 = none
    float fMusicVolume = 0.0f;        // 0..1
    float fSoundVolume = 0.0f;        // 0..1
    std::array<char, kNameBytes> name{};  // always zero: the player's name is the folder's name
    bool cursor = false;              // true: the game's cursor sprite, false: the system cursor
    bool help = false;                // the help pages are still to be shown
    int totalTime = 0;                // seconds played in all finished puzzles
    int finishedPuzzles = 0;
    std::uint32_t totalScore = 0;
    std::uint32_t totalFrameSizes = 0;  // sum of the frame sizes of finished puzzles (collector counter)
    int reserved = 0;                 // unused; kept as read
    std::uint8_t reservedByte = 0;    // unused; kept as read

    bool operator==(const PUZZLE_PLAYER_PROFILE&) const = default;
};

using PROFILE_BYTES = std::array<std::uint8_t, PUZZLE_PLAYER_PROFILE::kBytes>;

// Byte offsets of the fields in set.bin; every gap between them is zero padding or reserved.
namespace profile_layout {
constexpr std::size_t kScreen = 0, kFull = 4, kFastCollector = 5, kColor = 8, kTrophies = 12, kMusic = 20,
                      kSound = 24, kName = 28, kCursor = 48, kHelp = 49, kTotalTime = 52, kFinished = 56,
                      kTotalScore = 60, kFrameSizes = 64, kReserved = 68, kReservedByte = 72;
}  // namespace profile_layout

// The 76 bytes of a record; padding and the name are written as zero.
PROFILE_BYTES WriteProfileRecord(const PUZZLE_PLAYER_PROFILE& record);

// A record from the first min(size, 76) bytes, missing bytes read as zero, then made safe:
// - volumes that are not finite or outside 0..1 read as 0.3;
// - screen below 0 reads as 0 (the desktop); other pixel counts are kept;
// - a colour with alpha 0 (nothing would show) reads as the default white;
// - each trophy level above its family's top reads as the top;
// - negative total time and finished count read as 0;
// - boolean bytes are true when not zero; the name reads as zero; the reserved fields as they are.
PUZZLE_PLAYER_PROFILE ReadProfileRecord(const std::uint8_t* data, std::size_t size);

// The display choice of a running engine: 0 when its pixel count is the desktop's, else the pixel count.
int DisplayChoiceFor(int pixelCount, int desktopW, int desktopH);

// The settings a player starts with (a new player, or LoadDefaults on a record): display choice and
// full screen as given, game cursor and help on, volumes 0.3, white table. Other fields untouched.
void SetDefaultSettings(PUZZLE_PLAYER_PROFILE& record, int screen, bool full);
// A zero record with the default settings.
PUZZLE_PLAYER_PROFILE DefaultProfile(int screen, bool full);

// set.bin inside folder ("/" is put between them when folder does not end in one).
std::string SetBinPath(const std::string& folder);

enum class SET_BIN {
    Loaded,      // 76 bytes or more were there (bytes past 76 are ignored)
    Short,       // fewer than 76 bytes: the rest read as zero
    Missing,     // no file: the record is left as it was
    Unreadable,  // the file exists but cannot be read: the record reads as all zero, made safe
};

// Reads the player's set.bin into record (see SET_BIN for what happens to it).
SET_BIN LoadSetBin(const std::string& folder, PUZZLE_PLAYER_PROFILE& record);
// Replaces the player's set.bin as a whole (a crash leaves the old or the new file). False when
// it could not be written; the caller logs.
bool SaveSetBin(const std::string& folder, const PUZZLE_PLAYER_PROFILE& record);

}  // namespace GAME
