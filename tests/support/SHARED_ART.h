#pragma once
// The fonts and shared sprites the start-up makes for the widgets (widgetShared), made the same way
// from the game folder's packs, and taken back when the art goes. Needs the game data loaded and a
// renderer open.
#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/GRAFIX.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

struct SHARED_ART {
    static constexpr float kWhiteMatScale = 1.1f;  // as the start-up scales the white mat
    static constexpr std::uint32_t kDimTexel = 0xBBFFFFFF, kDimTint = 0x88000000;  // the start-up's dimming sprite
    static constexpr int kDimSize = 8;

    std::unique_ptr<VEL::FONT> mainFont, bigFont;
    std::unique_ptr<JST::JSPRITE> dim, shade, shadow, white, rotYes, rotNo;

    SHARED_ART() {
        const GAME::RESOURCES& r = GAME::resources;
        const std::string& pw = GAME::tuning.pack_password;
        {
            VEL::PACK_SELECTION pack(r.packs.fonts_pack, pw);
            mainFont = std::make_unique<VEL::FONT>(r.fonts.font.file);
            bigFont = std::make_unique<VEL::FONT>(r.fonts.big_font.file);
        }
        mainFont->spacing = r.fonts.font.space;
        bigFont->spacing = r.fonts.big_font.space;
        mainFont->SetColor(GAME::tuning.font_main_color);
        bigFont->SetColor(GAME::tuning.font_main_color);
        {
            VEL::PACK_SELECTION pack(r.packs.menu_pack, pw);
            shadow = std::make_unique<JST::JSPRITE>(r.main_screen.shadow.c_str(), 0);
            white = std::make_unique<JST::JSPRITE>(r.main_screen.white_plain.c_str(), 0);
            rotYes = std::make_unique<JST::JSPRITE>(r.level_win.rot_yes.c_str(), 0);
            rotNo = std::make_unique<JST::JSPRITE>(r.level_win.rot_no.c_str(), 0);
        }
        white->SetScale(kWhiteMatScale, kWhiteMatScale);
        VEL::GRAFIX* g = VELNAME;
        VEL::VELTEX t = g->TextureCreate(kDimSize, kDimSize);
        std::fill_n(g->TextureLock(t), kDimSize * kDimSize, kDimTexel);
        g->TextureUnlock(t);
        dim = std::make_unique<JST::JSPRITE>(t);
        dim->SetColor(kDimTint);
        VEL::VELTEX dot = g->TextureCreate(1, 1);  // the dialogs' shade: one pixel of black_transluvent
        *g->TextureLock(dot) = GAME::tuning.black_transluvent;
        g->TextureUnlock(dot);
        shade = std::make_unique<JST::JSPRITE>(dot);
        JST::widgetShared.mainFont = mainFont.get();
        JST::widgetShared.bigFont = bigFont.get();
        JST::widgetShared.dimSprite = dim.get();
        JST::widgetShared.shadeSprite = shade.get();
        JST::widgetShared.rotYesSprite = rotYes.get();
        JST::widgetShared.rotNoSprite = rotNo.get();
        JST::widgetShared.plateShadow = shadow.get();
        JST::widgetShared.whitePlate = white.get();
    }
    ~SHARED_ART() { JST::widgetShared = JST::WIDGET_SHARED{}; }
    SHARED_ART(const SHARED_ART&) = delete;
    SHARED_ART& operator=(const SHARED_ART&) = delete;
};
