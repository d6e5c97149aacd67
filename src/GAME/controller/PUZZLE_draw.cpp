// The controller's layout and drawing: the menu, the change screen and play.
#include "GAME/controller/PUZZLE.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/own_pictures/OWN_PICTURES_SHELF.h"
#include "GAME/players/LIDER_BOARD.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/players/TROFEI_PANEL.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/records/TROPHY_RULES.h"
#include "GAME/settings/PUZZLE_OPTIONS_GAME.h"
#include "ST/BUTTONACT.h"
#include "ST/JBUTTON.h"
#include "ST/PARTIC.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GAME {

namespace {
// Lays out the controller's sprites for the current screen size and draws whichever of the menu,
// the change screen and play is showing. Reset takes the size from the game and hands it to the
// parts that exist; the drawing methods then use the positions it left. Play is drawn in two
// passes, the table, pieces and panel in Draw and the windows in DrawOverlay, while the other two
// screens are drawn wholly in DrawOverlay. What is drawn later lies on top, so the order of the
// calls is the stacking order.
constexpr int kPercent = 100;  // the corners shrink in whole hundredths
}  // namespace

// The argument is ignored and the size is read from the game, so a mode change has to be finished
// before this runs. Parts that come and go, such as the pieces, the panels and the change screen,
// are tested for null first.
void PUZZLE::Reset(int) {
    VEL::Log("Reset puzzle");
    VEL::ST_GAME& game = JGAMENAME;
    screenW = game.GetWidth();
    screenH = game.GetHeight();
    const int W = screenW, H = screenH;
    if (JST::JSPRITE* dim = JST::widgetShared.dimSprite) {
        dim->SetSize(W, H);
        dim->SetAnchor(JST::kAnchorCentre);
        dim->SetPos(W / 2, H / 2);
    }
    VEL::Log("Reset panels");
    // The strip runs the screen's height; along the top and bottom it must also reach across a
    // screen wider than its stretch covers (21:9).
    border->SetSize(border->GetWidth(), std::max(H, static_cast<int>(std::ceil(static_cast<float>(W) / kBorderScaleY))));
    playerPanel->SetPos(W / 2, playerPanel->GetHeight() / 2);
    // The plate hangs from the player panel, so it is placed after the panel has its new position.
    changePlayerPlate->SetPos(static_cast<int>(playerPanel->x) + kPlateDX, static_cast<int>(playerPanel->y) + kPlateDY);
    VEL::Log("Reset buttons");
    LayoutRow();
    VEL::Log("Reset backs");
    if (changeScreen) changeScreen->Layout();
    VEL::Log("dificult...");
    if (pieces) {
        pieces->SetBounds(W, H);
        // The value is the screen height less the change screen's panel while that screen is open:
        // 768 with a panel of 168 gives 600. Without the screen it is the full height.
        pieces->Reset(H - (changeScreen ? changeScreen->GetPanelHeight() : 0));
    }
    VEL::Log("piece system...");
    if (playPanel)
        playPanel->Place(static_cast<float>(W / 2), static_cast<float>(static_cast<int>(kPanelHeightShare * static_cast<float>(H))));
    for (PUZZLE_CATEGORY* c : categories) c->Layout(W, H);
    if (savesPanel) savesPanel->Layout(W, H);
    background->SetSize(W, H);
    background->SetAnchor(JST::kAnchorCentre);
    background->FitUVToSize();
    background->SetPos(W / 2, H / 2);
    for (JST::JSPRITE* c : {leftCorner.get(), rightCorner.get()}) {
        // A corner taller than half the screen is shrunk, rounding down so that it stays within
        // the half. With H 768 and a sprite 500 high, 384 * 100 / 500 gives 76, so the scale is
        // 0.76 and the corner 380 high.
        const float s = H / 2 < c->GetHeight() ? static_cast<float>(H / 2 * kPercent / c->GetHeight()) / kPercent : 1.0f;
        c->SetScale(s, s);
    }
    leftCorner->SetAnchor(JST::kAnchorBottomLeft);
    leftCorner->SetPos(0, H);
    rightCorner->SetAnchor(JST::kAnchorBottomRight);
    rightCorner->SetPos(W, H);
    book->Reset(W, H);
    VEL::Log("Reset player panel");
    profile->LayoutManager(W, H);
    if (gameOptions) gameOptions->Layout();
    VEL::Log("Reset puzzle ok");
}

// The spacing follows the play button's width, so buttons of another size spread the row by
// themselves. Panel and buttons share one line, half the panel's height above the bottom edge.
void PUZZLE::LayoutRow() {
    const int W = screenW, H = screenH;
    const int half = menuPanel->GetHeight() / 2;
    menuPanel->SetPos(W / 2, H - half);
    const float d = kButtonPitch * static_cast<float>(buttons[kPlay_]->GetWidth());
    const int step[3] = {static_cast<int>(kRowSteps[0] * d), static_cast<int>(kRowSteps[1] * d),
                         static_cast<int>(kRowSteps[2] * d)};
    // The positions mirror around the middle slot, index 3, and run left to right in the order of
    // ROW. With W 1024 and steps of 100, 190 and 270 they are 242, 322, 412, 512, 612, 702 and
    // 782.
    const int xs[kRowButtons] = {W / 2 - step[2], W / 2 - step[1], W / 2 - step[0], W / 2,
                                 W / 2 + step[0], W / 2 + step[1], W / 2 + step[2]};
    for (int i = 0; i < kRowButtons; ++i) buttons[i]->SetPos(xs[i], H - half);
}

int PUZZLE::Draw(int) {
    if (state != kPlay) return 0;
    background->Draw(0);
    // In play the border goes under the pieces, so a piece moved to the edge stays visible; the
    // change screen draws it over them.
    DrawBorder();
    if (pieces) pieces->Draw(0);
    if (playPanel) playPanel->Draw(0);
    return 0;
}

// One strip serves all four sides. Anchored top left it stands on the left edge and, turned a
// quarter, lies along the bottom from (0, H); anchored top right it gives the right edge and the
// top in the same way. The sprite keeps the last anchor, so both pairs set their own.
void PUZZLE::DrawBorder() {
    const float quarter = -std::numbers::pi_v<float> / 2;
    const float W = static_cast<float>(screenW), H = static_cast<float>(screenH);
    border->SetAnchor(JST::kAnchorTopLeft);
    border->DrawRotatedAt(0, 0, 0);
    border->DrawRotatedAt(0, H, quarter);
    border->SetAnchor(JST::kAnchorTopRight);
    border->DrawRotatedAt(W, 0, 0);
    border->DrawRotatedAt(0, 0, quarter);
}

// A change state without its screen falls through to the menu, just as it does in Update, so what
// is drawn and what gets the input agree.
void PUZZLE::DrawOverlay() {
    if (state == kPlay) {
        if (gameOptions) gameOptions->Draw(0);
        if (saveQuest) saveQuest->Draw(0);
        if (quitQuest) quitQuest->Draw(0);
        if (playPanel) playPanel->DrawHints();
        if (pieces) pieces->DrawOverlay();
        if (helpScreen) helpScreen->Draw(0);
    } else if (state == kChange && changeScreen != nullptr) {
        background->Draw(0);
        if (pieces) pieces->Draw(0);
        DrawBorder();
        // The panel lies over the bottom border strip, as the menu panel does: its OK and Cancel
        // buttons and the count slider reach into the strip.
        if (pieces) changeScreen->DrawFor(*pieces);
        if (quitQuest) quitQuest->Draw(0);
    } else {
        DrawMenu();
    }
    // The sparkles and click bursts come last in each state, so they also show over open windows.
    trail->Draw(0);
    clicks->Draw(0);
}

void PUZZLE::DrawMenu() {
    VEL::GRAFIX* g = VELNAME;
    background->Draw(0);
    // Filtering is on for the two corners, which Reset may have shrunk to a fraction, and goes off
    // again before the rest is drawn.
    g->SetFiltering(true);
    leftCorner->Draw(0);
    rightCorner->Draw(0);
    g->SetFiltering(false);
    DrawBorder();
    menuPanel->Draw(0);
    playerPanel->Draw(0);
    changePlayerPlate->Draw(0);
    if (VEL::FONT* f = JST::widgetShared.mainFont) {
        // The font is shared, so alignment and colour are set before printing and not taken as
        // left by the last user.
        f->align = VEL::FONT::kAlignLeftCentre;
        f->SetColor(tuning.font_main_color);
        f->Print(static_cast<int>(changePlayerPlate->x - kPlateCaptionDX),
                     static_cast<int>(changePlayerPlate->y + kPlateCaptionDY), strings.change_player);
    }
    profile->DrawWelcome(screenW / 2, static_cast<int>(kWelcomeLine * static_cast<float>(playerPanel->GetHeight()) + kWelcomePad));
    book->Draw();
    if (category >= 1 && category <= static_cast<int>(categories.size()))
        categories[static_cast<std::size_t>(category - 1)]->Draw();
    else if (category == kSavesCategory && savesAvailable)
        savesPanel->Draw();
    book->DrawCaptions();
    for (int i = 0; i < kRowButtons; ++i)
        if (i != kTrophies || TrophiesEnabled()) buttons[i]->Draw(0);
    // The hints get a second pass after the buttons; in one pass the next button in the row could
    // cover the hint of the one before.
    for (int i = 0; i < kRowButtons; ++i)
        if (i != kTrophies || TrophiesEnabled()) buttons[i]->DrawHint();
    profile->DrawManager();
    if (settingsDialog) settingsDialog->Draw(0);
    if (leaderBoard) leaderBoard->Draw(0);
    if (scoreBoard) scoreBoard->Draw(0);
    if (trophyPanel) trophyPanel->Draw(0);
    if (quitQuest) quitQuest->Draw(0);
    // The shelf's windows and the refused-save question lie on top, matching Update, which offers
    // them the input before the quit question and the boards.
    own->Draw();
    if (refusedSave) refusedSave->Draw(0);
}

}  // namespace GAME
