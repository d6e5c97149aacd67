#pragma once
// A small scene that shows the engine at work until the game's own start-up replaces it:
// tiled background, sprites moving, turning and scaling in blend modes 1 to 3, one on the mouse.
#include "GAME/GAME_ROOT.h"
#include "ST/JSPRITE.h"

#include <memory>
#include <vector>

namespace GAME {

class DEMO_SCENE : public GAME_ROOT {
public:
    DEMO_SCENE();
    int Update(int mode, float dt) override;
    int Draw(int mode) override;

private:
    std::unique_ptr<JSPRITE> background;
    std::vector<std::unique_ptr<JSPRITE>> sprites;
    std::unique_ptr<JSPRITE> pointer;
    float time = 0.0f;  // seconds since the scene started
};

// Made by the start-up in place of the game controller.
GAME_ROOT* MakeDemoScene();

}  // namespace GAME
