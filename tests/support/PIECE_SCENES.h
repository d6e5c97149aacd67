#pragma once
// A piece system drawn by the engine renderer without the game's packs: the stand-ins hidden and
// the pieces put in place.
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"

namespace piece_scenes {

// Without the level and pocket packs the score panel and the drawer are white stand-ins of a
// stale size over the picture's top left: sized to nothing, they are not drawn.
inline void HideStandIns(GAME::PUZZLE_PIECES_SYSTEM& sys) {
    sys.sprites.scorePanel->SetSize(0, 0);
    GAME::POCKET& pocket = *sys.parts.pocket;
    for (JST::JSPRITE* s : {pocket.corner.get(), pocket.bottomEdge.get(), pocket.rightEdge.get(), pocket.body.get(),
                            static_cast<JST::JSPRITE*>(pocket.button.get())})
        s->SetSize(0, 0);
}

// Every piece upright at its place over the picture centred on a screenW x screenH screen, at rest.
inline void Assemble(GAME::PUZZLE_PIECES_SYSTEM& sys, int screenW, int screenH) {
    const int left = screenW / 2 - static_cast<int>(sys.sprites.picture->QuadWidth()) / 2;
    const int top = screenH / 2 - static_cast<int>(sys.sprites.picture->QuadHeight()) / 2;
    for (GAME::PUZZLE_PIECE* p : sys.grid) {
        while (p->rot != 0) {
            GAME::PUZZLE_PIECES_SYSTEM::StartRotation(*p, p->sprite->x, p->sprite->y);
            p->turn = 1.0f;
            GAME::PUZZLE_PIECES_SYSTEM::StepRotation(*p);
        }
        const int x = left + p->cellW / 2 + p->col * p->cellW;
        const int y = top + p->cellH / 2 + p->row * p->cellH;
        GAME::PUZZLE_PIECES_SYSTEM::MoveBy(*p, static_cast<float>(x) - p->sprite->x,
                                           static_cast<float>(y) - p->sprite->y);
        p->velocity = GAME::POINT_I{};
        p->target = GAME::POINT_I{x, y};
    }
}

}  // namespace piece_scenes
