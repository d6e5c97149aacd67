// The tools' switches, the hint and its sparkle, and sort.
#include <algorithm>
#include <array>


#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "ST/PARTIC_CIRCLE.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
// The switches flip a flag, play the matching sound and answer the new state. The hint picks a
// random piece and a neighbour it is not yet joined to, marks both and raises them; the raised
// groups are noted in hint.raised until ReturnHintGroups sends them back. While the hint is
// active, sparks are emitted at the hinted pieces once per period. Sort only gives the loose table
// pieces targets and velocities, spread over the four quarters of the board, and leaves the flight
// to the frame update.
constexpr float kHintPeriodPerN = 0.003f;  // seconds between hint sparks per unit of the N option
constexpr float kHintRingPart = 0.7f;      // spark ring radius as a share of the cell size
constexpr int kHintSparks = 1;             // particles per spark
constexpr int kHintTriesPerPiece = 2;      // the hint gives up after this many random tries per piece
constexpr int kQuarters = 4;
}  // namespace

bool PUZZLE_PIECES_SYSTEM::ToggleImage() {
    tools.image = !tools.image;
    host.PlaySound(tools.image ? PIECE_SOUND::ToolsOn : PIECE_SOUND::ToolsOff);
    // DrawFlyFrame recolours this same sprite, so its look and place are set again at each toggle.
    sprites.picture->SetScale(1.0f, 1.0f);
    sprites.picture->SetColor(kImageColour);
    CentrePicture();
    return tools.image;
}

bool PUZZLE_PIECES_SYSTEM::ToggleBorderFilter() {
    if (wave.index == -2) return tools.borderFilter;  // the frame is complete and its wave is over
    tools.borderFilter = !tools.borderFilter;
    host.PlaySound(tools.borderFilter ? PIECE_SOUND::ToolsOn : PIECE_SOUND::ToolsOff);
    return tools.borderFilter;
}

bool PUZZLE_PIECES_SYSTEM::ToggleFly() {
    tools.fly = !tools.fly;
    host.PlaySound(tools.fly ? PIECE_SOUND::ToolsOn : PIECE_SOUND::ToolsOff);
    return tools.fly;
}

bool PUZZLE_PIECES_SYSTEM::ToggleMagnifier() {
    tools.magnifier = !tools.magnifier;
    host.PlaySound(tools.magnifier ? PIECE_SOUND::ToolsOn : PIECE_SOUND::ToolsOff);
    if (tools.magnifier) sprites.magnifier->SetTexture(VELNAME->GetScreenTexture());  // the renderer's; not owned
    return tools.magnifier;
}

void PUZZLE_PIECES_SYSTEM::CentrePicture() {
    const POINT_I c = ScreenCentre();
    sprites.picture->SetPos(c.x, c.y);
}

bool PUZZLE_PIECES_SYSTEM::HintCandidate(const PUZZLE_PIECE& p) const {
    // With the border filter on only edge pieces qualify, and a pocket piece qualifies only while
    // the pocket is open.
    return (!tools.borderFilter || p.edge) && (p.inPocket == 0 || PocketIsOpen());
}

void PUZZLE_PIECES_SYSTEM::HintToFront(PUZZLE_PIECE& p) {
    if (p.group == 0) {
        // The piece must be in zOrder, since erasing at end() is undefined. Erasing and pushing
        // also shifts indices, so callers go on with the piece itself, not with its old index.
        zOrder.erase(std::find(zOrder.begin(), zOrder.end(), &p));
        zOrder.push_front(&p);
    } else if (!p.edge && !(FrameComplete() && InFrameGroup(p))) {
        // The complete frame stays at the back, under the loose pieces lying on it.
        BringGroupToFront(p.group, 0, true);
        // Only groups are noted for the way back; a loose piece stays in front after the hint.
        hint.raised.push_back(p.group);
    }
}

void PUZZLE_PIECES_SYSTEM::ReturnHintGroups() {
    // hold.picked is the index plus one, with 0 for an empty hand: 3 means zOrder[2].
    const int held = hold.picked > 0 && static_cast<std::size_t>(hold.picked) <= zOrder.size()
                         ? zOrder[static_cast<std::size_t>(hold.picked - 1)]->group
                         : 0;
    // The group in hand stays in front. A group joined since the hint has a new id from Join, so
    // its old id has size 0 and is skipped.
    for (const int g : hint.raised)
        if (g != held && GroupSize(g) > 0) SendGroupToBack(g, true);
    hint.raised.clear();
}

int PUZZLE_PIECES_SYSTEM::ShowHint() {
    // With fewer than two units there is nothing left to pair.
    if (counts.units < 2 || zOrder.empty()) return 0;
    host.PlaySound(PIECE_SOUND::ToolsHint);
    EndHint();  // the last hint's groups go back before new ones are raised
    // A 10 by 8 puzzle gets 160 tries. Picks may repeat, so an answer of 0 does not prove that no
    // pair exists.
    const int tries = kHintTriesPerPiece * cols * rows;
    for (int t = 0; t < tries; ++t) {
        const int k = JGAMENAME.RandInt(0, static_cast<int>(zOrder.size()) - 1);
        PUZZLE_PIECE& a = *zOrder[static_cast<std::size_t>(k)];
        // Never the rows or columns of the last hint.
        const bool fresh = a.row != hint.a.y && a.row != hint.b.y && a.col != hint.a.x && a.col != hint.b.x;
        if (!HintCandidate(a) || !fresh) continue;
        // x holds the column and y the row. This is stored before a partner is found, so a failed
        // try also changes which rows and columns the next picks must avoid.
        hint.a = POINT_I{a.col, a.row};
        HintToFront(a);
        a.hint = true;
        PUZZLE_PIECE* b = nullptr;
        for (PUZZLE_PIECE* q : zOrder) {
            const bool neighbour = (q->col == a.col && (q->row == a.row - 1 || q->row == a.row + 1)) ||
                                   (q->row == a.row && (q->col == a.col - 1 || q->col == a.col + 1));
            // Members of a's own group are already joined to it and are passed over; group 0 is
            // let through because two loose pieces share it without being joined.
            if (HintCandidate(*q) && (q->group == 0 || q->group != a.group) && neighbour) {
                b = q;
                break;
            }
        }
        // No partner qualifies, so the mark and any raised group are taken back before the next
        // try.
        if (b == nullptr) {
            a.hint = false;
            ReturnHintGroups();
            continue;
        }
        b->hint = true;
        // Raised only after the search loop has ended, because reordering zOrder inside it would
        // invalidate the loop's iterators.
        HintToFront(*b);
        hint.b = POINT_I{b->col, b->row};
        hint.active = true;
        ++stats.hintsUsed;
        return 1;
    }
    EndHint();
    return 0;
}

void PUZZLE_PIECES_SYSTEM::HintSparkleStep(float dt) {
    // An N of 100 gives a period of 0.3 seconds. The timer runs without a hint too, so the first
    // spark may come sooner than a full period.
    const float period = static_cast<float>(options.N) * kHintPeriodPerN;
    if (hint.active && hint.timer >= period && effects.hintSparkle != nullptr) {
        for (const PUZZLE_PIECE* p : zOrder) {
            if (!AtHint(*p) || p->sprite == nullptr) continue;
            // The smaller side decides: a cell of 100 by 80 gives a radius of 56.
            const int r = std::min(static_cast<int>(kHintRingPart * static_cast<float>(p->cellW)),
                                   static_cast<int>(kHintRingPart * static_cast<float>(p->cellH)));
            effects.hintSparkle->SetRing(0, 0, r);
            // A pocket piece is shown shifted by the drawer's slide, which its sprite position
            // does not contain.
            const POINT_F shift = p->inPocket != 0 ? PocketSlide() : POINT_F{};
            effects.hintSparkle->Emit(kHintSparks, static_cast<int>(p->sprite->x + shift.x),
                              static_cast<int>(p->sprite->y + shift.y));
        }
    }
    if (hint.timer >= period) hint.timer = 0.0f;
    hint.timer += dt;
}

void PUZZLE_PIECES_SYSTEM::FlyTo(PUZZLE_PIECE& p, int x, int y) {
    p.target = POINT_I{x, y};
    // The velocity is the whole way to the target: from (100, 50) to (400, 250) it is (300, 200).
    // While it is not zero, PieceWork does not count the piece as resting and does not push it.
    p.velocity = POINT_I{x - static_cast<int>(p.sprite->x), y - static_cast<int>(p.sprite->y)};
}

void PUZZLE_PIECES_SYSTEM::Sort() {
    host.PlaySound(PIECE_SOUND::ToolsSort);
    stats.sortUsed = true;
    stats.touched = true;
    if (grid.empty()) return;
    std::vector<PUZZLE_PIECE*> list;
    for (PUZZLE_PIECE* p : grid)
        if (p->inPocket == 0) list.push_back(p);
    // The extra one makes four slices cover the whole list: 10 pieces give q = 3, slices starting
    // at 0, 3, 6 and 9, and the indices 10 and 11 are skipped below.
    const std::size_t q = list.size() / kQuarters + 1;
    const float cw = static_cast<float>(grid.front()->cellW);
    const POINT_I c = ScreenCentre();
    const float cx = static_cast<float>(c.x), cy = static_cast<float>(c.y);
    const float l = static_cast<float>(table.board.left), t = static_cast<float>(table.board.top);
    const float r = static_cast<float>(table.board.right), b = static_cast<float>(table.board.bottom);
    // x from, x to, y from, y to of the top-left, top-right, bottom-left and bottom-right quarters.
    const std::array<RECT_F, kQuarters> quarters = {RECT_F{l + cw, t + cw, cx - cw, cy - cw},
                                                    RECT_F{cx + cw, t + cw, r - cw, cy - cw},
                                                    RECT_F{l + cw, cy + cw, cx - cw, b - cw},
                                                    RECT_F{cx + cw, cy + cw, r - cw, b - cw}};
    // The pocket is tested here as well because the corner loop takes its pieces straight from
    // grid, not from the filtered list.
    auto movable = [](const PUZZLE_PIECE& p) { return p.group == 0 && p.inPocket == 0 && p.opacity != 0.0f; };
    VEL::ST_GAME& game = JGAMENAME;
    for (std::size_t i = 0; i < q; ++i) {
        for (std::size_t k = 0; k < quarters.size(); ++k) {
            const std::size_t idx = k * q + i;
            if (idx >= list.size() || !movable(*list[idx])) continue;
            const RECT_F& area = quarters[k];
            const int y = static_cast<int>(game.RandFloat(area.top, area.bottom));
            const int x = static_cast<int>(game.RandFloat(area.left, area.right));
            FlyTo(*list[idx], x, y);
        }
    }
    const int n = cols * rows;
    const int icw = grid.front()->cellW;
    // grid runs row by row, so 4 columns and 3 rows put the corners at 0, 3, 8 and 11.
    const std::array<std::pair<int, POINT_I>, kQuarters> corners = {
        std::pair{0, POINT_I{table.board.left + icw, table.board.top + icw}},
        std::pair{cols - 1, POINT_I{table.board.right - icw, table.board.top + icw}},
        std::pair{n - cols, POINT_I{table.board.left + icw, table.board.bottom - icw}},
        std::pair{n - 1, POINT_I{table.board.right - icw, table.board.bottom - icw}}};
    // This runs after the scattering, so a corner piece's random target is replaced by its own
    // corner of the board.
    for (const auto& [index, place] : corners) {
        if (index < 0 || index >= static_cast<int>(grid.size())) continue;
        PUZZLE_PIECE& p = *grid[static_cast<std::size_t>(index)];
        if (movable(p)) FlyTo(p, place.x, place.y);
    }
}

}  // namespace GAME
