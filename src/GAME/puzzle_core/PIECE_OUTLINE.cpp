/*
 * Frees, hands over and turns a chain of heap points that has one owner at a time. Points are
 * added at the head, so walking the list gives the reverse of the order they were pushed. Both
 * turns overwrite the coordinates in place, so rounding from repeated Rotate calls adds up, while
 * TurnQuarter only swaps and negates.
 */
#include "GAME/puzzle_core/PIECE_OUTLINE.h"

#include <cmath>

namespace GAME {

PIECE_OUTLINE::~PIECE_OUTLINE() { Clear(); }

PIECE_OUTLINE::PIECE_OUTLINE(PIECE_OUTLINE&& other) noexcept : head(other.head) { other.head = nullptr; }

PIECE_OUTLINE& PIECE_OUTLINE::operator=(PIECE_OUTLINE&& other) noexcept {
    if (this != &other) {
        Clear();
        head = other.head;
        other.head = nullptr;
    }
    return *this;
}

void PIECE_OUTLINE::PushFront(float x, float y) { head = new OUTLINE_POINT{x, y, head}; }

void PIECE_OUTLINE::Clear() {
    while (head != nullptr) {
        // The link is read before the delete, since the node is gone afterwards.
        OUTLINE_POINT* next = head->next;
        delete head;
        head = next;
    }
}

int PIECE_OUTLINE::Count() const {
    int n = 0;
    for (const OUTLINE_POINT* p = head; p != nullptr; p = p->next) ++n;
    return n;
}

void PIECE_OUTLINE::Rotate(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (OUTLINE_POINT* p = head; p != nullptr; p = p->next) {
        const float x = p->x;
        const float y = p->y;
        p->x = x * c - y * s;
        p->y = x * s + y * c;
    }
}

void PIECE_OUTLINE::TurnQuarter() {
    for (OUTLINE_POINT* p = head; p != nullptr; p = p->next) {
        // The old x is kept because p->x is overwritten first: (3, 2) becomes (-2, 3).
        const float x = p->x;
        p->x = -p->y;
        p->y = x;
    }
}

}  // namespace GAME
