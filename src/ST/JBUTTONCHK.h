#pragma once
// A check box: the image holds the empty box (left half) and the check mark (right half).
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

namespace JST {

class JBUTTONCHK : public JSPRITE {
public:
    static constexpr float kHalfU = 0.5f;  // each picture is half the image width

    explicit JBUTTONCHK(const char* file);

    // 1 in the frame the box was flipped by a left press within its circle, else 0.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    int Query(int) override { return 0; }
    int IsChecked() const { return checked; }

    int checked = 0;
    int hitRadius = 0;  // pixels: half the image height
    VEL::INPUT* input;
    bool drawBoxUnderMark = true;
};

}  // namespace JST
