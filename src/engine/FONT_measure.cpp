// Measuring and laying out text: widths, heights, alignment offsets and the pen position of each glyph.
#include "engine/FONT.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VEL {

namespace {

// Truncation toward zero that stays defined for any float.
int Trunc(float v) {
    constexpr float kLow = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
    // NaN is caught first, because std::clamp would hand it back unchanged and converting it to
    // int is undefined behaviour.
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, kLow, kHigh));
}

}  // namespace

// The answer points into glyphs_, which only the constructor fills, so it holds for the font's
// lifetime.
const GLYPH* FONT::FindGlyph(char32_t code) const {
    const auto it = index_.find(code);
    return it == index_.end() ? nullptr : &glyphs_[it->second];
}

int FONT::GlyphWidth(int code) const {
    // The constructor casts each id the same way, so a negative code finds the glyph stored under
    // that negative id.
    const GLYPH* g = FindGlyph(static_cast<char32_t>(code));
    return g ? g->width : 0;
}

// Spacing follows the last character too: glyph widths 10 and 12 with spacing 4 give 30. The scale
// is not applied here.
int FONT::TextWidth(std::u32string_view codes) const {
    long long w = 0;
    for (const char32_t c : codes) {
        if (c == kNewline) break;
        const GLYPH* g = FindGlyph(c);
        w += static_cast<long long>(g ? g->width : 0) + spacing;  // a damaged file's widths may be huge
    }
    return static_cast<int>(std::clamp<long long>(w, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int FONT::TextWidth(std::string_view utf8) const { return TextWidth(DecodeUtf8(utf8)); }

int FONT::TextHeight(std::string_view utf8) const {
    // Cuts at the first NUL, where DecodeUtf8 stops as well; without one, find answers npos and
    // the whole text stays. Empty text still counts as one line.
    const std::string_view text = utf8.substr(0, utf8.find('\0'));
    // A damaged font file can declare any size: the height saturates like the width does.
    const long long h = static_cast<long long>(lineHeight_) * (1 + std::count(text.begin(), text.end(), '\n'));
    return static_cast<int>(std::clamp<long long>(h, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

ALIGN_OFFSET FONT::AlignOffset(int kind, int lineWidth, float scaleX, float scaleY, int lineHeight) {
    const float tall = scaleY * static_cast<float>(lineHeight);
    const int half = Trunc(tall * 0.5f);
    switch (kind) {
    // The width is halved as an integer before scaling: width 101 at x scale 2 gives 50 * 2 = 100,
    // not 101.
    case kAlignCentre: return {Trunc(scaleX * static_cast<float>(lineWidth / 2)), half};
    case kAlignTopRight: return {lineWidth, Trunc(scaleY)};
    case kAlignBottomRight: return {lineWidth, Trunc(tall)};
    case kAlignLeftCentre: return {0, half};
    case kAlignRightCentre: return {lineWidth, half};
    default: return {0, 0};
    }
}

std::vector<GLYPH_PLACE> FONT::Layout(std::u32string_view text, int x, int y, int kind) const {
    const float sx = ScaleX(), sy = ScaleY();
    // One offset, taken from the first line, serves the whole text, so every line starts at the
    // same left edge.
    const ALIGN_OFFSET off = AlignOffset(kind, TextWidth(text), sx, sy, lineHeight_);
    const float left = static_cast<float>(x) - static_cast<float>(off.x);
    const float top = static_cast<float>(y) - static_cast<float>(off.y);
    const float lineStep = sy * static_cast<float>(lineHeight_);
    const int missing = MissingAdvance();
    std::vector<GLYPH_PLACE> places;
    places.reserve(text.size());
    int line = 0;
    long long col = 0;  // pen advance on the line, unscaled pixels
    for (const char32_t c : text) {
        if (c == kNewline) {
            ++line;
            col = 0;
            continue;
        }
        GLYPH_PLACE p;
        p.code = c;
        p.glyph = FindGlyph(c);
        // Scaling the summed advance and truncating once per glyph keeps rounding from piling up:
        // at scale 1.5, left 0 and advances of 7, the pens are 0, 10, 21 rather than 0, 10, 20.
        p.x = Trunc(sx * static_cast<float>(col) + left);
        p.y = Trunc(lineStep * static_cast<float>(line) + top);
        places.push_back(p);
        col += static_cast<long long>(spacing) + (p.glyph ? p.glyph->width : missing);
    }
    return places;
}

}  // namespace VEL
