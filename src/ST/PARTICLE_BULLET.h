#pragma once
// A sprite that flies from a start point towards a target in half a second, leaving a particle
// trail, and ends once it is inside its limit rectangle (above its stop line).
#include "ST/ST.h"

namespace JST {

class JSPRITE;
class PARTIC;

class PARTICLE_BULLET : public JST::STE {
public:
    static constexpr int kMargin = 1000;           // pixels the limit reaches beyond the screen
    static constexpr float kSpeedFactor = 2.0f;    // 1 / seconds of the flight
    static constexpr float kTrailPeriod = 0.01f;   // seconds between trail bursts
    static constexpr int kTrailBurst = 5;          // particles per burst

    // The stop line is the target's y unless the owner sets limitBottom.
    PARTICLE_BULLET(PARTIC* trail, JSPRITE* sprite, int startX, int startY, int targetX, int targetY);

    std::int64_t Update() override;
    void Draw() override;

    int limitLeft, limitRight, limitTop, limitBottom;
    PARTIC* trail;  // not owned
    JSPRITE* sprite;     // not owned
    int startX, startY, targetX, targetY;
    float trailTimer = 0.0f;  // seconds
};

}  // namespace JST
