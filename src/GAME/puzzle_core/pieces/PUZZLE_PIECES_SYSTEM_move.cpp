// Moving pieces, groups and selections; the placing assist; keeping groups rigid.
#include <cmath>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"

namespace GAME {

namespace {
constexpr int kAssistPart = 3;         // the assist catches a drop within a third of the cell size
constexpr int kQuarterTurns = 4;       // rot counts quarter turns 0..3

// Puts M exactly where the grid puts it beside F, however far apart they lie: M's cell is
// (dc, dr) cells from F's, turned with the group by M's quarter turns; only M's own sprite moves.
void PutBeside(PUZZLE_PIECE& m, const PUZZLE_PIECE& f) {
    float ox = static_cast<float>((m.col - f.col) * m.cellW);
    float oy = static_cast<float>((m.row - f.row) * m.cellH);
    for (int q = 0; q < m.rot % kQuarterTurns; ++q) {
        const float t = ox;  // a quarter turn clockwise maps (x, y) to (-y, x)
        ox = -oy;
        oy = t;
    }
    PUZZLE_PIECES_SYSTEM::MoveBy(m, f.sprite->x + ox - m.sprite->x, f.sprite->y + oy - m.sprite->y);
}
}  // namespace

void PUZZLE_PIECES_SYSTEM::MoveHeld(int i, float dx, float dy) {
    if (i < 0 || static_cast<std::size_t>(i) >= zOrder.size()) return;
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(i)];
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
            if (q->group == 0 && q->lift == 0.0f && q->turn == 0.0f) {
                // A resting loose piece of a selection stops at the board's edge (half a cell in).
                const float half = static_cast<float>(q->cellW / 2);
                const float nx = q->sprite->x + dx, ny = q->sprite->y + dy;
                if ((dx > 0.0f && nx > static_cast<float>(table.board.right) - half) ||
                    (dx < 0.0f && nx < static_cast<float>(table.board.left) + half))
                    mx = 0.0f;
                if ((dy > 0.0f && ny > static_cast<float>(table.board.bottom) - half) ||
                    (dy < 0.0f && ny < static_cast<float>(table.board.top) + half))
                    my = 0.0f;
            }
            MoveBy(*q, mx, my);
        }
    }
}

bool PUZZLE_PIECES_SYSTEM::PlacingAssist(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= zOrder.size() || grid.empty() || sprites.picture == nullptr)
        return false;
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(i)];
    if (p.rot != 0) return false;
    const PUZZLE_PIECE& first = *grid.front();
    const POINT_I c = ScreenCentre();
    const int x = static_cast<int>(static_cast<float>(first.cellW / 2) +
                                   (static_cast<float>(c.x) - sprites.picture->QuadWidth() / 2.0f)) +
                  p.col * first.cellW;
    const int y = static_cast<int>(static_cast<float>(first.cellH / 2) +
                                   (static_cast<float>(c.y) - sprites.picture->QuadHeight() / 2.0f)) +
                  p.row * first.cellH;
    const float dx = static_cast<float>(x) - p.sprite->x;
    const float dy = static_cast<float>(y) - p.sprite->y;
    const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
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
    counts.loosePieces = 0;
    for (const PUZZLE_PIECE* p : grid)
        if (p->group == 0) ++counts.loosePieces;
    auto at = [&](int c, int r) -> PUZZLE_PIECE* {
        if (c < 0 || r < 0 || c >= cols || r >= rows) return nullptr;
        return grid[static_cast<std::size_t>(c + r * cols)];
    };
    for (PUZZLE_PIECE* p : grid) {
        if (p->group == 0 || p->turn > 0.0f || p->sprite == nullptr) continue;
        auto same = [&](PUZZLE_PIECE* q) {
            return q != nullptr && q->group == p->group && q->sprite != nullptr && q->turn <= 0.0f;
        };
        if (PUZZLE_PIECE* up = at(p->col, p->row - 1); same(up)) PutBeside(*p, *up);
        if (PUZZLE_PIECE* left = at(p->col - 1, p->row); same(left)) PutBeside(*p, *left);
        if (PUZZLE_PIECE* right = at(p->col + 1, p->row); same(right)) PutBeside(*right, *p);
        if (PUZZLE_PIECE* down = at(p->col, p->row + 1); same(down)) PutBeside(*down, *p);
    }
}

}  // namespace GAME
