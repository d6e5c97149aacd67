/*
 * Builds the sparkles and the star trail of a puzzle and sets off the effects of one join. Each
 * Make method selects the effects pack, creates a system without steady particles, applies its
 * look and starts it. The Apply methods hold the looks, so a system made elsewhere can be given
 * the same one. Launch creates no system: it bursts the sparkle it is given and appends two
 * effects to the caller's list.
 */
#include "GAME/puzzle_core/scoring/JOIN_EFFECTS.h"

#include "ST/JSPRITE.h"
#include "ST/PARTICLE_BULLET.h"
#include "ST/PARTIC_CIRCLE.h"
#include "ST/PUZZLE_EXPENSE.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {

// Selects the effects pack for the life of the object.
struct EFFECTS_PACK : VEL::PACK_SELECTION {
    EFFECTS_PACK() : VEL::PACK_SELECTION(resources.packs.effects_pack, tuning.pack_password) {}
};

constexpr int kNoSteadyParticles = 0;  // maximum count: only bursts show

}  // namespace

// The system holds its colours both packed and as FCOLOR keys, and the template has a colour of
// its own. They are written together here so that they can't disagree.
void JOIN_EFFECTS::SetColours(JST::PARTIC& p, std::uint32_t start, std::uint32_t middle, std::uint32_t end) {
    p.startColor = start;
    p.middleColor = middle;
    p.endColor = end;
    p.keyStart = JST::FCOLOR::From(start);
    p.keyMiddle = JST::FCOLOR::From(middle);
    p.keyEnd = JST::FCOLOR::From(end);
    p.templ.color = start;
}

void JOIN_EFFECTS::SetPointSize(JST::PARTIC& p, float size) {
    p.pointSize = size;
    p.list.sizeScale = size;
}

// The preset goes first because the lines after it are changes to that preset. The other Apply
// methods keep the same order.
void JOIN_EFFECTS::ApplyHintSparkle(JST::PARTIC& p) {
    p.SetPreset(kHintPreset);
    SetPointSize(p, kHintPointSize);
    p.templ.lifetime = kHintLifetime;
    p.templ.vx = kHintVelocityX;
    SetColours(p, kHintStart, kHintMiddle, kHintEnd);
    p.SetRate(0.0f);
}

void JOIN_EFFECTS::ApplyJoinSparkle(JST::PARTIC& p) {
    p.SetPreset(kJoinPreset);
    SetPointSize(p, kJoinPointSize);
    // The alpha byte runs 0x00, 0xFF, 0x00, so a spark fades in and out again instead of popping.
    SetColours(p, kJoinStart, kJoinMiddle, kJoinEnd);
    p.templ.lifetime = kJoinLifetime;
    p.templ.vy = kJoinVelocityY;
    p.templ.ay = kJoinAccelY;
    p.SetRate(0.0f);
}

void JOIN_EFFECTS::ApplyStarTrail(JST::PARTIC& p) {
    p.SetPreset(kTrailPreset);
    SetPointSize(p, kTrailPointSize);
    p.spread = kTrailSpread;
    p.templ.lifetime = kTrailLifetime;
    p.templ.vy = kTrailVelocityY;
    p.templ.ay = kTrailAccelY;
    SetColours(p, kTrailStart, kTrailMiddle, kTrailEnd);
    p.SetRate(0.0f);
}

std::unique_ptr<JST::PARTIC_CIRCLE> JOIN_EFFECTS::MakeHintSparkle() {
    // The selection must exist before the picture is loaded and lasts until the function returns.
    const EFFECTS_PACK pack;
    auto p = std::make_unique<JST::PARTIC_CIRCLE>(resources.particle.ice.c_str(), 0, kNoSteadyParticles);
    ApplyHintSparkle(*p);
    p->SetEmitting(true);
    return p;
}

std::unique_ptr<JST::PARTIC_CIRCLE> JOIN_EFFECTS::MakeJoinSparkle() {
    const EFFECTS_PACK pack;
    auto p = std::make_unique<JST::PARTIC_CIRCLE>(resources.particle.snow.c_str(), 0, kNoSteadyParticles);
    ApplyJoinSparkle(*p);
    p->SetEmitting(true);
    return p;
}

std::unique_ptr<JST::PARTIC> JOIN_EFFECTS::MakeStarTrail() {
    const EFFECTS_PACK pack;
    auto p = std::make_unique<JST::PARTIC>(resources.particle.snow.c_str(), 0, kNoSteadyParticles);
    ApplyStarTrail(*p);
    p->SetEmitting(true);
    return p;
}

void JOIN_EFFECTS::Launch(JST::PARTIC& joinSparkle, JST::PARTIC& starTrail, JST::JSPRITE* star, VEL::FONT* font,
                          std::vector<std::unique_ptr<JST::STE>>& effects, int x, int y, const std::string& text) {
    joinSparkle.Emit(kJoinBurst, x, y);
    effects.push_back(
        std::make_unique<JST::PUZZLE_EXPENSE>(font, kPopupScale, text, static_cast<float>(x), static_cast<float>(y)));
    // The flight goes on after this call and uses the trail system through a pointer, so starTrail
    // must outlive the effect. On a screen 1024 wide the star heads for (512, 1).
    effects.push_back(
        std::make_unique<JST::PARTICLE_BULLET>(&starTrail, star, x, y, VEL::GetGame().GetWidth() / 2, kStarTargetY));
}

}  // namespace GAME
