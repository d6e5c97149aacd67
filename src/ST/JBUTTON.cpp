/*
 * Compares the mouse with the button's scaled rectangle and turns the input state into one answer
 * per call, using a hit size kept apart from the quad.
 */
#include "ST/JBUTTON.h"

#include "engine/ST_GAME.h"

namespace JST {

JBUTTON::JBUTTON(const char* file) : JSPRITE(file, 0), input(&VEL::GetGame().input) {
    hitW = GetWidth();
    hitH = GetHeight();
}

void JBUTTON::SetSize(int w, int h) {
    hitW = w;
    hitH = h;
    JSPRITE::SetSize(w, h);
}

bool JBUTTON::MouseOver() const {
    const float sy = scaleY == 0.0f ? scaleX : scaleY;  // as drawn: a y factor of 0 follows x
    // The position is the centre: x 300, hitW 100 and scaleX 2 give left 200 and width 200.
    const int left = static_cast<int>(x - static_cast<float>(hitW / 2) * scaleX);
    const int top = static_cast<int>(y - static_cast<float>(hitH / 2) * sy);
    const int w = static_cast<int>(static_cast<float>(hitW) * scaleX);
    const int h = static_cast<int>(static_cast<float>(hitH) * sy);
    return input->MouseInRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
                              static_cast<float>(h));
}

int JBUTTON::Update(int, float) {
    if (!MouseOver()) return kNone;
    // Tested before the presses, so a frame that carries both answers kDoubleClick.
    if (input->doubleClick) return kDoubleClick;
    if (input->left == 1) return kLeftPress;
    if (input->right == 1) return kRightPress;
    return kNone;
}

}  // namespace JST
