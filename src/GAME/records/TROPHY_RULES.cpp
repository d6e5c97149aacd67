#include "GAME/records/TROPHY_RULES.h"


#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace GAME {

namespace {

// The first threshold the counter is below, or the number of thresholds when it is below none.
template <std::size_t N>
int UnsignedLevel(std::uint32_t counter, const std::array<int, N>& thresholds) {
    for (std::size_t i = 0; i < N; ++i)
        if (counter < static_cast<std::uint32_t>(thresholds[i])) return static_cast<int>(i);
    return static_cast<int>(N);
}

template <std::size_t N>
int SignedLevel(int counter, const std::array<int, N>& thresholds) {
    for (std::size_t i = 0; i < N; ++i)
        if (counter < thresholds[i]) return static_cast<int>(i);
    return static_cast<int>(N);
}

int SaturatingAdd(int a, int b) {
    if (b > 0 && a > INT_MAX - b) return INT_MAX;
    if (b < 0 && a < INT_MIN - b) return INT_MIN;
    return a + b;
}

// Whole seconds of a play time; 0 for one that is not a usable number of seconds.
int WholeSeconds(float t) {
    constexpr float kLimit = 2147483648.0f;  // 2^31
    return std::isfinite(t) && t >= 0.0f && t < kLimit ? static_cast<int>(t) : 0;
}

class LEVELS {
public:
    LEVELS(PUZZLE_PLAYER_PROFILE& r, GAME_RESULT& res) : record(r), result(res) {}
    // Stored and reported when it differs from the stored level (the family may go down).
    void Changed(int family, int level) {
        if (Stored(family) != level) Store(family, level);
    }
    // Stored and reported only when it is above the stored level.
    void Raised(int family, int level) {
        if (level > Stored(family)) Store(family, level);
    }

private:
    int Stored(int family) const { return record.trophies[static_cast<std::size_t>(family)]; }
    void Store(int family, int level) {
        record.trophies[static_cast<std::size_t>(family)] = static_cast<std::uint8_t>(level);
        result.trophies[family] = level;
    }
    PUZZLE_PLAYER_PROFILE& record;
    GAME_RESULT& result;
};

}  // namespace

void ApplyTrophies(PUZZLE_PLAYER_PROFILE& record, const TROPHY_GAME& game, const TUNING_TROFY& t, bool enabled,
                   GAME_RESULT& result) {
    for (int& level : result.trophies) level = 0;
    if (!enabled) return;
    LEVELS levels(record, result);

    record.totalFrameSizes += static_cast<std::uint32_t>(game.frameSize);
    levels.Changed(trophy::kCollector, UnsignedLevel(record.totalFrameSizes, t.collector));

    record.totalScore += static_cast<std::uint32_t>(game.score);
    levels.Changed(trophy::kJigsawMaster, UnsignedLevel(record.totalScore, t.jigsaw_master));

    levels.Raised(trophy::kEndurence, SignedLevel(game.pieces, t.endurence));

    record.totalTime = SaturatingAdd(record.totalTime, WholeSeconds(game.playTime));
    levels.Changed(trophy::kMeditation, SignedLevel(record.totalTime, t.meditation));

    record.finishedPuzzles = SaturatingAdd(record.finishedPuzzles, 1);
    levels.Changed(trophy::kInconstancy, SignedLevel(record.finishedPuzzles, t.inconstancy));

    levels.Raised(trophy::kSage, SignedLevel(game.fastJoins, t.sage));

    if (game.pieces >= trophy::kLordPieces && !game.pocketUsed && game.hintsUsed == 0 && !game.sortUsed)
        levels.Raised(trophy::kLord, 1);
}

void UpdateTrophies(PUZZLE_PLAYER_PROFILE& record, const TROPHY_GAME& game, GAME_RESULT& result) {
    ApplyTrophies(record, game, tuning.trofy, tuning.trofei_enable, result);
}

bool TrophiesEnabled() { return tuning.trofei_enable; }

}  // namespace GAME
