/*
 * Runs the floating window as a small state machine: Update ticks the buttons, tracks the drag and
 * answers with one code, but moves and zooms nothing itself. Position and zoom change through
 * SetPos, MoveBy and SetMode, which all end in Layout. The constructor does not call Layout, so
 * one of them has to run before the buttons have their places.
 */
#include "ST/FLUING_FRAME.h"

#include "data/RESOURCES.h"
#include "engine/ST_GAME.h"

namespace JST {

namespace {
constexpr int kCloseIndex = 3;
}

FLUING_FRAME::FLUING_FRAME(int pw, int ph) : pictureW(pw), pictureH(ph) {
    const GAME::RES_FLY_FRAME& r = GAME::resources.fly_frame;
    // The close button comes last, at kCloseIndex, so loops below that index touch the zoom
    // buttons alone.
    const std::string* files[kButtons] = {&r.x1, &r.x2, &r.x3, &r.close};
    for (int i = 0; i < kButtons; ++i) buttons[i] = std::make_unique<JBUTTONMAP4>(files[i]->c_str());
    frameW = static_cast<int>(scale * static_cast<float>(pictureW));
    frameH = static_cast<int>(scale * static_cast<float>(pictureH));
}

FLUING_FRAME::~FLUING_FRAME() = default;

bool FLUING_FRAME::MouseOverFrame() const {
    return VEL::GetGame().input.MouseInRect(x, y, static_cast<float>(frameW), static_cast<float>(frameH));
}

int FLUING_FRAME::Update(int, float) {
    const VEL::INPUT& in = VEL::GetGame().input;
    for (int i = 0; i < kCloseIndex; ++i)
        if (buttons[i]->Tick()) return i + 1;
    if (buttons[kCloseIndex]->Tick()) return kClose;
    // Tested before the drag, so holding the close button never starts one.
    if (buttons[kCloseIndex]->pressedInside) return kOver;
    if (dragging) {
        // A running drag asks only for the mouse button, not for the pointer's place, so a quick
        // move that leaves the frame does not break it.
        if (in.left > 0) return kDrag;
        dragging = false;
        return kOver;
    }
    bool overButton = false;
    for (const std::unique_ptr<JBUTTONMAP4>& b : buttons) overButton = overButton || b->MouseOver();
    if (in.left == 1 && MouseOverFrame() && !overButton) {
        dragging = true;
        return kDrag;
    }
    // The close button sticks out past the corner, so being over a button counts as well as being
    // over the frame.
    return MouseOverFrame() || overButton ? kOver : 0;
}

int FLUING_FRAME::Draw(int) {
    for (const std::unique_ptr<JBUTTONMAP4>& b : buttons) b->Draw(0);
    return 1;
}

void FLUING_FRAME::SetPos(float px, float py) {
    x = px;
    y = py;
    Layout();
}

void FLUING_FRAME::MoveBy(float dx, float dy) {
    x += dx;
    y += dy;
    Layout();
}

void FLUING_FRAME::SetMode(int m) {
    // The button of the current zoom is switched off and the others on; mode 2 gives scale 0.6,
    // the same as the initial one.
    for (int i = 0; i < kCloseIndex; ++i) buttons[i]->SetEnabled(i + 1 != m);
    scale = static_cast<float>(m) * kZoomStep;
    Layout();
}

void FLUING_FRAME::Layout() {
    const VEL::ST_GAME& game = VEL::GetGame();
    if (x < 0.0f) x = 0.0f;
    if (y < 0.0f) y = 0.0f;
    const float maxX = static_cast<float>(game.GetWidth() - frameW), maxY = static_cast<float>(game.GetHeight() - frameH);
    if (x > maxX) x = maxX;
    if (y > maxY) y = maxY;
    frameH = static_cast<int>(scale * static_cast<float>(pictureH));
    frameW = static_cast<int>(scale * static_cast<float>(pictureW));
    float along = 0.0f;  // frames of the zoom buttons placed so far, pixels
    for (int i = 0; i < kCloseIndex; ++i) {
        JBUTTONMAP4* b = buttons[i].get();
        const float w = static_cast<float>(b->GetWidth()), h = static_cast<float>(b->GetHeight());
        // The texture holds four looks side by side, so w / 4 is one button's width and w / 8 its
        // half: at w = 128 the centres lie 16, 48 and 80 pixels from the frame's left edge.
        b->x = static_cast<float>(static_cast<int>(x + w / 8 + along));
        b->y = static_cast<float>(static_cast<int>(y + h / 2));
        along += w / 4;
    }
    buttons[kCloseIndex]->x = static_cast<float>(static_cast<int>(x + static_cast<float>(frameW)));
    buttons[kCloseIndex]->y = static_cast<float>(static_cast<int>(y));
}

}  // namespace JST
