#include "ST/JTEXTBOX.h"

#include "engine/FONT.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <cstdlib>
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
    // With 20-pixel cells a width of 200 gives 200 / 20 - 1 = 9 characters. Text that is already
    // longer is not cut; Type only refuses more.
    maxLength = width / cellWidth - 1;
}

void JTEXTBOX::SetPos(float px, float py) {
    x = px;
    y = py;
    background->x = px;
    background->y = py;
}

// Trims the stored text itself, not a copy, so the caret is pulled back when it stood among the
// removed spaces.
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

int JTEXTBOX::Advance(char32_t c) const {
    if (!font) return cellWidth;
    const float w = static_cast<float>(font->TextWidth(std::u32string_view(&c, 1))) * font->ScaleX();
    return std::max(0, static_cast<int>(w));
}

int JTEXTBOX::Offset(int i) const {
    int at = 0;
    for (int k = 0; k < std::min(i, static_cast<int>(text.size())); ++k) at += Advance(text[static_cast<std::size_t>(k)]);
    return at;
}

void JTEXTBOX::PlaceCaret() {
    // Between the two letters nearest the click: the margin puts it first, past the text last.
    const int rel = static_cast<int>(static_cast<float>(input->x) - x) - leftMargin;
    const int len = static_cast<int>(text.size());
    caret = 0;
    for (int i = 1; i <= len; ++i)
        if (std::abs(Offset(i) - rel) < std::abs(Offset(caret) - rel)) caret = i;
}

int JTEXTBOX::Type(char32_t c) {
    if (static_cast<int>(text.size()) >= maxLength) return kTyped;
    pending = c;
    if (!Accepts(c)) return kTyped;
    // A letter that would run past the field's right margin is refused like one too many.
    if (Offset(static_cast<int>(text.size())) + Advance(c) > static_cast<int>(w) - 2 * leftMargin) return kTyped;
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

    // Letters and editing keys act in the order they were typed, each tap or auto-repeat once,
    // however many one frame brings.
    int r = kNothing;
    for (const VEL::INPUT::TYPED& step : input->Typed()) {
        if (step.character != 0) {
            r = Type(step.character);
            continue;
        }
        const int len = static_cast<int>(text.size());
        switch (step.key) {
        case VEL::VK::Left: caret = std::max(0, caret - 1); break;
        case VEL::VK::Right: caret = std::min(len, caret + 1); break;
        case VEL::VK::Backspace:
            if (caret > 0) text.erase(static_cast<std::size_t>(--caret), 1);
            r = kBackspace;
            break;
        case VEL::VK::Delete:
            if (caret < len) text.erase(static_cast<std::size_t>(caret), 1);
            r = kDelete;
            break;
        default: break;
        }
    }
    return r;
}

int JTEXTBOX::Draw(int) {
    background->Draw(0);
    if (!font) return 0;
    const int top = static_cast<int>(y + (h - static_cast<float>(cellWidth)) / 2);
    const int left = static_cast<int>(x) + leftMargin;
    for (std::size_t i = 0; i < text.size(); ++i) font->DrawGlyph(text[i], left + Offset(static_cast<int>(i)), top);
    if (focused && caretVisible) {
        // The bar's middle between two letters: where one letter's box meets the next, less half the
        // font's spacing (the gap between the boxes, or their overlap when the spacing is negative).
        font->align = VEL::FONT::kAlignTopLeft;
        font->PrintText(left + Offset(caret) - font->spacing / 2 - font->GlyphWidth('|') / 2, top, "|");
    }
    return 0;
}

}  // namespace JST
