#pragma once
// A piece's hit polygon: a singly linked list of points relative to the sprite centre.
#include <forward_list>

namespace GAME {

struct OUTLINE_POINT {
    float x = 0.0f;
    float y = 0.0f;
    OUTLINE_POINT* next = nullptr;
};

class PIECE_OUTLINE {
public:
    PIECE_OUTLINE() = default;
    PIECE_OUTLINE(const PIECE_OUTLINE&) = delete;
    PIECE_OUTLINE& operator=(const PIECE_OUTLINE&) = delete;
    PIECE_OUTLINE(PIECE_OUTLINE&& other) noexcept = default;
    PIECE_OUTLINE& operator=(PIECE_OUTLINE&& other) noexcept = default;

    // Puts a new point in front of the list.
    void PushFront(float x, float y);
    void Clear() { points.clear(); }
    const OUTLINE_POINT* Head() const { return points.empty() ? nullptr : &points.front(); }
    int Count() const;
    // Turns every point by angle radians: (x cos a - y sin a, x sin a + y cos a), single precision.
    void Rotate(float angle);
    // One exact quarter turn clockwise on the screen: (x, y) becomes (-y, x).
    void TurnQuarter();

private:
    // Owns the points; each one's next is the point after it here, so Head walks them in this order.
    std::forward_list<OUTLINE_POINT> points;
};

}  // namespace GAME
