// Drawing: the picture states, the table, pieces with shadows, tints and glows, the selection box.
#include <algorithm>
#include <cmath>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
// Draws one frame according to life.state: the picture alone, the picture under the preview mask,
// or the running puzzle. During play the pieces are walked twice over zOrder, from the last index
// to the first, so index 0 ends on top: resting pieces go under the score panel and the pocket,
// while raised and pocketed ones go between the pocket's back and front. DrawBlock takes one run
// of a group at a time, all shadows first, then the pieces with their glows. Sprite colour is
// shared state, so the piece drawing sets it back to white after use.
constexpr float kShadowLift = 10.0f;       // pixels the shadow moves away per unit of lift
constexpr float kShadowOffset = 2.0f;      // pixels of the shadow at rest
constexpr float kShadowAlphaBase = 0.4f;   // shadow alpha = (1 - lift) * base + base
constexpr float kGlowAlpha = 0.4f;         // glow alpha per unit of strength
constexpr float kHighlightGlow = 0.2f;     // strength of the hover and hold glow
constexpr double kHintFlashRate = 0.005;   // per millisecond of the engine clock
constexpr float kEffectGlowRate = 6.2f;    // radians per second of the wave and finale glow
constexpr float kTintRedGreen = 0.55f;     // a selected piece is tinted blue
constexpr int kPieceBlend = VEL::kBlendAlpha;
constexpr int kGlowBlend = VEL::kBlendAddColour;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Packs channels of 0 to 1 into one ARGB word with alpha in the top byte. Values are clamped first
// and the product is truncated: 0.55 becomes 140, so an opaque selected piece gets 0xFF8C8CFF.
std::uint32_t Colour(float a, float r, float g, float b) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}
}  // namespace

int PUZZLE_PIECES_SYSTEM::Draw(int) {
    VEL::GRAFIX* r = VELNAME;
    switch (life.state) {
    case kStatePicture:
        sprites.picture->Draw(0);
        break;
    case kStatePreview:
    case kStateCutting:
        DrawPreviewFrame();
        sprites.picture->Draw(0);
        r->SetFiltering(true);
        sprites.mask->Draw(0);
        r->SetFiltering(false);
        break;
    case kStatePlaying:
        DrawPlaying();
        break;
    default:
        break;
    }
    return 0;
}

void PUZZLE_PIECES_SYSTEM::DrawOverlay() {
    if (life.state == kStatePlaying && tools.magnifier) DrawMagnifier();
    DrawWinDialogAndModal();
}

void PUZZLE_PIECES_SYSTEM::DrawPlaying() {
    VEL::GRAFIX* r = VELNAME;
    KeepGroupsRigid();
    sprites.background->Draw(0);
    if (tools.image) {
        // The same sprite is drawn in the picture and preview states too, so the tint must not
        // stay on it.
        sprites.picture->SetColor(kImageColour);
        sprites.picture->Draw(0);
        sprites.picture->SetColor(kWhite);
    }
    r->SetFiltering(true);
    DrawRestingPieces();
    r->SetFiltering(false);
    DrawHintParticles();
    sprites.scorePanel->Draw(0);
    DrawScoreCounter();
    if (tools.fly) DrawFlyFrame();
    DrawPocketBack();
    r->SetFiltering(true);
    DrawRaisedPieces();
    r->SetFiltering(false);
    DrawPocketFront();
    if (selection.active) DrawSelectionBox();
    DrawOtherParticles();
    for (const std::unique_ptr<JST::STE>& e : effects.running) e->Draw();
}

// DrawBlock returns the first index of the block it handled, and that becomes the new k. With five
// pieces and a group at 2 to 4, the first call gets 4 and returns 2, so the next one starts at 1.
// An empty zOrder draws nothing.
void PUZZLE_PIECES_SYSTEM::DrawRestingPieces() {
    for (std::size_t k = zOrder.size(); k > 0;) k = DrawBlock(k - 1, true);
}

void PUZZLE_PIECES_SYSTEM::DrawRaisedPieces() {
    for (std::size_t k = zOrder.size(); k > 0;) k = DrawBlock(k - 1, false);
}

// The two tests are exact opposites, so a piece is drawn in one pass and not in the other. A
// pocketed piece belongs to the raised pass even at lift 0, because the pocket's back is painted
// between the passes.
bool PUZZLE_PIECES_SYSTEM::DrawnInPass(const PUZZLE_PIECE& p, bool resting) const {
    if (resting) return p.lift == 0.0f && p.inPocket == 0;
    return p.inPocket != 0 || p.lift != 0.0f;
}

// The pocket's slide is added at drawing time only; the sprite's own position is left alone.
POINT_F PUZZLE_PIECES_SYSTEM::DrawOffset(const PUZZLE_PIECE& p) const {
    return p.inPocket != 0 ? PocketSlide() : POINT_F{};
}

// Draws every shadow of the block before its first piece, so no shadow falls on a neighbour in the
// same block. Group members must be adjacent in zOrder for this; a group split by another piece is
// drawn as separate blocks. Needs last below zOrder.size().
std::size_t PUZZLE_PIECES_SYSTEM::DrawBlock(std::size_t last, bool resting) {
    // zOrder[first..last] is the piece at last with the pieces of its group in front of it.
    std::size_t first = last;
    const int g = zOrder[last]->group;
    // Group 0 means ungrouped, so neighbours that both have 0 still make separate blocks of one.
    if (g != 0)
        while (first > 0 && zOrder[first - 1]->group == g) --first;
    // The unsigned k is compared before it is decremented, so the loop stops without wrapping when
    // first is 0. For 2 to 4 the body sees 4, 3, 2.
    for (std::size_t k = last + 1; k-- > first;) {
        PUZZLE_PIECE& p = *zOrder[k];
        if (DrawnInPass(p, resting)) DrawShadow(p, DrawOffset(p));
    }
    for (std::size_t k = last + 1; k-- > first;) {
        PUZZLE_PIECE& p = *zOrder[k];
        if (DrawnInPass(p, resting)) DrawPiece(p, DrawOffset(p));
    }
    return first;
}

void PUZZLE_PIECES_SYSTEM::DrawShadow(PUZZLE_PIECE& p, POINT_F offset) {
    if (p.opacity != 1.0f || p.sprite == nullptr) return;
    JST::JSPRITE& s = *p.sprite;
    // At lift 0 the shadow lies 2 pixels away with alpha 0.8; at lift 1 it lies 12 pixels away
    // with alpha 0.4.
    const float shift = p.lift * kShadowLift + kShadowOffset;
    s.SetBlend(kPieceBlend);
    s.SetColor(Colour((1.0f - p.lift) * kShadowAlphaBase + kShadowAlphaBase, 0.0f, 0.0f, 0.0f));
    s.DrawAt(static_cast<float>(static_cast<int>(s.x + offset.x + shift)),
             static_cast<float>(static_cast<int>(s.y + offset.y + shift)));
    s.SetColor(kWhite);
}

void PUZZLE_PIECES_SYSTEM::DrawPiece(PUZZLE_PIECE& p, POINT_F offset) {
    if (p.sprite == nullptr || p.opacity <= 0.0f) return;
    JST::JSPRITE& s = *p.sprite;
    // Pocket pieces are cut to whole pixels after the slide is added; pieces on the table keep
    // their exact position.
    const float x = p.inPocket != 0 ? static_cast<float>(static_cast<int>(s.x + offset.x)) : s.x;
    const float y = p.inPocket != 0 ? static_cast<float>(static_cast<int>(s.y + offset.y)) : s.y;
    s.SetBlend(kPieceBlend);
    s.SetColor(p.selected ? Colour(p.opacity, kTintRedGreen, kTintRedGreen, 1.0f) : Colour(p.opacity, 1.0f, 1.0f, 1.0f));
    s.DrawAt(x, y);
    s.SetColor(kWhite);
    if (p.opacity != 1.0f) return;
    if (p.hint) {
        const double ms = static_cast<double>(JGAMENAME.timer.Now());
        // The strength swings between 0 and 2, which DrawGlow turns into alpha 0 to 0.8, about
        // once every 1.26 seconds.
        DrawGlow(p, x, y, static_cast<float>(1.0 - std::sin(kHintFlashRate * ms)));
    }
    if (p.highlighted && !p.placed) DrawGlow(p, x, y, kHighlightGlow);
    DrawEffectGlows(p, x, y);
}

// The three effects are independent and may add up on one piece. The negative half of each sine
// shows nothing, since DrawGlow ignores strengths of zero or less.
void PUZZLE_PIECES_SYSTEM::DrawEffectGlows(PUZZLE_PIECE& p, float x, float y) {
    if (pulse.group > 0 && p.group == pulse.group) DrawGlow(p, x, y, std::sin(pulse.phase));
    // The sign is tested before the cast to an unsigned index, and the size because the ring is
    // empty for a grid under two columns or rows.
    if (wave.index >= 0 && static_cast<std::size_t>(wave.index) < borderRing.size() &&
        borderRing[static_cast<std::size_t>(wave.index)] == &p)
        DrawGlow(p, x, y, std::sin(wave.timer * kEffectGlowRate));
    if (sparkle.index >= 0 && static_cast<std::size_t>(sparkle.index) < grid.size() &&
        grid[static_cast<std::size_t>(sparkle.index)] == &p)
        DrawGlow(p, x, y, std::sin(sparkle.timer * kEffectGlowRate));
}

// Draws the piece's own image once more with additive blending. The caller must have checked
// p.sprite, as DrawPiece does.
void PUZZLE_PIECES_SYSTEM::DrawGlow(PUZZLE_PIECE& p, float x, float y, float strength) {
    if (strength <= 0.0f) return;
    JST::JSPRITE& s = *p.sprite;
    s.SetBlend(kGlowBlend);
    s.SetColor(Colour(strength * kGlowAlpha, 1.0f, 1.0f, 1.0f));
    s.DrawAt(x, y);
    s.SetColor(kWhite);
    s.SetBlend(kPieceBlend);
}

void PUZZLE_PIECES_SYSTEM::DrawSelectionBox() {
    sprites.selectionBox->Draw(0);
    // The edge is computed from the sprite's current place and size, so it follows the fill. This
    // relies on the sprite's pivot being its top-left corner.
    const float l = sprites.selectionBox->x, t = sprites.selectionBox->y;
    const float rr = l + sprites.selectionBox->QuadWidth(), b = t + sprites.selectionBox->QuadHeight();
    VELNAME->DrawLoop(l, t, rr, b, kSelectionEdge);
}

}  // namespace GAME
