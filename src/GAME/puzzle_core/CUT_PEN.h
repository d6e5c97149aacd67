#pragma once
// Draws cut lines into a pixel buffer: dotted B-spline segments, connected curves and lines.
#include <array>
#include <cstdint>
#include <vector>

#include "GAME/puzzle_core/CUT_TAB.h"
#include "GAME/puzzle_core/PIXEL_IMAGE.h"
#include "GAME/puzzle_core/PUZZLE_POINTS.h"

namespace GAME {

class CUT_PEN {
public:
    // drawn, when given, collects every pixel the pen makes its colour (a pixel may come more than once).
    CUT_PEN(PIXEL_VIEW target, std::uint32_t colour, std::vector<POINT_I>* drawn = nullptr)
        : target(target), colour(colour), drawn(drawn) {}

    // Makes the pixel the pen's colour when it lies inside the buffer.
    void Plot(int x, int y) const;
    // Like Plot, but leaves a pixel whose value is 0 alone (the dotted segments' rule).
    void Dot(int x, int y) const;
    // Stepped line from a towards b; the end point itself is usually not reached. Answers the last
    // point plotted (a point outside the buffer counts).
    POINT_I Line(POINT_I a, POINT_I b) const;
    // The whole edge P -> Q through the placed tab points; the dots follow each segment's length.
    void Edge(POINT_I P, const std::array<POINT_I, CUT_TAB::kPoints>& t, POINT_I Q) const;

    // Quadratic Bezier a -> c with control b at s, per coordinate in double, truncated.
    static POINT_I BezierPoint(POINT_I a, POINT_I b, POINT_I c, double s);

private:
    // Parameter step of the dotted segment through (p0, p1, p2) that leaves at most 0.7 pixels
    // between two dots, whatever the segment's length (at most 1: both ends).
    static double DotStep(POINT_I p0, POINT_I p1, POINT_I p2);
    // Quadratic B-spline segment through (p0, p1, p2): Bezier from the integer midpoint of p0, p1
    // to that of p1, p2 with control p1, drawn as dots.
    void DottedSpline(POINT_I p0, POINT_I p1, POINT_I p2) const;
    void ConnectedSpline(POINT_I p0, POINT_I p1, POINT_I p2) const;
    void ConnectedBezier(POINT_I a, POINT_I b, POINT_I c) const;

    void Set(int x, int y) const;

    PIXEL_VIEW target;
    std::uint32_t colour;
    std::vector<POINT_I>* drawn;
};

}  // namespace GAME
