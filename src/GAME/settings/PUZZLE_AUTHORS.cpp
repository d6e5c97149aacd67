/*
 * Puts up a credits window and reports when it is dismissed. The constructor builds the
 * background, the decoration and the OK button and fixes their positions from the screen size at
 * that moment. Draw then sets each text at an offset from the same centre, while Update only
 * returns 1 on dismissal, so the owner has to stop drawing and destroy the object.
 */
#include "GAME/settings/PUZZLE_AUTHORS.h"

#include "GAME/GAME_GLOBALS.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

// The base sprite is initialised before the constructor body runs, so the pack selected in the
// body comes too late for the window picture; its name goes through InGuiPack instead.
PUZZLE_AUTHORS::PUZZLE_AUTHORS() : JST::JSPRITE(InGuiPack(resources.gui.window).name, 0) {
    VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    x = static_cast<float>(JGAMENAME.GetWidth() / 2);
    y = static_cast<float>(JGAMENAME.GetHeight() / 2);
    art = std::make_unique<JST::JSPRITE>(resources.author_screen.blue_pic.c_str(), 0);
    art->x = x + kArtShare * static_cast<float>(GetWidth());
    art->y = y;
    ok = std::make_unique<JST::JBUTTONMAP4>(resources.gui.ok_button.c_str());
    ok->x = x;
    ok->y = y + static_cast<float>(GetHeight()) / 2 - kOkBelow;
}

int PUZZLE_AUTHORS::Update(int, float) {
    const VEL::INPUT& in = JGAMENAME.input;
    const bool key = in.GetKey(VEL::VK::Enter) == 1 || in.GetKey(VEL::VK::Escape) == 1;
    // Tick stands first so that the button is still updated in a frame where a key closes the
    // window.
    if (ok->Tick() == 1 || key) {
        VEL::SoundPlay(globals.sounds.button_press);
        return 1;
    }
    return 0;
}

int PUZZLE_AUTHORS::Draw(int) {
    JST::JSPRITE::Draw(0);
    art->Draw(0);
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    // For a window 600 wide the column is centred 120 to the right of the middle.
    const int col = ix + static_cast<int>(kColumnShare * static_cast<float>(GetWidth()));
    VEL::FONT* big = JST::widgetShared.bigFont;
    VEL::FONT* main = JST::widgetShared.mainFont;
    const auto line = [](VEL::FONT* f, int px, int py, const std::string& text) {
        if (!f) return;
        f->align = VEL::FONT::kAlignCentre;
        f->Print(px, py, text);
    };
    line(big, ix, iy + kHeaderDY, strings.authors_header);
    line(big, col, iy + kCompany1DY, strings.authors_company_1);
    line(main, col, iy + kCompany1DY + kRoleDY, strings.authors_artist);
    line(main, col, iy + kCompany1DY + kNameDY, strings.authors_artist_name);
    line(big, col, iy + kCompany2DY, strings.authors_company_2);
    line(main, col, iy + kCompany2DY + kRoleDY, strings.authors_programmers);
    line(main, col, iy + kCompany2DY + kNameDY, strings.authors_programmers_name);
    line(main, col, iy + kCompany2DY + kManagerDY, strings.authors_manager);
    line(main, col, iy + kCompany2DY + kManagerNameDY, strings.authors_manager_name);
    if (strings.copyright1 && !strings.copyright1->text.empty())
        line(main, ix + strings.copyright1->x, iy + strings.copyright1->y, strings.copyright1->text);
    ok->Draw(0);
    return 0;
}

}  // namespace GAME
