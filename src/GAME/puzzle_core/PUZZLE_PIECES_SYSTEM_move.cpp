// Moving pieces, groups and selections; the placing assist; keeping groups rigid.
#include <cmath>

#include "GAME/puzzle_core/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"

namespace GAME {

namespace {
constexpr int kAssistPart = 3;         // the assist catches a drop within a third of the cell size
constexpr float kBesidePart = 1.5f;    // neighbours this close (cell size / this) count as side by side

// Puts M exactly beside F, on the side where M lies; only M's own sprite moves.
void PutBeside(PUZZLE_PIECE& m, const PUZZLE_PIECE& f) {
    // An odd number of turns lays the cell on its side, so width and height swap.
    const bool sideways = (m.rot & 1) != 0;
    const float w = static_cast<float>(sideways ? m.cellH : m.cellW);
    const float h = static_cast<float>(sideways ? m.cellW : m.cellH);
    const float dx = m.sprite->x - f.sprite->x;
    const float dy = m.sprite->y - f.sprite->y;
    float x = f.sprite->x, y = f.sprite->y;
    // With square 60-pixel cells the limit is 40: offsets of 58 and 3 put M exactly 60 to the side
    // of F, while 50 and 45 are too far on both axes and M stays.
    if (std::abs(dx) >= h / kBesidePart) {
        if (std::abs(dy) >= w / kBesidePart) return;  // neither beside nor above: leave it
        x += dx > 0.0f ? w : -w;
    } else {
        y += dy > 0.0f ? h : -h;
    }
    PUZZLE_PIECES_SYSTEM::MoveBy(m, x - m.sprite->x, y - m.sprite->y);
}
}  // namespace

void PUZZLE_PIECES_SYSTEM::MoveHeld(int i, float dx, float dy) {
    if (i < 0 || static_cast<std::size_t>(i) >= zOrder.size()) return;
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(i)];
    // Asked once before anything moves, so one answer holds for every piece of this step.
    const bool frameFixed = FrameComplete();
    if (!p.selected && p.group == 0) {
        MoveBy(p, dx, dy);
    } else if (!p.selected) {
        for (PUZZLE_PIECE* q : zOrder)
            if (q->group == p.group && !(frameFixed && InFrameGroup(*q))) MoveBy(*q, dx, dy);
    } else {
        for (PUZZLE_PIECE* q : zOrder) {
            if (!q->selected || (frameFixed && InFrameGroup(*q))) continue;
            float mx = dx, my = dy;
            // Grouped pieces skip the edge stop, since halting one member alone would pull its
            // group apart.
            if (q->group == 0 && q->lift == 0.0f && q->turn == 0.0f) {
                // A resting loose piece of a selection stops at the board's edge (half a cell in).
                const float half = static_cast<float>(q->cellW / 2);
                const float nx = q->sprite->x + dx, ny = q->sprite->y + dy;
                // Only outward movement stops, so a piece past the limit can still come back. With
                // the right edge at 800 and half at 30, a piece at 765 moved by 10 would pass 770:
                // it stays at 765, while its vertical move goes on.
                if ((dx > 0.0f && nx > static_cast<float>(board.right) - half) ||
                    (dx < 0.0f && nx < static_cast<float>(board.left) + half))
                    mx = 0.0f;
                if ((dy > 0.0f && ny > static_cast<float>(board.bottom) - half) ||
                    (dy < 0.0f && ny < static_cast<float>(board.top) + half))
                    my = 0.0f;
            }
            MoveBy(*q, mx, my);
        }
    }
}

bool PUZZLE_PIECES_SYSTEM::PlacingAssist(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= zOrder.size() || grid.empty() || picture == nullptr) return false;
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(i)];
    if (p.rot != 0) return false;
    const PUZZLE_PIECE& first = *grid.front();
    const POINT_I c = ScreenCentre();
    // Centre of the piece's cell in the centred picture: with cells 60 wide, screen centre 400,
    // picture width 600 and column 2, x is 30 + 100 + 120 = 250.
    const int x = static_cast<int>(static_cast<float>(first.cellW / 2) +
                                   (static_cast<float>(c.x) - picture->QuadWidth() / 2.0f)) +
                  p.col * first.cellW;
    const int y = static_cast<int>(static_cast<float>(first.cellH / 2) +
                                   (static_cast<float>(c.y) - picture->QuadHeight() / 2.0f)) +
                  p.row * first.cellH;
    const float dx = static_cast<float>(x) - p.sprite->x;
    const float dy = static_cast<float>(y) - p.sprite->y;
    const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    // Being within a third of either side is enough: a 60 x 45 cell has limits 20 and 15, so a
    // distance of 18 is caught.
    if (d >= p.cellW / kAssistPart && d >= p.cellH / kAssistPart) return false;
    MoveHeld(i, dx, dy);
    if (p.group == 0) {
        p.placed = true;
    } else {
        for (PUZZLE_PIECE* q : zOrder)
            if (q->group == p.group) q->placed = true;
    }
    return true;
}

void PUZZLE_PIECES_SYSTEM::KeepGroupsRigid() {
    loosePieces = 0;
    for (const PUZZLE_PIECE* p : grid)
        if (p->group == 0) ++loosePieces;
    auto at = [&](int c, int r) -> PUZZLE_PIECE* {
        // Columns need their own test: with 10 columns, column 10 of row 0 would index the first
        // piece of row 1.
        if (c < 0 || r < 0 || c >= cols || r >= rows) return nullptr;
        return grid[static_cast<std::size_t>(c + r * cols)];
    };
    for (PUZZLE_PIECE* p : grid) {
        if (p->group == 0 || p->turn > 0.0f || p->sprite == nullptr) continue;
        auto same = [&](PUZZLE_PIECE* q) { return q != nullptr && q->group == p->group && q->sprite != nullptr; };
        // The grid runs row by row, so p first lines up with neighbours visited earlier, then
        // pulls the later ones to itself. PutBeside takes the side from present positions, not
        // from grid places, so a turned group keeps its turned layout.
        if (PUZZLE_PIECE* up = at(p->col, p->row - 1); same(up)) PutBeside(*p, *up);
        if (PUZZLE_PIECE* left = at(p->col - 1, p->row); same(left)) PutBeside(*p, *left);
        if (PUZZLE_PIECE* right = at(p->col + 1, p->row); same(right)) PutBeside(*right, *p);
        if (PUZZLE_PIECE* down = at(p->col, p->row + 1); same(down)) PutBeside(*down, *p);
    }
}

}  // namespace GAME
