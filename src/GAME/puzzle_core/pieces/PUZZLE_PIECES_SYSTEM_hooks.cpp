// The piece system's meeting points with the tools' objects (pocket, fly frame, particle systems,
// score counter), the win dialog, the modal message and the player's settings.
#include <algorithm>


#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/scoring/JOIN_EFFECTS.h"
#include "GAME/puzzle_core/scoring/SCORE_COUNTER.h"
#include "GAME/puzzle_core/win_dialog/JDIALOGWIN.h"
#include "ST/FLUING_FRAME.h"
#include "ST/JSPRITE.h"
#include "ST/PARTIC_CIRCLE.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
// Joins the piece system to its helper objects: the pocket, fly frame, score counter, particle
// systems and dialogs. The helpers are owned here and may be absent, so the methods test for them
// and otherwise do nothing or return a neutral answer. Setup lends the particle systems to the
// host's effect slots, and teardown takes them back before freeing them. The step methods run a
// helper for one frame and translate its reply into the answer codes of the piece system, while
// the drawing methods are called at fixed points of the frame to keep the layers in order.
constexpr float kPocketPart = 0.6f;  // the open drawer covers this part of the screen on each axis
constexpr const char* kDiagnosticFontFile = "Tahtah.fnt";  // in the working directory
constexpr std::uint32_t kDiagnosticColour = 0xFFFF0000u;
}  // namespace

void PUZZLE_PIECES_SYSTEM::MakeToolsAndScoring() {
    diagnosticFont = std::make_unique<VEL::FONT>(kDiagnosticFontFile);
    diagnosticFont->SetColor(kDiagnosticColour);
    const PUZZLE_SHARED shared = host.Shared();
    parts.scoreCounter = std::make_unique<SCORE_COUNTER>(shared.bigFont);
    parts.pocket = std::make_unique<POCKET>(POCKET_SHARED{shared.usePocket, shared.closePocket, shared.shadow});
    effects.hintSparkle = JOIN_EFFECTS::MakeHintSparkle();
    effects.joinSparkle = JOIN_EFFECTS::MakeJoinSparkle();
    effects.starTrail = JOIN_EFFECTS::MakeStarTrail();
    // The host receives bare pointers while effects keeps the ownership, so each slot filled here
    // needs its matching release in FreeToolsAndScoring.
    host.SetEffect(PUZZLE_HOST::kHintSlot, effects.hintSparkle.get());
    host.SetEffect(PUZZLE_HOST::kJoinSlot, effects.joinSparkle.get());
    host.SetEffect(PUZZLE_HOST::kTrailSlot, effects.starTrail.get());
}

// The slots let go of the particle systems before they go.
void PUZZLE_PIECES_SYSTEM::FreeToolsAndScoring() {
    parts.winDialog.reset();
    parts.flyFrame.reset();
    diagnosticFont.reset();
    parts.scoreCounter.reset();
    parts.pocket.reset();
    host.ReleaseEffect(PUZZLE_HOST::kHintSlot, effects.hintSparkle.get());
    host.ReleaseEffect(PUZZLE_HOST::kJoinSlot, effects.joinSparkle.get());
    host.ReleaseEffect(PUZZLE_HOST::kTrailSlot, effects.starTrail.get());
    effects.hintSparkle.reset();
    effects.joinSparkle.reset();
    effects.starTrail.reset();
}

// Sizes the frame from density, so the picture's size must be known before the call.
// InitWithPicture calls it for each new picture, and the old frame goes first.
void PUZZLE_PIECES_SYSTEM::MakeFlyFrame() {
    parts.flyFrame.reset();
    {
        // The selection lives only for this block, around the frame's construction.
        const VEL::PACK_SELECTION pack(resources.packs.level_pack, tuning.pack_password);
        parts.flyFrame = std::make_unique<JST::FLUING_FRAME>(density.w, density.h);
    }
    parts.flyFrame->SetPos(static_cast<float>(kFlyStartX), static_cast<float>(kFlyStartY));
    parts.flyFrame->SetMode(kFlyStartMode);
}

// The time step is ignored: the counter advances once per call.
void PUZZLE_PIECES_SYSTEM::RollScore(float) {
    if (parts.scoreCounter) parts.scoreCounter->Update();
}

void PUZZLE_PIECES_SYSTEM::ToolsFrameWork(float dt) {
    HintSparkleStep(dt);
    if (FrameComplete()) SettleFrame();
}

// Returns true while a message takes up the frame, including the frame in which it is answered;
// the caller should then skip the puzzle's own work. With no message, answer is left untouched. A
// positive reply just closes the message and leaves kNothing.
bool PUZZLE_PIECES_SYSTEM::ModalStep(int& answer) {
    if (parts.modal == nullptr) return false;
    const int c = parts.modal->Tick();
    answer = kNothing;
    if (c == 0) return true;  // no answer yet: the puzzle stands still
    parts.modal.reset();
    if (c < 0) answer = kLeave;  // the second answer (Cancel) leaves the puzzle
    return true;
}

// Takes ownership and replaces a message that is still open; a null question closes it.
void PUZZLE_PIECES_SYSTEM::AskModal(std::unique_ptr<JST::ST> question) { parts.modal = std::move(question); }

// A missing dialog and a dialog that answers 0 look the same to the caller.
int PUZZLE_PIECES_SYSTEM::WinDialogStep() { return parts.winDialog ? parts.winDialog->Tick() : 0; }

int PUZZLE_PIECES_SYSTEM::PocketUpdate() { return parts.pocket ? parts.pocket->Update() : 0; }

// Returns -1 when there is no frame or it has nothing to report, so the mouse is free for the
// pieces. Other results mean that the frame has used the mouse.
int PUZZLE_PIECES_SYSTEM::FlyFrameStep() {
    if (parts.flyFrame == nullptr) return -1;
    const int answer = parts.flyFrame->Tick();
    switch (answer) {
    case 0:
        return -1;
    case JST::FLUING_FRAME::kZoom1:
    case JST::FLUING_FRAME::kZoom2:
    case JST::FLUING_FRAME::kZoom3:
        // The zoom answers double as mode values, so the answer is passed on unchanged.
        parts.flyFrame->SetMode(answer);
        return kNothing;
    case JST::FLUING_FRAME::kDrag:
        parts.flyFrame->MoveBy(static_cast<float>(input->dx), static_cast<float>(input->dy));
        return kNothing;
    case JST::FLUING_FRAME::kClose:
        ToggleFly();
        return kFlyFrameClosed;
    default:
        return kNothing;  // over the frame: the pieces below get no mouse handling
    }
}

bool PUZZLE_PIECES_SYSTEM::PocketIsOver() const { return parts.pocket && parts.pocket->IsOver(); }

bool PUZZLE_PIECES_SYSTEM::PocketIsOver(POINT_I at) const { return parts.pocket && parts.pocket->IsOver(at.x, at.y); }

bool PUZZLE_PIECES_SYSTEM::PocketIsOpen() const { return parts.pocket && parts.pocket->IsOpen(); }

bool PUZZLE_PIECES_SYSTEM::PocketMoving() const { return parts.pocket && parts.pocket->IsSliding(); }

POINT_F PUZZLE_PIECES_SYSTEM::PocketSlide() const { return parts.pocket ? parts.pocket->SlideOffset() : POINT_F{}; }

// Without a pocket the size is estimated from the screen and truncated: a width of 1000 gives 600.
POINT_I PUZZLE_PIECES_SYSTEM::PocketArea() const {
    if (parts.pocket) return parts.pocket->fullSize;
    return POINT_I{static_cast<int>(kPocketPart * static_cast<float>(ScreenW())),
                   static_cast<int>(kPocketPart * static_cast<float>(ScreenH()))};
}

// A null piece is ignored and does not count as a touch. Without a pocket object or a grid, only
// the flag is set and the piece is not placed; the grid test also protects grid.front(), whose
// cell width is what the pocket is given.
void PUZZLE_PIECES_SYSTEM::SendToPocket(PUZZLE_PIECE* p) {
    if (p == nullptr) return;
    stats.touched = true;
    if (parts.pocket == nullptr || grid.empty()) {
        p->inPocket = 1;
        return;
    }
    parts.pocket->Receive(*p, grid.front()->cellW);
}

// Hands over the whole zOrder with the flag as 1 or 0. The touch is recorded even if there is no
// pocket to act on it, and unlike SendToPocket there is no fallback that marks pieces.
void PUZZLE_PIECES_SYSTEM::SetSelectionInPocket(bool flag) {
    stats.touched = true;
    if (parts.pocket == nullptr || grid.empty()) return;
    parts.pocket->ReceiveSelection(zOrder, flag ? 1 : 0, grid.front()->cellW);
}

void PUZZLE_PIECES_SYSTEM::SetJoinSparkleRadius(int r) {
    if (effects.joinSparkle) effects.joinSparkle->SetRing(0, 0, r);
}

void PUZZLE_PIECES_SYSTEM::JoinEffects(int x, int y, const std::string& text) {
    // Launch takes both systems by reference, so if either is missing the whole effect is skipped.
    if (effects.joinSparkle == nullptr || effects.starTrail == nullptr) return;
    JOIN_EFFECTS::Launch(*effects.joinSparkle, *effects.starTrail, sprites.star.get(), host.Shared().numberFont,
                         effects.running, x, y, text);
}

void PUZZLE_PIECES_SYSTEM::DrawHintParticles() {
    if (effects.hintSparkle) effects.hintSparkle->Draw(0);
}

void PUZZLE_PIECES_SYSTEM::DrawScoreCounter() {
    // The panel is dereferenced for the call, so it is tested along with the counter.
    if (parts.scoreCounter && sprites.scorePanel) parts.scoreCounter->DrawOnPanel(*sprites.scorePanel);
}

void PUZZLE_PIECES_SYSTEM::DrawPocketBack() {
    if (parts.pocket) parts.pocket->DrawBack();
}

void PUZZLE_PIECES_SYSTEM::DrawPocketFront() {
    if (parts.pocket) parts.pocket->DrawFront();
}

// Kept apart from the hint particles because of the layers: DrawPlaying puts those beneath the
// score panel and raised pieces, and these above them.
void PUZZLE_PIECES_SYSTEM::DrawOtherParticles() {
    if (effects.joinSparkle) effects.joinSparkle->Draw(0);
    if (effects.starTrail) effects.starTrail->Draw(0);
}

// The win dialog once the finale is over, then the modal message.
void PUZZLE_PIECES_SYSTEM::DrawWinDialogAndModal() {
    // An index of -2 marks the finished finale; until then an existing dialog stays hidden. The
    // modal message is drawn after it and so lies on top.
    if (sparkle.index == -2 && parts.winDialog) parts.winDialog->Draw(0);
    if (parts.modal) parts.modal->Draw(0);
}

}  // namespace GAME
