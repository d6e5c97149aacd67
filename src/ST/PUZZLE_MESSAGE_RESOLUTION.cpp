/*
 * Lays out a small window with two buttons at the screen's centre and turns button or key input
 * into one answer per Update. The dialog does not close itself: it returns the code and leaves the
 * rest to its caller.
 */
#include "ST/PUZZLE_MESSAGE_RESOLUTION.h"

#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

namespace JST {

PUZZLE_MESSAGE_RESOLUTION::PUZZLE_MESSAGE_RESOLUTION()
    : JSPRITE(GAME::resources.gui.window_mini.c_str(), 0),
      ok(std::make_unique<BUTTONACT>(GAME::resources.gui.ok_button.c_str(), BUTTONACT::PLAIN_CALLBACK{})),
      cancel(std::make_unique<BUTTONACT>(GAME::resources.gui.cancel_button.c_str(), BUTTONACT::PLAIN_CALLBACK{})) {
    const VEL::ST_GAME& game = VEL::GetGame();
    const float cx = static_cast<float>(game.GetWidth() / 2);
    x = cx;
    y = static_cast<float>(game.GetHeight() / 2);
    const float by = y + static_cast<float>(GetHeight()) * GAME::tuning.button_sokand_cancel_identy;
    // An eighth of the quad to either side of the centre: quads 400 wide put the buttons 50 left
    // and 50 right of cx.
    ok->x = cx - ok->QuadWidth() / 8;
    ok->y = by;
    cancel->x = cx + cancel->QuadWidth() / 8;
    cancel->y = by;
}

PUZZLE_MESSAGE_RESOLUTION::~PUZZLE_MESSAGE_RESOLUTION() = default;

int PUZZLE_MESSAGE_RESOLUTION::Update(int, float) {
    const VEL::INPUT& in = VEL::GetGame().input;
    // Cancel is asked first, so it wins when both answers fall in one frame, and OK is then not
    // ticked at all.
    if (cancel->Tick() != 0 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(widgetShared.buttonPress);
        return -1;
    }
    if (ok->Tick() != 0 || in.GetKey(VEL::VK::Enter) == 1) {
        VEL::SoundPlay(widgetShared.buttonPress);
        return 1;
    }
    return 0;
}

int PUZZLE_MESSAGE_RESOLUTION::Draw(int) {
    JSPRITE::Draw(0);
    ok->Draw(0);
    cancel->Draw(0);
    // Without a font the window and its buttons still work, only the text is left out.
    if (VEL::FONT* f = widgetShared.mainFont) {
        f->align = VEL::FONT::kAlignCentre;
        f->Print(static_cast<int>(x), static_cast<int>(y), GAME::strings.other_resolution);
    }
    return 0;
}

}  // namespace JST
