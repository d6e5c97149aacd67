// The piece system's frame: the state machine and, while playing, the fixed order of the work.
#include <algorithm>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <vector>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
// Each call advances the puzzle one state, from picture over preview and cutting to playing, where
// a frame does its work in a fixed order: timers and pieces, then the selection, then either the
// end of the game or pocket and mouse. PieceWork pushes resting pieces back inside a step at a
// time, while SettleOnTable brings them in with one move. Both take their limits from BoardKept
// and PocketKept, so a piece settled by one is left alone by the other.
constexpr float kPushSpeed = 1000.0f;    // pixels per second a resting piece off the board is pushed back
constexpr float kPocketKeepPart = 1.2f;  // a pocket piece keeps cell size / this inside the drawer's edge
constexpr float kPulsePerSecond = std::numbers::pi_v<float>;  // the join glow rises and falls in one second
}  // namespace

// Both parameters are ignored; the time step comes from the game object.
int PUZZLE_PIECES_SYSTEM::Update(int, float) {
    switch (life.state) {
    case kStatePicture:
        life.state = kStatePreview;
        return kNothing;
    case kStatePreview:
        life.state = kStateCutting;
        return kNothing;
    case kStateCutting:
        Cut();
        life.state = kStatePlaying;
        Reset(0);
        return kNothing;
    case kStatePlaying:
        return UpdatePlaying(JGAMENAME.GetDelta());
    default:
        return kNothing;
    }
}

int PUZZLE_PIECES_SYSTEM::UpdatePlaying(float dt) {
    int answer = kNothing;
    // While a modal step takes the frame, no play time passes and no piece moves.
    if (ModalStep(answer)) return answer;

    stats.playTime += dt;
    stats.sinceJoin += dt;

    RollScore(dt);
    PieceWork(dt);
    ToolsFrameWork(dt);
    StepPulse(dt);
    ScoringTimers(dt);
    UpdateEffects();

    // The rectangle's release may have gone to the play panel or a window: the button being up ends it.
    if (selection.active && input->left == 0) EndSelection();
    // After PieceWork, so the marks fit this frame's positions. If the rectangle has just ended,
    // active is false and the marks that were kept stand.
    if (selection.active) MarkSelection();

    // From here on the pocket and the mouse are no longer served.
    if (sparkle.index == -2) {
        // resultMade keeps the game from being finished a second time once there is no dialog.
        if (parts.winDialog == nullptr && !life.resultMade) {
            FinishGame();
            return kWinDialogMade;
        }
        if (parts.winDialog != nullptr && WinDialogStep() == -1) return kLeave;
    } else {
        const int pocketAnswer = PocketUpdate();
        // Returning at once keeps MouseStep from acting on the same input in this frame; the
        // answer -2 does so too.
        if (pocketAnswer == 1) {
            stats.pocketUsed = true;
            stats.touched = true;
            EndHint();
            UnselectAll();
            selection.active = false;
            return kNothing;
        }
        if (pocketAnswer == -2) return kNothing;
        const int code = MouseStep();
        if (code != kNothing) return code;
    }
    // Answered on each frame that gets this far with one unit left, not just once.
    return counts.units == 1 ? kComplete : kNothing;
}

void PUZZLE_PIECES_SYSTEM::PieceWork(float dt) {
    // The time the current piece has been in hand, which Join compares with its limit for a fast
    // join.
    hold.seconds = hold.picked == 0 ? 0.0f : hold.seconds + dt;
    const POINT_I pocketArea = PocketArea();
    // Whole pixels: a dt of 0.016 gives 16, and one below a millisecond gives no push.
    const int push = static_cast<int>(kPushSpeed * dt);
    for (std::size_t i = 0; i < zOrder.size(); ++i) {
        PUZZLE_PIECE& p = *zOrder[i];
        PieceUpdate(p, tools.borderFilter, dt);
        p.highlighted = false;
        // Pieces that are raised or flying are left alone, as they may cross the edge on their
        // way.
        const bool resting = p.lift == 0.0f && p.velocity.x == 0 && p.velocity.y == 0;
        if (!resting) continue;
        const int idx = static_cast<int>(i);
        const float x = p.sprite->x;
        const float y = p.sprite->y;
        const RECT_F kept = BoardKept(p);
        if (x > kept.right) MoveHeld(idx, static_cast<float>(-push), 0.0f);
        if (x < kept.left) MoveHeld(idx, static_cast<float>(push), 0.0f);
        if (y < kept.top) MoveHeld(idx, 0.0f, static_cast<float>(push));
        if (y > kept.bottom) MoveHeld(idx, 0.0f, static_cast<float>(-push));
        if (p.inPocket != 0) {
            const POINT_F limit = PocketKept(p, pocketArea);
            // The position is read afresh, since the board pushes above may have moved the piece.
            if (p.sprite->x > limit.x) MoveHeld(idx, static_cast<float>(-push), 0.0f);
            if (p.sprite->y > limit.y) MoveHeld(idx, 0.0f, static_cast<float>(-push));
        }
    }
    // Join sets settleGroup. As soon as one of the group's pieces is down, the whole group goes to
    // the back, once. The break is needed because that call reorders the zOrder being walked.
    if (hold.settleGroup > 0) {
        for (const PUZZLE_PIECE* p : zOrder) {
            if (p->group == hold.settleGroup && p->lift == 0.0f) {
                SendGroupToBack(hold.settleGroup, false);
                hold.settleGroup = -1;
                break;
            }
        }
    }
}

RECT_F PUZZLE_PIECES_SYSTEM::BoardKept(const PUZZLE_PIECE& p) const {
    // Half the cell width is kept on both axes: a width of 60 holds the centre 30 pixels inside
    // each edge.
    const int half = p.cellW / 2;
    return RECT_F{static_cast<float>(table.board.left + half), static_cast<float>(table.board.top + half),
                  static_cast<float>(table.board.right - half), static_cast<float>(table.board.bottom - half)};
}

POINT_F PUZZLE_PIECES_SYSTEM::PocketKept(const PUZZLE_PIECE& p, POINT_I pocketArea) {
    // Only the right and bottom have a pocket limit: an area 300 wide and a cell 60 wide give
    // about 250.
    return POINT_F{static_cast<float>(pocketArea.x) - static_cast<float>(p.cellW) / kPocketKeepPart,
                   static_cast<float>(pocketArea.y) - static_cast<float>(p.cellH) / kPocketKeepPart};
}

void PUZZLE_PIECES_SYSTEM::SettleOnTable() {
    const POINT_I pocketArea = PocketArea();
    const bool frameFixed = FrameComplete();
    // Where PieceWork leaves a resting piece's centre alone.
    auto kept = [&](const PUZZLE_PIECE& p) {
        RECT_F r = BoardKept(p);
        if (p.inPocket != 0) {
            const POINT_F limit = PocketKept(p, pocketArea);
            r.right = std::min(r.right, limit.x);
            r.bottom = std::min(r.bottom, limit.y);
        }
        return r;
    };
    // The units PieceWork would push: resting loose pieces, and groups by their resting members.
    std::vector<std::vector<PUZZLE_PIECE*>> units;
    std::unordered_map<int, std::size_t> groupUnit;
    for (PUZZLE_PIECE* p : grid) {
        const bool resting = p->lift == 0.0f && p->velocity.x == 0 && p->velocity.y == 0;
        // The complete frame's group is left where it is.
        if (!resting || p->sprite == nullptr || (frameFixed && InFrameGroup(*p))) continue;
        if (p->group == 0) {
            units.push_back({p});
            continue;
        }
        // The next free index in units is offered; a group met before keeps its old one, and added
        // tells whether a new list must be made.
        const auto [at, added] = groupUnit.try_emplace(p->group, units.size());
        if (added) units.emplace_back();
        units[at->second].push_back(p);
    }
    constexpr float kFar = std::numeric_limits<float>::max();
    for (const std::vector<PUZZLE_PIECE*>& unit : units) {
        // The moves every member allows, per axis: the unit goes the shortest of them.
        RECT_F allowed{-kFar, -kFar, kFar, kFar};
        for (const PUZZLE_PIECE* p : unit) {
            const RECT_F r = kept(*p);
            // With a kept range of 30 to 770 and members at 10 and 70, the moves allowed are 20 to
            // 700, so the unit goes 20 to the right.
            allowed.left = std::max(allowed.left, r.left - p->sprite->x);
            allowed.right = std::min(allowed.right, r.right - p->sprite->x);
            allowed.top = std::max(allowed.top, r.top - p->sprite->y);
            allowed.bottom = std::min(allowed.bottom, r.bottom - p->sprite->y);
        }
        // A unit wider or higher than the room has no valid move on that axis and stays there;
        // std::clamp also requires its low bound not to exceed the high one.
        const bool fitsX = allowed.left <= allowed.right, fitsY = allowed.top <= allowed.bottom;
        const float dx = fitsX ? std::clamp(0.0f, allowed.left, allowed.right) : 0.0f;
        const float dy = fitsY ? std::clamp(0.0f, allowed.top, allowed.bottom) : 0.0f;
        if (dx == 0.0f && dy == 0.0f) continue;
        for (PUZZLE_PIECE* p : unit) {
            // Exactly inside: a sum rounded past the edge would be pushed once more.
            const RECT_F r = kept(*p);
            const float x = fitsX ? std::clamp(p->sprite->x + dx, r.left, r.right) : p->sprite->x;
            const float y = fitsY ? std::clamp(p->sprite->y + dy, r.top, r.bottom) : p->sprite->y;
            MoveBy(*p, x - p->sprite->x, y - p->sprite->y);
            // MoveBy was given a difference, so the exact position is written over the sum.
            p->sprite->x = x;
            p->sprite->y = y;
        }
    }
}

void PUZZLE_PIECES_SYSTEM::StepPulse(float dt) {
    // A phase past pi ends the glow one frame later; group -1 then stops the count until Join
    // names a new group.
    if (pulse.phase > std::numbers::pi_v<float>) {
        pulse.phase = 0.0f;
        pulse.group = -1;
    }
    if (pulse.group > 0) pulse.phase += kPulsePerSecond * dt;
}

void PUZZLE_PIECES_SYSTEM::UpdateEffects() {
    for (std::size_t i = 0; i < effects.running.size();) {
        // After an erase the next effect has slid into slot i, so i advances only when nothing was
        // removed.
        if (effects.running[i]->Update() == kEffectDone) {
            effects.running.erase(effects.running.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace GAME
