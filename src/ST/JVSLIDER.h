#pragma once
// A vertical slider: the horizontal slider's image turned a quarter turn, its track running down
// from the origin; used to scroll lists.
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

namespace VEL {

class JVSLIDER : public JSPRITE {
public:
    static constexpr float kStartX = 100.0f, kStartY = 100.0f;  // track origin before SetPos
    static constexpr float kExtraLength = 100.0f;              // initial length beyond one section
    static constexpr float kFullPercent = 100.0f;
    static constexpr float kSectionU = 0.25f;                  // one section's share of the image
    static constexpr float kQuarterTurn = 1.5707964f;          // radians

    explicit JVSLIDER(const char* file);

    // 1 when the value or the percent changed in this frame, else 0.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    // Track origin (x is the track's centre line); the knob follows the current percent.
    virtual void SetPos(float px, float py);
    // The knob stays where it is until the next SetPos, drag or step.
    virtual void SetLength(float len) { length = len; }
    void SetMin(int v) { minV = value = static_cast<float>(v); }
    void SetMax(int v) { maxV = static_cast<float>(v); }
    // Minimum and maximum; the value goes back to the minimum and the knob to the start.
    void SetRange(int lo, int hi);
    void SetValue(int v);
    int GetValue() const { return static_cast<int>(value); }
    float GetPercent() const { return percent; }
    float KnobFor(float pct) const;

    float trackX = kStartX, trackY = kStartY;
    float length = 0.0f;
    float minV = 0.0f, maxV = 100.0f;
    float percent = 0.0f;
    float value = 0.0f;
    float prevPercent = 0.0f;
    bool dragging = false;
    float W = 0.0f, H = 0.0f;  // image size, pixels
    float knobX = 0.0f, knobY = 0.0f;
    float knobRadius = 0.0f;
    INPUT* input;

protected:
    // -1 to step up the list (towards the minimum), 1 towards the maximum, 0 for neither.
    virtual int StepRequest();
    int Step(int dir);
    void DrawTrack();

private:
    void Section(int index, float len, float px, float py);
};

}  // namespace VEL
