#pragma once
// The frame timer and the millisecond clock behind it; tests swap in their own clock.
#include <cstdint>

namespace VEL {

// Source of milliseconds (32-bit, wrapping).
class CLOCK {
public:
    virtual ~CLOCK() = default;
    virtual std::uint32_t Now() = 0;
};

// The operating system's clock.
class SYSTEM_CLOCK : public CLOCK {
public:
    std::uint32_t Now() override;
};

// A clock that moves only when told to.
class FAKE_CLOCK : public CLOCK {
public:
    std::uint32_t ms = 0;
    std::uint32_t Now() override { return ms; }
    void Advance(std::uint32_t delta) { ms += delta; }
};

class TIMER {
public:
    static constexpr float kMaxFrameTime = 0.18f;  // seconds: the longest step update code ever sees

    std::uint32_t startTime = 0;
    float frameTime = 0.0f;  // seconds of the current step
    std::uint32_t currentTime = 0;
    std::uint32_t lastTime = 0;
    float maxFrameTime = kMaxFrameTime;
    float slowDown = 0.0f;  // max / real step of the last capped step

    explicit TIMER(CLOCK* clock = nullptr);
    // Restarts all three times at the clock's now.
    void Start();
    // One step: frameTime = seconds since the last step, capped at maxFrameTime.
    void Step();
    std::uint32_t Now();
    void SetClock(CLOCK* clock);

private:
    CLOCK* clock_;
};

}  // namespace VEL
