/*
 * Moves a sprite along a straight line at a speed fixed by its start and target, and asks a
 * borrowed particle system for bursts along the way. Update tests the limits before it moves, so a
 * call that answers kFinished leaves the position unchanged.
 */
#include "ST/PARTICLE_BULLET.h"

#include "ST/JSPRITE.h"
#include "ST/PARTIC.h"
#include "engine/ST_GAME.h"

#include <cmath>

namespace JST {

PARTICLE_BULLET::PARTICLE_BULLET(PARTIC* particles, JSPRITE* image, int sx, int sy, int tx, int ty)
    : limitLeft(-kMargin),
      limitRight(VEL::GetGame().GetWidth() + kMargin),
      limitTop(-kMargin),
      limitBottom(ty),
      trail(particles),
      sprite(image),
      startX(sx),
      startY(sy),
      targetX(tx),
      targetY(ty) {
    x = static_cast<float>(sx);
    y = static_cast<float>(sy);
}

std::int64_t PARTICLE_BULLET::Update() {
    const float dt = VEL::GetGame().GetDelta();
    trailTimer += dt;
    if (static_cast<float>(limitLeft) < x && x < static_cast<float>(limitRight) && static_cast<float>(limitTop) < y &&
        y < static_cast<float>(limitBottom))
        return kFinished;
    // Speed grows with distance: from 100 to 500, a delta of 0.01 s adds 2 * 0.01 * 400 = 8.
    x += kSpeedFactor * dt * static_cast<float>(targetX - startX);
    y += kSpeedFactor * dt * static_cast<float>(targetY - startY);
    if (trailTimer > kTrailPeriod) {
        if (trail) trail->Emit(kTrailBurst, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        // Dropped to zero rather than reduced by the period, so a long frame gives one burst, not
        // several.
        trailTimer = 0.0f;
    }
    return 0;
}

void PARTICLE_BULLET::Draw() {
    if (sprite) sprite->DrawAt(x, y);
}

}  // namespace JST
