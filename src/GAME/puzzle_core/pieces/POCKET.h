#pragma once
// The pocket: a drawer in the screen's top-left corner that slides open and shut and holds pieces
// aside. Pieces in it keep positions in the open drawer's coordinates and are drawn shifted by the
// slide offset, so they slide out of sight with it.
#include "GAME/puzzle_core/PUZZLE_PIECE.h"
#include "GAME/puzzle_core/PUZZLE_POINTS.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"

#include <deque>
#include <memory>

namespace VEL { class SOUND; }

namespace GAME {

// What the pocket borrows from the game's start-up; every entry may be null.
struct POCKET_SHARED {
    VEL::SOUND* usePocket = nullptr;    // "use_pocket", played on opening
    VEL::SOUND* closePocket = nullptr;  // "close_pocket", played on closing
    JST::JSPRITE* shadow = nullptr;          // the game's shadow sprite (main_screen/shadow), resized to draw
};

class POCKET {
public:
    static constexpr int kClicked = 1;        // Update: the button was clicked
    static constexpr int kButtonHeld = -2;    // Update: the button is pressed and held
    static constexpr float kOpenShare = 0.6f; // the open drawer's share of the screen width and height
    static constexpr int kWidestW = 16, kWidestH = 9;  // the widest screen shape the width share is taken of
    static constexpr float kClosedExtent = 20.0f;  // pixels: E when closed, the rim that stays on screen
    static constexpr float kOpenSnap = 5.0f;  // pixels short of openExtent at which opening completes
    static constexpr float kSlideRate = 2.0f; // fullSize per second: open or shut in half a second
    static constexpr int kShadowGrow = 10;    // pixels the shadow exceeds fullSize by
    static constexpr float kShadowShift = 20.0f;  // pixels the shadow lies down and right of the drawer
    static constexpr float kOverSlack = 2.0f; // pixels added to the closed button's hover area

    // Loads the five pictures from the pocket pack (the previous pack selection is restored after);
    // the drawer starts closed. Sizes follow the engine's current virtual screen.
    explicit POCKET(const POCKET_SHARED& shared);
    POCKET(const POCKET&) = delete;
    POCKET& operator=(const POCKET&) = delete;

    // One frame, before the mouse step of the pieces: kClicked, kButtonHeld or 0.
    int Update();
    // The mouse is over the drawer (open) or over its button (closed).
    bool IsOver() const;
    // The same for a point, virtual pixels.
    bool IsOver(int px, int py) const;
    // The drawer's shadow and pictures; drawn before the raised and pocket pieces.
    void DrawBack();
    // The button; drawn after the raised and pocket pieces.
    void DrawFront();
    // Closes without a sound (the end of a game).
    void Close();

    // E - openExtent: (0, 0) when fully open; add it to a pocket piece's position to draw it.
    POINT_F SlideOffset() const;
    bool IsOpen() const { return open; }
    // Opening or closing (the drawer is moving).
    bool IsSliding() const { return dir != 0; }

    // A random resting place inside the drawer for a piece of cell width cellW: y drawn first.
    POINT_I RandomPlace(int cellW) const;
    // Marks p as in the pocket; with the drawer not open, p rests at RandomPlace(cellW).
    void Receive(PUZZLE_PIECE& p, int cellW) const;
    // Every selected loose piece, in zOrder order, gets inPocket = flag; with flag set each is
    // received as by Receive.
    void ReceiveSelection(const std::deque<PUZZLE_PIECE*>& zOrder, int flag, int cellW) const;
    // Puts p at rest at place: sprite position and target there, no flight.
    static void PutAtRest(PUZZLE_PIECE& p, POINT_I place);

    std::unique_ptr<JST::JSPRITE> corner;      // p2_2: the drawer's bottom-right corner, top-left at E
    std::unique_ptr<JST::JSPRITE> bottomEdge;  // p1_2: strip along the bottom edge, top-right at E
    std::unique_ptr<JST::JSPRITE> rightEdge;   // p2_1: strip along the right edge, bottom-left at E
    std::unique_ptr<JST::JSPRITE> body;        // p1_1: the inside, bottom-right at E
    std::unique_ptr<JST::JBUTTONMAP4> button;  // opens and closes; disabled look while open
    POINT_F extent;                 // E, the drawer's inner corner point, pixels
    POINT_I fullSize;               // the open drawer's size, pixels
    POINT_I openExtent;             // E when fully open: fullSize minus the corner picture
    bool open = false;              // open or opening
    int dir = 0;                    // 1 opening, -1 closing, 0 at rest

private:
    POCKET_SHARED shared_;
};

}  // namespace GAME
