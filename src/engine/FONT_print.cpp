// Printing: fill the buffers, lay the text out, draw one page quad per glyph.
#include "engine/FONT.h"

#include <algorithm>
#include <exception>

namespace VEL {

// Without a NUL, find answers npos and substr keeps the whole text. At most 595 bytes are kept, so
// the terminator lands at index 595 at the latest, the last of the 596.
void FONT::StoreNarrow(std::string_view text) {
    const std::string_view kept = CutUtf8(text.substr(0, text.find('\0')), kNarrowBytes - 1);
    std::copy(kept.begin(), kept.end(), narrow_.begin());
    narrow_[kept.size()] = '\0';
}

void FONT::StoreWide(std::u16string_view text) {
    const std::u16string_view kept = CutUtf16(text.substr(0, text.find(u'\0')), kWideUnits - 1);
    std::copy(kept.begin(), kept.end(), wide_.begin());
    wide_[kept.size()] = u'\0';
}

// Draws from the stored buffer rather than the formatted string, so the screen shows exactly the
// cut text that NarrowBuffer returns.
void FONT::PrintArgs(int x, int y, std::string_view format, fmt::printf_args args) {
    StoreNarrow(FormatArgs(format, args));
    DrawCodes(DecodeUtf8(narrow_.data()), x, y);
}

void FONT::PrintText(int x, int y, std::string_view text) {
    StoreNarrow(text);
    DrawCodes(DecodeUtf8(narrow_.data()), x, y);
}

void FONT::PrintArgsW(int x, int y, std::u16string_view format, fmt::printf_args args) {
    const std::string narrowFormat = EncodeUtf8(DecodeUtf16(format));
    std::string filled;
    // Checked before formatting, because a huge width or precision would make vsprintf build a
    // string of that size before the cut.
    if (!FieldsFit(narrowFormat)) {
        PrintTextW(x, y, format);
        return;
    }
    try {
        // fmt throws when conversions and arguments disagree; the original UTF-16 format is then
        // printed as text.
        filled = fmt::vsprintf(fmt::string_view(narrowFormat.data(), narrowFormat.size()), args);
    } catch (const std::exception&) {
        PrintTextW(x, y, format);
        return;
    }
    StoreWide(EncodeUtf16(DecodeUtf8(filled)));
    DrawCodes(DecodeUtf16(wide_.data()), x, y);
}

void FONT::PrintTextW(int x, int y, std::u16string_view text) {
    StoreWide(text);
    DrawCodes(DecodeUtf16(wide_.data()), x, y);
}

// The denser page is taken before the layout, so the whole text is drawn from one page. The reset
// of align makes an alignment last for one print.
void FONT::DrawCodes(std::u32string_view codes, int x, int y) {
    FollowArtDensity();
    for (const GLYPH_PLACE& p : Layout(codes, x, y, align))
        if (p.glyph) DrawPlaced(*p.glyph, p.x, p.y);
    align = kAlignTopLeft;
}

int FONT::DrawGlyph(char32_t code, int gx, int gy) {
    FollowArtDensity();
    const GLYPH* g = FindGlyph(code);
    if (!g) return MissingAdvance();
    DrawPlaced(*g, gx, gy);
    return g->width;
}

// Corners run top-left, bottom-left, bottom-right, top-right, with y growing downwards. quad_ is
// shared by all glyphs, so its colour, blend and depth carry over and only the corners are
// rewritten.
void FONT::DrawPlaced(const GLYPH& g, int gx, int gy) {
    const float w = g.boxW, h = g.boxH;
    quad_.corner[0] = {0, 0, g.leftU, g.topV};
    quad_.corner[1] = {0, h, g.leftU, g.bottomV};
    quad_.corner[2] = {w, h, g.rightU, g.bottomV};
    quad_.corner[3] = {w, 0, g.rightU, g.topV};
    renderer_->DrawSprite(quad_, static_cast<float>(gx), static_cast<float>(gy) + g.boxTop, ScaleX(), ScaleY(), 0.0f, 0, 0);
}

}  // namespace VEL
