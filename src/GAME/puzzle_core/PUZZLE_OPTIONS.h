#pragma once
// The four options of one puzzle; copied as a whole when a finished puzzle is started again.
#include <algorithm>

namespace GAME {

struct PUZZLE_OPTIONS {
    static constexpr int kMinN = 2;                // fewer pieces on a side leave no inner edge
    static constexpr int kMaxN = 30;               // beyond this a big picture would ask for millions of pieces
    static constexpr float kMaxDistortion = 1.0f;  // the cut treats more as this

    int N = 0;                // pieces along the picture's shorter side (save attribute "Min")
    float distortion = 0.0f;  // corner jitter strength; values above 1.0 act as 1.0 (saved as "distort" percent)
    bool rotation = false;    // pieces start turned by random quarter turns and can be turned
    int typeborder = 0;       // carried through and saved ("typeborder"); the cut sets it to 0

    // The options a cut works with: N within 2..30, distortion within 0..1 (not a number counts as 0).
    PUZZLE_OPTIONS ForCut() const {
        PUZZLE_OPTIONS o = *this;
        o.N = std::clamp(N, kMinN, kMaxN);
        o.distortion = distortion > 0.0f ? std::min(distortion, kMaxDistortion) : 0.0f;
        return o;
    }
};

}  // namespace GAME
