#pragma once
// The panel at the bottom of the screen where the player picks the piece count, the distortion
// and the rotation of a picture before starting it; the picture's cut preview shows above it and
// follows every change. The panel is the top of the standard window picture closed by the
// picture's bottom rim, so it ends on the screen. Main thread only.
#include <memory>

namespace JST {
class JBUTTONCHK;
class JBUTTONMAP4;
class JSLIDER_E;
class JSPRITE;
}  // namespace JST

namespace GAME {

class PUZZLE_PIECES_SYSTEM;

class PUZZLE_CHANGE_SCREEN {
public:
    // Update's answers.
    static constexpr int kNothing = 0;
    static constexpr int kOk = 1;
    static constexpr int kCancel = -1;
    static constexpr int kChanged = -2;  // a slider or the rotation box moved: cut the preview again

    static constexpr int kMinPieces = 3;   // pieces along the short side, count slider's ends
    static constexpr int kMaxPieces = 15;
    static constexpr float kStripPart = 0.333f;  // the panel shows this top share of the window picture
    static constexpr float kRimPart = 0.07f;     // and under it this bottom share: the window's lower rim
    static constexpr int kDistortionStep = 5;    // percent a click on the distortion's minus or plus moves it

    // Widgets from the gui pack, laid out for the engine's screen.
    PUZZLE_CHANGE_SCREEN();
    ~PUZZLE_CHANGE_SCREEN();
    PUZZLE_CHANGE_SCREEN(const PUZZLE_CHANGE_SCREEN&) = delete;
    PUZZLE_CHANGE_SCREEN& operator=(const PUZZLE_CHANGE_SCREEN&) = delete;

    // kOk (button or Enter), kCancel (button or Escape), kChanged, or kNothing.
    int Update();
    // The panel with the distortion percentage d and the piece count n printed; the box's answer.
    int Draw(int d, int n);
    // Draw with the numbers of the preview's cut on screen, not the raw slider values.
    int DrawFor(const PUZZLE_PIECES_SYSTEM& preview);
    // Places the widgets at the bottom of the engine's current screen.
    void Layout();

    int GetPieceCount() const;  // pieces along the short side
    int GetDistortion() const;  // percent, 0..100
    bool IsRotation() const;
    // The strip and the rim together, pixels: the preview lies above.
    int GetPanelHeight() const;

    // Hands the chosen options to the preview (border type 0) and draws its cut lines again.
    void ApplyTo(PUZZLE_PIECES_SYSTEM& preview) const;
    // A distortion strength (1.0 = full) as the whole percentage shown.
    static int DistortionPercent(float distortion);

    std::unique_ptr<JST::JSPRITE> strip;          // the panel: top of the standard window picture
    std::unique_ptr<JST::JSPRITE> rim;            // its bottom edge: the picture's lower rim
    std::unique_ptr<JST::JSLIDER_E> count;   // pieces along the short side
    std::unique_ptr<JST::JSLIDER_E> distortion;
    std::unique_ptr<JST::JBUTTONCHK> rotation;
    std::unique_ptr<JST::JBUTTONMAP4> ok;
    std::unique_ptr<JST::JBUTTONMAP4> cancel;
    std::unique_ptr<JST::JSPRITE> rotationCaption;
};

}  // namespace GAME
