#pragma once
// A point-sprite particle system: an emitter that spawns copies of a template particle at a
// steady rate or in bursts; each particle drifts, waves and fades through three colours.
#include "ST/ST.h"
#include "engine/GRAFIX.h"

#include <list>
#include <string>

namespace JST {

// One live particle; the renderer walks the list through its PARTICLE_NODE part.
struct PARTICLE : VEL::PARTICLE_NODE {
    float age = 0.0f, lifetime = 0.0f;  // seconds
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;  // pixels per second
    float drag = 0.0f;                  // pixels per second, taken off each component every second
    float maxSpeed = 0.0f;              // cap of each velocity component from above
    float ax = 0.0f, ay = 0.0f, az = 0.0f;  // pixels per second squared
    float sinX = 0.0f, sinY = 0.0f, cosX = 0.0f, cosY = 0.0f;  // wave amplitudes
    float frequency = 0.0f;             // radians per second of age

    PARTICLE* Next() const { return static_cast<PARTICLE*>(next); }
};

// A colour as four channels of 0..1.
struct FCOLOR {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    static FCOLOR From(std::uint32_t argb);
    // A channel of 1 or more gives 255, of 0 or less gives 0, else the rounded byte.
    std::uint32_t ToArgb() const;
};

class PARTIC : public JST::ST {
public:
    static constexpr int kDefaultPreset = 3;
    static constexpr int kPresetCount = 4;
    static constexpr int kPointPixels = 64;  // virtual pixels of a point of size 1.0
    static constexpr int kPointBlend = VEL::kBlendPoints;
    static constexpr float kMaxSpeed = 100.0f;

    // Loads the point texture (from the current pack when one is selected); emitting is off.
    PARTIC(const char* pointFile, int unused, int maxCount);
    ~PARTIC() override;
    PARTIC(const PARTIC&) = delete;
    PARTIC& operator=(const PARTIC&) = delete;

    // dt 0 takes the engine's frame time. Answers 0.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    virtual void EmitAtEmitter(int n);
    // n particles at once at (px, py).
    virtual void Emit(int n, int px, int py);
    // The steady emission step: one particle once 1 / rate seconds have passed.
    virtual void Spawn();

    void SetPreset(int preset);
    void SetRate(float perSecond);
    void SetEmitter(float px, float py) {
        if (px != templ.x || py != templ.y) rested = 0.0f;
        templ.x = px;
        templ.y = py;
    }
    void SetEmitting(bool on) { emitting = on; }
    int LiveCount() const { return liveCount; }
    PARTICLE* First() const { return static_cast<PARTICLE*>(list.first); }

    float elapsed = 0.0f;  // seconds since the last spawn
    // Seconds the emitter may stay in one place before the steady emission pauses (0: it never does);
    // it goes on once the emitter moves.
    float restStop = 0.0f;
    float rested = 0.0f;   // seconds the emitter has stayed where it is
    FCOLOR current, keyStart, keyMiddle, keyEnd;
    bool emitting = false;
    int liveCount = 0;
    int maxCount = 0;
    float rate = 1.0f, invRate = 1.0f;
    float spread = 0.0f;     // radians
    float pointSize = 0.0f;  // fraction of kPointPixels
    std::uint32_t startColor = 0, middleColor = 0, endColor = 0;
    VEL::VELTEX texture = nullptr;
    VEL::PARTICLE_LIST list;  // the live particles, newest first, as the renderer walks them
    PARTICLE templ;  // new particles are copies; its position is the emitter's

protected:
    // One new particle at (px, py), built from the template.
    void Make(float px, float py);
    VEL::GRAFIX* renderer;

private:
    void FreeDead();
    void Age(PARTICLE& p, float dt);

    std::list<PARTICLE> particles;  // owns what list chains, in the same order
};

}  // namespace JST
