/*
 * Adds a button at either end of a slider's track and turns their clicks into steps of the value.
 * The buttons' places depend on track origin and length, so both setters place them again.
 */
#include "ST/JSLIDER_E.h"

namespace VEL {

JSLIDER_E::JSLIDER_E(const char* file, const char* minusFile, const char* plusFile)
    : JSLIDER(file), minus(std::make_unique<JBUTTONMAP4>(minusFile)), plus(std::make_unique<JBUTTONMAP4>(plusFile)) {}

JSLIDER_E::~JSLIDER_E() = default;

void JSLIDER_E::PlaceButtons() {
    // hitW is one button's width: at 40, minus is centred 5 before the track and plus 10 beyond
    // its end.
    minus->x = trackX - static_cast<float>(minus->hitW / 8);
    minus->y = trackY;
    plus->x = trackX + length + static_cast<float>(plus->hitW / 4);
    plus->y = trackY;
}

void JSLIDER_E::SetPos(float px, float py) {
    JSLIDER::SetPos(px, py);
    PlaceButtons();
}

void JSLIDER_E::SetLength(float len) {
    JSLIDER::SetLength(len);
    PlaceButtons();
}

int JSLIDER_E::StepRequest() {
    if (minus->Update(0, 0.0f) != 0) return -1;
    if (plus->Update(0, 0.0f) != 0) return 1;
    return 0;
}

int JSLIDER_E::Draw(int) {
    DrawTrack();
    minus->Draw(0);
    plus->Draw(0);
    return 1;
}

}  // namespace VEL
