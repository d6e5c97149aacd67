#pragma once
// A horizontal slider: a knob dragged along a track picks a value between a minimum and a
// maximum; presses near the track's ends step it by one unit. The image holds four equal
// sections side by side: left cap, track middle, right cap, knob.
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

namespace VEL {

class JSLIDER : public JSPRITE {
public:
    static constexpr float kStartX = 100.0f, kStartY = 100.0f;  // track origin before SetPos
    static constexpr float kExtraLength = 100.0f;              // initial length beyond one section
    static constexpr float kFullPercent = 100.0f;
    static constexpr float kSectionU = 0.25f;                  // one section's share of the image

    explicit JSLIDER(const char* file);

    // 1 when the value or the percent changed in this frame, else 0.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    // Track origin (y is the track's centre line); the knob follows the current percent.
    virtual void SetPos(float px, float py);
    // The knob stays where it is until the next SetPos, drag or step.
    virtual void SetLength(float len) { length = len; }
    void SetMin(int v) { minV = value = static_cast<float>(v); }
    void SetMax(int v) { maxV = static_cast<float>(v); }
    void SetPercent(int p);
    float GetValue() const { return value; }
    float GetPercent() const { return percent; }
    // Knob centre along the track for a percent.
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
    // -1 to step down, 1 to step up, 0 for neither; asked only while no drag is going on.
    virtual int StepRequest();
    // One unit down (-1) or up (1); 1 when the value changed.
    int Step(int dir);
    void DrawTrack();

private:
    void Section(int index, float w, float px, float py);
};

}  // namespace VEL
