/*
 * Runs one puzzle's play frame: the panel is asked first, and the pieces are updated only when it
 * answers 0 or is skipped. PanelCode turns panel answers into tool switches on the pieces, while
 * PiecesCode carries tool changes made by the pieces back to the panel's buttons. Step still
 * returns the code with its source after acting on it, so the owner sees every answer. Both
 * pointers are borrowed and must outlive their use here.
 */
#include "GAME/controller/PLAY_STATE.h"

#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "engine/ST_GAME.h"

namespace GAME {

void PLAY_STATE::Attach(PUZZLE_PIECES_SYSTEM* p, PLAY_PANEL* pl) {
    pieces = p;
    panel = pl;
}

// Closing here yields no kMagnifierOff answer from Step, so the button is released directly.
bool PLAY_STATE::MagnifierClick() {
    if (pieces == nullptr || !pieces->tools.magnifier) return false;
    const VEL::INPUT& in = *JGAMENAME.GetInput();
    if (in.left != 1 && in.right != 1) return false;
    pieces->CloseMagnifier();
    if (panel) panel->ShowReleased(PLAY_PANEL::kMagnifier);
    return true;
}

PLAY_STEP PLAY_STATE::Step() {
    // A question the puzzle stands still for takes the input alone: the panel's Escape would ask to
    // quit over it instead of answering it.
    const bool asking = pieces != nullptr && pieces->parts.modal != nullptr;
    if (panel && !asking) {
        const int c = panel->Tick();
        if (c != 0) {
            // Returning right after this means the pieces get no Update in a frame the panel
            // answered.
            PanelCode(c);
            return PLAY_STEP{PLAY_STEP::kPanel, c};
        }
    }
    if (pieces == nullptr) return {};
    const int c = pieces->Update(0, JGAMENAME.GetDelta());
    PiecesCode(c);
    return PLAY_STEP{PLAY_STEP::kPieces, c};
}

void PLAY_STATE::ResetTools() {
    if (panel == nullptr) return;
    for (int n = PLAY_PANEL::kFirstTool; n <= PLAY_PANEL::kLastTool; ++n) panel->ShowReleased(n);
    panel->Activate();
}

void PLAY_STATE::PanelCode(int code) {
    if (pieces == nullptr) return;
    // Runs for every nonzero panel code, exit and settings included, so no selection survives a
    // panel press.
    pieces->UnselectAll();
    switch (code) {
    case PLAY_PANEL::kImage: ShowTool(code, pieces->ToggleImage()); break;
    case PLAY_PANEL::kBorder: ShowTool(code, pieces->ToggleBorderFilter()); break;
    // The button stays held after a nonzero answer until the pieces report kHintEnded to
    // PiecesCode.
    case PLAY_PANEL::kHint: ShowTool(code, pieces->ShowHint() != 0); break;
    case PLAY_PANEL::kFly: {
        const bool on = pieces->ToggleFly();
        ShowTool(code, on);
        if (on) pieces->StopSelecting();  // a selection dragged under the new frame ends
        break;
    }
    case PLAY_PANEL::kSort: pieces->Sort(); break;
    case PLAY_PANEL::kMagnifier: ShowTool(code, pieces->ToggleMagnifier()); break;
    default: break;  // exit and settings belong to the owner
    }
}

void PLAY_STATE::PiecesCode(int code) {
    if (panel == nullptr) return;
    switch (code) {
    // The panel stays inactive until ResetTools activates it again.
    case PUZZLE_PIECES_SYSTEM::kComplete: panel->Deactivate(); break;
    case PUZZLE_PIECES_SYSTEM::kMagnifierOff: panel->ShowReleased(PLAY_PANEL::kMagnifier); break;
    case PUZZLE_PIECES_SYSTEM::kFlyFrameClosed: panel->ShowReleased(PLAY_PANEL::kFly); break;
    case PUZZLE_PIECES_SYSTEM::kHintEnded: panel->ShowReleased(PLAY_PANEL::kHint); break;
    default: break;
    }
}

void PLAY_STATE::ShowTool(int n, bool on) {
    if (panel == nullptr) return;
    if (on)
        panel->ShowHeld(n);
    else
        panel->ShowReleased(n);
}

}  // namespace GAME
