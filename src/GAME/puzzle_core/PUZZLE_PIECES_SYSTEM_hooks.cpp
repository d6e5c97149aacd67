// The piece system's meeting points with the tools (pocket, hint, fly frame, magnifier), the
// scoring and finale, the win dialog, the modal message and the player's settings.
// Until those exist each answers "nothing there".
#include "GAME/puzzle_core/PUZZLE_PIECES_SYSTEM.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
constexpr float kPocketPart = 0.6f;  // the open drawer covers this part of the screen on each axis
}  // namespace

// Makes the diagnostic font, the score counter, the pocket and the three particle systems.
void PUZZLE_PIECES_SYSTEM::MakeToolsAndScoring() {}

// Deletes the fly frame, diagnostic font, score counter, pocket, particle systems and win dialog.
void PUZZLE_PIECES_SYSTEM::FreeToolsAndScoring() {}

// Makes the fly frame from the picture at (50, 50) in mode 2, with the level pack current.
void PUZZLE_PIECES_SYSTEM::MakeFlyFrame() {}

// Rolls the score counter towards its target.
void PUZZLE_PIECES_SYSTEM::RollScore(float) {}

// The hint sparkle and, while the frame is complete, the frame settling into the picture's place.
void PUZZLE_PIECES_SYSTEM::ToolsFrameWork(float) {}

// The border wave and finale timers, the hint timer and the star's spin.
void PUZZLE_PIECES_SYSTEM::ScoringTimers(float) {}

// Polls the modal message: true when it took the frame, answer then holds 0 or -8.
bool PUZZLE_PIECES_SYSTEM::ModalStep(int&) { return false; }

// Closes the pocket, updates the trophies, makes the result record and the win dialog.
void PUZZLE_PIECES_SYSTEM::FinishGame() {}

// The win dialog's Update answer (-1 when it was closed).
int PUZZLE_PIECES_SYSTEM::WinDialogStep() { return 0; }

// The pocket's Update: 1 after a click on its button, -2 while the button is held, else 0.
int PUZZLE_PIECES_SYSTEM::PocketUpdate() { return 0; }

// The fly frame's step while it is on: -1 when the mouse step goes on, else the step's answer.
int PUZZLE_PIECES_SYSTEM::FlyFrameStep() { return -1; }

// The mouse is over the open drawer or the closed drawer's button.
bool PUZZLE_PIECES_SYSTEM::PocketIsOver() const { return false; }

// The drawer is open or opening.
bool PUZZLE_PIECES_SYSTEM::PocketIsOpen() const { return false; }

// The drawer is opening or closing.
bool PUZZLE_PIECES_SYSTEM::PocketMoving() const { return false; }

// Shift of the pocket's pieces while the drawer is not fully open: E - openExtent.
POINT_F PUZZLE_PIECES_SYSTEM::PocketSlide() const { return POINT_F{}; }

// The open drawer's size, screen pixels.
POINT_I PUZZLE_PIECES_SYSTEM::PocketArea() const {
    return POINT_I{static_cast<int>(kPocketPart * static_cast<float>(ScreenW())),
                   static_cast<int>(kPocketPart * static_cast<float>(ScreenH()))};
}

// Puts p into the pocket (inPocket is already 1); a closed drawer gives it a random resting place.
void PUZZLE_PIECES_SYSTEM::SendToPocket(PUZZLE_PIECE*) {}

// Every selected loose piece gets inPocket = flag; with flag set it is sent to the pocket.
void PUZZLE_PIECES_SYSTEM::SetSelectionInPocket(bool) {}

// The player's placing-assist setting ("FastCollector").
bool PUZZLE_PIECES_SYSTEM::AssistSetting() const { return false; }

// The player's help setting: the help pages are still to be shown.
bool PUZZLE_PIECES_SYSTEM::HelpSetting() const { return false; }

// Counts and scores the join of zOrder[i] and zOrder[j] before their group ids change; the points.
int PUZZLE_PIECES_SYSTEM::ScoreJoin(int, int) { return 0; }

// Sets the join sparkle's ring radius.
void PUZZLE_PIECES_SYSTEM::SetJoinSparkleRadius(int) {}

// The join sparkle burst, the score pop-up and the star flying to the score panel.
void PUZZLE_PIECES_SYSTEM::JoinEffects(int, int, const std::string&) {}

// The hint sparkle's particles.
void PUZZLE_PIECES_SYSTEM::DrawHintParticles() {}

// The score counter at (screen centre x, score panel height / 3 + 5).
void PUZZLE_PIECES_SYSTEM::DrawScoreCounter() {}

// The fly frame: white plain, picture and buttons.
void PUZZLE_PIECES_SYSTEM::DrawFlyFrame() {}

// The pocket's shadow and drawer images.
void PUZZLE_PIECES_SYSTEM::DrawPocketBack() {}

// The pocket's button.
void PUZZLE_PIECES_SYSTEM::DrawPocketFront() {}

// The join sparkle and the star trail.
void PUZZLE_PIECES_SYSTEM::DrawOtherParticles() {}

// The magnifier lens and its frame while it is on.
void PUZZLE_PIECES_SYSTEM::DrawMagnifier() {}

// The win dialog once the finale is over, then the modal message.
void PUZZLE_PIECES_SYSTEM::DrawWinDialogAndModal() {}

}  // namespace GAME
