// The selection rectangle and the marks it leaves on pieces; ending the hint.
#include <algorithm>
#include <cstdlib>
#include <unordered_set>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"

namespace GAME {

void PUZZLE_PIECES_SYSTEM::StartSelection() {
    selectionBox->SetPos(0, 0);
    selectionBox->SetSize(0, 0);
    selAnchor = selCorner = Mouse();
    UnselectAll();
    picked = 0;
    selecting = true;
    selectionBox->SetPos(selAnchor.x, selAnchor.y);
}

void PUZZLE_PIECES_SYSTEM::FollowSelection() {
    selCorner = Mouse();
    if (selCorner.x == selAnchor.x || selCorner.y == selAnchor.y) return;
    const int left = std::min(selAnchor.x, selCorner.x), top = std::min(selAnchor.y, selCorner.y);
    selectionBox->SetPos(left, top);
    selectionBox->SetSize(std::abs(selCorner.x - selAnchor.x), std::abs(selCorner.y - selAnchor.y));
}

void PUZZLE_PIECES_SYSTEM::ClearSelectionBox() {
    selectionBox->SetPos(0, 0);
    selectionBox->SetSize(0, 0);
    selAnchor = selCorner = POINT_I{};
    selecting = false;
}

void PUZZLE_PIECES_SYSTEM::KeepSelectionIfSeveral() {
    int count = 0;
    int remembered = -1;
    for (const PUZZLE_PIECE* p : grid) {
        if (!p->selected || p->group == remembered) continue;
        ++count;
        if (remembered == -1 && p->group != 0) remembered = p->group;
    }
    if (count < 2) UnselectAll();
}

void PUZZLE_PIECES_SYSTEM::EndSelection() {
    ClearSelectionBox();
    KeepSelectionIfSeveral();
}

void PUZZLE_PIECES_SYSTEM::MarkSelection() {
    const int left = std::min(selAnchor.x, selCorner.x), right = std::max(selAnchor.x, selCorner.x);
    const int top = std::min(selAnchor.y, selCorner.y), bottom = std::max(selAnchor.y, selCorner.y);
    const bool open = PocketIsOpen();
    auto wanted = [&](const PUZZLE_PIECE& p) {
        const float x = p.sprite->x, y = p.sprite->y;
        const bool inside = p.opacity == 1.0f && x >= static_cast<float>(left) && x <= static_cast<float>(right) &&
                            y >= static_cast<float>(top) && y <= static_cast<float>(bottom);
        const bool allowed = !(FrameComplete() && InFrameGroup(p)) && !(p.inPocket != 0 && !open) && !p.placed &&
                             (pressInPocket ? p.inPocket != 0 : p.inPocket == 0);
        return inside && allowed;
    };
    // A group is selected as a whole as soon as one of its pieces is.
    std::unordered_set<int> groups;
    for (const PUZZLE_PIECE* p : zOrder)
        if (p->group != 0 && wanted(*p)) groups.insert(p->group);
    for (PUZZLE_PIECE* p : zOrder) p->selected = p->group == 0 ? wanted(*p) : groups.count(p->group) != 0;
}

void PUZZLE_PIECES_SYSTEM::UnselectAll() {
    for (PUZZLE_PIECE* p : zOrder) p->selected = false;
}

void PUZZLE_PIECES_SYSTEM::EndHint() {
    hintActive = false;
    for (PUZZLE_PIECE* p : zOrder) p->hint = false;
    ReturnHintGroups();
}

}  // namespace GAME
