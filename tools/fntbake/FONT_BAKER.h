// Bakes a TrueType font into one glyph page and the XML glyph description the game's bitmap fonts read.
// Glyph boxes start at the pen position; the game advances by box width + its spacing, so each box is
// (advance − spacing) wide. Every box reaches from its ink top to its ink bottom, offset from the line top.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FONT_STYLE {
    int pixelSize = 24;          // FreeType pixel size (em height)
    int spacing = 0;             // extra advance the game adds after each glyph (negative: overlap)
    bool spacingAuto = false;    // the game's own default instead: a quarter of the line height
    int outline = 0;             // outline thickness in pixels, 0 for none
    uint32_t fillTop = 0xFFFFFF; // RGB fill at the line top
    uint32_t fillBottom = 0xFFFFFF;  // RGB fill at the baseline (vertical gradient)
    uint32_t outlineColour = 0x000000;
    int tabEms = 1;              // width of the tab character in ems
};

struct BAKED_GLYPH {
    char32_t code = 0;
    int x = 0, y = 0;            // top-left in the page
    int width = 0, height = 0;   // box size in pixels
    int yoffset = 0;             // box top below the line top
    int advance = 0;             // the font's own advance (written for readers that want it)
    std::vector<uint8_t> rgba;   // width × height × 4
};

class FONT_BAKER {
public:
    bool Bake(const std::string& ttfPath, const std::vector<char32_t>& codes, const FONT_STYLE& style);
    bool WritePage(const std::string& pngPath) const;
    bool WriteDescription(const std::string& fntPath, const std::string& pageName, const std::string& face) const;

    int LineHeight() const { return lineHeight; }
    const std::vector<BAKED_GLYPH>& Glyphs() const { return glyphs; }
    const std::vector<char32_t>& Missing() const { return missing; }
    const std::string& Error() const { return error; }

private:
    bool Pack();

    std::vector<BAKED_GLYPH> glyphs;
    std::vector<char32_t> missing;
    std::vector<uint8_t> page;
    int pageWidth = 0, pageHeight = 0;
    int lineHeight = 0, baseline = 0;
    std::string error;
};
