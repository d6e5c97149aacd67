#pragma once
// Small coordinate pairs shared by the piece records and the cut.

namespace GAME {

// Integer pixel point (picture or screen pixels, as the user states).
struct POINT_I {
    int x = 0;
    int y = 0;
    friend bool operator==(const POINT_I&, const POINT_I&) = default;
};

// Float pair: screen pixels or pixels per second.
struct POINT_F {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const POINT_F&, const POINT_F&) = default;
};

}  // namespace GAME
