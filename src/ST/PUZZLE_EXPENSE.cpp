/*
 * Counts down a lifetime while advancing the phase from which Draw takes the size of the text.
 */
#include "ST/PUZZLE_EXPENSE.h"

#include "engine/ENLARGED_DRAWS.h"
#include "engine/FONT.h"
#include "engine/ST_GAME.h"

#include <cmath>

namespace JST {

PUZZLE_EXPENSE::PUZZLE_EXPENSE(VEL::FONT* f, float s, const std::string& t, float px, float py)
    : font(f), text(t), scale(s) {
    x = px;
    y = py;
}

std::int64_t PUZZLE_EXPENSE::Update() {
    // Tested before the subtraction, so the frame that uses up the life still answers 0 and the
    // next call ends it.
    if (life <= 0.0f) return kFinished;
    const float dt = VEL::GetGame().GetDelta();
    life -= dt;
    phase += dt * kPulseRate;
    scale -= dt / 2.0f;
    return 0;
}

void PUZZLE_EXPENSE::Draw() {
    if (!font) return;
    VEL::GRAFIX* g = VELNAME;
    // The scale goes from 1 to 3 after one second and back to 1 after two.
    font->SetScale(1.0f + kSwell * std::sin(phase));
    font->align = VEL::FONT::kAlignCentre;
    g->SetFiltering(true);
    {
        const VEL::ENLARGED_DRAWS popUp(g);  // the number swells and shrinks as it shows
        font->PrintText(static_cast<int>(x), static_cast<int>(y), text);
    }
    // The font is borrowed, so its scale must not stay swollen for other text.
    g->SetFiltering(false);
    font->SetScale(1.0f);
}

}  // namespace JST
