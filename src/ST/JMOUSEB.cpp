/*
 * Draws the cursor at the mouse and blacks out the margins around the scaled picture. Draw works
 * in two coordinate systems, device pixels for the bars and virtual pixels for the cursor, and
 * leaves the virtual one set.
 */
#include "ST/JMOUSEB.h"

#include "engine/ST_GAME.h"

#include <algorithm>

namespace JST {

JMOUSEB::JMOUSEB(const char* file) : JSPRITE(file, 0), input(&VEL::GetGame().input) {
    VEL::VELTEX t = renderer->TextureCreate(kBlackSize, kBlackSize);
    if (std::uint32_t* px = renderer->TextureLock(t)) {
        std::fill_n(px, kBlackSize * kBlackSize, kBlack);
        renderer->TextureUnlock(t);
    }
    // The sprite takes the texture over and frees it in its destructor.
    black = std::make_unique<JSPRITE>(t);
    black->SetAnchor(kAnchorTopLeft);
}

JMOUSEB::~JMOUSEB() = default;

int JMOUSEB::Update(int, float) {
    x = static_cast<float>(input->x);
    y = static_cast<float>(input->y);
    VEL::GetGame().ShowSystemCursor(GetColor() >> 24 == 0);  // the system's cursor only while ours is off
    return 0;
}

int JMOUSEB::Draw(int) {
    VEL::GRAFIX& g = *renderer;
    const int marginW = g.offsetX, marginH = g.offsetY;
    const int contentW = g.scaledW, contentH = g.scaledH;
    const int displayW = g.BackWidth(), displayH = g.BackHeight();
    g.ResetCamera();  // device pixels
    black->SetAnchor(kAnchorTopLeft);
    // Left and right bars, then top and bottom. On a 1920 x 1080 display with content 1440 wide
    // and marginW 240, the side bars start at 0 and 1680, and the other two have no height.
    black->SetSize(marginW, displayH);
    black->DrawAt(0.0f, 0.0f);
    black->DrawAt(static_cast<float>(marginW + contentW), 0.0f);
    black->SetSize(displayW, marginH);
    black->DrawAt(0.0f, 0.0f);
    black->DrawAt(0.0f, static_cast<float>(marginH + contentH));
    // Has to come before the cursor, whose mouse position is in virtual pixels.
    g.SetVirtualSize(g.virtualW, g.virtualH);  // back to virtual pixels
    DrawAt(static_cast<float>(input->x), static_cast<float>(input->y));
    return 1;
}

}  // namespace JST
