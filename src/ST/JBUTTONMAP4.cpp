/*
 * Tracks a left press from its start inside the rectangle to its release there, and shows the
 * matching quarter of the image. Update works out the state afresh on each call; pressedInside is
 * what carries over between calls and tells a real click from a button held down elsewhere and
 * dragged in.
 */
#include "ST/JBUTTONMAP4.h"

#include "engine/ST_GAME.h"

namespace JST {

JBUTTONMAP4::JBUTTONMAP4(const char* file) : JSPRITE(file, 0), input(&VEL::GetGame().input) {
    // The quad spans all four frames, so a quarter of the x scale draws it one frame wide.
    JST::STO::SetScale(kFrameU, 1.0f);
    SetUV(0.0f, 0.0f, kFrameU, 1.0f);
    hitW = GetWidth() / kFrames;
    hitH = GetHeight();
}

void JBUTTONMAP4::SetScale(float sx, float sy) { JST::STO::SetScale(sx * kFrameU, sy); }

void JBUTTONMAP4::SetEnabled(bool on) {
    enabled = on;
    state = on ? kNormal : kDisabled;
    SetFrame(state);
}

void JBUTTONMAP4::SetFrame(int frame) {
    const float u = kFrameU * static_cast<float>(frame);
    SetUV(u, 0.0f, u + kFrameU, 1.0f);
}

bool JBUTTONMAP4::MouseOver() const {
    const int left = static_cast<int>(x - static_cast<float>(hitW / 2));
    const int top = static_cast<int>(y - static_cast<float>(hitH / 2));
    return input->MouseInRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(hitW),
                              static_cast<float>(hitH));
}

int JBUTTONMAP4::Update(int, float) {
    state = kNormal;
    if (!MouseOver()) {
        // Leaving the rectangle forgets the press: dragging back in and releasing is no click.
        pressedInside = false;
    } else if (pressedInside && input->left == -1) {
        return 1;  // the click keeps the previous frame's look
    } else {
        state = kHover;
        if (input->left == 1) {
            state = kPressed;
            pressedInside = true;
        } else if (pressedInside && input->left != 0) {
            state = kPressed;
        } else {
            // Reached when the button is up, or held from a press that began elsewhere; both show
            // hover only.
            pressedInside = false;
        }
    }
    if (!enabled) state = kDisabled;
    SetFrame(state);
    return 0;
}

}  // namespace JST
