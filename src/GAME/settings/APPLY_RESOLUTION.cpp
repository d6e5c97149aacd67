/*
 * Runs the timed question that follows a display mode change. The constructor sets the countdown,
 * makes both buttons and places them; Update then takes off the frame time and turns input into an
 * answer code, while Draw shows the seconds left. The object only reports the answer through
 * Update's return value and does not switch the mode itself.
 */
#include "GAME/settings/APPLY_RESOLUTION.h"

#include "GAME/GAME_GLOBALS.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

#include <cmath>

namespace GAME {

namespace {

float StartSeconds() {
    // An infinite value would never run out, so it falls back to the default as well.
    const float t = tuning.time_for_reset_video_mode;
    // 0 or less would switch back before the player could answer.
    return std::isfinite(t) && t > 0.0f ? t : APPLY_RESOLUTION::kDefaultSeconds;
}

}  // namespace

APPLY_RESOLUTION::APPLY_RESOLUTION()
    : JST::JSPRITE(InGuiPack(resources.gui.window_mini).name, 0), remaining(StartSeconds()) {
    VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    ok = std::make_unique<JST::JBUTTONMAP4>(resources.gui.ok_button.c_str());
    cancel = std::make_unique<JST::JBUTTONMAP4>(resources.gui.cancel_button.c_str());
    // Layout reads the sizes of both buttons, so they must exist by now.
    Layout();
}

APPLY_RESOLUTION::~APPLY_RESOLUTION() = default;

void APPLY_RESOLUTION::Layout() {
    const VEL::ST_GAME& game = VEL::GetGame();
    // Comes first because both buttons are placed from x and y.
    SetPos(game.GetWidth() / 2, game.GetHeight() / 2);
    ok->x = x - ok->QuadWidth() / 8;
    cancel->x = x + cancel->QuadWidth() / 8;
    // With y 384, a window 200 high and a button 40 high, both land at 384 + 100 - 10 = 474.
    ok->y = cancel->y = y + static_cast<float>(GetHeight()) / 2 - static_cast<float>(ok->GetHeight()) * kOkOverhang;
}

// 14.6 left shows 15, and 0.4 shows 0 although the question is still open.
int APPLY_RESOLUTION::SecondsShown() const { return static_cast<int>(remaining + kRoundHalf); }

int APPLY_RESOLUTION::Update(int, float) {
    remaining -= VEL::GetGame().GetDelta();
    // Time is tested before input, so OK pressed in the frame that uses up the countdown still
    // reverts.
    if (remaining <= 0.0f) return kRevert;
    const VEL::INPUT& in = VEL::GetGame().input;
    // OK is tested before Cancel, so Enter and Escape in the same frame keep the mode.
    if (ok->Tick() != 0 || in.GetKey(VEL::VK::Enter) == 1) {
        VEL::SoundPlay(GAME::globals.sounds.button_press);
        return kKeep;
    }
    if (cancel->Tick() != 0 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(GAME::globals.sounds.button_press);
        return kRevert;
    }
    return kNothing;
}

int APPLY_RESOLUTION::Draw(int) {
    JST::widgetShared.DrawDimming();
    JST::JSPRITE::Draw(0);
    // Without a font only the texts are left out; the window and buttons still appear.
    if (VEL::FONT* f = JST::widgetShared.mainFont) {
        f->SetColor(tuning.font_main_color);
        f->align = VEL::FONT::kAlignCentre;
        f->Print(static_cast<int>(x), static_cast<int>(y), strings.dialog_apply_resolution);
        f->align = VEL::FONT::kAlignCentre;
        const float down = kSecondsLineDown * static_cast<float>(f->LineHeight());
        f->Print(static_cast<int>(x), static_cast<int>(y + down), "%i", SecondsShown());
    }
    ok->Draw(0);
    cancel->Draw(0);
    return 0;
}

}  // namespace GAME
