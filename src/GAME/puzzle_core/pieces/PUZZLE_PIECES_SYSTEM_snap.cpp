// The snap test, the alignment beside the matching neighbour, and the join of two groups.
#include <cmath>
#include <cstdlib>
#include <string>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/LOG.h"

namespace GAME {

namespace {
constexpr int kSnapTolerance = 9;       // pixels: distance and sideways play a drop may have
constexpr float kFastJoinSeconds = 2.0f;  // a join within this time of picking up is a fast one
constexpr float kSparkleRadiusPart = 1.5f;  // join sparkle radius = cellW / this

int Tx(const PUZZLE_PIECE& p) { return static_cast<int>(p.sprite->x); }
int Ty(const PUZZLE_PIECE& p) { return static_cast<int>(p.sprite->y); }

bool GridNeighbours(const PUZZLE_PIECE& a, const PUZZLE_PIECE& b) {
    return (a.row == b.row && std::abs(a.col - b.col) == 1) || (a.col == b.col && std::abs(a.row - b.row) == 1);
}

// Where a lies on the screen relative to b, in the order the cases are tried.
enum SIDE { Below, Left, Above, Right, kSides };

// The grid relation a side needs for a turned rot quarter turns: the (col, row) offset of a from b.
constexpr POINT_I kNeeded[4][kSides] = {
    {{0, 1}, {-1, 0}, {0, -1}, {1, 0}},   // rot 0
    {{1, 0}, {0, 1}, {-1, 0}, {0, -1}},   // rot 1
    {{0, -1}, {1, 0}, {0, 1}, {-1, 0}},   // rot 2
    {{-1, 0}, {0, -1}, {1, 0}, {0, 1}},   // rot 3
};
}  // namespace

bool PUZZLE_PIECES_SYSTEM::SnapSide(const PUZZLE_PIECE& a, const PUZZLE_PIECE& b) const {
    const int ax = Tx(a), ay = Ty(a), bx = Tx(b), by = Ty(b);
    const bool onSide[kSides] = {ay > by, ax < bx, ay < by, ax > bx};
    const int offset[kSides] = {std::abs(ax - bx), std::abs(ay - by), std::abs(ax - bx), std::abs(ay - by)};
    const POINT_I* need = kNeeded[a.rot & 3];
    for (int s = 0; s < kSides; ++s) {
        if (!onSide[s]) continue;
        if (a.col - b.col == need[s].x && a.row - b.row == need[s].y && offset[s] <= kSnapTolerance) return true;
    }
    return false;
}

void PUZZLE_PIECES_SYSTEM::Align(int i, const PUZZLE_PIECE& b) {
    const PUZZLE_PIECE& a = *zOrder[static_cast<std::size_t>(i)];
    const bool sideways = (a.rot & 1) != 0;
    const int w = sideways ? a.cellH : a.cellW;
    const int h = sideways ? a.cellW : a.cellH;
    const int ax = Tx(a), ay = Ty(a), bx = Tx(b), by = Ty(b);
    const int dx = bx - ax, dy = by - ay;
    if (std::abs(ax - bx) <= kSnapTolerance) {
        MoveHeld(i, static_cast<float>(dx), static_cast<float>(ay > by ? dy + h : dy - h));
    } else if (std::abs(ay - by) <= kSnapTolerance) {
        MoveHeld(i, static_cast<float>(ax > bx ? dx + w : dx - w), static_cast<float>(dy));
    }
}

bool PUZZLE_PIECES_SYSTEM::TrySnap(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= zOrder.size()) return false;
    bool any = false;
    for (int j = static_cast<int>(zOrder.size()) - 1; j >= 0; --j) {
        PUZZLE_PIECE& a = *zOrder[static_cast<std::size_t>(i)];
        PUZZLE_PIECE& b = *zOrder[static_cast<std::size_t>(j)];
        const float ddx = static_cast<float>(Tx(b) - Tx(a));
        const float ddy = static_cast<float>(Ty(b) - Ty(a));
        const int d = static_cast<int>(std::sqrt(ddx * ddx + ddy * ddy));
        if (std::abs(d - b.cellH) > kSnapTolerance && std::abs(d - b.cellW) > kSnapTolerance) continue;
        VEL::Log("Radius ok");
        if (a.rot != b.rot || (a.group != 0 && a.group == b.group) || a.opacity != 1.0f || b.opacity != 1.0f ||
            !GridNeighbours(a, b))
            continue;
        VEL::Log("Test complete");
        if (!SnapSide(a, b)) continue;
        Align(i, b);
        Join(i, j);
        any = true;
    }
    if (!any) VEL::Log("BANZAI NO NO NO ");
    return any;
}

void PUZZLE_PIECES_SYSTEM::Regroup(int from, int to, PUZZLE_PIECE& p) {
    if (from == 0) {
        p.group = to;
        return;
    }
    for (PUZZLE_PIECE* q : zOrder)
        if (q->group == from) q->group = to;
}

void PUZZLE_PIECES_SYSTEM::Join(int i, int j) {
    PUZZLE_PIECE& a = *zOrder[static_cast<std::size_t>(i)];
    PUZZLE_PIECE& b = *zOrder[static_cast<std::size_t>(j)];
    if (hold.seconds < kFastJoinSeconds) ++stats.fastJoins;

    const int points = ScoreJoin(i, j);
    a.inPocket = 0;
    b.inPocket = 0;
    SetJoinSparkleRadius(static_cast<int>(static_cast<float>(a.cellW) / kSparkleRadiusPart));
    JoinEffects(static_cast<int>((a.sprite->x + b.sprite->x) / 2.0f), static_cast<int>((a.sprite->y + b.sprite->y) / 2.0f),
                "+" + std::to_string(points));

    const int id = ++groupCounter;
    Regroup(a.group, id, a);
    Regroup(b.group, id, b);
    // A group is selected whole or not at all: a selection move would tear a half-selected one.
    bool anySelected = false, allSelected = true;
    for (const PUZZLE_PIECE* p : zOrder) {
        if (p->group != id) continue;
        anySelected = anySelected || p->selected;
        allSelected = allSelected && p->selected;
    }
    if (anySelected && !allSelected)
        for (PUZZLE_PIECE* p : zOrder)
            if (p->group == id) p->selected = false;

    a.lift = 0.0f;
    BringGroupToFront(id, 0, true);
    for (PUZZLE_PIECE* p : zOrder) {
        if (p->group != id) continue;
        p->liftDir = 1;
        p->lift = 1.0f;
        p->liftDir = -1;  // drops from fully raised
    }
    hold.settleGroup = pulse.group = id;
    EndHint();
}

}  // namespace GAME
