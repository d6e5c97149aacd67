#pragma once
// The floating picture window of play: three zoom buttons along its top edge and a close button
// on its top-right corner; dragged by pressing on it. The picture itself is drawn by the owner.
#include "ST/JBUTTONMAP4.h"
#include "ST/ST.h"

#include <memory>

namespace JST {

class FLUING_FRAME : public JST::STO {
public:
    // Update answers.
    static constexpr int kZoom1 = 1, kZoom2 = 2, kZoom3 = 3;  // a zoom button was clicked
    static constexpr int kDrag = 4;                           // held down after a press on the frame
    static constexpr int kClose = 5;                          // the close button was clicked
    static constexpr int kOver = -3;                          // over it, close held, or drag released
    static constexpr int kButtons = 4;
    static constexpr float kZoomStep = 0.3f;  // picture scale per zoom mode

    // Buttons from the fly_frame group of the current pack; pictureW x pictureH is the picture texture.
    FLUING_FRAME(int pictureW, int pictureH);
    ~FLUING_FRAME() override;
    FLUING_FRAME(const FLUING_FRAME&) = delete;
    FLUING_FRAME& operator=(const FLUING_FRAME&) = delete;

    int Update(int mode, float dt) override;
    // The four buttons; answers 1.
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    // Top-left corner; both end with Layout.
    void SetPos(float px, float py);
    void MoveBy(float dx, float dy);
    // Zoom 1..3: that button shows its held look, scale = m x 0.3.
    void SetMode(int m);
    // Keeps the frame on the screen, sizes it to the picture and places the buttons.
    void Layout();
    bool MouseOverFrame() const;

    std::unique_ptr<JBUTTONMAP4> buttons[kButtons];  // x1, x2, x3, close
    int pictureW, pictureH;
    int frameW = 0, frameH = 0;
    float scale = 2 * kZoomStep;
    bool dragging = false;
};

}  // namespace JST
