#pragma once
// A one-image button: reports presses inside its rectangle, centred on its position and scaled.
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

namespace JST {

class JBUTTON : public JSPRITE {
public:
    // Update answers: nothing, left press, right press, double click.
    static constexpr int kNone = 0, kLeftPress = 1, kRightPress = 2, kDoubleClick = 3;

    explicit JBUTTON(const char* file);

    int Update(int mode, float dt) override;
    int Query(int) override { return 0; }
    // Sets the hit size and the quad size.
    void SetSize(int w, int h);
    bool MouseOver() const;

    VEL::INPUT* input;
    int hitW = 0, hitH = 0;  // pixels before scaling
};

}  // namespace JST
