/*
 * Flips a mark when a left press lands in a circle around the position, and draws box and mark
 * from the two halves of one image.
 */
#include "ST/JBUTTONCHK.h"

#include "engine/ST_GAME.h"

namespace JST {

JBUTTONCHK::JBUTTONCHK(const char* file) : JSPRITE(file, 0), input(&VEL::GetGame().input) {
    // The quad is as wide as the whole image but shows one half of it, so half the x scale keeps
    // the picture undistorted.
    SetScale(kHalfU, 1.0f);
    hitRadius = GetHeight() / 2;
}

int JBUTTONCHK::Update(int, float) {
    const float dx = static_cast<float>(input->x) - x, dy = static_cast<float>(input->y) - y;
    const float r = static_cast<float>(hitRadius);
    // Comparing squares saves the root; a press exactly on the circle does not count.
    if (dx * dx + dy * dy < r * r && input->left == 1) {
        checked = checked ? 0 : 1;
        return 1;
    }
    return 0;
}

int JBUTTONCHK::Draw(int) {
    if (drawBoxUnderMark || !checked) {
        SetUV(0.0f, 0.0f, kHalfU, 1.0f);
        JSPRITE::Draw(0);
    }
    if (checked) {
        SetUV(kHalfU, 0.0f, 1.0f, 1.0f);
        JSPRITE::Draw(0);
    }
    return 0;
}

}  // namespace JST
