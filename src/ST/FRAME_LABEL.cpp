/*
 * Draws a frame's piece count with its rotation mark at the bottom right and, when progress is 0
 * or more, a percentage at the top right. Sizes are measured from the shared font on construction
 * and in SetProgress, so that font must be set before a label is made. Draw prepares the shared
 * plate and font, and DrawProgress relies on that state.
 */
#include "ST/FRAME_LABEL.h"

#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "engine/FONT.h"

#include <string>

namespace JST {

namespace {
constexpr const char* kWidestCount = "9990";   // the plate fits this count
constexpr const char* kWidestProgress = "99%%";  // measured as the four characters stand
}  // namespace

FRAME_LABEL::FRAME_LABEL(int c, int p, bool rot) : progress(p), count(c), rotation(rot) {
    if (VEL::FONT* f = widgetShared.mainFont) {
        height = f->TextHeight(kWidestCount) + kPlatePadH;
        countWidth = f->TextWidth(kWidestCount) + kPlatePadW;
        if (progress >= 0) progressWidth = f->TextWidth(std::to_string(progress)) + kProgressPad;
    }
}

void FRAME_LABEL::SetProgress(int p) {
    progress = p;
    // Measured from a fixed text, so the plate keeps its width as the number grows; a negative p
    // leaves the width alone and hides the plate.
    if (p >= 0 && widgetShared.mainFont) progressWidth = widgetShared.mainFont->TextWidth(kWidestProgress) + kProgressPad;
}

void FRAME_LABEL::Draw(const JSPRITE& frame) {
    // The corner is taken from the quad without its angle, so the plate stays upright beside a
    // tilted frame.
    const float cx = frame.x + frame.QuadWidth() / 2 + kOutX;
    const float cy = frame.y + frame.QuadHeight() / 2 + kOutY;
    const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
    JSPRITE* plate = widgetShared.dimSprite;
    if (plate) {
        plate->SetColor(kPlateTint);
        plate->angle = 0.0f;
        plate->SetScale(1.0f);
        plate->SetSize(countWidth, height);
        plate->SetAnchor(kAnchorBottomRight);
        plate->SetPos(ix, iy);
        plate->Draw(0);
    }
    if (JSPRITE* mark = rotation ? widgetShared.rotYesSprite : widgetShared.rotNoSprite) {
        mark->SetSize(height, height);
        mark->SetAnchor(kAnchorBottomRight);
        mark->SetPos(ix, iy);
        mark->Draw(0);
    }
    VEL::FONT* f = widgetShared.mainFont;
    const std::uint32_t kept = f ? f->GetColor() : 0;  // the font is shared: its colour goes back after
    if (f) {
        f->align = VEL::FONT::kAlignBottomRight;
        f->SetColor(kTextColour);
        // The mark is a square of side height in the corner, so the number ends that much further
        // left: with cx 500 and height 30, at 470 less the inset.
        f->Print(static_cast<int>(cx - static_cast<float>(height) - kTextInset), static_cast<int>(cy - kTextInset), "%i", count);
    }
    if (progress >= 0) DrawProgress(frame, ix, cx);
    // Restored only after DrawProgress, which prints in the colour set above.
    if (f) f->SetColor(kept);
}

void FRAME_LABEL::DrawProgress(const JSPRITE& frame, int ix, float cx) {
    JSPRITE* plate = widgetShared.dimSprite;
    VEL::FONT* f = widgetShared.mainFont;
    const float ty = frame.y - frame.QuadHeight() / 2;
    if (plate) {
        plate->SetSize(progressWidth, height);
        plate->SetAnchor(kAnchorTopRight);
        // Sharing ix with the count plate lines up both right edges.
        plate->SetPos(ix, static_cast<int>(ty));
        plate->Draw(0);
    }
    if (f) {
        f->align = VEL::FONT::kAlignTopRight;
        f->Print(static_cast<int>(cx - kTextInset), static_cast<int>(ty + kTextInset), "%i %%", progress);
    }
}

}  // namespace JST
