#pragma once
// What a piece system needs from the game around it, handed in at construction and outliving it:
// the sounds and the shared sprites and fonts made at start-up, the slots where the update
// callback drives its particle systems, the player's settings, and the events it reports.
#include "GAME/records/GAME_RESULT.h"

namespace JST {
class JSPRITE;
class ST;
}  // namespace JST
namespace VEL {
class FONT;
class SOUND;
}  // namespace VEL

namespace GAME {

// The sounds of play: handling pieces, joins, the win and the tools.
enum class PIECE_SOUND {
    Pickup,
    Put,
    Rotation,
    RotationWrong,
    ConnectionHigh,  // a join making a group of more than 10 pieces
    ConnectionMed,   // two groups joined
    ConnectionLow,   // a loose piece joined
    LevelWin,
    ToolsOn,
    ToolsOff,
    ToolsHint,
    ToolsSort,
};

// The start-up's objects the pieces use; any may be null, and then that part is skipped.
struct PUZZLE_SHARED {
    JST::JSPRITE* whitePlain = nullptr;    // the mat behind the cut preview and the fly frame
    JST::JSPRITE* shadow = nullptr;        // the pocket's shadow
    VEL::FONT* numberFont = nullptr;  // the score pop-ups
    VEL::FONT* bigFont = nullptr;     // the score counter
    VEL::SOUND* usePocket = nullptr;  // the pocket opening
    VEL::SOUND* closePocket = nullptr;
};

class PUZZLE_HOST {
public:
    // The effect slots: the hint sparkle, the join sparkle, the star trail.
    static constexpr int kHintSlot = 0, kJoinSlot = 1, kTrailSlot = 2, kEffectSlots = 3;

    virtual ~PUZZLE_HOST() = default;
    virtual PUZZLE_SHARED Shared() const = 0;
    virtual void PlaySound(PIECE_SOUND sound) = 0;
    // inGame: the menu's music stops and the game's starts; otherwise the reverse.
    virtual void SwitchMusic(bool inGame) = 0;
    // Puts effect in a slot the update callback drives every frame.
    virtual void SetEffect(int slot, JST::ST* effect) = 0;
    // Empties the slot when it still holds effect.
    virtual void ReleaseEffect(int slot, const JST::ST* effect) = 0;
    // The player's placing assist ("fast collector") setting is on.
    virtual bool AssistOn() const = 0;
    // The player's help pages are still to be shown.
    virtual bool HelpPagesDue() const = 0;
    // The border became one part: the play panel shows the border button released.
    virtual void BorderComplete() = 0;
    // The picture is complete: its result record, once per puzzle.
    virtual void Finished(const GAME_RESULT& result) = 0;
};

// A host that plays nothing, drives no effects and has every setting off: for pieces that only
// show a picture or its cut, and for tools that cut outside the game.
PUZZLE_HOST& QuietHost();

}  // namespace GAME
