#pragma once
// One puzzle piece: grid place, turn, group, animation state, hit outline and sprite.
#include "GAME/puzzle_core/PIECE_OUTLINE.h"
#include "GAME/puzzle_core/PUZZLE_POINTS.h"

namespace JST { class JSPRITE; }

namespace GAME {

// Plain record without virtual operations; every number starts at 0 and every flag false.
struct PUZZLE_PIECE {
    int row = 0;                 // grid row, 0 at the top
    int col = 0;                 // grid column, 0 at the left
    int cellW = 0;               // grid cell width in picture pixels, same for every piece
    int cellH = 0;               // grid cell height in picture pixels
    int rot = 0;                 // quarter turns clockwise, 0..3
    int group = 0;               // group id; 0 for a loose piece
    bool selected = false;       // marked by the selection rectangle
    bool edge = false;           // lies in the first or last row or column
    bool highlighted = false;    // faint glow this frame; cleared by every update
    int inPocket = 0;            // 1 while in the pocket (save attribute "BK")
    float lift = 0.0f;           // 0..1, how far raised above the table
    int liftDir = 0;             // 1 rising, -1 settling, 0 at rest
    float turn = 0.0f;           // progress of a running quarter turn; 0 when none
    PIECE_OUTLINE outline;       // 24 points relative to the sprite centre, kept turned with the piece
    bool hint = false;           // flashing as one of the two hint pieces
    float opacity = 0.0f;        // 0..1; the cut sets 1
    POINT_F pivot;               // point the running quarter turn turns about
    POINT_F turnStart;           // sprite position when the running quarter turn began
    POINT_I velocity;            // pixels per second of the flight towards target
    bool placed = false;         // put exactly in place by the placing assist; fixed from then on
    POINT_I target;              // where the piece flies; equals the sprite position at rest
    JST::JSPRITE* sprite = nullptr;   // the piece image (not owned); position = piece centre, angle = rot * pi/2
};

}  // namespace GAME
