/*
 * Turns a random distance and a random angle into a starting point and hands it to the base
 * class's Make; Emit and Spawn differ only in the centre and the number.
 */
#include "ST/PARTIC_CIRCLE.h"

#include "engine/ST_GAME.h"

#include <cmath>

namespace JST {

PARTIC_CIRCLE::PARTIC_CIRCLE(const char* pointFile, int unused, int maxParticles)
    : PARTIC(pointFile, unused, maxParticles) {}

void PARTIC_CIRCLE::MakeAround(float cx, float cy) {
    VEL::ST_GAME& game = VEL::GetGame();
    const float d = static_cast<float>(game.RandInt(0, radius));
    const float a = game.RandFloat(0.0f, kFullTurn);
    Make(cx + d * std::cos(a), cy + d * std::sin(a));
}

void PARTIC_CIRCLE::Emit(int n, int px, int py) {
    for (int i = 0; i < n; ++i) MakeAround(static_cast<float>(px + ringX), static_cast<float>(py + ringY));
}

void PARTIC_CIRCLE::Spawn() {
    // However much time has gathered, a call makes at most one particle, because elapsed then
    // restarts from zero.
    if (!emitting || elapsed < invRate || liveCount >= maxCount) return;
    MakeAround(static_cast<float>(ringX), static_cast<float>(ringY));
    elapsed = 0.0f;
}

}  // namespace JST
