#pragma once
// The scene-object roots: JST::ST (updated and drawn), JST::STO (placed), JST::STE (self-expiring effect).
#include <cstdint>

namespace JST {

class ST {
public:
    static constexpr int kPlainMode = 0;        // the update and drawing every object knows; others are a class's own
    static constexpr float kEngineDelta = 0.0f; // dt that stands for the engine's time since the last frame

    virtual ~ST() = default;
    // One frame of logic; 0 means nothing happened, other codes are the class's own.
    virtual int Update(int mode, float dt) = 0;
    virtual int Draw(int mode) = 0;
    // One frame of logic in the plain mode at the engine's frame time: what every owner calls each frame.
    int Tick() { return Update(kPlainMode, kEngineDelta); }
};

class STO : public ST {
public:
    float x = 0.0f, y = 0.0f;        // where the pivot lands, virtual pixels
    float angle = 0.0f;              // radians about the pivot
    float scaleX = 1.0f, scaleY = 1.0f;  // scaleY 0 draws with scaleX both ways

    int Update(int, float) override { return 0; }
    int Draw(int) override { return 0; }
    virtual int Query(int) { return 0; }
    virtual void SetScale(float sx, float sy) {
        scaleX = sx;
        scaleY = sy;
    }
    void SetScale(float s) { SetScale(s, s); }
};

class STE {
public:
    static constexpr std::int64_t kFinished = -1;

    float x = 0.0f, y = 0.0f;

    virtual ~STE() = default;
    // 0 while the effect lives, kFinished when it is to be removed.
    virtual std::int64_t Update() { return 0; }
    virtual void Draw() {}
};

}  // namespace JST
