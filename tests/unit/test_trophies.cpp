// The trophy rules: what a finished puzzle adds to each family's counter, the level that gives
// against the thresholds, which families may go down, and what reaches the result record.
#include "GAME/records/TROPHY_RULES.h"
#include "support/SAVED_GAME_DATA.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>

namespace {

using GAME::GAME_RESULT;
using GAME::PUZZLE_PLAYER_PROFILE;
using GAME::TROPHY_GAME;
namespace trophy = GAME::trophy;

// The shipped thresholds.
GAME::TUNING_TROFY Defaults() {
    GAME::TUNING_TROFY t;
    t.collector = {10, 100, 1000, 10000, 1000000};
    t.jigsaw_master = {10000, 100000, 1000000};
    t.endurence = {10, 100, 500, 1000};
    t.meditation = {3600, 18000, 36000, 180000};
    t.inconstancy = {1, 5, 10, 20};
    t.sage = {5, 10, 15, 30, 50, 100};
    return t;
}

// The counter a family keeps in the record; none for the families judged on one game alone.
std::optional<std::uint32_t> Counter(const PUZZLE_PLAYER_PROFILE& r, int family) {
    switch (family) {
    case trophy::kCollector: return r.totalFrameSizes;
    case trophy::kJigsawMaster: return r.totalScore;
    case trophy::kMeditation: return static_cast<std::uint32_t>(r.totalTime);
    case trophy::kInconstancy: return static_cast<std::uint32_t>(r.finishedPuzzles);
    default: return std::nullopt;
    }
}

void SetCounter(PUZZLE_PLAYER_PROFILE& r, int family, std::uint32_t v) {
    switch (family) {
    case trophy::kCollector: r.totalFrameSizes = v; break;
    case trophy::kJigsawMaster: r.totalScore = v; break;
    case trophy::kMeditation: r.totalTime = static_cast<int>(v); break;
    case trophy::kInconstancy: r.finishedPuzzles = static_cast<int>(v); break;
    default: break;
    }
}

// A game that helps no family unless a case says so: no pieces, score or time, and help used, so
// lord is out of reach. Every game counts one more finished puzzle.
constexpr TROPHY_GAME kQuiet{.hintsUsed = 1};

struct CASE {
    const char* what;
    int family;
    std::uint32_t counterBefore;  // the family's counter (ignored for families without one)
    int levelBefore;
    TROPHY_GAME game;
    std::uint32_t counterAfter;
    int levelAfter;
    int reported;  // the result's field for the family: 0 = nothing to show
};

// clang-format off
const CASE kCases[] = {
    // collector: total frame sizes, unsigned, may go down.
    {"collector below the first threshold",   trophy::kCollector, 0, 0, {.frameSize = 9, .hintsUsed = 1}, 9, 0, 0},
    {"collector reaches the first threshold", trophy::kCollector, 1, 0, {.frameSize = 9, .hintsUsed = 1}, 10, 1, 1},
    {"collector one short of the top",        trophy::kCollector, 999989, 4, {.frameSize = 10, .hintsUsed = 1}, 999999, 4, 0},
    {"collector reaches the top exactly",     trophy::kCollector, 999990, 4, {.frameSize = 10, .hintsUsed = 1}, 1000000, 5, 5},
    {"collector above the int range",         trophy::kCollector, 0x80000000u, 5, {.frameSize = 16, .hintsUsed = 1}, 0x80000010u, 5, 0},
    // jigsaw master: total score, unsigned, may go down.
    {"master passes two thresholds at once",  trophy::kJigsawMaster, 9000, 0, {.score = 91000, .hintsUsed = 1}, 100000, 2, 2},
    {"master stays below the next",           trophy::kJigsawMaster, 100000, 2, {.score = 899999, .hintsUsed = 1}, 999999, 2, 0},
    {"master at the top",                     trophy::kJigsawMaster, 999999, 2, {.score = 1, .hintsUsed = 1}, 1000000, 3, 3},
    // endurence: this puzzle's pieces; never goes down.
    {"endurence first level",                 trophy::kEndurence, 0, 0, {.pieces = 10, .hintsUsed = 1}, 0, 1, 1},
    {"endurence small puzzle after a big one", trophy::kEndurence, 0, 3, {.pieces = 100, .hintsUsed = 1}, 0, 3, 0},
    {"endurence same level again",            trophy::kEndurence, 0, 3, {.pieces = 999, .hintsUsed = 1}, 0, 3, 0},
    {"endurence top",                         trophy::kEndurence, 0, 3, {.pieces = 1000, .hintsUsed = 1}, 0, 4, 4},
    {"endurence under the first threshold",   trophy::kEndurence, 0, 0, {.pieces = 9, .hintsUsed = 1}, 0, 0, 0},
    // meditation: whole seconds of play summed; may go down.
    {"meditation counts whole seconds only",  trophy::kMeditation, 3598, 0, {.playTime = 1.9f, .hintsUsed = 1}, 3599, 0, 0},
    {"meditation first hour",                 trophy::kMeditation, 3599, 0, {.playTime = 1.0f, .hintsUsed = 1}, 3600, 1, 1},
    {"meditation ignores a negative time", trophy::kMeditation, 100, 0, {.playTime = -5.0f, .hintsUsed = 1}, 100, 0, 0},
    {"meditation total stops at the largest int", trophy::kMeditation, INT_MAX - 1, 4, {.playTime = 10.0f, .hintsUsed = 1}, INT_MAX, 4, 0},
    // inconstancy: finished puzzles; may go down.
    {"inconstancy first puzzle",              trophy::kInconstancy, 0, 0, kQuiet, 1, 1, 1},
    {"inconstancy fifth puzzle",              trophy::kInconstancy, 4, 1, kQuiet, 5, 2, 2},
    {"inconstancy between thresholds",        trophy::kInconstancy, 5, 2, kQuiet, 6, 2, 0},
    {"inconstancy count stops at the largest int", trophy::kInconstancy, INT_MAX, 4, kQuiet, INT_MAX, 4, 0},
    // sage: this puzzle's fast joins; never goes down.
    {"sage third level",                      trophy::kSage, 0, 2, {.fastJoins = 15, .hintsUsed = 1}, 0, 3, 3},
    {"sage fewer joins than before",          trophy::kSage, 0, 3, {.fastJoins = 5, .hintsUsed = 1}, 0, 3, 0},
    {"sage top",                              trophy::kSage, 0, 0, {.fastJoins = 100, .hintsUsed = 1}, 0, 6, 6},
    {"sage below the first",                  trophy::kSage, 0, 0, {.fastJoins = 4, .hintsUsed = 1}, 0, 0, 0},
    // lord: 200 pieces or more without hint, pocket or sorting; given once.
    {"lord with 199 pieces",                  trophy::kLord, 0, 0, {.pieces = 199}, 0, 0, 0},
    {"lord with 200 pieces and no help",      trophy::kLord, 0, 0, {.pieces = 200}, 0, 1, 1},
    {"lord after a hint",                     trophy::kLord, 0, 0, {.pieces = 500, .hintsUsed = 1}, 0, 0, 0},
    {"lord after the pocket",                 trophy::kLord, 0, 0, {.pieces = 500, .pocketUsed = true}, 0, 0, 0},
    {"lord after sorting",                    trophy::kLord, 0, 0, {.pieces = 500, .sortUsed = true}, 0, 0, 0},
    {"lord already given",                    trophy::kLord, 0, 1, {.pieces = 500}, 0, 1, 0},
};
// clang-format on

TEST(Trophies, EachFamilyCountsAndReachesItsLevels) {
    const GAME::TUNING_TROFY t = Defaults();
    for (const CASE& c : kCases) {
        SCOPED_TRACE(c.what);
        PUZZLE_PLAYER_PROFILE r;
        SetCounter(r, c.family, c.counterBefore);
        r.trophies[static_cast<std::size_t>(c.family)] = static_cast<std::uint8_t>(c.levelBefore);
        // The other families start where this game changes nothing for them.
        if (c.family != trophy::kInconstancy) {
            r.finishedPuzzles = 1;
            r.trophies[trophy::kInconstancy] = 1;
        }
        if (c.family != trophy::kEndurence) r.trophies[trophy::kEndurence] = 4;
        if (c.family != trophy::kSage) r.trophies[trophy::kSage] = 6;
        GAME_RESULT result;
        result.trophies[c.family] = 77;  // stale: the update writes every field
        GAME::ApplyTrophies(r, c.game, t, true, result);

        if (const auto counter = Counter(r, c.family)) {
            EXPECT_EQ(*counter, c.counterAfter);
        }
        EXPECT_EQ(r.trophies[static_cast<std::size_t>(c.family)], c.levelAfter);
        EXPECT_EQ(result.trophies[c.family], c.reported);
        for (int f = 0; f < trophy::kFamilies; ++f) {
            if (f != c.family) {
                EXPECT_EQ(result.trophies[f], 0) << "family " << f << " reported";
            }
        }
    }
}

TEST(Trophies, FirstPuzzleReportsEveryFamilyItReachesTogether) {
    PUZZLE_PLAYER_PROFILE r;
    GAME_RESULT result;
    const TROPHY_GAME game{.frameSize = 240, .score = 12000, .pieces = 240, .playTime = 3700.5f, .fastJoins = 12};
    GAME::ApplyTrophies(r, game, Defaults(), true, result);
    const std::array<int, trophy::kFamilies> want = {2, 1, 2, 1, 1, 2, 1};
    for (int f = 0; f < trophy::kFamilies; ++f) {
        EXPECT_EQ(result.trophies[f], want[static_cast<std::size_t>(f)]) << "family " << f;
        EXPECT_EQ(r.trophies[static_cast<std::size_t>(f)], want[static_cast<std::size_t>(f)]) << "family " << f;
    }
    EXPECT_EQ(r.totalTime, 3700);
    EXPECT_EQ(r.finishedPuzzles, 1);
    EXPECT_EQ(r.totalScore, 12000u);
    EXPECT_EQ(r.totalFrameSizes, 240u);
}

TEST(Trophies, RaisedThresholdsLowerOnlyTheFamiliesThatMayGoDown) {
    GAME::TUNING_TROFY t = Defaults();
    PUZZLE_PLAYER_PROFILE r;
    r.totalFrameSizes = 5000;
    r.totalScore = 20000;
    r.totalTime = 4000;
    r.finishedPuzzles = 6;
    r.trophies = {3, 1, 4, 1, 2, 6, 0};
    // Every threshold above what the player has.
    t.collector = {10, 100, 100000, 200000, 300000};
    t.jigsaw_master = {100000, 200000, 300000};
    t.meditation = {36000, 40000, 50000, 60000};
    t.inconstancy = {100, 200, 300, 400};
    t.endurence = {10000, 20000, 30000, 40000};
    t.sage = {1000, 2000, 3000, 4000, 5000, 6000};
    GAME_RESULT result;
    GAME::ApplyTrophies(r, kQuiet, t, true, result);
    // Lowered to 0 means nothing to show, though the stored level did change.
    const std::array<int, trophy::kFamilies> levels = {2, 0, 4, 0, 0, 6, 0};
    const std::array<int, trophy::kFamilies> shown = {2, 0, 0, 0, 0, 0, 0};
    for (int f = 0; f < trophy::kFamilies; ++f) {
        EXPECT_EQ(r.trophies[static_cast<std::size_t>(f)], levels[static_cast<std::size_t>(f)]) << "family " << f;
        EXPECT_EQ(result.trophies[f], shown[static_cast<std::size_t>(f)]) << "family " << f;
    }
}

TEST(Trophies, NegativeThresholdsCompareUnsignedForTheTotalsOnly) {
    GAME::TUNING_TROFY t = Defaults();
    t.collector[0] = -1;  // 0xFFFFFFFF as an unsigned total: never reached
    t.inconstancy[0] = -1;  // signed: already reached
    PUZZLE_PLAYER_PROFILE r;
    GAME_RESULT result;
    GAME::ApplyTrophies(r, {.frameSize = 50, .hintsUsed = 1}, t, true, result);
    EXPECT_EQ(r.trophies[trophy::kCollector], 0);
    EXPECT_EQ(r.trophies[trophy::kInconstancy], 1);
}

TEST(Trophies, SwitchedOffTheyChangeNothingAndShowNothing) {
    SAVED_GAME_DATA saved;
    GAME::tuning.trofy = Defaults();
    GAME::tuning.trofei_enable = false;
    PUZZLE_PLAYER_PROFILE r;
    r.totalScore = 7;
    r.trophies = {1, 0, 0, 0, 1, 0, 0};
    const PUZZLE_PLAYER_PROFILE before = r;
    GAME_RESULT result;
    for (int& v : result.trophies) v = 9;
    GAME::UpdateTrophies(r, {.frameSize = 500, .score = 50000, .pieces = 500, .playTime = 9000.0f, .fastJoins = 40}, result);
    EXPECT_EQ(r, before);
    for (int v : result.trophies) EXPECT_EQ(v, 0);
    EXPECT_FALSE(GAME::TrophiesEnabled());

    GAME::tuning.trofei_enable = true;
    GAME::UpdateTrophies(r, {.pieces = 500}, result);
    EXPECT_EQ(result.trophies[trophy::kLord], 1);
    EXPECT_TRUE(GAME::TrophiesEnabled());
}

}  // namespace
