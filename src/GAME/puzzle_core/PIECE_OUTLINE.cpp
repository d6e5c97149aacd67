/*
 * Builds a piece's hit polygon point by point and turns it about the origin.
 */
#include "GAME/puzzle_core/PIECE_OUTLINE.h"

#include <cmath>

namespace GAME {

void PIECE_OUTLINE::PushFront(float x, float y) {
    OUTLINE_POINT* head = points.empty() ? nullptr : &points.front();
    // List nodes never move, so the old head's address stays valid as the new point's next.
    points.push_front(OUTLINE_POINT{x, y, head});
}

int PIECE_OUTLINE::Count() const {
    int n = 0;
    for (const OUTLINE_POINT* p = Head(); p != nullptr; p = p->next) ++n;
    return n;
}

void PIECE_OUTLINE::Rotate(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (OUTLINE_POINT& p : points) {
        const float x = p.x;
        const float y = p.y;
        p.x = x * c - y * s;
        p.y = x * s + y * c;
    }
}

// Without rounding, four turns restore a point: (3, 5), (-5, 3), (-3, -5), (5, -3), (3, 5).
void PIECE_OUTLINE::TurnQuarter() {
    for (OUTLINE_POINT& p : points) {
        const float x = p.x;
        p.x = -p.y;
        p.y = x;
    }
}

}  // namespace GAME
