/*
 * Renders characters with FreeType, composites fill and outline into one RGBA box per character
 * and lays the boxes out on a single page. Bake first collects raw coverage for the whole set,
 * because line height and baseline depend on the tallest and deepest ink. It then colours the
 * boxes, lets Pack choose the page size and positions, and copies the boxes in. WritePage and
 * WriteDescription only read what Bake stored, so call them after it has succeeded. Characters
 * that cannot be rendered are gathered in missing and do not by themselves make Bake fail; the
 * caller has to check that list.
 */
#include "FONT_BAKER.h"

#include "PNG_FILE.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {
constexpr int kGap = 2;            // empty pixels between glyphs so smooth filtering never bleeds a neighbour in
constexpr int kLineMargin = 1;     // empty rows above the tallest and below the deepest ink
constexpr int kMinPageWidth = 128; // pages grow in powers of two from here
constexpr int kMaxPageWidth = 2048;

struct RAW_GLYPH {
    char32_t code = 0;
    int left = 0, top = 0;         // FreeType bitmap origin relative to the pen and baseline
    int width = 0, rows = 0;
    int advance = 0;
    std::vector<uint8_t> coverage; // width × rows
};

uint8_t Channel(uint32_t rgb, int shift) { return static_cast<uint8_t>((rgb >> shift) & 0xFF); }

// Blends two RGB colours one channel at a time and rounds: halfway from 0 to 255 is 127.5, stored
// as 128. The channels are subtracted as int, so a colour may also get darker along the way.
uint32_t Lerp(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float v = Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t;
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Coverage of the glyph ink at (x, y) of the padded box; 0 outside.
float InkAt(const RAW_GLYPH& g, int x, int y) {
    // Answering 0 here lets the outline loop probe neighbours beyond the bitmap without bounds
    // checks of its own.
    if (x < 0 || y < 0 || x >= g.width || y >= g.rows) return 0.0f;
    return g.coverage[static_cast<size_t>(y) * g.width + x] / 255.0f;
}
}  // namespace

bool FONT_BAKER::Bake(const std::string& ttfPath, const std::vector<char32_t>& codes, const FONT_STYLE& style) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        error = "FreeType did not start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, ttfPath.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(lib);
        error = "cannot open " + ttfPath;
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize));

    std::vector<RAW_GLYPH> raws;
    for (char32_t code : codes) {
        RAW_GLYPH r;
        r.code = code;
        // The tab is never looked up in the font. It keeps zero rows and width, so the second pass
        // gives it a blank box; 2 ems at 24 pixels advance 48.
        if (code == U'\t') {
            r.advance = style.tabEms * style.pixelSize;
            raws.push_back(r);
            continue;
        }
        const FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 means the font has no glyph for the code. The loop goes on after noting it, so
        // the caller can report every such character at once.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            missing.push_back(code);
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        r.left = slot->bitmap_left;
        r.top = slot->bitmap_top;
        r.width = static_cast<int>(slot->bitmap.width);
        r.rows = static_cast<int>(slot->bitmap.rows);
        // FreeType gives the advance in 1/64 pixel. Adding 32 before the shift rounds to nearest:
        // 672 is 10.5 pixels and becomes 11.
        r.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        // The next FT_Load_Glyph reuses the slot, so the coverage is copied out now. Source rows
        // are stepped by pitch, which may differ from the width.
        r.coverage.resize(static_cast<size_t>(r.width) * r.rows);
        for (int y = 0; y < r.rows; ++y)
            for (int x = 0; x < r.width; ++x)
                r.coverage[static_cast<size_t>(y) * r.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        raws.push_back(std::move(r));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    const int o = style.outline;
    // Measured from the baseline, up is positive. Starting both at 0 keeps the baseline inside the
    // line and makes baseline at least 1, which the gradient division below relies on.
    int maxTop = 0, minBottom = 0;
    for (const RAW_GLYPH& r : raws) {
        if (r.rows == 0) continue;
        maxTop = std::max(maxTop, r.top + o);
        minBottom = std::min(minBottom, r.top - r.rows - o);
    }
    // Ink reaching 20 above and 6 below the baseline gives a baseline of 21 and a line height of
    // 21 + 6 + 1 = 28.
    baseline = maxTop + kLineMargin;
    lineHeight = baseline - minBottom + kLineMargin;
    // Automatic spacing has to wait for the line height: 28 gives 7.
    const int spacing = style.spacingAuto ? lineHeight / 4 : style.spacing;

    // Transparent pixels carry this colour too, so smooth filtering at a glyph's edge does not mix
    // in an unrelated tint.
    const uint32_t clearRgb = o > 0 ? style.outlineColour : style.fillTop;
    for (const RAW_GLYPH& r : raws) {
        BAKED_GLYPH g;
        g.code = r.code;
        g.advance = r.advance;
        if (r.rows == 0 || r.width == 0) {
            // Blank characters (space, tab) still need a box: its width is their advance.
            g.width = std::max(1, r.advance - spacing);
            g.height = 1;
            g.yoffset = baseline - 1;
            g.rgba.assign(static_cast<size_t>(g.width) * 4, 0);
            for (size_t i = 0; i < g.rgba.size(); i += 4) {
                g.rgba[i] = Channel(clearRgb, 16);
                g.rgba[i + 1] = Channel(clearRgb, 8);
                g.rgba[i + 2] = Channel(clearRgb, 0);
            }
            glyphs.push_back(std::move(g));
            continue;
        }
        const int inkX = std::max(0, r.left - o);       // ink never starts left of the pen: the game ignores x offsets
        const int inkW = r.width + 2 * o;
        const int inkH = r.rows + 2 * o;
        // An advance of 20 with spacing -6 needs a box of 26, since 26 - 6 = 20. Wider ink takes
        // precedence, so that no column of it is cut off.
        g.width = std::max(r.advance - spacing, inkX + inkW);
        g.height = inkH;
        // With baseline 21, a glyph top of 12 and an outline of 2, the box starts 21 - 14 = 7 rows
        // below the line top.
        g.yoffset = baseline - (r.top + o);
        g.rgba.assign(static_cast<size_t>(g.width) * g.height * 4, 0);
        const float reach = static_cast<float>(o) + 0.5f;
        for (int y = 0; y < g.height; ++y) {
            // The gradient follows the line and not the single glyph, so tall and short characters
            // match at equal height. Rows below the baseline clamp to fillBottom.
            const float t = std::clamp(static_cast<float>(g.yoffset + y) / static_cast<float>(baseline), 0.0f, 1.0f);
            const uint32_t fill = Lerp(style.fillTop, style.fillBottom, t);
            for (int x = 0; x < g.width; ++x) {
                const int gx = x - inkX - o;  // coordinates in the unpadded FreeType bitmap
                const int gy = y - o;
                const float af = InkAt(r, gx, gy);
                float ao = 0.0f;
                // The outline is the strongest ink nearby, faded out at the rim. For an outline of
                // 2, reach is 2.5: ink 1 pixel away weighs 1, 2 away weighs 0.5, and the corner at
                // 2.83 weighs 0. Without an outline the loop does not run and ao stays 0.
                for (int dy = -o; dy <= o && o > 0; ++dy)
                    for (int dx = -o; dx <= o; ++dx) {
                        const float weight = std::clamp(reach - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
                        ao = std::max(ao, InkAt(r, gx + dx, gy + dy) * weight);
                    }
                // The fill lies over the outline: fill coverage 0.5 on full outline gives 0.5 + 1
                // × 0.5 = 1, an opaque mix of both colours.
                const float a = af + ao * (1.0f - af);
                uint8_t* px = &g.rgba[(static_cast<size_t>(y) * g.width + x) * 4];
                for (int c = 0; c < 3; ++c) {
                    const int shift = 16 - 8 * c;
                    // Dividing by a turns the weighted sum back into straight alpha, the form
                    // PNG_FILE writes. Fully clear pixels skip the division by zero.
                    const float v = a > 0.0f ? (Channel(fill, shift) * af + Channel(style.outlineColour, shift) * ao * (1.0f - af)) / a
                                             : static_cast<float>(Channel(clearRgb, shift));
                    px[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
                }
                px[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        }
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty()) {
        error = "no glyph baked";
        return false;
    }
    if (!Pack()) return false;
    page.assign(static_cast<size_t>(pageWidth) * pageHeight * 4, 0);
    for (size_t i = 0; i < page.size(); i += 4) {
        page[i] = Channel(clearRgb, 16);
        page[i + 1] = Channel(clearRgb, 8);
        page[i + 2] = Channel(clearRgb, 0);
    }
    for (const BAKED_GLYPH& g : glyphs)
        for (int y = 0; y < g.height; ++y)
            std::copy_n(&g.rgba[static_cast<size_t>(y) * g.width * 4], static_cast<size_t>(g.width) * 4,
                        &page[(static_cast<size_t>(g.y + y) * pageWidth + g.x) * 4]);
    return true;
}

bool FONT_BAKER::Pack() {
    // Shelf packing, tallest first, into the narrowest power-of-two width that keeps the page roughly square.
    std::vector<size_t> order(glyphs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Boxes of similar height share a shelf and waste less of it. The stable sort keeps equal
    // heights in input order, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return glyphs[a].height > glyphs[b].height; });
    for (int width = kMinPageWidth; width <= kMaxPageWidth; width *= 2) {
        int x = kGap, y = kGap, shelf = 0;
        bool fits = true;
        for (size_t i : order) {
            BAKED_GLYPH& g = glyphs[i];
            // A box needs a gap on both sides: 125 pixels take 129 and rule out a 128 page.
            // Passing this test also means a box at the start of a shelf always fits.
            if (g.width + 2 * kGap > width) {
                fits = false;
                break;
            }
            if (x + g.width + kGap > width) {
                x = kGap;
                y += shelf + kGap;
                shelf = 0;
            }
            g.x = x;
            g.y = y;
            x += g.width + kGap;
            shelf = std::max(shelf, g.height);
        }
        const int height = y + shelf + kGap;
        // A rejected width leaves positions behind, which the next round overwrites. At the widest
        // page any height is accepted, as there is no wider one to try.
        if (fits && (height <= width || width == kMaxPageWidth)) {
            pageWidth = width;
            // Rounds up to a multiple of four: 101 becomes 104.
            pageHeight = (height + 3) / 4 * 4;
            return true;
        }
    }
    error = "glyphs do not fit one page";
    return false;
}

bool FONT_BAKER::WritePage(const std::string& pngPath) const {
    return PNG_FILE::Write(pngPath, pageWidth, pageHeight, page);
}

bool FONT_BAKER::WriteDescription(const std::string& fntPath, const std::string& pageName, const std::string& face) const {
    std::ofstream out(fntPath, std::ios::binary);
    if (!out) return false;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    out << "\t<info face=\"" << Escape(face) << "\" size=\"" << lineHeight << "\" unicode=\"1\"/>\n";
    out << "\t<common lineHeight=\"" << lineHeight << "\" base=\"" << baseline << "\" scaleW=\"" << pageWidth
        << "\" scaleH=\"" << pageHeight << "\" pages=\"1\"/>\n";
    out << "\t<pages>\n\t\t<page id=\"0\" file=\"" << Escape(pageName) << "\"/>\n\t</pages>\n";
    out << "\t<chars count=\"" << glyphs.size() << "\">\n";
    // Sorting pointers puts the entries in code order while glyphs itself stays as Bake left it.
    std::vector<const BAKED_GLYPH*> sorted;
    for (const BAKED_GLYPH& g : glyphs) sorted.push_back(&g);
    std::sort(sorted.begin(), sorted.end(), [](const BAKED_GLYPH* a, const BAKED_GLYPH* b) { return a->code < b->code; });
    for (const BAKED_GLYPH* g : sorted)
        out << "\t\t<char id=\"" << static_cast<uint32_t>(g->code) << "\" x=\"" << g->x << "\" y=\"" << g->y << "\" width=\""
            << g->width << "\" height=\"" << g->height << "\" xoffset=\"0\" yoffset=\"" << g->yoffset << "\" xadvance=\""
            << g->advance << "\" page=\"0\" chnl=\"15\"/>\n";
    out << "\t</chars>\n</font>\n";
    return static_cast<bool>(out);
}
