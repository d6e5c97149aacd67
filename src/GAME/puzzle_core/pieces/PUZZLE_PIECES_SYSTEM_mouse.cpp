// The mouse step: hit test, turning, picking up, dragging, dropping and hovering.
#include <algorithm>
#include <array>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

namespace GAME {

int PUZZLE_PIECES_SYSTEM::HitTest(int x, int y) const {
    const bool open = PocketIsOpen();
    std::array<POINT_I, PUZZLE_CUT::kOutlinePoints> pts;
    for (std::size_t i = 0; i < zOrder.size(); ++i) {
        const PUZZLE_PIECE& p = *zOrder[i];
        const bool visible = p.edge || !borderFilter || p.group != 0;
        if (!visible || (p.inPocket != 0 && !open) || p.sprite == nullptr) continue;
        const int tx = x - static_cast<int>(p.sprite->x);
        const int ty = y - static_cast<int>(p.sprite->y);
        std::size_t n = 0;
        for (const OUTLINE_POINT* q = p.outline.Head(); q != nullptr && n < pts.size(); q = q->next)
            pts[n++] = POINT_I{static_cast<int>(q->x), static_cast<int>(q->y)};
        bool inside = false;
        for (std::size_t a = 0, b = n - 1; a < n; b = a++) {
            const POINT_I& pi = pts[a];
            const POINT_I& pj = pts[b];
            if ((pi.y < ty) != (pj.y < ty) && pi.x + (ty - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) < tx) inside = !inside;
        }
        if (inside) return static_cast<int>(i) + 1;
    }
    return 0;
}

int PUZZLE_PIECES_SYSTEM::MouseStep() {
    if (!PocketIsOver() && flyOn && picked == 0 && !selecting) {
        const int fly = FlyFrameStep();
        if (fly >= 0) return fly;
    }
    if (input->right == 1 && !selecting) return RightPress();
    if (input->left == 1) return LeftPress();
    if (input->left == -1) return LeftRelease();
    if (input->left >= 2) return Drag();
    if (input->left == 0) return Hover();
    return kNothing;
}

bool PUZZLE_PIECES_SYSTEM::AtHint(const PUZZLE_PIECE& p) const {
    return (p.col == hintA.x && p.row == hintA.y) || (p.col == hintB.x && p.row == hintB.y);
}

int PUZZLE_PIECES_SYSTEM::RightPress() {
    if (magnifierOn) {
        magnifierOn = false;
        picked = 0;
        return kMagnifierOff;
    }
    if (!options.rotation) {
        host.PlaySound(PIECE_SOUND::RotationWrong);
        return kNothing;
    }
    const POINT_I m = Mouse();
    const bool fresh = picked == 0;
    if (fresh) {
        picked = HitTest(m.x, m.y);
        if (picked == 0) {
            if (!hintActive) return kNothing;
            EndHint();
            return kHintEnded;
        }
    }
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(picked - 1)];
    auto refuse = [&] {
        host.PlaySound(PIECE_SOUND::RotationWrong);
        if (fresh) picked = 0;
        return kNothing;
    };
    const float px = static_cast<float>(m.x), py = static_cast<float>(m.y);
    if (p.inPocket != 0 && !PocketIsOpen()) return refuse();
    if (!p.selected && p.group == 0) {
        if (p.inPocket == 0 && pressInPocket) return refuse();
        if (p.turn <= 0.0f) {
            host.PlaySound(PIECE_SOUND::Rotation);
            StartRotation(p, px, py);
        }
    } else if (!p.selected) {
        if (FrameComplete() && InFrameGroup(p)) return refuse();
        host.PlaySound(PIECE_SOUND::Rotation);
        for (PUZZLE_PIECE* q : zOrder)
            if (q->group == p.group && q->turn <= 0.0f) StartRotation(*q, px, py);
    } else {
        host.PlaySound(PIECE_SOUND::Rotation);
        for (PUZZLE_PIECE* q : zOrder)
            if (q->selected && q->turn <= 0.0f) StartRotation(*q, px, py);
    }
    const bool atHint = AtHint(p);
    if (fresh) picked = 0;
    if (atHint) return kNothing;
    EndHint();
    return kHintEnded;
}

int PUZZLE_PIECES_SYSTEM::LeftPress() {
    selecting = false;
    if (magnifierOn) {
        magnifierOn = false;
        return kMagnifierOff;
    }
    pressInPocket = PocketIsOver();
    lastMouse = Mouse();
    picked = HitTest(lastMouse.x, lastMouse.y);
    const bool open = PocketIsOpen();
    if (picked == 0) {
        if (pressInPocket && !open) return kNothing;
        StartSelection();
        return kNothing;
    }
    if (host.HelpPagesDue() && helpPending) {
        picked = 0;
        return kHelpPage;
    }
    PUZZLE_PIECE* p = zOrder[static_cast<std::size_t>(picked - 1)];
    const bool outsidePressedInPocket = p->inPocket == 0 && pressInPocket;
    if ((p->inPocket != 0 && !open) || p->placed || (p->group == 0 && !p->selected && outsidePressedInPocket)) {
        StartSelection();
        return kNothing;
    }
    if (!p->selected && p->group == 0) {
        zOrder.erase(zOrder.begin() + (picked - 1));
        zOrder.push_front(p);
        picked = 1;
        p->liftDir = 1;
        p->highlighted = true;
        if (open) p->inPocket = 1;
        host.PlaySound(PIECE_SOUND::Pickup);
        const bool againstHint = hintActive && !AtHint(*p);
        if (againstHint) EndHint();
        UnselectAll();
        return againstHint ? kHintEnded : kNothing;
    }
    if (!p->selected) {
        if (FrameComplete() && InFrameGroup(*p)) {
            picked = 0;
            return kNothing;
        }
        if (outsidePressedInPocket) {
            StartSelection();
            return kNothing;
        }
        HighlightGroup(p->group);
        BringGroupToFront(p->group, picked - 1, true);
        host.PlaySound(PIECE_SOUND::Pickup);
        picked = 1;
        UnselectAll();  // a single pick ends the kept selection, for a group as for a loose piece
        return kNothing;
    }
    if (outsidePressedInPocket) {
        StartSelection();
        return kNothing;
    }
    std::stable_partition(zOrder.begin(), zOrder.end(), [](const PUZZLE_PIECE* q) { return q->selected; });
    for (PUZZLE_PIECE* q : zOrder) {
        if (!q->selected) break;
        q->liftDir = 1;
        if (open && q->group == 0) q->inPocket = 1;
    }
    host.PlaySound(PIECE_SOUND::Pickup);
    picked = HitTest(lastMouse.x, lastMouse.y);
    return kNothing;
}

int PUZZLE_PIECES_SYSTEM::Drag() {
    const POINT_I m = Mouse();
    if (picked == 0) {
        if (selecting) FollowSelection();
        return kNothing;
    }
    const int i = picked - 1;
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(i)];
    if (p.group == 0)
        p.highlighted = true;
    else
        HighlightGroup(p.group);
    MoveHeld(i, static_cast<float>(m.x - lastMouse.x), static_cast<float>(m.y - lastMouse.y));
    lastMouse = m;
    return kNothing;
}

int PUZZLE_PIECES_SYSTEM::LeftRelease() {
    if (selecting) {
        EndSelection();
        return kNothing;
    }
    if (picked == 0) return kNothing;
    host.PlaySound(PIECE_SOUND::Put);
    ClearSelectionBox();
    const bool overPocket = PocketIsOver();
    const int i = picked - 1;
    const bool placedNow = host.AssistOn() && !overPocket && PlacingAssist(i);
    PUZZLE_PIECE* p = zOrder[static_cast<std::size_t>(i)];

    if (!p->selected && p->group == 0) {
        p->inPocket = 0;
        p->liftDir = -1;
        p->highlighted = true;
        bool joined = false;
        while (TrySnap(i)) {
            joined = true;
            const int g = zOrder[static_cast<std::size_t>(i)]->group;  // a joined group leaves the pocket whole
            for (PUZZLE_PIECE* q : zOrder)
                if (q->group == g) q->inPocket = 0;
        }
        if (joined) {
            picked = 0;
            EndHint();
            return kHintEnded;
        }
        if (overPocket) {
            EndHint();
            p->inPocket = 1;
            SendToPocket(p);
            picked = 0;
            return kHintEnded;
        }
        if (placedNow) SendPieceToBack(i);
    } else if (!p->selected) {
        if (FrameComplete() && InFrameGroup(*p)) {
            picked = 0;
            return kNothing;
        }
        settleGroup = p->group;
        BringGroupToFront(settleGroup, i, true);
        for (PUZZLE_PIECE* q : zOrder)
            if (q->group == settleGroup) q->liftDir = -1;
        GroupSnap(settleGroup);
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
            picked = 0;
            return kHintEnded;
        }
        for (PUZZLE_PIECE* q : zOrder)
            if (q->selected && q->group == 0) q->inPocket = 0;
    }
    picked = 0;
    return kNothing;
}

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

int PUZZLE_PIECES_SYSTEM::Hover() {
    if (magnifierOn) return kNothing;
    pressInPocket = PocketIsOver();
    const POINT_I m = Mouse();
    const int hit = HitTest(m.x, m.y);
    picked = 0;
    if (hit == 0) return kNothing;
    PUZZLE_PIECE& p = *zOrder[static_cast<std::size_t>(hit - 1)];
    if (p.inPocket != 0 && !PocketIsOpen()) return kNothing;
    const bool shows = !pressInPocket || (p.inPocket != 0 && !PocketMoving());
    if (!shows) return kNothing;
    if (p.group == 0) {
        p.highlighted = true;
    } else if (!(FrameComplete() && InFrameGroup(p)) && p.group != pulseGroup) {
        HighlightGroup(p.group);
    }
    return kNothing;
}

}  // namespace GAME
