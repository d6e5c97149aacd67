#pragma once
// A button whose image holds four frames side by side: normal, hover, pressed, disabled.
// A click is a left release inside after a left press inside.
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

namespace JST {

class JBUTTONMAP4 : public JSPRITE {
public:
    static constexpr int kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3;
    static constexpr int kFrames = 4;                // frames across the image
    static constexpr float kFrameU = 1.0f / kFrames;  // one frame's share of the image width

    explicit JBUTTONMAP4(const char* file);

    // 1 in the frame of a completed click, else 0; a disabled button still reports clicks.
    int Update(int mode, float dt) override;
    int Query(int) override { return 0; }
    // Keeps one frame's width: the x factor is stored times a quarter.
    void SetScale(float sx, float sy) override;
    using JSPRITE::SetScale;
    void SetEnabled(bool on);
    bool IsEnabled() const { return enabled; }
    int GetState() const { return state; }
    void SetFrame(int frame);
    // The unscaled hit rectangle centred on the position holds the mouse.
    bool MouseOver() const;

    int hitW = 0, hitH = 0;  // one frame: a quarter of the image width, the image height
    bool enabled = true;
    bool pressedInside = false;
    int state = kHover;
    VEL::INPUT* input;
};

}  // namespace JST
