#include "GAME/puzzle_core/cut/CUT_PEN.h"


#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace GAME {

namespace {
constexpr double kConnectedStep = 0.01;  // parameter step of curves drawn as connected lines
constexpr double kMaxDotGap = 0.7;       // pixels between two dots at most: the dots stay 8-connected
constexpr double kSpeedPerLeg = 2.0;     // a quadratic curve moves at most 2 x its longer leg per unit of s
constexpr double kWholeSegment = 1.0;    // the largest step: the two ends only

constexpr int kMaxConnectedSteps = 128;  // room for the 100-odd steps of 1 / kConnectedStep

int Sign(int v) { return (v > 0) - (v < 0); }
POINT_I Half(POINT_I a, POINT_I b) { return POINT_I{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// x and y side by side: one vector operation works out both coordinates of a curve point.
using COORDS = double __attribute__((vector_size(16)));
using PIXEL_PAIR = std::int32_t __attribute__((vector_size(8)));

// The weights of a, b and c at each step s of a connected curve, with s summed step by step as a
// loop would and the terms formed as BezierPoint forms them, so the points come out bit for bit
// alike; each weight is held twice, once for x and once for y.
struct STEP_WEIGHTS {
    COORDS a, b, c;
};
struct CONNECTED_STEPS {
    std::array<STEP_WEIGHTS, kMaxConnectedSteps> weights{};
    int count = 0;
};

const CONNECTED_STEPS& ConnectedSteps() {
    static const CONNECTED_STEPS steps = [] {
        CONNECTED_STEPS w;
        for (double s = 0.0; s < 1.0 && w.count < kMaxConnectedSteps;) {
            s += kConnectedStep;
            const double t = 1.0 - s;
            const double a = t * t, b = 2.0 * s * t, c = s * s;
            w.weights[static_cast<std::size_t>(w.count++)] = STEP_WEIGHTS{COORDS{a, a}, COORDS{b, b}, COORDS{c, c}};
        }
        return w;
    }();
    return steps;
}

COORDS CoordsOf(POINT_I p) { return COORDS{static_cast<double>(p.x), static_cast<double>(p.y)}; }
}  // namespace

void CUT_PEN::Surround(int x, int y) const {
    auto mark = [&](int nx, int ny) {
        std::uint32_t& q = target.At(nx, ny);
        q = q == colour ? colour : halo;  // a select, not a branch: lines turn often
    };
    if (x > 0) mark(x - 1, y);
    if (x + 1 < target.width) mark(x + 1, y);
    if (y > 0) mark(x, y - 1);
    if (y + 1 < target.height) mark(x, y + 1);
}

void CUT_PEN::Widen(int x, int y) const {
    for (int dy = 0; dy < weight; ++dy)
        for (int dx = 0; dx < weight; ++dx) {
            const int px = x + dx, py = y + dy;
            if ((dx == 0 && dy == 0) || !target.Inside(px, py)) continue;
            target.At(px, py) = colour;
            if (halo != 0) Surround(px, py);
        }
}

POINT_I CUT_PEN::Line(POINT_I a, POINT_I b) const {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const int sx = Sign(dx);
    const int sy = Sign(dy);
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    const int n = std::max(adx, ady);
    int x = a.x;
    int y = a.y;
    int ex = 0;
    int ey = 0;
    Plot(x, y);
    for (int i = 0; i < n; ++i) {
        ex += adx;
        ey += ady;
        if (ex > n) {
            ex -= n;
            x += sx;
        }
        if (ey > n) {
            ey -= n;
            y += sy;
        }
        Plot(x, y);
    }
    return POINT_I{x, y};
}

POINT_I CUT_PEN::BezierPoint(POINT_I a, POINT_I b, POINT_I c, double s) {
    const double t = 1.0 - s;
    return POINT_I{static_cast<int>(t * t * a.x + 2.0 * s * t * b.x + s * s * c.x),
                   static_cast<int>(t * t * a.y + 2.0 * s * t * b.y + s * s * c.y)};
}

double CUT_PEN::DotStep(POINT_I p0, POINT_I p1, POINT_I p2) {
    const POINT_I a = Half(p0, p1), c = Half(p1, p2);
    const double leg = std::max(std::hypot(p1.x - a.x, p1.y - a.y), std::hypot(c.x - p1.x, c.y - p1.y));
    if (leg <= 0.0) return kWholeSegment;
    return std::min(kWholeSegment, kMaxDotGap / (kSpeedPerLeg * leg));
}

void CUT_PEN::DottedSpline(POINT_I p0, POINT_I p1, POINT_I p2) const {
    const double step = DotStep(p0, p1, p2);
    const POINT_I a = Half(p0, p1), c = Half(p1, p2);
    POINT_I last{a.x - 1, a.y};  // no dot yet: the first one, at s = 0, is a
    for (double s = 0.0; s <= 1.0; s += step) {
        const POINT_I p = BezierPoint(a, p1, c, s);
        // A dot on the pixel just dotted changes nothing: skip it.
        if (p == last) continue;
        Dot(p.x, p.y);
        last = p;
    }
}

void CUT_PEN::ConnectedSpline(POINT_I p0, POINT_I p1, POINT_I p2) const {
    ConnectedBezier(Half(p0, p1), p1, Half(p1, p2));
}

void CUT_PEN::ConnectedBezier(POINT_I a, POINT_I b, POINT_I c) const {
    const CONNECTED_STEPS& w = ConnectedSteps();
    assert(w.count > 0 && w.count < kMaxConnectedSteps);
    // Every step's point first, in one loop of vector operations, each as (a x wa + b x wb) + c x wc,
    // truncated, as BezierPoint works it out. Plain arrays the loop fills: the fuzz build's -O1 would
    // call std::array's operator[] out of line in this hot loop.
    PIXEL_PAIR points[kMaxConnectedSteps];  // left uninitialised: the loop fills what is read
    const STEP_WEIGHTS* const weights = w.weights.data();
    const COORDS A = CoordsOf(a), B = CoordsOf(b), C = CoordsOf(c);
    for (int k = 0; k < w.count; ++k) {
        const STEP_WEIGHTS& q = weights[k];
        points[k] = __builtin_convertvector(q.a * A + q.b * B + q.c * C, PIXEL_PAIR);
    }
    POINT_I prev = BezierPoint(a, b, c, 0.0);
    POINT_I last{prev.x - 1, prev.y};  // no point plotted yet
    for (int k = 0; k < w.count; ++k) {
        const POINT_I cur{points[k][0], points[k][1]};
        // Most steps of a short curve stay on their pixel: those skip the distance.
        if (cur == prev || std::max(std::abs(cur.x - prev.x), std::abs(cur.y - prev.y)) <= 1) {
            // A line to the same or a neighbouring pixel plots only its start; plotting it again adds nothing.
            if (prev != last) {
                Plot(prev.x, prev.y);
                last = prev;
            }
        } else {
            last = Line(prev, cur);
        }
        prev = cur;
    }
}

void CUT_PEN::Edge(POINT_I P, const std::array<POINT_I, CUT_TAB::kPoints>& t, POINT_I Q) const {
    for (std::size_t i = 0; i + 2 < t.size(); ++i) DottedSpline(t[i], t[i + 1], t[i + 2]);
    ConnectedSpline(P, t[0], t[1]);
    ConnectedSpline(t[5], t[6], Q);
    const POINT_I A = Half(P, t[0]);
    const POINT_I Z = Half(t[6], Q);
    ConnectedBezier(Z, Half(Q, Z), Q);
    ConnectedBezier(P, Half(P, A), A);
}

}  // namespace GAME
