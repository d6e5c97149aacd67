#pragma once
// The trophy rules: what a finished puzzle adds to the player's counters and which level of each
// of the seven families that reaches. Counters and levels live in the player's settings record and
// change only here, once per finished puzzle.
#include "GAME/records/GAME_RESULT.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "data/TUNING.h"

namespace GAME {

// The families, in the order of the record's level bytes and the result's trophy fields.
namespace trophy {
constexpr int kCollector = 0;     // total frame sizes of finished puzzles
constexpr int kJigsawMaster = 1;  // total score
constexpr int kEndurence = 2;     // pieces of one puzzle; never goes down
constexpr int kMeditation = 3;    // total seconds of play
constexpr int kInconstancy = 4;   // finished puzzles
constexpr int kSage = 5;          // fast joins in one puzzle; never goes down
constexpr int kLord = 6;          // a big puzzle without any help; level 1 only
constexpr int kFamilies = 7;
constexpr int kLordPieces = 200;  // least pieces of a puzzle that can earn lord
}  // namespace trophy

static_assert(trophy::kFamilies == GAME_RESULT::kTrophyFamilies && trophy::kFamilies == PUZZLE_PLAYER_PROFILE::kTrophies);

// What one finished puzzle brings to the trophies.
struct TROPHY_GAME {
    int frameSize = 0;        // the frame group's size at completion (normally the piece count)
    int score = 0;
    int pieces = 0;           // columns x rows
    float playTime = 0.0f;    // seconds; whole seconds are counted
    int fastJoins = 0;        // joins made soon after picking the piece up
    int hintsUsed = 0;
    bool pocketUsed = false;
    bool sortUsed = false;
};

// Adds game to the record's counters, works out each family's level against thresholds and writes
// the level of every family whose stored level changed into the record and into result.trophies
// (the other fields 0). With enabled false nothing changes and every trophy field is 0.
// Counter totals of score and frame sizes are unsigned and wrap; seconds and puzzles stop at the
// largest int.
void ApplyTrophies(PUZZLE_PLAYER_PROFILE& record, const TROPHY_GAME& game, const TUNING_TROFY& thresholds,
                   bool enabled, GAME_RESULT& result);
// ApplyTrophies with the tuning's thresholds and trofei_enable: the completion step's call.
void UpdateTrophies(PUZZLE_PLAYER_PROFILE& record, const TROPHY_GAME& game, GAME_RESULT& result);
// The menu's trophy button is updated and drawn only while this is true (the tuning's trofei_enable).
bool TrophiesEnabled();

}  // namespace GAME
