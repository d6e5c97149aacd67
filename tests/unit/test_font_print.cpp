// Fonts: what a print draws (recorded quads), format safety, buffer cuts, UTF-16 prints.
#include "unit/test_font_support.h"

#include <gtest/gtest.h>

using VEL::FONT;
using namespace fonttest;

namespace {

// Prints end up as quads recorded by the rig's device, one for each glyph drawn, in text order.
// The record grows from print to print, so a test that checks quads by index after a second print
// has to clear it first.
class FontPrint : public LOADED_FONT {
protected:
    void SetUp() override {
        LOADED_FONT::SetUp();
        // Starts the record empty after the base setup, so entry 0 is the first glyph the test
        // itself draws.
        rig.dev->draws.clear();
    }
    // Checks one recorded quad: the glyph's box at pen (x, y) times scale, cropped to its page rectangle.
    void ExpectGlyphQuad(std::size_t i, const FIXTURE_GLYPH& g, int x, int y, float scale = 1.0f) {
        // A failed assertion leaves only this helper, and the calling test goes on. It keeps the
        // next line from reading past the end.
        ASSERT_LT(i, rig.dev->draws.size());
        const auto& v = rig.dev->draws[i].v;
        // The y offset is added unscaled, while the width and height below are multiplied by the
        // scale. Corner 0 is the top left and corner 2 the bottom right.
        const float top = static_cast<float>(y + g.y);  // the fixture's y offsets equal the glyphs' rows
        EXPECT_FLOAT_EQ(v[0].x, static_cast<float>(x)) << i;
        EXPECT_FLOAT_EQ(v[0].y, top) << i;
        EXPECT_FLOAT_EQ(v[2].x, static_cast<float>(x) + scale * static_cast<float>(g.width)) << i;
        EXPECT_FLOAT_EQ(v[2].y, top + scale * static_cast<float>(g.height)) << i;
        EXPECT_FLOAT_EQ(v[0].u, static_cast<float>(g.x) / kPageW) << i;
        EXPECT_FLOAT_EQ(v[0].v, static_cast<float>(g.y) / kPageH) << i;
        EXPECT_FLOAT_EQ(v[2].u, static_cast<float>(g.x + g.width) / kPageW) << i;
        EXPECT_FLOAT_EQ(v[2].v, static_cast<float>(g.y + g.height) / kPageH) << i;
    }
    // Returning a std::string makes the comparisons look at the text itself.
    std::string Narrow() const { return f->NarrowBuffer(); }
};

TEST_F(FontPrint, RussianTextDrawsItsGlyphsAtTheirPlaces) {
    f->SetColor(0xFF336699);
    f->Print(100, 50, "Привет");
    ASSERT_EQ(rig.dev->draws.size(), 6u);
    int x = 100;
    for (std::size_t i = 0; i < 6; ++i) {
        ExpectGlyphQuad(i, kPrivet[i], x, 50);
        EXPECT_EQ(rig.dev->draws[i].v[0].color, 0xFF336699u);
        EXPECT_EQ(rig.dev->draws[i].v[0].z, 1.0f);  // depth 100: above everything
        EXPECT_EQ(rig.dev->draws[i].texture, rig.dev->draws[0].texture);
        // Repeats the pen's own step: the first letter is 13 wide, so the second starts at 100 +
        // 13 + kSpacing.
        x += kPrivet[i].width + kSpacing;
    }
    EXPECT_EQ(rig.dev->blends.back(), 1);
}

TEST_F(FontPrint, AlignmentAppliesToOnePrintOnly) {
    f->align = FONT::kAlignCentre;
    f->Print(200, 100, "AB");
    const int lw = 2 * (12 + kSpacing);
    ExpectGlyphQuad(0, kA, 200 - lw / 2, 100 - kLine / 2);
    // Print puts the alignment back to top-left, so a caller has to set it before each print that
    // needs another one.
    EXPECT_EQ(f->align, FONT::kAlignTopLeft);
    rig.dev->draws.clear();
    f->Print(200, 100, "A");  // no align set: top-left
    ExpectGlyphQuad(0, kA, 200, 100);
}

TEST_F(FontPrint, MissingGlyphsAndNewlinesDrawNothing) {
    f->Print(0, 0, "A~\nB");
    ASSERT_EQ(rig.dev->draws.size(), 2u);
    ExpectGlyphQuad(0, kA, 0, 0);
    // The new line starts again at x 0, whatever the characters before the newline added to the
    // pen.
    ExpectGlyphQuad(1, kB, 0, kLine);
    rig.dev->draws.clear();
    EXPECT_EQ(f->DrawGlyph(U'~', 5, 5), kBlock.width);  // the file's last glyph's width, nothing drawn
    EXPECT_TRUE(rig.dev->draws.empty());
    // The returned width is the bare glyph, without spacing.
    EXPECT_EQ(f->DrawGlyph(U'П', 5, 5), 13);
    ExpectGlyphQuad(0, kPrivet[0], 5, 5);
}

TEST_F(FontPrint, ScaleGrowsGlyphsAndPenSteps) {
    f->SetScale(2.0f);
    f->Print(10, 10, "AB");
    ExpectGlyphQuad(0, kA, 10, 10, 2.0f);
    // The spacing is scaled together with the glyph's width, so the step is twice the sum.
    ExpectGlyphQuad(1, kB, 10 + 2 * (12 + kSpacing), 10, 2.0f);
}

TEST_F(FontPrint, DataTextsAreFormatsThatFallBackToPlainText) {
    struct CASE {
        const char* name;
        std::string got, want;
    };
    // The star in "%0*i" takes its width from the arguments, so 2 and 5 give "05". "99%%" is still
    // formatted without arguments, and "%n" is left as plain text instead of storing a count.
    const CASE cases[] = {
        {"welcome %s", FONT::Format("Добро пожаловать, %s !", "Вася"), "Добро пожаловать, Вася !"},
        {"string arg", FONT::Format("%s", std::string("Петя")), "Петя"},
        {"score %i", FONT::Format("+%i", 250), "+250"},
        {"time %0*i", FONT::Format("%0*i:%0*i", 2, 5, 2, 7), "05:07"},
        {"percent %%", FONT::Format("99%%"), "99%"},
        {"float", FONT::Format("%.1f", 2.5), "2.5"},
        // Conversions that do not fit the arguments: the text as it stands.
        {"%s with a number", FONT::Format("Игрок %s", 5), "Игрок %s"},
        {"%i with a text", FONT::Format("%i очков", "abc"), "%i очков"},
        {"too many", FONT::Format("%i из %i", 3), "%i из %i"},
        {"lone %", FONT::Format("скидка 50%"), "скидка 50%"},
        {"no args", FONT::Format("%s"), "%s"},
        {"%n", FONT::Format("%n", 1), "%n"},
    };
    for (const CASE& c : cases) EXPECT_EQ(c.got, c.want) << c.name;

    f->Print(0, 0, "%i из %i", 3);
    EXPECT_EQ(Narrow(), "%i из %i");
    EXPECT_EQ(rig.dev->draws.size(), 5u);  // '%', ' ', 'и', ' ', '%': the fixture has no 'i' nor 'з'
    rig.dev->draws.clear();
    f->Print(0, 0, "%0*i:%0*i", 2, 5, 2, 7);
    EXPECT_EQ(Narrow(), "05:07");
    EXPECT_EQ(rig.dev->draws.size(), 5u);
    f->PrintText(0, 0, "100%% %s");  // a player name is never a format
    EXPECT_EQ(Narrow(), "100%% %s");
}

TEST_F(FontPrint, LongResultsAreCutWithoutSplittingACharacter) {
    f->Print(0, 0, "%s", std::string(700, 'A'));
    // The narrow buffer keeps at most 595 bytes of text.
    EXPECT_EQ(Narrow(), std::string(595, 'A'));
    rig.dev->draws.clear();
    std::string cyr;
    for (int i = 0; i < 400; ++i) cyr += "П";  // two bytes each
    f->PrintText(0, 0, cyr);
    EXPECT_EQ(Narrow(), cyr.substr(0, 594));  // byte 595 would split a letter
    // 595 bytes hold 297 whole two-byte letters, 594 bytes in all, and each gives one quad.
    EXPECT_EQ(rig.dev->draws.size(), 297u);

    f->PrintTextW(0, 0, std::u16string(700, u'B'));
    // The wide buffer's limit counts UTF-16 units, 599 of them, not bytes.
    EXPECT_EQ(std::u16string(f->WideBuffer()), std::u16string(599, u'B'));
    // The last character takes two units, numbers 599 and 600. Only the first would fit, so both
    // are dropped and 598 remain.
    const std::u16string pairAtEnd = std::u16string(598, u'B') + u"\U0001F600";
    f->PrintTextW(0, 0, pairAtEnd);
    EXPECT_EQ(std::u16string(f->WideBuffer()), std::u16string(598, u'B'));
}

TEST_F(FontPrint, WidePrintsFormatToo) {
    const std::u16string who = u"мир";
    f->PrintW(0, 0, u"Привет %s", who);
    EXPECT_EQ(std::u16string(f->WideBuffer()), u"Привет мир");
    f->PrintW(0, 0, u"%i%%", 42);
    EXPECT_EQ(std::u16string(f->WideBuffer()), u"42%");
    // Earlier prints left their quads in the record, and entry 0 has to belong to the next one.
    rig.dev->draws.clear();
    f->align = FONT::kAlignRightCentre;
    f->PrintW(300, 0, u"Привет %s", 7);  // does not fit: shown as it stands
    EXPECT_EQ(std::u16string(f->WideBuffer()), u"Привет %s");
    EXPECT_EQ(f->align, FONT::kAlignTopLeft);
    // The offset is measured on the text actually shown, "%s" included, and the print at y 0 moves
    // up by half a line.
    ExpectGlyphQuad(0, kPrivet[0], 300 - f->TextWidth("Привет %s"), -kLine / 2);
}

}  // namespace
