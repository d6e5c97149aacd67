#include "ST/WIDGET_SHARED.h"

#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"

WIDGET_SHARED widgetShared;

void WIDGET_SHARED::DrawDimming() const {
    if (!dimSprite) return;
    const VEL::ST_GAME& game = VEL::GetGame();
    dimSprite->SetSize(game.GetWidth(), game.GetHeight());
    dimSprite->SetAnchor(0);
    dimSprite->SetPos(game.GetWidth() / 2, game.GetHeight() / 2);
    dimSprite->angle = 0.0f;
    dimSprite->SetScale(1.0f);
    dimSprite->Draw(0);
}
