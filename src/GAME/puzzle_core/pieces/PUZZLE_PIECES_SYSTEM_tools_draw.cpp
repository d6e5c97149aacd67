// Drawing of the tools that float over the table: the fly frame and the magnifier lens.
#include <algorithm>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/FLUING_FRAME.h"
#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/TUNING.h"
#include "engine/ENLARGED_DRAWS.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
// Two tools are drawn over the table. The fly frame shows the whole picture at the frame's
// position and scale, on a white plate if the host has one. The magnifier shows the part of the
// screen image around the mouse through a larger sprite and outlines it. Both set up their sprites
// again on each draw, as other code changes some of them.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kLensFrameInset = 1.0f;  // pixels the lens frame keeps from the screen's edges
constexpr int kCentreAnchor = JST::kAnchorCentre;
}  // namespace

void PUZZLE_PIECES_SYSTEM::DrawFlyFrame() {
    if (parts.flyFrame == nullptr || sprites.picture == nullptr) return;
    VEL::GRAFIX* r = VELNAME;
    const float s = parts.flyFrame->scale;
    if (JST::JSPRITE* plain = host.Shared().whitePlain) {
        // The plate is larger than the picture by e in total. Its pivot of e / 2, against 0 for
        // the picture, spreads that evenly: e = 20 gives 10 on each side before scaling.
        const int e = tuning.white_splain_extra;
        plain->SetSize(static_cast<int>(static_cast<float>(e) + sprites.picture->QuadWidth()),
                       static_cast<int>(static_cast<float>(e) + sprites.picture->QuadHeight()));
        plain->SetAnchor(kCentreAnchor);
        r->SetFiltering(true);
        plain->DrawSliced(parts.flyFrame->x, parts.flyFrame->y, s, s, 0.0f, e / 2, e / 2, JST::WIDGET_SHARED::kWhitePlateEdge);
        r->SetFiltering(false);
    }
    // ToggleImage leaves kImageColour on this sprite, so the colour is set before the draw.
    sprites.picture->SetColor(kWhite);
    parts.flyFrame->Layout();
    sprites.picture->DrawTransformed(parts.flyFrame->x, parts.flyFrame->y, s, s, 0.0f, 0, 0);
    parts.flyFrame->Draw(0);
}

RECT_F PUZZLE_PIECES_SYSTEM::MagnifierView(POINT_F m) {
    // The view is not cut at the screen's edges, so near a border it reaches past them.
    return RECT_F{m.x - kLensViewHalfW, m.y - kLensViewHalfH, m.x + kLensViewHalfW, m.y + kLensViewHalfH};
}

RECT_F PUZZLE_PIECES_SYSTEM::MagnifierFrame(float x, float y, int w, int h) {
    RECT_F f{x - static_cast<float>(kMagnifierW) / 2.0f, y - static_cast<float>(kMagnifierH) / 2.0f,
             x + static_cast<float>(kMagnifierW) / 2.0f, y + static_cast<float>(kMagnifierH) / 2.0f};
    // An edge past the screen is pulled in alone, so the outline shrinks rather than moves: on a
    // screen 1024 wide, a right edge at 1100 becomes 1023.
    if (f.left < 0.0f) f.left = kLensFrameInset;
    if (f.top < 0.0f) f.top = kLensFrameInset;
    if (f.right > static_cast<float>(w)) f.right = static_cast<float>(w) - kLensFrameInset;
    if (f.bottom > static_cast<float>(h)) f.bottom = static_cast<float>(h) - kLensFrameInset;
    return f;
}

void PUZZLE_PIECES_SYSTEM::DrawMagnifier() {
    VEL::GRAFIX* r = VELNAME;
    const int w = ScreenW(), h = ScreenH();
    r->SetFiltering(true);
    const POINT_F m{std::clamp(static_cast<float>(input->x), 0.0f, static_cast<float>(w)),
                    std::clamp(static_cast<float>(input->y), 0.0f, static_cast<float>(h))};
    // The scene image is the back buffer's size with the virtual screen scaled and centred in it.
    const RECT_F view = MagnifierView(m);
    // At least 1, so that the divisions below cannot be by zero.
    const float bw = static_cast<float>(std::max(r->BackWidth(), 1)), bh = static_cast<float>(std::max(r->BackHeight(), 1));
    const float ox = static_cast<float>(r->offsetX), oy = static_cast<float>(r->offsetY);
    // Virtual positions are scaled, shifted and divided into texture shares: left 100 at scale 1.5
    // and offset 50 in a buffer 1600 wide gives 200 / 1600 = 0.125.
    sprites.magnifier->SetUV((view.left * r->scaleX + ox) / bw, (view.top * r->scaleY + oy) / bh,
                             (view.right * r->scaleX + ox) / bw, (view.bottom * r->scaleY + oy) / bh);
    sprites.magnifier->SetSize(kMagnifierW, kMagnifierH);
    sprites.magnifier->SetAnchor(kCentreAnchor);
    sprites.magnifier->SetPos(static_cast<int>(m.x), static_cast<int>(m.y));
    {
        // The braces end this object's life before the outline is drawn.
        const VEL::ENLARGED_DRAWS lens(r);  // the lens enlarges the screen under it
        sprites.magnifier->Draw(0);
    }

    const RECT_F f = MagnifierFrame(sprites.magnifier->x, sprites.magnifier->y, w, h);
    r->SetFiltering(false);
    r->DrawLoop(f.left, f.top, f.right, f.bottom, kLensFrameColour);
}

}  // namespace GAME
