// The selection rectangle and the marks it leaves on pieces; ending the hint.
#include <algorithm>
#include <cstdlib>
#include <unordered_set>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"

namespace GAME {

// The selection rectangle is an anchor fixed by the press and a corner that follows the mouse. The
// marking pass turns the two into the selected flag of every piece in zOrder, recomputed on each
// pass, so marks come and go as the rectangle changes. When the rectangle ends, the marks stay
// only if they cover at least two units, a unit being a loose piece or a whole group.
void PUZZLE_PIECES_SYSTEM::StartSelection() {
    sprites.selectionBox->SetPos(0, 0);
    sprites.selectionBox->SetSize(0, 0);
    selection.anchor = selection.corner = hold.lastMouse;  // where the press was made
    UnselectAll();
    hold.picked = 0;
    selection.active = true;
    sprites.selectionBox->SetPos(selection.anchor.x, selection.anchor.y);
}

void PUZZLE_PIECES_SYSTEM::FollowSelection() {
    selection.corner = Mouse();
    const POINT_I a = selection.anchor, c = selection.corner;
    // A rectangle without width or height leaves the box sprite as it was, but the corner is
    // already stored for MarkSelection.
    if (c.x == a.x || c.y == a.y) return;
    const int left = std::min(a.x, c.x), top = std::min(a.y, c.y);
    sprites.selectionBox->SetPos(left, top);
    sprites.selectionBox->SetSize(std::abs(c.x - a.x), std::abs(c.y - a.y));
}

void PUZZLE_PIECES_SYSTEM::ClearSelectionBox() {
    sprites.selectionBox->SetPos(0, 0);
    sprites.selectionBox->SetSize(0, 0);
    selection.anchor = selection.corner = POINT_I{};
    selection.active = false;
}

void PUZZLE_PIECES_SYSTEM::KeepSelectionIfSeveral() {
    int count = 0;
    int remembered = -1;
    for (const PUZZLE_PIECE* p : grid) {
        if (!p->selected || p->group == remembered) continue;
        ++count;
        // One group of five pieces counts once and is unselected; that group plus a loose piece
        // counts two and stays.
        if (remembered == -1 && p->group != 0) remembered = p->group;
    }
    if (count < 2) UnselectAll();
}

void PUZZLE_PIECES_SYSTEM::EndSelection() {
    ClearSelectionBox();
    KeepSelectionIfSeveral();
}

void PUZZLE_PIECES_SYSTEM::MarkSelection() {
    const POINT_I a = selection.anchor, c = selection.corner;
    const int left = std::min(a.x, c.x), right = std::max(a.x, c.x);
    const int top = std::min(a.y, c.y), bottom = std::max(a.y, c.y);
    const bool open = PocketIsOpen();
    auto wanted = [&](const PUZZLE_PIECE& p) {
        const float x = p.sprite->x, y = p.sprite->y;
        const bool inside = p.opacity == 1.0f && x >= static_cast<float>(left) && x <= static_cast<float>(right) &&
                            y >= static_cast<float>(top) && y <= static_cast<float>(bottom);
        // The press decides the side: begun in the pocket it takes pocket pieces only, begun on
        // the table only table pieces.
        const bool allowed = !(FrameComplete() && InFrameGroup(p)) && !(p.inPocket != 0 && !open) && !p.placed &&
                             (hold.pressInPocket ? p.inPocket != 0 : p.inPocket == 0);
        return inside && allowed;
    };
    // A group is selected as a whole as soon as one of its pieces is.
    std::unordered_set<int> groups;
    // This needs its own pass, because a piece early in zOrder may be selected through a group
    // member further back.
    for (const PUZZLE_PIECE* p : zOrder)
        if (p->group != 0 && wanted(*p)) groups.insert(p->group);
    for (PUZZLE_PIECE* p : zOrder) p->selected = p->group == 0 ? wanted(*p) : groups.count(p->group) != 0;
}

void PUZZLE_PIECES_SYSTEM::UnselectAll() {
    for (PUZZLE_PIECE* p : zOrder) p->selected = false;
}

void PUZZLE_PIECES_SYSTEM::EndHint() {
    hint.active = false;
    for (PUZZLE_PIECE* p : zOrder) p->hint = false;
    ReturnHintGroups();
}

}  // namespace GAME
