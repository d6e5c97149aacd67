#include "ST/BUTTONACT.h"

#include "engine/FONT.h"

#include <algorithm>

namespace JST {

namespace {
constexpr int kHintPad = 5;         // pixels of box beyond the text on either side
constexpr float kHintTextGap = 8.0f;  // pixels the right edge is moved out before the pad
constexpr float kHintLines = 1.6f;  // box height in the font's line heights
constexpr int kHintGap = 4;         // pixels between the box and the button's edge
}  // namespace

BUTTONACT::HINT_BOX BUTTONACT::HintBox() const {
    HINT_BOX b;
    if (!hintFont) return b;
    const int T = hintFont->TextWidth(hintText);
    const int boxH = static_cast<int>(kHintLines * static_cast<float>(hintFont->LineHeight()));
    const float halfH = scaleY * static_cast<float>(hitH) / 2.0f;
    // Above the button, clear of it; below it when there is no room above.
    b.bottom = static_cast<int>(y - halfH) - kHintGap;
    b.top = b.bottom - boxH;
    if (b.top < 0) {
        b.top = static_cast<int>(y + halfH) + kHintGap;
        b.bottom = b.top + boxH;
    }
    b.left = static_cast<int>(x - static_cast<float>(T / 2)) - kHintPad;
    b.right = static_cast<int>(x + static_cast<float>(T / 2) + kHintTextGap) + kHintPad;
    // Kept on the screen: a button at the screen's side has its box pushed in.
    const int screenW = renderer ? renderer->GetWidth() : b.right;
    const int shift = b.left < 0 ? -b.left : std::min(0, screenW - b.right);
    b.left += shift;
    b.right += shift;
    return b;
}

void BUTTONACT::DrawHint() {
    if (!hintVisible || !hintFont || hintText.empty()) return;
    const HINT_BOX b = HintBox();
    renderer->DrawRect(static_cast<float>(b.left), static_cast<float>(b.top), static_cast<float>(b.right),
                       static_cast<float>(b.bottom), hintBorder, hintBack);
    const std::uint32_t kept = hintFont->GetColor();  // the font is shared: its colour goes back after
    hintFont->SetColor(hintColor);
    hintFont->align = VEL::FONT::kAlignCentre;
    hintFont->Print((b.left + b.right - static_cast<int>(kHintTextGap)) / 2, (b.top + b.bottom) / 2, hintText);
    hintFont->SetColor(kept);
}

}  // namespace JST
