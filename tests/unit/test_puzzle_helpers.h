#pragma once
// Helpers every piece-system fixture shares: the cut picture as a sprite, instant turns, z places.
#include <algorithm>

#include "GAME/puzzle_core/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"
#include "unit/test_cut_support.h"

namespace puzzle_test {

// A sprite over a fresh texture holding the w x h synthetic picture.
inline JSPRITE* PictureSprite(int w, int h) {
    const GAME::PIXEL_IMAGE img = cut_test::MakePicture(w, h);
    VEL::VELTEX t = VELNAME->TextureCreate(w, h);
    std::copy(img.px.begin(), img.px.end(), VELNAME->TextureLock(t));
    VELNAME->TextureUnlock(t);
    return new JSPRITE(t);
}

// One whole quarter turn about the piece's own centre.
inline void TurnNow(GAME::PUZZLE_PIECE& p) {
    GAME::PUZZLE_PIECES_SYSTEM::StartRotation(p, p.sprite->x, p.sprite->y);
    p.turn = 1.0f;
    GAME::PUZZLE_PIECES_SYSTEM::StepRotation(p);
}

// The piece's place in the system's z-order (0 = on top).
inline int ZPlace(const GAME::PUZZLE_PIECES_SYSTEM& s, const GAME::PUZZLE_PIECE& p) {
    return static_cast<int>(std::find(s.zOrder.begin(), s.zOrder.end(), &p) - s.zOrder.begin());
}

}  // namespace puzzle_test
