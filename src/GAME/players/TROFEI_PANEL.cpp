/*
 * Shows the seven trophies of a player's record as icons in a window that closes on its button,
 * Enter or Escape. The constructor reads the levels once, so later changes to the record do not
 * alter the icons. The trophies vector is indexed by family number, and PlaceIcons depends on that
 * to put each family in its place. Update reports closing to the caller through its return value,
 * and Draw paints from the dimmed background up to the descriptions.
 */
#include "GAME/players/TROFEI_PANEL.h"

#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/records/TROPHY_RULES.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/INPUT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace GAME {

// Neither pointer is owned. A null record is logged and shows all trophies as not won; with a null
// font the icons use the shared main font.
TROFEI_PANEL::TROFEI_PANEL(VEL::FONT* mainFont, PUZZLE_PLAYER_PROFILE* record)
    : JST::JSPRITE(InGuiPack(resources.gui.window).name, 0), settings(record), font(mainFont) {
    const RESOURCES& r = resources;
    if (!settings) VEL::Log("Uncorrect profile in TROFEI_PANEL");
    {
        VEL::PACK_SELECTION pack(r.packs.gui_pack, tuning.pack_password);
        ok = std::make_unique<JST::JBUTTONMAP4>(r.gui.ok_button.c_str());
        back = std::make_unique<JST::JSPRITE>(r.window_trophy.back.c_str(), 0);
        magnifier = std::make_unique<JST::JSPRITE>(r.window_trophy.magnifer.c_str(), 0);
    }
    VEL::PACK_SELECTION pack(r.packs.trofei_pack, tuning.pack_password);
    for (int f = 0; f < trophy::kFamilies; ++f) {
        const auto i = static_cast<std::size_t>(f);
        const int top = PUZZLE_PLAYER_PROFILE::kTrophyTop[i];
        // A stored level above the family's top is cut to it, so a 5 with a top of 3 asks for icon
        // 3.
        const int level = settings ? std::min<int>(settings->trophies[i], top) : 0;
        // Level 0 borrows the icon of level 1, which the next line makes faint to mark a trophy
        // not yet won.
        auto icon = std::make_unique<TROFEI>(TrophyIconFile(f, std::max(level, 1)).c_str(), TROFEI::kAtCentre);
        if (level == 0) icon->SetColor(kFaint);
        icon->description = TrophyDescription(f);
        icon->font = font ? font : JST::widgetShared.mainFont;
        trophies.push_back(std::move(icon));
    }
    // Comes last because the layout needs the parts and all icons to exist and reads their widths.
    PlaceIcons();
}

TROFEI_PANEL::~TROFEI_PANEL() {
    VEL::Log("trofei destroy");
    ok.reset();
    back.reset();
    magnifier.reset();
    trophies.clear();
    VEL::Log("trofei destroy ok");
}

void TROFEI_PANEL::PlaceIcons() {
    const VEL::ST_GAME& game = VEL::GetGame();
    const int cx = game.GetWidth() / 2, cy = game.GetHeight() / 2;
    SetPos(cx, cy);
    const int H = GetHeight();
    back->SetPos(static_cast<int>(x), static_cast<int>(y) - kBackUp);
    ok->SetPos(cx, static_cast<int>(static_cast<float>(cy + H / 2) - static_cast<float>(ok->GetHeight()) * kOkOverhang));
    magnifier->SetPos(static_cast<int>(x) - kMagnifierLeft, static_cast<int>(y) + H / 2 - kMagnifierRise);
    // Each icon is placed by its own width: four on the upper row, three on the lower.
    auto place = [&](int family, int px, int py) { trophies[static_cast<std::size_t>(family)]->SetPos(px, py); };
    auto w = [&](int family) { return trophies[static_cast<std::size_t>(family)]->GetWidth(); };
    const int up = cy - kRowOffset, down = cy + kRowOffset;
    // With icons 100 wide and a gap of 10, the upper row is centred at cx - 180, cx - 60, cx + 60
    // and cx + 180, and the lower at cx - 110, cx and cx + 110.
    place(trophy::kCollector, cx - w(trophy::kCollector) / 2 - kIconGap, up);
    place(trophy::kJigsawMaster, cx + w(trophy::kJigsawMaster) / 2 + kIconGap, up);
    place(trophy::kEndurence, cx + 3 * (w(trophy::kEndurence) / 2) + 3 * kIconGap, up);
    place(trophy::kMeditation, cx - 3 * (w(trophy::kMeditation) / 2) - 3 * kIconGap, up);
    place(trophy::kInconstancy, cx, down);
    place(trophy::kSage, cx + w(trophy::kSage) + kIconGap, down);
    place(trophy::kLord, cx - w(trophy::kLord) - kIconGap, down);
}

int TROFEI_PANEL::Update(int mode, float dt) {
    for (const auto& t : trophies) t->Update(mode, dt);
    const VEL::INPUT& in = VEL::GetGame().input;
    // The button stands first in the condition so that it is ticked each frame, whatever the keys
    // do.
    if (ok->Tick() == 1 || in.GetKey(VEL::VK::Enter) == 1 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(JST::widgetShared.buttonPress);
        return kClose;
    }
    return kNothing;
}

int TROFEI_PANEL::Draw(int) {
    JST::widgetShared.DrawDimming();
    JST::JSPRITE::Draw(0);
    back->Draw(0);
    magnifier->Draw(0);
    ok->Draw(0);
    // The title is left out when there is no big font.
    if (VEL::FONT* big = JST::widgetShared.bigFont) {
        big->align = VEL::FONT::kAlignCentre;
        big->SetColor(tuning.font_main_color);
        big->Print(static_cast<int>(x), static_cast<int>(y) - kTitleUp, strings.trofey_board_header);
    }
    for (const auto& t : trophies) t->Draw(0);
    // A second pass, so that no icon is drawn over another's description.
    for (const auto& t : trophies) t->DrawDescription();
    // Returns the font to normal size, so a scale set during drawing does not carry over to later
    // text.
    if (font) font->SetScale(1.0f);
    return 0;
}

}  // namespace GAME
