#pragma once
// Draws cut lines into a pixel buffer: dotted B-spline segments, connected curves and lines.
#include <array>
#include <cstdint>


#include "GAME/puzzle_core/PUZZLE_POINTS.h"
#include "GAME/puzzle_core/cut/CUT_TAB.h"
#include "GAME/puzzle_core/cut/PIXEL_IMAGE.h"

namespace GAME {

class CUT_PEN {
public:
    // halo, when not 0, goes to every neighbour of a pixel the pen draws that is not of its colour,
    // as it draws: lines drawn over a halo take it back, so any order of lines gives the same pixels.
    // Then no pixel of the buffer may be 0 (a dot looks for 0), nor may halo be the pen's colour.
    // weight: each point the pen draws is a square of weight x weight pixels (the point its top-left),
    // for lines as wide on a texture of weight times the density.
    CUT_PEN(PIXEL_VIEW target, std::uint32_t colour, std::uint32_t halo = 0, int weight = 1)
        : target(target), colour(colour), halo(halo), weight(weight < 1 ? 1 : weight) {}

    // Makes the pixel the pen's colour when it lies inside the buffer.
    void Plot(int x, int y) const {
        if (target.Inside(x, y)) Set(x, y);
    }
    // Like Plot, but leaves a pixel whose value is 0 alone (the dotted segments' rule).
    void Dot(int x, int y) const {
        if (target.Inside(x, y) && target.At(x, y) != 0) Set(x, y);
    }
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

    void Set(int x, int y) const {
        target.At(x, y) = colour;
        if (halo != 0) Surround(x, y);
        if (weight > 1) Widen(x, y);
    }
    // The rest of the weight x weight square of (x, y), inside the buffer.
    void Widen(int x, int y) const;
    // The halo around (x, y), inside the buffer.
    void Surround(int x, int y) const;

    PIXEL_VIEW target;
    std::uint32_t colour;
    std::uint32_t halo;
    int weight;
};

}  // namespace GAME
