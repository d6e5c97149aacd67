/*
 * Runs and draws the shared parts of a scrolling board, leaving the rows to the class built on it.
 * The constructor sets only the window picture and the font, so slider, ok and back must be made
 * before UpdateWindow or DrawWindow is called.
 */
#include "GAME/players/BOARD_WINDOW.h"

#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/INPUT.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace GAME {

BOARD_WINDOW::BOARD_WINDOW(VEL::FONT* rowFont) : JST::JSPRITE(InGuiPack(resources.gui.window).name, 0), font(rowFont) {}

int BOARD_WINDOW::UpdateWindow(int count, int rows) {
    const VEL::INPUT& in = VEL::GetGame().input;
    if (ok->Tick() == 1 || in.GetKey(VEL::VK::Enter) == 1 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(JST::widgetShared.buttonPress);
        return kClose;
    }
    // The count > rows test keeps the upper bound positive, as std::clamp must not get one below
    // the lower: 12 rows shown 5 at a time let firstRow run from 0 to 7.
    if (count > rows && slider->Tick() != 0) firstRow = std::clamp(slider->GetValue(), 0, count - rows);
    return kNothing;
}

void BOARD_WINDOW::DrawWindow(const std::string& title, int titleUp) {
    JST::widgetShared.DrawDimming();
    JST::JSPRITE::Draw(0);
    back->Draw(0);
    if (VEL::FONT* big = JST::widgetShared.bigFont) {
        big->align = VEL::FONT::kAlignCentre;
        big->SetColor(tuning.font_main_color);
        big->Print(static_cast<int>(x), static_cast<int>(back->y) - titleUp, title);
    }
    ok->Draw(0);
    slider->Draw(0);
}

}  // namespace GAME
