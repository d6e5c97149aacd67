#pragma once
// What the engine's callbacks drive once start-up is done: the game controller, or until it
// exists the scene the game can show so far.
#include "ST/ST.h"
#include "engine/ST_GAME.h"

namespace GAME {

class GAME_ROOT : public JST::ST {
public:
    // Drawn after the scaled copy of the scene: magnifier, dialogs.
    virtual void DrawOverlay() {}
    // The device was rebuilt: lay everything out again for a screen of pixelCount pixels.
    virtual void Reset(int) {}
    // The window was closed: the game ends (after keeping what must not be lost).
    virtual void CloseRequested() { JGAMENAME.Quit(); }
};

}  // namespace GAME
