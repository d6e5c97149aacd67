/*
 * Replaces the presses at the track's ends with two buttons; dragging and stepping stay in SLIDER.
 */
#include "ST/SLIDER_E.h"

namespace JST {

SLIDER_E::SLIDER_E(const char* file, const char* minusFile, const char* plusFile, AXIS a)
    : SLIDER(file, a), minus(std::make_unique<JBUTTONMAP4>(minusFile)), plus(std::make_unique<JBUTTONMAP4>(plusFile)) {}

// Must run after each change of origin or length. The constructor does not call it, so the buttons
// need a SetPos or SetLength first.
void SLIDER_E::PlaceButtons() {
    const SPOT m = Along(Origin(), -static_cast<float>(minus->hitW / 8));
    const SPOT p = Along(Along(Origin(), length), static_cast<float>(plus->hitW / 4));
    minus->x = m.x;
    minus->y = m.y;
    plus->x = p.x;
    plus->y = p.y;
}

void SLIDER_E::SetPos(float px, float py) {
    SLIDER::SetPos(px, py);
    PlaceButtons();
}

void SLIDER_E::SetLength(float len) {
    SLIDER::SetLength(len);
    PlaceButtons();
}

int SLIDER_E::StepRequest() {
    // When minus answers, plus is not ticked in that frame.
    if (minus->Tick() != 0) return -1;
    if (plus->Tick() != 0) return 1;
    return 0;
}

int SLIDER_E::Draw(int) {
    DrawTrack();
    minus->Draw(0);
    plus->Draw(0);
    return 1;
}

}  // namespace JST
