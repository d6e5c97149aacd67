// The piece system's meeting points with the tools' objects (pocket, fly frame, particle systems,
// score counter), the win dialog, the modal message and the player's settings.
#include <algorithm>

#include "GAME/GAME_GLOBALS.h"
#include "GAME/puzzle_core/JOIN_EFFECTS.h"
#include "GAME/puzzle_core/POCKET.h"
#include "GAME/puzzle_core/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/SCORE_COUNTER.h"
#include "ST/FLUING_FRAME.h"
#include "ST/JSPRITE.h"
#include "ST/PARTIC_CIRCLE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
constexpr float kPocketPart = 0.6f;  // the open drawer covers this part of the screen on each axis
constexpr const char* kDiagnosticFontFile = "Tahtah.fnt";  // in the working directory
constexpr std::uint32_t kDiagnosticColour = 0xFFFF0000u;
// The process-wide effect slots the particle systems occupy, in this order.
constexpr int kHintSlot = 0, kJoinSlot = 1, kTrailSlot = 2;

// Clears a process-wide effect slot when it still holds this system's object.
void ReleaseSlot(int slot, const JST::ST* mine) {
    if (globals.effects[slot] == mine) globals.effects[slot] = nullptr;
}
}  // namespace

void PUZZLE_PIECES_SYSTEM::MakeToolsAndScoring() {
    diagnosticFont = new VEL::FONT(kDiagnosticFontFile);
    diagnosticFont->SetColor(kDiagnosticColour);
    scoreCounter = new SCORE_COUNTER(widgetShared.bigFont);
    pocket = new POCKET(POCKET_SHARED{globals.sounds.use_pocket, globals.sounds.close_pocket, globals.shadowSplain});
    hintSparkle = JOIN_EFFECTS::MakeHintSparkle();
    joinSparkle = JOIN_EFFECTS::MakeJoinSparkle();
    starTrail = JOIN_EFFECTS::MakeStarTrail();
    globals.effects[kHintSlot] = hintSparkle;
    globals.effects[kJoinSlot] = joinSparkle;
    globals.effects[kTrailSlot] = starTrail;
}

void PUZZLE_PIECES_SYSTEM::FreeToolsAndScoring() {
    delete flyFrame;
    flyFrame = nullptr;
    delete diagnosticFont;
    diagnosticFont = nullptr;
    delete scoreCounter;
    scoreCounter = nullptr;
    delete pocket;
    pocket = nullptr;
    ReleaseSlot(kHintSlot, hintSparkle);
    ReleaseSlot(kJoinSlot, joinSparkle);
    ReleaseSlot(kTrailSlot, starTrail);
    delete hintSparkle;
    delete joinSparkle;
    delete starTrail;
    hintSparkle = joinSparkle = nullptr;
    starTrail = nullptr;
}

void PUZZLE_PIECES_SYSTEM::MakeFlyFrame() {
    delete flyFrame;
    const VEL::CURRENT_PACK previous = VEL::FILE_SYS::GetCurrentPack();
    VEL::FILE_SYS::SetCurrentPack(resources.packs.level_pack, tuning.pack_password);
    VEL::GRAFIX* r = VELNAME;
    VEL::VELTEX t = picture->GetTexture();
    flyFrame = new FLUING_FRAME(r->TextureWidth(t), r->TextureHeight(t));
    VEL::FILE_SYS::SetCurrentPack(previous.path, previous.password);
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

// Polls the modal message: true when it took the frame, answer then holds 0 or -8.
bool PUZZLE_PIECES_SYSTEM::ModalStep(int&) { return false; }

// The win dialog's Update answer (-1 when it was closed).
int PUZZLE_PIECES_SYSTEM::WinDialogStep() { return 0; }

int PUZZLE_PIECES_SYSTEM::PocketUpdate() { return pocket ? pocket->Update() : 0; }

int PUZZLE_PIECES_SYSTEM::FlyFrameStep() {
    // The -1 lets MouseStep carry on to the pieces, because it stops there only for a result of 0
    // or more.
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
    // Without a pocket object the area is 0.6 of each screen side, cut to whole pixels: 1024 by
    // 768 gives 614 by 460.
    return POINT_I{static_cast<int>(kPocketPart * static_cast<float>(ScreenW())),
                   static_cast<int>(kPocketPart * static_cast<float>(ScreenH()))};
}

void PUZZLE_PIECES_SYSTEM::SendToPocket(PUZZLE_PIECE* p) {
    if (p == nullptr) return;
    // With no pocket, or no grid to read a cell width from, the piece is just marked as being in
    // the pocket.
    if (pocket == nullptr || grid.empty()) {
        p->inPocket = 1;
        return;
    }
    pocket->Receive(*p, grid.front()->cellW);
}

void PUZZLE_PIECES_SYSTEM::SetSelectionInPocket(bool flag) {
    // Unlike SendToPocket, this leaves the pieces' flags as they are when there is no pocket or no
    // grid.
    if (pocket == nullptr || grid.empty()) return;
    pocket->ReceiveSelection(zOrder, flag ? 1 : 0, grid.front()->cellW);
}

// The player's placing-assist setting ("FastCollector").
bool PUZZLE_PIECES_SYSTEM::AssistSetting() const { return false; }

// The player's help setting: the help pages are still to be shown.
bool PUZZLE_PIECES_SYSTEM::HelpSetting() const { return false; }

void PUZZLE_PIECES_SYSTEM::SetJoinSparkleRadius(int r) {
    if (joinSparkle) joinSparkle->SetRing(0, 0, r);
}

void PUZZLE_PIECES_SYSTEM::JoinEffects(int x, int y, const std::string& text) {
    if (joinSparkle == nullptr || starTrail == nullptr) return;
    JOIN_EFFECTS::Launch(*joinSparkle, *starTrail, starSprite, globals.expenseFont, effects, x, y, text);
}

void PUZZLE_PIECES_SYSTEM::DrawHintParticles() {
    if (hintSparkle) hintSparkle->Draw(0);
}

void PUZZLE_PIECES_SYSTEM::DrawScoreCounter() {
    if (scoreCounter && scorePanel) scoreCounter->DrawOnPanel(*scorePanel);
}

void PUZZLE_PIECES_SYSTEM::DrawPocketBack() {
    // DrawPlaying draws the raised and pocketed pieces between this and DrawPocketFront, so they
    // appear inside the drawer.
    if (pocket) pocket->DrawBack();
}

void PUZZLE_PIECES_SYSTEM::DrawPocketFront() {
    if (pocket) pocket->DrawFront();
}

void PUZZLE_PIECES_SYSTEM::DrawOtherParticles() {
    // These come after the pocket's front and so cover it, while the hint particles lie under the
    // raised pieces.
    if (joinSparkle) joinSparkle->Draw(0);
    if (starTrail) starTrail->Draw(0);
}

// The win dialog once the finale is over, then the modal message.
void PUZZLE_PIECES_SYSTEM::DrawWinDialogAndModal() {
    if (modal) modal->Draw(0);
}

}  // namespace GAME
