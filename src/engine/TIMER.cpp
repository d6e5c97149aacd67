/*
 * Measures the seconds between successive Step calls on a replaceable millisecond clock, capping
 * long gaps.
 */
#include "engine/TIMER.h"

#include "engine/platform/PLATFORM.h"

namespace VEL {

namespace {
constexpr float kMsPerSecond = 1000.0f;

SYSTEM_CLOCK& SystemClock() {
    static SYSTEM_CLOCK clock;
    return clock;
}
}  // namespace

std::uint32_t SYSTEM_CLOCK::Now() { return platform::Ticks(); }

TIMER::TIMER(CLOCK* clock) : clock_(clock ? clock : &SystemClock()) { Start(); }

void TIMER::SetClock(CLOCK* clock) {
    clock_ = clock ? clock : &SystemClock();
    // Readings of two clocks are unrelated, so the next Step must not subtract across the swap.
    Start();
}

std::uint32_t TIMER::Now() { return clock_->Now(); }

void TIMER::Start() {
    startTime = currentTime = lastTime = clock_->Now();
    frameTime = 0.0f;
    slowDown = 0.0f;
}

void TIMER::Step() {
    currentTime = clock_->Now();
    frameTime = static_cast<float>(currentTime - lastTime) / kMsPerSecond;  // unsigned difference survives wrap
    lastTime = currentTime;
    if (maxFrameTime > 0.0f && frameTime > maxFrameTime) {
        // With the default cap, a 360 ms gap gives 0.5 here and a 0.18 s step; uncapped steps
        // leave the old value.
        slowDown = maxFrameTime / frameTime;
        frameTime = maxFrameTime;
    }
    if (frameTime < 0.0f) frameTime = 0.0f;
}

}  // namespace VEL
