#pragma once
// A slider: a knob dragged along a track picks a value between a minimum and a maximum; presses
// near the track's ends step it by one step (a unit unless the owner sets another). The image holds four equal sections side by side:
// start cap, track middle, end cap, knob. A horizontal slider's track runs right from its origin;
// a vertical one, used to scroll lists, shows the same image turned a quarter turn, its track
// running down. The axis is the only difference between the two.
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

namespace JST {

class SLIDER : public JSPRITE {
public:
    enum AXIS { kHorizontal, kVertical };

    static constexpr float kStartX = 100.0f, kStartY = 100.0f;  // track origin before SetPos
    static constexpr float kExtraLength = 100.0f;               // initial length beyond one section
    static constexpr float kFullPercent = 100.0f;
    static constexpr float kSectionU = 0.25f;          // one section's share of the image
    static constexpr float kQuarterTurn = 1.5707964f;  // radians a vertical slider's sections are turned

    SLIDER(const char* file, AXIS axis);

    // 1 when the value or the percent changed in this frame, else 0.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    // Track origin, on the track's centre line; the knob follows the current percent.
    virtual void SetPos(float px, float py);
    // The knob stays where it is until the next SetPos, drag or step.
    virtual void SetLength(float len) { length = len; }
    void SetMin(int v) { minV = value = static_cast<float>(v); }
    void SetMax(int v) { maxV = static_cast<float>(v); }
    // Minimum and maximum; the value goes back to the minimum and the knob to the start.
    void SetRange(int lo, int hi);
    // The percent, with the value and the knob following it.
    void SetPercent(int p);
    // The value, with the percent and the knob following it.
    void SetValue(int v);
    float GetPercent() const { return percent; }
    // Knob centre along the track for a percent.
    float KnobFor(float pct) const;

    const AXIS axis;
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
    float step = 1.0f;  // units of the value a step moves it
    VEL::INPUT* input;

protected:
    struct SPOT {
        float x, y;
    };

    // -1 to step towards the minimum, 1 towards the maximum, 0 for neither; asked only while no
    // drag is going on.
    virtual int StepRequest();
    // One step down (-1) or up (1), kept within the range; 1 when the value changed.
    int Step(int dir);
    void DrawTrack();
    // p moved d pixels along the track's axis.
    SPOT Along(SPOT p, float d) const;
    SPOT Origin() const { return {trackX, trackY}; }

private:
    // The track origin's and the knob's coordinate along the axis.
    float TrackStart() const { return axis == kHorizontal ? trackX : trackY; }
    float& KnobAlong() { return axis == kHorizontal ? knobX : knobY; }
    void Section(int index, float len, SPOT at);
};

}  // namespace JST
