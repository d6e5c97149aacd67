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
constexpr float kPocketPart = 0.6f;  // the open drawer covers this part of the screen on each axis
constexpr const char* kDiagnosticFontFile = "Tahtah.fnt";  // in the working directory
constexpr std::uint32_t kDiagnosticColour = 0xFFFF0000u;
}  // namespace

void PUZZLE_PIECES_SYSTEM::MakeToolsAndScoring() {
    diagnosticFont = new VEL::FONT(kDiagnosticFontFile);
    diagnosticFont->SetColor(kDiagnosticColour);
    const PUZZLE_SHARED shared = host.Shared();
    scoreCounter = new SCORE_COUNTER(shared.bigFont);
    pocket = new POCKET(POCKET_SHARED{shared.usePocket, shared.closePocket, shared.shadow});
    hintSparkle = JOIN_EFFECTS::MakeHintSparkle();
    joinSparkle = JOIN_EFFECTS::MakeJoinSparkle();
    starTrail = JOIN_EFFECTS::MakeStarTrail();
    host.SetEffect(PUZZLE_HOST::kHintSlot, hintSparkle);
    host.SetEffect(PUZZLE_HOST::kJoinSlot, joinSparkle);
    host.SetEffect(PUZZLE_HOST::kTrailSlot, starTrail);
}

void PUZZLE_PIECES_SYSTEM::FreeToolsAndScoring() {
    delete winDialog;
    winDialog = nullptr;
    delete flyFrame;
    flyFrame = nullptr;
    delete diagnosticFont;
    diagnosticFont = nullptr;
    delete scoreCounter;
    scoreCounter = nullptr;
    delete pocket;
    pocket = nullptr;
    host.ReleaseEffect(PUZZLE_HOST::kHintSlot, hintSparkle);
    host.ReleaseEffect(PUZZLE_HOST::kJoinSlot, joinSparkle);
    host.ReleaseEffect(PUZZLE_HOST::kTrailSlot, starTrail);
    delete hintSparkle;
    delete joinSparkle;
    delete starTrail;
    hintSparkle = joinSparkle = nullptr;
    starTrail = nullptr;
}

void PUZZLE_PIECES_SYSTEM::MakeFlyFrame() {
    delete flyFrame;
    VEL::GRAFIX* r = VELNAME;
    VEL::VELTEX t = picture->GetTexture();
    {
        const VEL::PACK_SELECTION pack(resources.packs.level_pack, tuning.pack_password);
        flyFrame = new FLUING_FRAME(r->TextureWidth(t), r->TextureHeight(t));
    }
    flyFrame->SetPos(static_cast<float>(kFlyStartX), static_cast<float>(kFlyStartY));
    flyFrame->SetMode(kFlyStartMode);
}

void PUZZLE_PIECES_SYSTEM::RollScore(float) {
    if (scoreCounter) scoreCounter->Update();
}

void PUZZLE_PIECES_SYSTEM::ToolsFrameWork(float dt) {
    HintSparkleStep(dt);
    if (FrameComplete()) SettleFrame();
}

bool PUZZLE_PIECES_SYSTEM::ModalStep(int& answer) {
    if (modal == nullptr) return false;
    const int c = modal->Update(0, 0.0f);
    answer = kNothing;
    if (c == 0) return true;  // no answer yet: the puzzle stands still
    delete modal;
    modal = nullptr;
    if (c < 0) answer = kLeave;  // the second answer (Cancel) leaves the puzzle
    return true;
}

int PUZZLE_PIECES_SYSTEM::WinDialogStep() { return winDialog ? winDialog->Update(0, 0.0f) : 0; }

int PUZZLE_PIECES_SYSTEM::PocketUpdate() { return pocket ? pocket->Update() : 0; }

int PUZZLE_PIECES_SYSTEM::FlyFrameStep() {
    if (flyFrame == nullptr) return -1;
    const int answer = flyFrame->Update(0, 0.0f);
    switch (answer) {
    case 0:
        return -1;
    case FLUING_FRAME::kZoom1:
    case FLUING_FRAME::kZoom2:
    case FLUING_FRAME::kZoom3:
        flyFrame->SetMode(answer);
        return kNothing;
    case FLUING_FRAME::kDrag:
        flyFrame->MoveBy(static_cast<float>(input->dx), static_cast<float>(input->dy));
        return kNothing;
    case FLUING_FRAME::kClose:
        ToggleFly();
        return kFlyFrameClosed;
    default:
        return kNothing;  // over the frame: the pieces below get no mouse handling
    }
}

bool PUZZLE_PIECES_SYSTEM::PocketIsOver() const { return pocket && pocket->IsOver(); }

bool PUZZLE_PIECES_SYSTEM::PocketIsOpen() const { return pocket && pocket->IsOpen(); }

bool PUZZLE_PIECES_SYSTEM::PocketMoving() const { return pocket && pocket->IsSliding(); }

POINT_F PUZZLE_PIECES_SYSTEM::PocketSlide() const { return pocket ? pocket->SlideOffset() : POINT_F{}; }

POINT_I PUZZLE_PIECES_SYSTEM::PocketArea() const {
    if (pocket) return pocket->fullSize;
    return POINT_I{static_cast<int>(kPocketPart * static_cast<float>(ScreenW())),
                   static_cast<int>(kPocketPart * static_cast<float>(ScreenH()))};
}

void PUZZLE_PIECES_SYSTEM::SendToPocket(PUZZLE_PIECE* p) {
    if (p == nullptr) return;
    if (pocket == nullptr || grid.empty()) {
        p->inPocket = 1;
        return;
    }
    pocket->Receive(*p, grid.front()->cellW);
}

void PUZZLE_PIECES_SYSTEM::SetSelectionInPocket(bool flag) {
    if (pocket == nullptr || grid.empty()) return;
    pocket->ReceiveSelection(zOrder, flag ? 1 : 0, grid.front()->cellW);
}

void PUZZLE_PIECES_SYSTEM::SetJoinSparkleRadius(int r) {
    if (joinSparkle) joinSparkle->SetRing(0, 0, r);
}

void PUZZLE_PIECES_SYSTEM::JoinEffects(int x, int y, const std::string& text) {
    if (joinSparkle == nullptr || starTrail == nullptr) return;
    JOIN_EFFECTS::Launch(*joinSparkle, *starTrail, starSprite, host.Shared().numberFont, effects, x, y, text);
}

void PUZZLE_PIECES_SYSTEM::DrawHintParticles() {
    if (hintSparkle) hintSparkle->Draw(0);
}

void PUZZLE_PIECES_SYSTEM::DrawScoreCounter() {
    if (scoreCounter && scorePanel) scoreCounter->DrawOnPanel(*scorePanel);
}

void PUZZLE_PIECES_SYSTEM::DrawPocketBack() {
    if (pocket) pocket->DrawBack();
}

void PUZZLE_PIECES_SYSTEM::DrawPocketFront() {
    if (pocket) pocket->DrawFront();
}

void PUZZLE_PIECES_SYSTEM::DrawOtherParticles() {
    if (joinSparkle) joinSparkle->Draw(0);
    if (starTrail) starTrail->Draw(0);
}

// The win dialog once the finale is over, then the modal message.
void PUZZLE_PIECES_SYSTEM::DrawWinDialogAndModal() {
    if (sparkleIndex == -2 && winDialog) winDialog->Draw(0);
    if (modal) modal->Draw(0);
}

}  // namespace GAME
