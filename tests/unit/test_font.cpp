// Fonts: loading descriptions and pages, widths, heights, alignment offsets and layout.
#include "engine/FILE_SYS.h"
#include "unit/test_file_sys_packs.h"
#include "unit/test_font_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

using VEL::FONT;
using namespace fonttest;

namespace {

// The log is captured around the load alone and compared whole, so one extra message from the
// loader breaks this test.
TEST(Font, LoadsTheFixtureDescriptionAndPage) {
    RIG rig;
    testing::internal::CaptureStdout();
    auto f = LoadFixture(&rig.g);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "loading font fixture.fnt\nfontLoaded\n");
    EXPECT_EQ(f->Size(), kLine);
    EXPECT_EQ(f->LineHeight(), kLine);
    EXPECT_EQ(f->spacing, kSpacing);
    EXPECT_EQ(f->GlyphCount(), kGlyphs);
    EXPECT_EQ(f->align, FONT::kAlignTopLeft);
    EXPECT_EQ(f->GetBlend(), 1);
    EXPECT_EQ(f->GetDepth(), 100);
    // Stops here on failure, because the size check below would otherwise measure the default
    // picture.
    ASSERT_NE(f->PageTexture(), rig.g.GetDefaultTexture());
    EXPECT_EQ(rig.g.TextureWidth(f->PageTexture()), kPageW);

    const VEL::GLYPH* p = f->FindGlyph(U'П');
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->code, 1055);
    // Texture coordinates are the glyph's pixel edges divided by the page size: 191 + 13 = 204
    // across and 3 + 12 = 15 down.
    EXPECT_FLOAT_EQ(p->leftU, 191.0f / kPageW);
    EXPECT_FLOAT_EQ(p->topV, 3.0f / kPageH);
    EXPECT_FLOAT_EQ(p->rightU, 204.0f / kPageW);
    EXPECT_FLOAT_EQ(p->bottomV, 15.0f / kPageH);
    EXPECT_EQ(p->width, 13);
    EXPECT_EQ(p->height, 12);
    EXPECT_EQ(p->yOffset, 3);
    EXPECT_EQ(f->GlyphWidth(U'т'), 10);
    // A code without a glyph measures 0 here, unlike DrawGlyph, which returns the width of the
    // file's last glyph.
    EXPECT_EQ(f->GlyphWidth(U'Z'), 0);
}

TEST(Font, PageComesFromTheSelectedPackAndFallsBackToTheDefaultPicture) {
    RIG rig;
    testpack::TEMP_DIR dir;
    std::ifstream png(FixtureDir() / "fixture.png", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(png), {}};
    // The member's name has to equal the page name written in the description, since that is the
    // name looked up in the pack.
    ASSERT_TRUE(testpack::MakePack(dir / "fonts", {{"fixture.png", bytes, "pw"}}));
    const std::string fnt = (FixtureDir() / "fixture.fnt").string();

    // The current pack is state shared by the whole process, not by one font, so it stays selected
    // until it is cleared.
    VEL::FILE_SYS::SetCurrentPack(dir / "fonts", "pw");
    {
        FONT f(fnt, 0, &rig.g);  // the working folder holds no fixture.png: only the pack can
        EXPECT_EQ(rig.g.TextureWidth(f.PageTexture()), kPageW);
    }
    // Must come before the second font is built, or that font would find its page in the pack and
    // never reach the default picture.
    VEL::FILE_SYS::ClearCurrentPack();

    testing::internal::CaptureStdout();
    FONT missing(fnt, 0, &rig.g);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(missing.PageTexture(), rig.g.GetDefaultTexture());
    EXPECT_NE(log.find("Textue not load fixture.png"), std::string::npos) << log;
    EXPECT_EQ(missing.GlyphCount(), kGlyphs);  // the glyphs are kept, measured on the stand-in's size
    EXPECT_FLOAT_EQ(missing.FindGlyph(U'A')->leftU, 165.0f / VEL::GRAFIX::kDefaultTextureSize);
}

TEST(Font, DescriptionVariantsAndFaults) {
    RIG rig;
    testpack::TEMP_DIR dir;
    struct CASE {
        const char* name;
        std::string xml;  // empty: no file at all
        // In these rows the spacing is a quarter of the size, rounded down: 18 gives 4, 12 gives 3
        // and 2 gives 0.
        int size, spacing, glyphs;
        const char* logLine;  // expected somewhere in the log, or null
    };
    const std::string head = "<?xml version=\"1.0\"?>\n<font><info size=\"";
    const std::string tail = "\"/><pages><page file=\"none.png\"/></pages><chars count=\"1\"><char id=\"65\" width=\"9\"/></chars></font>";
    // A wrong count is only logged: the "count" row declares three glyphs and keeps the two it
    // has. Unclosed XML loses everything instead, so the "broken" row ends with size 0 although it
    // declares 20.
    const CASE cases[] = {
        {"size18", head + "18" + tail, 18, 4, 1, nullptr},
        {"size2", head + "2" + tail, 2, 0, 1, nullptr},
        {"size0", head + "0" + tail, 0, 0, 1, "size==0!!!\n"},
        {"count", "<a><b size=\"16\"/><pages><p file=\"x.png\"/></pages><chars count=\"3\"><char id=\"65\"/><char id=\"66\"/></chars></a>",
         16, 4, 2, "Count chars 2 not concide with chars count\n"},
        // Element names besides pages and chars are not checked, nor are the glyph elements'.
        {"names", "<x><y size=\"12\"/><pages><q file=\"x.png\"/></pages><chars count=\"2\"><g id=\"65\"/><c id=\"66\"/></chars></x>",
         12, 3, 2, nullptr},
        {"broken", "<font><info size=\"20\"/><chars count=\"1\"><char id=\"65\" width=\"9\"/>", 0, 0, 0, "Font not loaded \nsize==0!!!\n"},
        {"absent", "", 0, 0, 0, "Font not loaded \n"},
    };
    for (const CASE& c : cases) {
        const std::string path = dir / (std::string(c.name) + ".fnt");
        // The "absent" row writes nothing, so the loader meets a path that does not exist.
        if (!c.xml.empty()) WriteFile(path, c.xml);
        testing::internal::CaptureStdout();
        FONT f(path, 0, &rig.g);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(f.Size(), c.size) << c.name;
        EXPECT_EQ(f.spacing, c.spacing) << c.name;
        EXPECT_EQ(f.GlyphCount(), c.glyphs) << c.name;
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        EXPECT_EQ(log.rfind("loading font " + path + "\n", 0), 0u) << c.name << log;
        // The closing message is printed even when the description could not be read, so it is no
        // sign of success.
        EXPECT_TRUE(log.ends_with("fontLoaded\n")) << c.name << log;
        if (c.logLine) {
            EXPECT_NE(log.find(c.logLine), std::string::npos) << c.name << log;
        }
        const bool unreadable = std::string(c.name) == "broken" || std::string(c.name) == "absent";
        // Checks both directions: the message must appear for the two unreadable rows and must be
        // missing from the others.
        EXPECT_EQ(log.find("Cant open file " + path + " Font not loaded \n") != std::string::npos, unreadable) << c.name << log;
    }
}

// A font loaded quietly from a description written into dir under name.
std::unique_ptr<FONT> FontFromText(RIG& rig, const testpack::TEMP_DIR& dir, const std::string& name, const std::string& xml) {
    WriteFile(dir / name, xml);
    testing::internal::CaptureStdout();
    auto f = std::make_unique<FONT>(dir / name, 0, &rig.g);
    // Google Test allows one stdout capture at a time, so this one is ended before the caller can
    // start its own.
    testing::internal::GetCapturedStdout();
    return f;
}

TEST(Font, HugeDeclaredSizesSaturateTheTextMeasures) {
    RIG rig;
    testpack::TEMP_DIR dir;
    const auto f = FontFromText(rig, dir, "huge.fnt",
                                "<font><info size=\"99999999999999\"/><pages><page file=\"x.png\"/></pages>"
                                "<chars count=\"1\"><char id=\"65\" width=\"9\"/></chars></font>");
    // The declared size does not fit an int and is held at the maximum. Two lines of that height
    // would overflow in plain int arithmetic, yet TextHeight has to stay at the maximum.
    ASSERT_EQ(f->Size(), std::numeric_limits<int>::max());
    EXPECT_EQ(f->TextHeight("one line"), std::numeric_limits<int>::max());
    EXPECT_EQ(f->TextHeight("two\nlines"), std::numeric_limits<int>::max());

    // A glyph as wide as an int can hold, with the spacing on top, saturates the line's width.
    const auto wide = FontFromText(rig, dir, "wide.fnt",
                                   "<font><info size=\"12\"/><pages><page file=\"x.png\"/></pages>"
                                   "<chars count=\"1\"><char id=\"65\" width=\"99999999999999\"/></chars></font>");
    // The glyph's width is already at the int maximum, so adding any positive spacing would
    // overflow a plain sum.
    wide->spacing = 5;
    EXPECT_EQ(wide->TextWidth("AA"), std::numeric_limits<int>::max());
    // Only the number of placements is checked: an oversized width must not make Layout drop
    // characters.
    EXPECT_EQ(wide->Layout(U"AAA", 0, 0, 0).size(), 3u);
}

TEST(Font, RepeatedCodeKeepsTheLastGlyphOfTheFile) {
    RIG rig;
    testpack::TEMP_DIR dir;
    const auto f = FontFromText(rig, dir, "dup.fnt",
                                "<f><i size=\"8\"/><pages><p file=\"x\"/></pages><chars count=\"3\">"
                                "<char id=\"65\" width=\"3\"/><char id=\"65\" width=\"7\"/><char id=\"66\" width=\"4\"/></chars></f>");
    // Lookup returns the later width, 7 rather than 3, while GlyphCount still counts all three
    // elements, the replaced one included.
    EXPECT_EQ(f->GlyphWidth('A'), 7);
    EXPECT_EQ(f->GlyphCount(), 3);
}

// TEST_F takes the suite name from the class, so this empty subclass gives the tests below the
// loaded font under a name of their own.
class FontFixture : public LOADED_FONT {};

TEST_F(FontFixture, WidthsAndHeights) {
    // Spacing follows each letter, the last one included: six letters of 66 pixels together carry
    // six spacings, not five.
    const int privet = 13 + 11 + 11 + 10 + 11 + 10 + 6 * kSpacing;
    EXPECT_EQ(f->TextWidth("Привет"), privet);
    EXPECT_EQ(f->TextWidth("AB\nПривет"), 12 + 12 + 2 * kSpacing);  // first line only
    EXPECT_EQ(f->TextWidth("A?B"), 12 + 12 + 3 * kSpacing);         // no glyph: spacing only
    EXPECT_EQ(f->TextWidth(""), 0);
    f->spacing = -6;  // the game's catalogue value for its main font
    // Spacing is read at measuring time, so the change needs no reload. Going from kSpacing to -6
    // takes kSpacing + 6 off each of the six letters.
    EXPECT_EQ(f->TextWidth("Привет"), privet - 6 * (kSpacing + 6));
    EXPECT_EQ(f->TextHeight(""), kLine);
    EXPECT_EQ(f->TextHeight("a\nb"), 2 * kLine);
    // Height is the number of newlines plus one, so two newlines make three lines and empty text
    // still takes one.
    EXPECT_EQ(f->TextHeight("\n\n"), 3 * kLine);
}

TEST(FontAlign, OffsetsOfEveryKind) {
    struct CASE { int kind; float sx, sy; int ox, oy; };
    // first line 97 wide, line height 20
    const CASE cases[] = {
        {0, 1, 1, 48, 10}, {1, 1, 1, 0, 0},   {2, 1, 1, 97, 1},  {3, 1, 1, 0, 0},  {4, 1, 1, 97, 20},
        {5, 1, 1, 0, 0},   {6, 1, 1, 0, 0},   {7, 1, 1, 0, 10},  {8, 1, 1, 97, 10}, {9, 1, 1, 0, 0},
        {0, 2, 2, 96, 20}, {2, 2, 2, 97, 2},  {4, 1.5f, 1.5f, 97, 30}, {7, 1, 0.75f, 0, 7},
    };
    for (const CASE& c : cases) {
        // Kind 0 halves before it scales: 97 / 2 gives 48, and doubled that is 96, not 97. Kinds 2
        // and 4 leave the width unscaled but scale the vertical part, so kind 4 at 1.5 gives 97
        // and 30. Fractions are cut: kind 7 at 0.75 turns 7.5 into 7.
        const VEL::ALIGN_OFFSET o = FONT::AlignOffset(c.kind, 97, c.sx, c.sy, 20);
        EXPECT_EQ(o.x, c.ox) << c.kind << " " << c.sx;
        EXPECT_EQ(o.y, c.oy) << c.kind << " " << c.sx;
    }
}

TEST_F(FontFixture, LayoutPlacesLinesAndAlignments) {
    // Top-left: each line starts at x, lines one line height apart.
    auto p = f->Layout(U"A\nB", 10, 20, FONT::kAlignTopLeft);
    // The newline gets no placement of its own, so B is entry 1.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].x, 10);
    EXPECT_EQ(p[0].y, 20);
    EXPECT_EQ(p[1].x, 10);
    EXPECT_EQ(p[1].y, 20 + kLine);
    EXPECT_EQ(p[1].glyph, f->FindGlyph(U'B'));

    // Centre: both lines shift by half the first line's width, and up by half a line.
    const int lw = f->TextWidth("Привет");
    p = f->Layout(U"Привет\nAB", 200, 100, FONT::kAlignCentre);
    // Six letters and two more, without the newline: entries 6 and 7 belong to the second line.
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].x, 200 - lw / 2);
    EXPECT_EQ(p[0].y, 100 - kLine / 2);
    // The second line is shorter but starts at the same x, because the offset is worked out once
    // from the first line.
    EXPECT_EQ(p[6].x, 200 - lw / 2);
    EXPECT_EQ(p[6].y, 100 + kLine / 2);
    EXPECT_EQ(p[7].x, 200 - lw / 2 + 12 + kSpacing);

    // A character without glyph is placed, not drawn, and advances by the file's last glyph.
    p = f->Layout(U"A?B", 0, 0, FONT::kAlignTopLeft);
    EXPECT_EQ(p[1].glyph, nullptr);
    // TextWidth counts only the spacing for such a character, so the pen here moves further than
    // the measured width.
    EXPECT_EQ(p[2].x, 12 + kSpacing + kBlock.width + kSpacing);

    // Right-centre at double scale: the pen moves twice as far; the offset is the unscaled width.
    f->SetScale(2.0f);
    p = f->Layout(U"AB", 300, 100, FONT::kAlignRightCentre);
    EXPECT_EQ(p[0].x, 300 - f->TextWidth("AB"));
    EXPECT_EQ(p[1].x, 300 - f->TextWidth("AB") + 2 * (12 + kSpacing));
    // The vertical offset does follow the scale: half a line doubled is a whole kLine.
    EXPECT_EQ(p[0].y, 100 - kLine);
}

}  // namespace
