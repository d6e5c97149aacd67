// How a piece moves by itself: lift, the quarter-turn animation, the fade and the flight.
#include <cmath>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"

namespace GAME {

namespace {
constexpr float kLiftPerSecond = 2.0f;      // a piece rises or settles in half a second
constexpr float kTurnPerSecond = 9.0f;      // a quarter turn takes about 1/9 second
constexpr float kTurnStart = 0.001f;        // turn value that marks a running quarter turn
constexpr float kQuarter = 1.5708f;         // radians per quarter turn of the animation
constexpr float kQuarterDone = 1.570796f;   // the turn ends at this angle
constexpr float kFullTurnAngle = 6.28319f;  // an angle this large wraps to 0
constexpr int kQuarters = 4;
constexpr int kArriveDistance = 6;          // pixels: a flight stops this close to its target

// One axis of the flight towards target.
void Fly(float& pos, int target, int& velocity, float dt) {
    if (std::abs(target - static_cast<int>(pos)) < kArriveDistance) {
        velocity = 0;
        return;
    }
    const float before = static_cast<float>(target) - pos;
    pos += static_cast<float>(velocity) * dt;
    const float after = static_cast<float>(target) - pos;
    if ((before > 0.0f) != (after > 0.0f) || after == 0.0f) {
        pos = static_cast<float>(target);
        velocity = 0;
    }
}
}  // namespace

void PUZZLE_PIECES_SYSTEM::PieceUpdate(PUZZLE_PIECE& p, bool fade, float dt) {
    if (p.liftDir == 1) {
        p.lift += kLiftPerSecond * dt;
        if (p.lift > 1.0f) {
            p.lift = 1.0f;
            p.liftDir = 0;
        }
    } else if (p.liftDir == -1) {
        p.lift -= kLiftPerSecond * dt;
        if (p.lift < 0.0f) {
            p.lift = 0.0f;
            p.liftDir = 0;
        }
    }
    if (p.turn > 0.0f) {
        p.turn += kTurnPerSecond * dt;
        StepRotation(p);
    }
    if (p.group == 0 && !p.edge) {
        p.opacity += fade ? -dt : dt;
        if (p.opacity < 0.0f) p.opacity = 0.0f;
        if (p.opacity > 1.0f) p.opacity = 1.0f;
    }
    if (p.sprite) {
        Fly(p.sprite->x, p.target.x, p.velocity.x, dt);
        Fly(p.sprite->y, p.target.y, p.velocity.y, dt);
    }
}

void PUZZLE_PIECES_SYSTEM::StartRotation(PUZZLE_PIECE& p, float px, float py) {
    if (p.placed || p.sprite == nullptr) return;
    p.pivot = POINT_F{px, py};
    p.turn = kTurnStart;
    p.turnStart = POINT_F{p.sprite->x, p.sprite->y};
    p.outline.TurnQuarter();
}

void PUZZLE_PIECES_SYSTEM::StepRotation(PUZZLE_PIECE& p) {
    if (p.turn <= 0.0f || p.sprite == nullptr) return;
    const float phi = p.turn * kQuarter;
    const float sx = p.turnStart.x - p.pivot.x;
    const float sy = p.turnStart.y - p.pivot.y;
    if (phi >= kQuarterDone) {
        p.rot = (p.rot + 1) % kQuarters;
        p.sprite->angle = static_cast<float>(p.rot) * kQuarter;
        if (p.sprite->angle >= kFullTurnAngle) p.sprite->angle = 0.0f;
        p.sprite->x = p.pivot.x - sy;
        p.sprite->y = sx + p.pivot.y;
        p.turn = 0.0f;
    } else {
        p.sprite->angle = phi + static_cast<float>(p.rot) * kQuarter;
        const double c = std::cos(static_cast<double>(phi));
        const double s = std::sin(static_cast<double>(phi));
        p.sprite->x = static_cast<float>(p.pivot.x + (sx * c - sy * s));
        p.sprite->y = static_cast<float>(p.pivot.y + (sx * s + sy * c));
    }
    p.target = POINT_I{static_cast<int>(p.sprite->x), static_cast<int>(p.sprite->y)};
}

void PUZZLE_PIECES_SYSTEM::MoveBy(PUZZLE_PIECE& p, float dx, float dy) {
    if (p.sprite) {
        p.sprite->x += dx;
        p.sprite->y += dy;
    }
    p.target.x += static_cast<int>(dx);
    p.target.y += static_cast<int>(dy);
    p.pivot.x += dx;
    p.pivot.y += dy;
    p.turnStart.x += dx;
    p.turnStart.y += dy;
}

}  // namespace GAME
