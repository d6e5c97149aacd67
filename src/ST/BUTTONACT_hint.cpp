#include "ST/BUTTONACT.h"

#include "engine/FONT.h"

namespace JST {

namespace {
constexpr int kHintPad = 5;         // pixels of box beyond the text on either side
constexpr float kHintTextGap = 8.0f;  // pixels the right edge is moved out before the pad
constexpr float kHintAbove = 1.4f;  // box top: this many half lines above the anchor
constexpr float kHintBelow = 1.8f;  // box bottom: this many half lines below it
}  // namespace

void BUTTONACT::DrawHint() {
    if (!hintVisible || !hintFont || hintText.empty()) return;
    const int T = hintFont->TextWidth(hintText);
    const float F = static_cast<float>(hintFont->LineHeight());
    const float top = y - scaleY * static_cast<float>(hitH) / 2.0f;
    const int left = static_cast<int>(x - static_cast<float>(T / 2)) - kHintPad;
    const int right = static_cast<int>(x + static_cast<float>(T / 2) + kHintTextGap) + kHintPad;
    const int boxTop = static_cast<int>(top - kHintAbove * F / 2.0f);
    const int boxBottom = static_cast<int>(top + kHintBelow * F / 2.0f);
    renderer->DrawRect(static_cast<float>(left), static_cast<float>(boxTop), static_cast<float>(right),
                       static_cast<float>(boxBottom), hintBorder, hintBack);
    hintFont->align = VEL::FONT::kAlignCentre;
    hintFont->Print(static_cast<int>(x), static_cast<int>(top), hintText);
}

}  // namespace JST
