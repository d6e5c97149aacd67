/*
 * Defines the shared widget set and draws its full-screen shade.
 */
#include "ST/WIDGET_SHARED.h"

#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"

namespace JST {

WIDGET_SHARED widgetShared;

void WIDGET_SHARED::DrawDimming() const {
    if (!shadeSprite) return;
    const VEL::ST_GAME& game = VEL::GetGame();
    // Size, anchor, place, angle and scale are all set again because another user may have changed
    // the shared sprite.
    shadeSprite->SetSize(game.GetWidth(), game.GetHeight());
    shadeSprite->SetAnchor(kAnchorCentre);
    shadeSprite->SetPos(game.GetWidth() / 2, game.GetHeight() / 2);
    shadeSprite->angle = 0.0f;
    shadeSprite->SetScale(1.0f);
    shadeSprite->Draw(0);
}

}  // namespace JST
