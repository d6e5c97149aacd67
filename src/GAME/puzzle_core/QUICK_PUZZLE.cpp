/*
 * Runs a single puzzle by owning one piece system and passing updates and drawing on to it. Start
 * must come first: until then an update answers 0 and the draw calls do nothing.
 */
#include "GAME/puzzle_core/QUICK_PUZZLE.h"

#include "engine/FILE_SYS.h"
#include "engine/ST_GAME.h"

namespace GAME {

void QUICK_PUZZLE::Start(const REQUEST& request) {
    system.reset();  // the old system frees the shared effect slots and music before the new one takes them
    system = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    const PUZZLE_OPTIONS& o = request.options;
    // The pack is current only while Init runs; the small picture is set after it has been
    // cleared.
    VEL::FILE_SYS::SetCurrentPack(request.pack, request.password);
    system->Init(request.picture.c_str(), o.N, 0, nullptr, o.rotation, o.distortion, o.typeborder);
    VEL::FILE_SYS::ClearCurrentPack();
    system->SetSmallPicture(request.picture.c_str());
    system->SetTableColour(request.tableColour);
    system->BuildPreview();
    system->state = PUZZLE_PIECES_SYSTEM::kStatePreview;
}

int QUICK_PUZZLE::Update() {
    return system ? system->Update(0, JGAMENAME.GetDelta()) : 0;
}

void QUICK_PUZZLE::Draw() {
    if (system) system->Draw(0);
}

void QUICK_PUZZLE::DrawOverlay() {
    if (system) system->DrawOverlay();
}

}  // namespace GAME
