#pragma once
// The result record of a finished puzzle: made by the piece system, shown by the win dialog and
// written to the score file. Eighteen ints in a fixed order, all 0 at creation.

namespace GAME {

struct GAME_RESULT {
    static constexpr int kTrophyFamilies = 7;

    int day = 0;        // day of the month, local date of the finish
    int month = 0;      // 1..12
    int year = 0;       // e.g. 2009
    int hours = 0;      // of the play time
    int minutes = 0;    // 0..59
    int seconds = 0;    // 0..59
    int pieces = 0;     // cols x rows
    int score = 0;
    int speedSum = 0;
    int hintsUsed = 0;
    int rotation = 0;   // 1 when pieces could be turned
    // Trophy levels newly reached in this game (0 = nothing new), in the order collector,
    // jigsaw_master, endurence, meditation, inconstancy, sage, lord.
    int trophies[kTrophyFamilies] = {};
};

}  // namespace GAME
