#pragma once
// The tab every inner edge is shaped as: seven template points placed along the edge.
#include <array>


#include "GAME/puzzle_core/PUZZLE_POINTS.h"

namespace GAME {

class CUT_TAB {
public:
    static constexpr int kPoints = 7;  // points of the tab template

    // The template placed on the edge P -> Q; flip puts the bulge on the other side.
    static std::array<POINT_I, kPoints> Place(POINT_I P, POINT_I Q, bool flip);
};

}  // namespace GAME
