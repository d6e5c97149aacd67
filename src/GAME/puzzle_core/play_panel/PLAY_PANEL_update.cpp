#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"


#include <cmath>

namespace GAME {

namespace {

// Slots (screen order) in the order the buttons are asked each frame:
// settings, magnifier, sort, fly, hint, border, exit, image.
constexpr int kUpdateOrder[PLAY_PANEL::kButtons] = {6, 2, 5, 0, 4, 3, 7, 1};

}  // namespace

void PLAY_PANEL::Swell(std::array<SLOT, kButtons>& slots, int index, float mouseX, float mouseY) {
    JST::BUTTONACT* b = slots[static_cast<std::size_t>(index)].button;
    const float h = static_cast<float>(b->GetHeight());
    const float d = h > 0.0f ? std::sqrt((b->x - mouseX) * (b->x - mouseX) + (b->y - mouseY) * (b->y - mouseY)) / h
                             : kReach;
    if (d >= kReach) {
        b->SetScale(kRestScale);
        return;
    }
    const float closeness = kReach - d;
    b->SetScale(kSwellTop - d);
    b->y -= std::trunc(kRise * closeness);
    const float push = std::trunc(kPush * closeness);
    const int row = slots[static_cast<std::size_t>(index)].row;
    if (index > 0 && slots[static_cast<std::size_t>(index - 1)].row == row)
        slots[static_cast<std::size_t>(index - 1)].button->x -= push;
    if (index + 1 < kButtons && slots[static_cast<std::size_t>(index + 1)].row == row)
        slots[static_cast<std::size_t>(index + 1)].button->x += push;
}

int PLAY_PANEL::Update(int mode, float dt) {
    if (!active) return kNothing;
    const float mx = static_cast<float>(input->x), my = static_cast<float>(input->y);
    LayoutButtons();
    if (input->GetKey(VEL::VK::Escape) == 1) return kEscape;
    std::array<SLOT, kButtons> slots = Slots();
    for (const int i : kUpdateOrder) {
        Swell(slots, i, mx, my);
        JST::BUTTONACT* b = slots[static_cast<std::size_t>(i)].button;
        if (b->Update(mode, dt) != 0) return slots[static_cast<std::size_t>(i)].code;
        // A press on a button is the panel's even when the button shows its held (disabled) look.
        if (b->pressedInside) return kHeld;
    }
    return kNothing;
}

}  // namespace GAME
