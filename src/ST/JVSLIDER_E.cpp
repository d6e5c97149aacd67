/*
 * Sets SLIDER_E up as vertical, resets the button frames during a drag and draws nothing while the
 * maximum is 0 or less.
 */
#include "ST/JVSLIDER_E.h"

namespace JST {

JVSLIDER_E::JVSLIDER_E(const char* file, const char* minusFile, const char* plusFile)
    : SLIDER_E(file, minusFile, plusFile, kVertical) {}

int JVSLIDER_E::Update(int mode, float dt) {
    const int r = SLIDER_E::Update(mode, dt);
    // Done after the base update so that the normal frames have the last word.
    if (dragging) {
        minus->SetFrame(JBUTTONMAP4::kNormal);
        plus->SetFrame(JBUTTONMAP4::kNormal);
    }
    return r;
}

int JVSLIDER_E::Draw(int mode) {
    if (maxV <= 0.0f) return 0;
    return SLIDER_E::Draw(mode);
}

}  // namespace JST
