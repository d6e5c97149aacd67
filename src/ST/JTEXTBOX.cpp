#include "ST/JTEXTBOX.h"

#include "engine/FONT.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <string_view>

namespace JST {

namespace {
// Marks a player name cannot hold: the name is also the player's folder name.
constexpr std::u32string_view kRefused = U".%'*^&,=+\"|!@$#<>:;/?\\`~[]{}";
constexpr char32_t kLastC0 = 0x1F, kDel = 0x7F, kFirstC1 = 0x80, kLastC1 = 0x9F;
constexpr char32_t kLineSeparator = 0x2028, kParagraphSeparator = 0x2029;
}  // namespace

JTEXTBOX::JTEXTBOX(const char* backgroundFile, VEL::FONT* f)
    : input(&VEL::GetGame().input), background(std::make_unique<JSPRITE>(backgroundFile, 0)), font(f) {
    if (font) cellWidth = static_cast<int>(static_cast<float>(font->LineHeight()) * font->ScaleX());
    // A font that failed to load has no line height: one-pixel cells still take a name.
    cellWidth = std::max(cellWidth, kMinCellWidth);
    const VEL::ST_GAME& game = VEL::GetGame();
    x = static_cast<float>(game.GetWidth() / 2);
    y = static_cast<float>(game.GetHeight() / 2);
    h = static_cast<float>(cellWidth) * kHeightCells;
    background->SetAnchor(kAnchorTopLeft);
    background->SetSize(static_cast<int>(w), static_cast<int>(h));
    background->x = x;
    background->y = y;
}

JTEXTBOX::~JTEXTBOX() = default;

void JTEXTBOX::SetWidth(int width) {
    w = static_cast<float>(width);
    background->SetSize(width, static_cast<int>(h));
    background->SetAnchor(kAnchorTopLeft);
    maxLength = width / cellWidth - 1;
}

void JTEXTBOX::SetPos(float px, float py) {
    x = px;
    y = py;
    background->x = px;
    background->y = py;
}

std::string JTEXTBOX::GetText() {
    while (!text.empty() && text.back() == U' ') text.pop_back();
    caret = std::min(caret, static_cast<int>(text.size()));
    return VEL::FONT::EncodeUtf8(text);
}

void JTEXTBOX::Clear() {
    text.clear();
    caret = 0;
}

bool JTEXTBOX::Accepts(char32_t c) {
    if (c <= kLastC0 || c == kDel || (c >= kFirstC1 && c <= kLastC1)) return false;
    if (c == kLineSeparator || c == kParagraphSeparator) return false;
    if (c == U' ') return false;
    return kRefused.find(c) == std::u32string_view::npos;
}

void JTEXTBOX::PlaceCaret() {
    const int len = static_cast<int>(text.size());
    const float rel = static_cast<float>(input->x) - x - static_cast<float>(leftMargin);
    if (rel < static_cast<float>(cellWidth / 2)) {
        caret = 0;
        return;
    }
    caret = std::min(len, static_cast<int>(rel) / cellWidth + 1);
}

int JTEXTBOX::Type(char32_t c) {
    if (static_cast<int>(text.size()) >= maxLength) return kTyped;
    pending = c;
    if (!Accepts(c)) return kTyped;
    text.insert(text.begin() + caret, c);
    ++caret;
    return kTyped;
}

int JTEXTBOX::Update(int, float) {
    blinkTimer += VEL::GetGame().GetDelta();
    if (blinkTimer >= kBlinkPeriod) blinkTimer = 0.0f;
    caretVisible = blinkTimer < kBlinkOn;

    if (input->left != 0) {
        focused = input->MouseInRect(x, y, w, h);
        if (focused) PlaceCaret();
    }
    if (!focused) return kNothing;

    // Each tap or auto-repeat of an editing key acts once, however many one frame brings.
    const int len = static_cast<int>(text.size());
    caret = std::clamp(caret + input->Taps(VEL::VK::Right) - input->Taps(VEL::VK::Left), 0, len);
    if (const int n = input->Taps(VEL::VK::Backspace); n > 0) {
        const int gone = std::min(n, caret);
        text.erase(static_cast<std::size_t>(caret - gone), static_cast<std::size_t>(gone));
        caret -= gone;
        return kBackspace;
    }
    if (const int n = input->Taps(VEL::VK::Delete); n > 0) {
        text.erase(static_cast<std::size_t>(caret), static_cast<std::size_t>(std::min(n, len - caret)));
        return kDelete;
    }
    if (!input->charReady) return kNothing;
    int r = kNothing;
    for (char32_t c : input->text) {
        if (c == 0) break;
        r = Type(c);
    }
    return r;
}

int JTEXTBOX::Draw(int) {
    background->Draw(0);
    if (!font) return 0;
    const int top = static_cast<int>(y + (h - static_cast<float>(cellWidth)) / 2);
    for (std::size_t i = 0; i < text.size(); ++i)
        font->DrawGlyph(text[i], static_cast<int>(x) + leftMargin + static_cast<int>(i) * cellWidth, top);
    if (focused && caretVisible) {
        font->align = VEL::FONT::kAlignTopLeft;
        font->PrintText(static_cast<int>(x) + leftMargin + cellWidth * caret, top, "|");
    }
    return 0;
}

}  // namespace JST
