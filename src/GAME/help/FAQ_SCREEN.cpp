/*
 * Runs a help window that stays unseen for its first seconds, then dims the play screen and shows
 * one or two hint images with their texts and an OK button. The constructor lays out the images
 * and the button once around the middle of the game area, by the mode. After that Update counts
 * the time and reads the input, while Draw decides from that time whether to paint. Draw also sets
 * the flag that Update needs before it heeds Escape or the button, so both have to keep being
 * called.
 */
#include "GAME/help/FAQ_SCREEN.h"

#include "GAME/GAME_GLOBALS.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

FAQ_SCREEN::FAQ_SCREEN(int helpMode) : JST::JSPRITE(InGuiPack(resources.gui.window).name, 0), mode(helpMode) {
    VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    x = static_cast<float>(JGAMENAME.GetWidth() / 2);
    y = static_cast<float>(JGAMENAME.GetHeight() / 2);
    // For a window 400 wide the images are centred 112 to the left of the middle (0.28 * 400).
    const float imageX = x - kImageShare * static_cast<float>(GetWidth());
    const std::string& first = mode == kPocketHint ? resources.faq_screen.pocket
                               : mode == kMoveHint ? resources.faq_screen.mouse_2
                                                   : resources.faq_screen.mouse;
    image1 = std::make_unique<JST::JSPRITE>(first.c_str(), 0);
    image1->x = imageX;
    // The pocket offset is negative, so that image sits 20 above the centre; the single move image
    // sits on it.
    image1->y = mode == kRotationHints ? y - kImagePairDY : mode == kPocketHint ? y + kPocketTextDY : y;
    if (mode == kRotationHints) {
        image2 = std::make_unique<JST::JSPRITE>(resources.faq_screen.mouse_2.c_str(), 0);
        image2->x = imageX;
        image2->y = y + kImagePairDY;
    }
    ok = std::make_unique<JST::JBUTTONMAP4>(resources.gui.ok_button.c_str());
    ok->x = x;
    ok->y = y + static_cast<float>(GetHeight()) / 2 - kOkBelow;
}

int FAQ_SCREEN::Update(int, float) {
    // The time comes from the game's own delta, not from the float argument, which is ignored.
    elapsed += JGAMENAME.GetDelta();
    const VEL::INPUT& in = JGAMENAME.input;
    const bool enter = in.GetKey(VEL::VK::Enter) == 1;
    // Escape closes only a window the player sees: before that it belongs to the play screen.
    const bool escape = shown && in.GetKey(VEL::VK::Escape) == 1;
    // The && keeps Tick from running before the window is shown, so an unseen button takes no
    // click.
    const bool clicked = shown && ok->Tick() == 1;
    if (clicked || enter || escape) {
        VEL::SoundPlay(globals.sounds.button_press);
        return 1;
    }
    return 0;
}

std::vector<std::string> FAQ_SCREEN::Hints() const {
    switch (mode) {
    case kRotationHints: return {strings.faq_about_mouse_rotation, strings.faq_about_mouse_no_rot};
    case kMoveHint: return {strings.faq_about_mouse_no_rot};  // the pieces cannot turn: no right-button hint
    default: return {strings.faq_about_pocket};
    }
}

int FAQ_SCREEN::Draw(int) {
    if (elapsed <= kShowAfter) return 0;
    shown = true;
    JST::widgetShared.DrawDimming();
    JST::JSPRITE::Draw(0);
    image1->Draw(0);
    if (image2) image2->Draw(0);
    ok->Draw(0);
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const float h = static_cast<float>(GetHeight());
    // The fonts are shared, so the alignment is set before each Print; a null font drops only its
    // own texts.
    if (VEL::FONT* big = JST::widgetShared.bigFont) {
        big->align = VEL::FONT::kAlignCentre;
        big->Print(ix, iy - static_cast<int>((mode == kRotationHints ? kHeaderShare0 : kHeaderShare) * h), strings.faq_header);
    }
    VEL::FONT* f = JST::widgetShared.mainFont;
    if (!f) return 0;
    const int tx = ix - static_cast<int>(kTextShare * static_cast<float>(GetWidth()));
    const auto text = [&](float ty, const std::string& s) {
        f->align = VEL::FONT::kAlignLeftCentre;
        f->Print(tx, static_cast<int>(ty), s);
    };
    const std::vector<std::string> hints = Hints();
    if (mode == kRotationHints) {
        // Relies on Hints giving two strings in this mode, in the order of the images.
        text(image1->y, hints[0]);
        text(image2->y, hints[1]);
    } else {
        text(mode == kPocketHint ? y + kPocketTextDY : y, hints[0]);
    }
    return 0;
}

}  // namespace GAME
