#include "ST/JVSLIDER_E.h"

JVSLIDER_E::JVSLIDER_E(const char* file, const char* minusFile, const char* plusFile)
    : JVSLIDER(file), minus(std::make_unique<JBUTTONMAP4>(minusFile)), plus(std::make_unique<JBUTTONMAP4>(plusFile)) {}

JVSLIDER_E::~JVSLIDER_E() = default;

void JVSLIDER_E::PlaceButtons() {
    minus->x = trackX;
    minus->y = trackY - static_cast<float>(minus->hitW / 8);
    plus->x = trackX;
    plus->y = trackY + length + static_cast<float>(plus->hitW / 4);
}

void JVSLIDER_E::SetPos(float px, float py) {
    JVSLIDER::SetPos(px, py);
    PlaceButtons();
}

void JVSLIDER_E::SetLength(float len) {
    JVSLIDER::SetLength(len);
    PlaceButtons();
}

int JVSLIDER_E::StepRequest() {
    if (minus->Update(0, 0.0f) != 0) return -1;
    if (plus->Update(0, 0.0f) != 0) return 1;
    return 0;
}

int JVSLIDER_E::Update(int mode, float dt) {
    const int r = JVSLIDER::Update(mode, dt);
    if (dragging) {
        minus->SetFrame(JBUTTONMAP4::kNormal);
        plus->SetFrame(JBUTTONMAP4::kNormal);
    }
    return r;
}

int JVSLIDER_E::Draw(int) {
    if (maxV <= 0.0f) return 0;
    DrawTrack();
    minus->Draw(0);
    return plus->Draw(0);
}
