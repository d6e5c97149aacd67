#include "GAME/puzzle_core/scoring/SCORE_COUNTER.h"

#include "ST/JSPRITE.h"
#include "data/STRINGS.h"
#include "engine/FONT.h"
#include "engine/ST_GAME.h"

namespace GAME {

SCORE_COUNTER::SCORE_COUNTER(VEL::FONT* f) : font(f) {}

void SCORE_COUNTER::SetValue(int v) {
    if (v <= 0) return;
    speed = (static_cast<float>(v) - shown) / kRollSeconds;
    target = v;
}

void SCORE_COUNTER::Update() {
    const float t = static_cast<float>(target);
    if (shown > t) shown = t;
    if (shown == t) return;
    shown += speed * VEL::GetGame().GetDelta();
    // The last step stops on the score: the number never shows more than was scored.
    if (speed > 0.0f && shown > t) shown = t;
}

void SCORE_COUNTER::Draw(int x, int y) {
    if (!font) return;
    // The font is shared: its look is borrowed for this one print.
    const std::uint32_t color = font->GetColor();
    const float sx = font->ScaleX(), sy = font->ScaleY();
    font->SetColor(styleColor);
    font->SetScale(styleScale);
    font->align = VEL::FONT::kAlignCentre;
    font->Print(x, y, strings.score_up, static_cast<int>(shown));
    font->SetColor(color);
    font->SetScale(sx, sy);
}

void SCORE_COUNTER::DrawOnPanel(const JST::JSPRITE& panel) {
    Draw(VEL::GetGame().GetWidth() / 2, panel.GetHeight() / kPanelTextDiv + kPanelTextDrop);
}

}  // namespace GAME
