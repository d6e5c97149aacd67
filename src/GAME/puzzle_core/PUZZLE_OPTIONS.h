#pragma once
// The four options of one puzzle; copied as a whole when a finished puzzle is started again.

namespace GAME {

struct PUZZLE_OPTIONS {
    int N = 0;                // pieces along the picture's shorter side (save attribute "Min")
    float distortion = 0.0f;  // corner jitter strength; values above 1.0 act as 1.0 (saved as "distort" percent)
    bool rotation = false;    // pieces start turned by random quarter turns and can be turned
    int typeborder = 0;       // carried through and saved ("typeborder"); the cut sets it to 0
};

}  // namespace GAME
