#pragma once
// The particle systems and flying star of a puzzle in play, made from the effects pack with their
// fixed looks: the hint sparkle, the join sparkle and the star trail. None emits by itself (no
// rate, no room for steady particles); the puzzle bursts them with Emit. Launch shows one join.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace JST {
class JSPRITE;
class PARTIC;
class PARTIC_CIRCLE;
class STE;
}  // namespace JST
namespace VEL { class FONT; }

namespace GAME {

class JOIN_EFFECTS {
public:
    // Hint sparkle: preset 2 with these changes.
    static constexpr int kHintPreset = 2;
    static constexpr float kHintPointSize = 0.3f;
    static constexpr float kHintLifetime = 2.0f;     // seconds
    static constexpr float kHintVelocityX = 8.0f;    // pixels per second
    static constexpr std::uint32_t kHintStart = 0xFFFFFFFF, kHintMiddle = 0xFFFFFFFF, kHintEnd = 0xAAFDE910;
    // Join sparkle: preset 2 with these changes.
    static constexpr int kJoinPreset = 2;
    static constexpr float kJoinPointSize = 0.2f;
    static constexpr float kJoinLifetime = 1.0f;     // seconds
    static constexpr float kJoinVelocityY = 0.0f;    // pixels per second
    static constexpr float kJoinAccelY = 30.0f;      // pixels per second squared: sparks sink
    static constexpr std::uint32_t kJoinStart = 0x00FF0000, kJoinMiddle = 0xFFFF4D00, kJoinEnd = 0x00FFCC00;
    // Star trail: preset 0 with these changes.
    static constexpr int kTrailPreset = 0;
    static constexpr float kTrailPointSize = 0.1f;
    static constexpr float kTrailSpread = 6.2831855f;  // radians: a full turn
    static constexpr float kTrailLifetime = 2.0f;    // seconds
    static constexpr float kTrailVelocityY = 30.0f;  // pixels per second
    static constexpr float kTrailAccelY = 30.0f;     // pixels per second squared
    static constexpr std::uint32_t kTrailStart = 0x00FFFFFF, kTrailMiddle = 0x77FFFFFF, kTrailEnd = 0x00FFFFFF;
    // One join.
    static constexpr int kJoinBurst = 300;           // particles of the join sparkle
    static constexpr float kPopupScale = 1.0f;
    static constexpr int kStarTargetY = 1;           // the star flies to (screen centre x, 1)

    // The looks applied to systems made elsewhere; each also stops steady emission (rate 0).
    static void ApplyHintSparkle(JST::PARTIC& p);
    static void ApplyJoinSparkle(JST::PARTIC& p);
    static void ApplyStarTrail(JST::PARTIC& p);

    // Made from the effects pack (particle/ice, particle/snow, particle/snow) with maximum count 0,
    // started. The previous pack selection is restored after.
    static std::unique_ptr<JST::PARTIC_CIRCLE> MakeHintSparkle();
    static std::unique_ptr<JST::PARTIC_CIRCLE> MakeJoinSparkle();
    static std::unique_ptr<JST::PARTIC> MakeStarTrail();

    // A join at (x, y): the join sparkle bursts there, a pop-up of text in font and a star flying
    // to the score panel are appended to effects (whose owner drops them when they end); the star
    // emits its trail into starTrail while it flies.
    static void Launch(JST::PARTIC& joinSparkle, JST::PARTIC& starTrail, JST::JSPRITE* star, VEL::FONT* font,
                       std::vector<std::unique_ptr<JST::STE>>& effects, int x, int y, const std::string& text);

private:
    static void SetColours(JST::PARTIC& p, std::uint32_t start, std::uint32_t middle, std::uint32_t end);
    static void SetPointSize(JST::PARTIC& p, float size);
};

}  // namespace GAME
