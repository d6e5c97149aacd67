// The piece system's frame: the state machine and, while playing, the fixed order of the work.
#include <numbers>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
constexpr float kPushSpeed = 1000.0f;    // pixels per second a resting piece off the board is pushed back
constexpr float kPocketKeepPart = 1.2f;  // a pocket piece keeps cell size / this inside the drawer's edge
constexpr float kPulsePerSecond = std::numbers::pi_v<float>;  // the join glow rises and falls in one second
}  // namespace

int PUZZLE_PIECES_SYSTEM::Update(int, float) {
    switch (state) {
    case kStatePicture:
        state = kStatePreview;
        return kNothing;
    case kStatePreview:
        state = kStateCutting;
        return kNothing;
    case kStateCutting:
        Cut();
        state = kStatePlaying;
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
    if (ModalStep(answer)) return answer;

    playTime += dt;
    sinceJoin += dt;

    RollScore(dt);
    PieceWork(dt);
    ToolsFrameWork(dt);
    StepPulse(dt);
    ScoringTimers(dt);
    UpdateEffects();

    // The rectangle's release may have gone to the play panel or a window: the button being up ends it.
    if (selecting && input->left == 0) EndSelection();
    if (selecting) MarkSelection();

    if (sparkleIndex == -2) {
        if (winDialog == nullptr && !resultMade) {
            FinishGame();
            return kWinDialogMade;
        }
        if (winDialog != nullptr && WinDialogStep() == -1) return kLeave;
    } else {
        const int pocketAnswer = PocketUpdate();
        if (pocketAnswer == 1) {
            pocketUsed = true;
            EndHint();
            UnselectAll();
            selecting = false;
            return kNothing;
        }
        if (pocketAnswer == -2) return kNothing;
        const int code = MouseStep();
        if (code != kNothing) return code;
    }
    return units == 1 ? kComplete : kNothing;
}

void PUZZLE_PIECES_SYSTEM::PieceWork(float dt) {
    holdTime = picked == 0 ? 0.0f : holdTime + dt;
    const POINT_I pocketArea = PocketArea();
    const int push = static_cast<int>(kPushSpeed * dt);
    for (std::size_t i = 0; i < zOrder.size(); ++i) {
        PUZZLE_PIECE& p = *zOrder[i];
        PieceUpdate(p, borderFilter, dt);
        p.highlighted = false;
        const bool resting = p.lift == 0.0f && p.velocity.x == 0 && p.velocity.y == 0;
        if (!resting) continue;
        const int idx = static_cast<int>(i);
        const int half = p.cellW / 2;
        const float x = p.sprite->x;
        const float y = p.sprite->y;
        if (x > static_cast<float>(board.right - half)) MoveHeld(idx, static_cast<float>(-push), 0.0f);
        if (x < static_cast<float>(board.left + half)) MoveHeld(idx, static_cast<float>(push), 0.0f);
        if (y < static_cast<float>(board.top + half)) MoveHeld(idx, 0.0f, static_cast<float>(push));
        if (y > static_cast<float>(board.bottom - half)) MoveHeld(idx, 0.0f, static_cast<float>(-push));
        if (p.inPocket != 0) {
            if (p.sprite->x > static_cast<float>(pocketArea.x) - static_cast<float>(p.cellW) / kPocketKeepPart)
                MoveHeld(idx, static_cast<float>(-push), 0.0f);
            if (p.sprite->y > static_cast<float>(pocketArea.y) - static_cast<float>(p.cellH) / kPocketKeepPart)
                MoveHeld(idx, 0.0f, static_cast<float>(-push));
        }
    }
    if (settleGroup > 0) {
        for (const PUZZLE_PIECE* p : zOrder) {
            if (p->group == settleGroup && p->lift == 0.0f) {
                SendGroupToBack(settleGroup, false);
                settleGroup = -1;
                break;
            }
        }
    }
}

void PUZZLE_PIECES_SYSTEM::StepPulse(float dt) {
    if (pulsePhase > std::numbers::pi_v<float>) {
        pulsePhase = 0.0f;
        pulseGroup = -1;
    }
    if (pulseGroup > 0) pulsePhase += kPulsePerSecond * dt;
}

void PUZZLE_PIECES_SYSTEM::UpdateEffects() {
    for (std::size_t i = 0; i < effects.size();) {
        if (effects[i]->Update() == kEffectDone) {
            delete effects[i];
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace GAME
