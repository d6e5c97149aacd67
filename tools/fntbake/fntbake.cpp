// fntbake: bakes a TrueType font into a glyph page PNG and the XML .fnt description the game reads.
//   fntbake --ttf FONT.ttf --px 26 --chars charset.txt --spacing -6 --fnt OUT.fnt --png OUT.png --page NAME.png
//           [--face NAME] [--outline 2] [--fill RRGGBB] [--fill-bottom RRGGBB] [--outline-colour RRGGBB]
// --spacing auto bakes for the game's default spacing (a quarter of the line height).
// Fails when the font lacks a character of the set, so a missing glyph never reaches the game unnoticed.
#include "CHARSET.h"
#include "FONT_BAKER.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: fntbake --ttf FILE --px N --chars FILE --spacing N|auto --fnt OUT --png OUT --page NAME [--face NAME]\n"
                 "               [--outline N] [--fill RRGGBB] [--fill-bottom RRGGBB] [--outline-colour RRGGBB]\n");
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseRgb(const char* text, uint32_t& out) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 16);
    if (!end || *end != '\0' || v > 0xFFFFFF) return false;
    out = static_cast<uint32_t>(v);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::string ttf, chars, fnt, png, pageName, face;
    FONT_STYLE style;
    bool bottomSet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        const char* v = argv[++i];
        bool ok = true;
        if (a == "--ttf") ttf = v;
        else if (a == "--chars") chars = v;
        else if (a == "--fnt") fnt = v;
        else if (a == "--png") png = v;
        else if (a == "--page") pageName = v;
        else if (a == "--face") face = v;
        else if (a == "--px") ok = ParseInt(v, style.pixelSize) && style.pixelSize > 0;
        else if (a == "--spacing") ok = std::string(v) == "auto" ? (style.spacingAuto = true) : ParseInt(v, style.spacing);
        else if (a == "--outline") ok = ParseInt(v, style.outline) && style.outline >= 0;
        else if (a == "--fill") ok = ParseRgb(v, style.fillTop);
        else if (a == "--fill-bottom") ok = (bottomSet = ParseRgb(v, style.fillBottom));
        else if (a == "--outline-colour") ok = ParseRgb(v, style.outlineColour);
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "fntbake: bad option %s %s\n", a.c_str(), v);
            Usage();
            return 2;
        }
    }
    if (!bottomSet) style.fillBottom = style.fillTop;
    if (ttf.empty() || chars.empty() || fnt.empty() || png.empty() || pageName.empty()) {
        Usage();
        return 2;
    }
    if (face.empty()) face = pageName;

    CHARSET set;
    if (!set.Load(chars)) {
        std::fprintf(stderr, "fntbake: %s\n", set.Error().c_str());
        return 1;
    }
    set.Add(U' ');
    set.Add(U'\t');  // texts align columns with tabs; a blank glyph keeps them apart
    FONT_BAKER baker;
    if (!baker.Bake(ttf, set.Codes(), style)) {
        std::fprintf(stderr, "fntbake: %s\n", baker.Error().c_str());
        return 1;
    }
    if (!baker.Missing().empty()) {
        std::fprintf(stderr, "fntbake: %s lacks %zu characters:", ttf.c_str(), baker.Missing().size());
        for (char32_t c : baker.Missing()) std::fprintf(stderr, " U+%04X", static_cast<unsigned>(c));
        std::fprintf(stderr, "\n");
        return 1;
    }
    if (!baker.WritePage(png)) {
        std::fprintf(stderr, "fntbake: cannot write %s\n", png.c_str());
        return 1;
    }
    if (!baker.WriteDescription(fnt, pageName, face)) {
        std::fprintf(stderr, "fntbake: cannot write %s\n", fnt.c_str());
        return 1;
    }
    std::printf("fntbake: %s: %zu glyphs, line height %d\n", fnt.c_str(), baker.Glyphs().size(), baker.LineHeight());
    return 0;
}
