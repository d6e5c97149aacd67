#pragma once
// One puzzle in play with its play panel: the order in which they get the input and what their
// codes do to the tools and the panel's buttons. The owner (the game controller, the direct
// entry) keeps the panel and the piece system and handles what leaves the play itself: the quit
// question, the in-game options, the score, the help pages and leaving the puzzle.
namespace GAME {

class PLAY_PANEL;
class PUZZLE_PIECES_SYSTEM;

// Who answered in a play step, and the code.
struct PLAY_STEP {
    enum SOURCE { kNone, kPanel, kPieces };
    SOURCE source = kNone;
    int code = 0;
};

class PLAY_STATE {
public:
    // Neither is owned; either may be null (then its step is skipped).
    void Attach(PUZZLE_PIECES_SYSTEM* pieces, PLAY_PANEL* panel);
    PUZZLE_PIECES_SYSTEM* Pieces() const { return pieces; }
    PLAY_PANEL* Panel() const { return panel; }

    // A left or right press while the magnifier is on only turns it off: true when this frame's
    // press was taken so.
    bool MagnifierClick();
    // The panel first (not while the pieces ask a question); when it answers nothing, the pieces.
    // Tool codes of the panel and the pieces' button codes are handled here; the owner acts on the rest.
    PLAY_STEP Step();
    // A new puzzle: every tool button released, the panel taking input again.
    void ResetTools();

private:
    void PanelCode(int code);
    void PiecesCode(int code);
    // Tool button n held while its tool is on, released when it is off.
    void ShowTool(int n, bool on);

    PUZZLE_PIECES_SYSTEM* pieces = nullptr;
    PLAY_PANEL* panel = nullptr;
};

}  // namespace GAME
