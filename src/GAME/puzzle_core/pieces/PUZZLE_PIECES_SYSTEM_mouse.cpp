// The mouse step: hit test, turning, picking up, dragging, dropping and hovering.
#include <algorithm>
#include <array>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

namespace GAME {

namespace {
constexpr int kLeftButton = 1;   // the input's button numbers
constexpr int kRightButton = 3;
}  // namespace

// Returns a place in zOrder counted from 1, so 0 can mean no hit and callers subtract 1 before
// indexing. The walk starts at the front of zOrder and stops at the first hit, so of overlapping
// pieces the front one wins.
int PUZZLE_PIECES_SYSTEM::HitTest(int x, int y) const {
    const bool open = PocketIsOpen();
    std::array<POINT_I, PUZZLE_CUT::kOutlinePoints> pts;
    for (std::size_t i = 0; i < zOrder.size(); ++i) {
        const PUZZLE_PIECE& p = *zOrder[i];
        // The border filter hides loose inner pieces; edge pieces and pieces already in a group
        // can still be hit.
        const bool visible = p.edge || !tools.borderFilter || p.group != 0;
        if (!visible || (p.inPocket != 0 && !open) || p.sprite == nullptr) continue;
        const int tx = x - static_cast<int>(p.sprite->x);
        const int ty = y - static_cast<int>(p.sprite->y);
        std::size_t n = 0;
        // Outline points are relative to the sprite's position, which is why the pointer was
        // shifted into tx, ty first. The size check keeps a longer list from overrunning the
        // array.
        for (const OUTLINE_POINT* q = p.outline.Head(); q != nullptr && n < pts.size(); q = q->next)
            pts[n++] = POINT_I{static_cast<int>(q->x), static_cast<int>(q->y)};
        bool inside = false;
        // b trails a by one point and starts at the last, which closes the outline. With no points
        // n - 1 wraps around, but the body never runs.
        for (std::size_t a = 0, b = n - 1; a < n; b = a++) {
            const POINT_I& pi = pts[a];
            const POINT_I& pj = pts[b];
            // Even-odd test: each edge crossed to the left of the pointer flips inside. The edge
            // (0,0)-(10,20) at ty = 10 crosses at x = 5, so tx = 7 flips it. The first comparison
            // must stay first: it rejects horizontal edges, which would divide by zero.
            if ((pi.y < ty) != (pj.y < ty) && pi.x + (ty - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) < tx) inside = !inside;
        }
        if (inside) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Runs at most one mouse action per call. A negative result from FlyFrameStep lets the buttons be
// handled; a right press is tested before the left button, so it wins when both arrive together.
int PUZZLE_PIECES_SYSTEM::MouseStep() {
    if (!PocketIsOver() && tools.fly && hold.picked == 0 && !selection.active) {
        const int fly = FlyFrameStep();
        if (fly >= 0) return fly;
    }
    if (input->right == 1 && !selection.active) return RightPress();
    if (input->left == 1) return LeftPress();
    if (input->left == -1) return LeftRelease();
    if (input->left >= 2) return Drag();
    if (input->left == 0) return Hover();
    return kNothing;
}

// Compares home cells, not screen positions, and does not check whether a hint is active.
bool PUZZLE_PIECES_SYSTEM::AtHint(const PUZZLE_PIECE& p) const {
    return (p.col == hint.a.x && p.row == hint.a.y) || (p.col == hint.b.x && p.row == hint.b.y);
}

int PUZZLE_PIECES_SYSTEM::RightPress() {
    if (tools.magnifier) {
        tools.magnifier = false;
        hold.picked = 0;
        return kMagnifierOff;
    }
    if (!options.rotation) {
        host.PlaySound(PIECE_SOUND::RotationWrong);
        return kNothing;
    }
    const POINT_I m = ButtonAt(kRightButton);
    // A fresh pick lasts for this click alone and is cleared on the way out. A piece already held
    // by the left button stays in hand while it turns.
    const bool fresh = hold.picked == 0;
    if (fresh) {
        hold.picked = HitTest(m.x, m.y);
        if (hold.picked == 0) {
            if (!hint.active) return kNothing;
            EndHint();
            return kHintEnded;
        }
    }
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(hold.picked - 1)];
    auto refuse = [&] {
        host.PlaySound(PIECE_SOUND::RotationWrong);
        if (fresh) hold.picked = 0;
        return kNothing;
    };
    const float px = static_cast<float>(m.x), py = static_cast<float>(m.y);
    if (p.inPocket != 0 && !PocketIsOpen()) return refuse();
    if (!p.selected && p.group == 0) {
        // pressInPocket comes from the last hover or left press: a loose piece on the table does
        // not turn while the pointer was over the pocket.
        if (p.inPocket == 0 && hold.pressInPocket) return refuse();
        // A running turn is left alone, since StartRotation would turn the outline a second time
        // and restart from a half-turned position.
        if (p.turn <= 0.0f) {
            host.PlaySound(PIECE_SOUND::Rotation);
            StartRotation(p, px, py);
        }
    } else if (!p.selected) {
        if (FrameComplete() && InFrameGroup(p)) return refuse();
        host.PlaySound(PIECE_SOUND::Rotation);
        // All members turn about the same pointer position, which keeps the group's shape. With
        // the pivot at (100,100), a piece at (140,100) ends at (100,140).
        for (PUZZLE_PIECE* q : zOrder)
            if (q->group == p.group && q->turn <= 0.0f) StartRotation(*q, px, py);
    } else {
        host.PlaySound(PIECE_SOUND::Rotation);
        for (PUZZLE_PIECE* q : zOrder)
            if (q->selected && q->turn <= 0.0f) StartRotation(*q, px, py);
    }
    stats.touched = true;
    const bool atHint = AtHint(p);
    if (fresh) hold.picked = 0;
    if (atHint) return kNothing;
    EndHint();
    return kHintEnded;
}

// Decides what the following Drag and LeftRelease calls act on: a held piece in hold.picked, or a
// selection box.
int PUZZLE_PIECES_SYSTEM::LeftPress() {
    selection.active = false;
    if (tools.magnifier) {
        tools.magnifier = false;
        return kMagnifierOff;
    }
    // Everything the press decides, it decides where it was made.
    hold.lastMouse = ButtonAt(kLeftButton);
    hold.pressInPocket = PocketIsOver(hold.lastMouse);
    hold.picked = HitTest(hold.lastMouse.x, hold.lastMouse.y);
    const bool open = PocketIsOpen();
    if (hold.picked == 0) {
        if (hold.pressInPocket && !open) return kNothing;
        StartSelection();
        return kNothing;
    }
    // Dropping the pick leaves Drag without a piece to move while the help page is due.
    if (host.HelpPagesDue() && life.helpPending) {
        hold.picked = 0;
        return kHelpPage;
    }
    PUZZLE_PIECE* p = zOrder[static_cast<std::size_t>(hold.picked - 1)];
    const bool outsidePressedInPocket = p->inPocket == 0 && hold.pressInPocket;
    if ((p->inPocket != 0 && !open) || p->placed || (p->group == 0 && !p->selected && outsidePressedInPocket)) {
        StartSelection();
        return kNothing;
    }
    if (!p->selected && p->group == 0) {
        // Moving the piece to the front shifts the indices before it, so picked must follow: a
        // pick of 5 erases index 4 and becomes 1.
        zOrder.erase(zOrder.begin() + (hold.picked - 1));
        zOrder.push_front(p);
        hold.picked = 1;
        p->liftDir = 1;
        p->highlighted = true;
        // With the pocket open the mark is provisional; LeftRelease clears it and sets it again if
        // the drop is over the pocket.
        if (open) p->inPocket = 1;
        host.PlaySound(PIECE_SOUND::Pickup);
        const bool againstHint = hint.active && !AtHint(*p);
        if (againstHint) EndHint();
        UnselectAll();
        return againstHint ? kHintEnded : kNothing;
    }
    if (!p->selected) {
        // Once the frame is complete, its group can no longer be picked up.
        if (FrameComplete() && InFrameGroup(*p)) {
            hold.picked = 0;
            return kNothing;
        }
        if (outsidePressedInPocket) {
            StartSelection();
            return kNothing;
        }
        HighlightGroup(p->group);
        BringGroupToFront(p->group, hold.picked - 1, true);
        host.PlaySound(PIECE_SOUND::Pickup);
        hold.picked = 1;
        UnselectAll();  // a single pick ends the kept selection, for a group as for a loose piece
        return kNothing;
    }
    if (outsidePressedInPocket) {
        StartSelection();
        return kNothing;
    }
    // Selected pieces come first and keep their stacking order among themselves, so the loop below
    // can stop at the first unselected one.
    std::stable_partition(zOrder.begin(), zOrder.end(), [](const PUZZLE_PIECE* q) { return q->selected; });
    for (PUZZLE_PIECE* q : zOrder) {
        if (!q->selected) break;
        q->liftDir = 1;
        if (open && q->group == 0) q->inPocket = 1;
    }
    host.PlaySound(PIECE_SOUND::Pickup);
    // The partition moved the indices, so the old pick is stale; the same point finds the pressed
    // piece at its new place.
    hold.picked = HitTest(hold.lastMouse.x, hold.lastMouse.y);
    return kNothing;
}

int PUZZLE_PIECES_SYSTEM::Drag() {
    const POINT_I m = Mouse();
    if (hold.picked == 0) {
        if (selection.active) FollowSelection();
        return kNothing;
    }
    const int i = hold.picked - 1;
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(i)];
    if (p.group == 0)
        p.highlighted = true;
    else
        HighlightGroup(p.group);
    if (m.x != hold.lastMouse.x || m.y != hold.lastMouse.y) stats.touched = true;
    // Moves by the difference since the last step: from (100,50) to (108,47) gives 8, -3.
    // lastMouse must be updated afterwards, or the same distance would be added again.
    MoveHeld(i, static_cast<float>(m.x - hold.lastMouse.x), static_cast<float>(m.y - hold.lastMouse.y));
    hold.lastMouse = m;
    return kNothing;
}

int PUZZLE_PIECES_SYSTEM::LeftRelease() {
    if (selection.active) {
        EndSelection();
        return kNothing;
    }
    if (hold.picked == 0) return kNothing;
    // A release that came before the frame saw the last moves of the drag drops where it was made.
    const POINT_I at = ButtonAt(kLeftButton);
    if (at.x != hold.lastMouse.x || at.y != hold.lastMouse.y) {
        MoveHeld(hold.picked - 1, static_cast<float>(at.x - hold.lastMouse.x), static_cast<float>(at.y - hold.lastMouse.y));
        hold.lastMouse = at;
    }
    host.PlaySound(PIECE_SOUND::Put);
    ClearSelectionBox();
    const bool overPocket = PocketIsOver(at);
    const int i = hold.picked - 1;
    // The assist moves the piece, so it has to run before the snapping below, which then works
    // from the corrected position. A drop over the pocket is not assisted.
    const bool placedNow = host.AssistOn() && !overPocket && PlacingAssist(i);
    PUZZLE_PIECE* p = zOrder[static_cast<std::size_t>(i)];

    if (!p->selected && p->group == 0) {
        p->inPocket = 0;
        p->liftDir = -1;
        p->highlighted = true;
        bool joined = false;
        // One drop can join several neighbours, so snapping repeats until TrySnap finds nothing
        // more.
        while (TrySnap(i)) {
            joined = true;
            const int g = zOrder[static_cast<std::size_t>(i)]->group;  // a joined group leaves the pocket whole
            for (PUZZLE_PIECE* q : zOrder)
                if (q->group == g) q->inPocket = 0;
        }
        // A join takes precedence over the pocket, even when the drop was over it.
        if (joined) {
            hold.picked = 0;
            EndHint();
            return kHintEnded;
        }
        if (overPocket) {
            EndHint();
            p->inPocket = 1;
            SendToPocket(p);
            hold.picked = 0;
            return kHintEnded;
        }
        // Behind the others, a placed piece no longer hides loose pieces from HitTest.
        if (placedNow) SendPieceToBack(i);
    } else if (!p->selected) {
        if (FrameComplete() && InFrameGroup(*p)) {
            hold.picked = 0;
            return kNothing;
        }
        hold.settleGroup = p->group;
        BringGroupToFront(hold.settleGroup, i, true);
        for (PUZZLE_PIECE* q : zOrder)
            if (q->group == hold.settleGroup) q->liftDir = -1;
        // GroupSnap needs the members side by side in zOrder, so the group is brought to the front
        // first.
        GroupSnap(hold.settleGroup);
        if (!zOrder.empty()) HighlightGroup(zOrder.front()->group);
        // A placed group stays one block; only a loose piece goes behind the others.
        if (placedNow) SendPieceToBack(i);
    } else {
        for (PUZZLE_PIECE* q : zOrder)
            if (q->selected) q->liftDir = -1;
        if (overPocket) {
            SetSelectionInPocket(true);
            EndHint();
            UnselectAll();
            hold.picked = 0;
            return kHintEnded;
        }
        // The selection itself is kept after a drop on the table, so it can be picked up again as
        // a whole.
        for (PUZZLE_PIECE* q : zOrder)
            if (q->selected && q->group == 0) q->inPocket = 0;
    }
    hold.picked = 0;
    return kNothing;
}

// Tries each member of one unbroken run of group g and stops at the first other piece after it.
// With groups 7, 7, 3, 7 and g = 7, the last piece is not tried.
void PUZZLE_PIECES_SYSTEM::GroupSnap(int g) {
    bool visited = false;
    for (std::size_t k = 0; k < zOrder.size(); ++k) {
        if (zOrder[k]->group != g) {
            if (visited) break;
            continue;
        }
        visited = true;
        while (TrySnap(static_cast<int>(k))) {
        }
    }
}

// Runs while the left button is up: it clears any leftover pick and records whether the pointer is
// over the pocket, which RightPress reads.
int PUZZLE_PIECES_SYSTEM::Hover() {
    if (tools.magnifier) return kNothing;
    hold.pressInPocket = PocketIsOver();
    const POINT_I m = Mouse();
    const int hit = HitTest(m.x, m.y);
    hold.picked = 0;
    if (hit == 0) return kNothing;
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(hit - 1)];
    if (p.inPocket != 0 && !PocketIsOpen()) return kNothing;
    // Over the pocket, pieces lying on the table are not highlighted, and pocket pieces are only
    // once the pocket has stopped moving.
    const bool shows = !hold.pressInPocket || (p.inPocket != 0 && !PocketMoving());
    if (!shows) return kNothing;
    if (p.group == 0) {
        p.highlighted = true;
    } else if (!(FrameComplete() && InFrameGroup(p)) && p.group != pulse.group) {
        HighlightGroup(p.group);
    }
    return kNothing;
}

}  // namespace GAME
