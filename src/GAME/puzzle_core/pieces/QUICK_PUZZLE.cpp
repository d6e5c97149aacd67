#include "GAME/puzzle_core/pieces/QUICK_PUZZLE.h"

#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

bool QUICK_PUZZLE::Start(const REQUEST& request) {
    system.reset();  // the old system frees the shared effect slots and music before the new one takes them
    system = std::make_unique<PUZZLE_PIECES_SYSTEM>(host);
    const PUZZLE_OPTIONS& o = request.options;
    {
        const VEL::PACK_SELECTION pack(request.pack, request.password);
        system->Init(request.picture.c_str(), o.N, 0, nullptr, o.rotation, o.distortion, o.typeborder);
    }
    if (!system->HasPicture()) {
        VEL::Log("Puzzle refused " + request.picture);
        system.reset();
        return false;
    }
    system->SetSmallPicture(request.picture.c_str());
    system->SetTableColour(request.tableColour);
    // No options are chosen here, so no preview: the cut runs now and the first frame drawn is the
    // table (a preview frame would show the picture with its cut lines on the bare screen).
    system->ScheduleCut();
    system->Tick();
    return true;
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
