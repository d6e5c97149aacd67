/*
 * Builds a window, an icon and two buttons around the screen's centre, then reports the player's
 * choice through Update's return value. The positions are computed once in the constructor from
 * the loaded images' sizes, so moving the window later does not move its icon or buttons.
 */
#include "ST/PUZZLE_QUEST.h"

#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

namespace JST {

namespace {
constexpr float kButtonOverhang = 0.25f;  // share of the button height below the window's edge
}

PUZZLE_QUEST::PUZZLE_QUEST(const char* iconFile, std::string text)
    : JSPRITE(GAME::resources.gui.window_mini.c_str(), 0),
      icon(std::make_unique<JSPRITE>(iconFile, 0)),
      ok(std::make_unique<JBUTTONMAP4>(GAME::resources.gui.ok_button.c_str())),
      cancel(std::make_unique<JBUTTONMAP4>(GAME::resources.gui.cancel_button.c_str())),
      question(std::move(text)) {
    const VEL::ST_GAME& game = VEL::GetGame();
    x = static_cast<float>(game.GetWidth() / 2);
    y = static_cast<float>(game.GetHeight() / 2);
    // A window 600 wide puts the icon 150 left of the centre, leaving the right part for the
    // question.
    icon->x = x - static_cast<float>(GetWidth() / 4);
    icon->y = y;
    // The two buttons meet at x: a four-frame quad is four frames wide.
    const float by = y + static_cast<float>(GetHeight()) / 2 - static_cast<float>(ok->GetHeight()) * kButtonOverhang;
    ok->x = x - ok->QuadWidth() / 8;
    ok->y = by;
    cancel->x = x + cancel->QuadWidth() / 8;
    cancel->y = by;
}

PUZZLE_QUEST::~PUZZLE_QUEST() = default;

int PUZZLE_QUEST::Update(int, float) {
    const VEL::INPUT& in = VEL::GetGame().input;
    // OK is asked first, so Enter and Escape in the same frame count as yes, and cancel is not
    // ticked in that frame.
    if (ok->Tick() == 1 || in.GetKey(VEL::VK::Enter) == 1) {
        VEL::SoundPlay(widgetShared.buttonPress);
        return kYes;
    }
    if (cancel->Tick() != 0 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(widgetShared.buttonPress);
        return kNo;
    }
    return kWaiting;
}

int PUZZLE_QUEST::Draw(int) {
    // The shade goes first; drawn later it would darken the dialog too.
    widgetShared.DrawDimming();
    JSPRITE::Draw(0);
    icon->Draw(0);
    if (VEL::FONT* f = widgetShared.bigFont) {
        f->align = VEL::FONT::kAlignLeftCentre;
        f->SetColor(GAME::tuning.font_main_color);
        // The text starts half an icon's width right of the icon's position: an icon 100 wide at x
        // 300 puts it at 350.
        f->Print(static_cast<int>(icon->x + static_cast<float>(icon->GetWidth() / 2)), static_cast<int>(y), question);
    }
    ok->Draw(0);
    cancel->Draw(0);
    return 1;
}

}  // namespace JST
