// The picture catalogue reader: structure, missing attributes, the tab limit, damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/CATALOGUE.h"
#include "unit/test_file_sys_packs.h"

using GAME::CATALOGUE;
using GAME::CATALOGUE_PICTURE;

namespace {

// Runs small XML texts through the catalogue parser and checks the categories, the pictures and
// the damaged flag it returns. Parse hands over the bytes with their length and a fixed file name,
// so those tests need no disk; the last test goes through ReadCatalogue with a file in a temporary
// folder. Together they pin down that bad or oversized input yields a shortened or empty
// catalogue.
CATALOGUE Parse(const std::string& text) { return GAME::ParseCatalogue(text.data(), text.size(), "pzls.xml"); }

TEST(Catalogue, ReadsCategoriesAndPicturesInFileOrderWhateverTheElementNames) {
    // Depth decides the meaning: children of the root are categories and their children are
    // pictures. The loose text and the comment must add neither.
    const CATALOGUE c = Parse(R"(<?xml version="1.0"?><!-- book --><list>
        <a><p adrSm="a_s.jpg" adrFm="a.jpg" amount="48" rot="true"/><q adrSm="b_s.jpg"/>text</a>
        <b/>
        <c><p adrFm="c.jpg" amount="-3" rot="1"/></c></list>)");
    // An ASSERT, since going on with fewer categories would index past the end below.
    ASSERT_EQ(c.categories.size(), 3u);
    EXPECT_FALSE(c.damaged);
    EXPECT_EQ(c.categories[0].caption, 0);
    // The empty b still takes number 1, so the third element gets caption 2.
    EXPECT_EQ(c.categories[2].caption, 2);
    ASSERT_EQ(c.categories[0].pictures.size(), 2u);
    EXPECT_EQ(c.categories[0].pictures[0], (CATALOGUE_PICTURE{"a_s.jpg", "a.jpg", 48, true}));
    EXPECT_EQ(c.categories[0].pictures[1], (CATALOGUE_PICTURE{"b_s.jpg", "", 0, false}));  // missing attributes
    EXPECT_TRUE(c.categories[1].pictures.empty());
    EXPECT_EQ(c.categories[2].pictures[0], (CATALOGUE_PICTURE{"", "c.jpg", -3, true}));
    EXPECT_EQ(c.PictureCount(), 3u);
}

TEST(Catalogue, AtMostNineCategories) {
    std::string text = "<pzls>";
    for (int i = 0; i < 12; ++i) text += "<c><p adrFm=\"" + std::to_string(i) + ".jpg\"/></c>";
    text += "</pzls>";
    const CATALOGUE c = Parse(text);
    ASSERT_EQ(c.categories.size(), CATALOGUE::kMaxCategories);
    // Pictures are named from 0, so 8.jpg belongs to the ninth category: the first nine stay and
    // the last three are dropped.
    EXPECT_EQ(c.categories.back().pictures[0].picture, "8.jpg");
}

TEST(Catalogue, AtMost999PicturesATabAndAFewThousandPiecesAPicture) {
    std::string text = "<pzls><c>";
    for (std::size_t i = 0; i < CATALOGUE::kMaxPictures + 3; ++i) text += "<p adrFm=\"" + std::to_string(i) + ".jpg\"/>";
    text += "</c><c>";
    // 2147483647 is the largest 32-bit int, so it must be read without overflow before it is
    // capped. The -5 shows that only the upper end is limited.
    for (const char* amount : {"1000000", "2147483647", "1800", "48", "-5"}) text += std::string("<p amount=\"") + amount + "\"/>";
    text += "</c></pzls>";
    const CATALOGUE c = Parse(text);
    ASSERT_EQ(c.categories.size(), 2u);
    // A click on the thousandth picture would answer the book's double-click code.
    ASSERT_EQ(c.categories[0].pictures.size(), CATALOGUE::kMaxPictures);
    EXPECT_EQ(c.categories[0].pictures.back().picture, std::to_string(CATALOGUE::kMaxPictures - 1) + ".jpg");
    std::vector<int> amounts;
    for (const CATALOGUE_PICTURE& p : c.categories[1].pictures) amounts.push_back(p.amount);
    EXPECT_EQ(amounts, (std::vector<int>{CATALOGUE::kMaxAmount, CATALOGUE::kMaxAmount, 1800, 48, -5}));
}

TEST(Catalogue, ADamagedFileKeepsWhatCameBeforeTheDamage) {
    const std::string whole = R"(<pzls><c><p adrFm="1.jpg"/><p adrFm="2.jpg"/></c><c><p adrFm="3.jpg"/><p adrFm="4.jpg"/></c></pzls>)";
    // The cut leaves the second category and the root unclosed, with 3.jpg as the last complete
    // picture.
    const std::string cut = whole.substr(0, whole.find("<p adrFm=\"4"));  // truncated mid-file
    const CATALOGUE c = Parse(cut);
    EXPECT_TRUE(c.damaged);
    ASSERT_EQ(c.categories.size(), 2u);
    EXPECT_EQ(c.categories[1].pictures.size(), 1u);
    EXPECT_EQ(c.categories[1].pictures[0].picture, "3.jpg");

    const CATALOGUE garbage = Parse("\x01\xff not xml at all");
    EXPECT_TRUE(garbage.damaged);
    EXPECT_TRUE(garbage.categories.empty());
    EXPECT_TRUE(Parse("").categories.empty());
}

TEST(Catalogue, ReadsThePlainFileAndAnswersNothingWhenItIsMissing) {
    testpack::TEMP_DIR dir;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read.
    std::ofstream(dir / "pzls.xml") << R"(<pzls><c><p adrSm="s.jpg" adrFm="f.jpg" amount="12"/></c></pzls>)";
    const CATALOGUE c = GAME::ReadCatalogue(dir / "pzls.xml");
    ASSERT_EQ(c.categories.size(), 1u);
    EXPECT_EQ(c.categories[0].pictures[0].amount, 12);
    EXPECT_TRUE(GAME::ReadCatalogue(dir / "missing.xml").categories.empty());
    // Some platforms let a folder be opened like a file and fail only on reading, so this differs
    // from the missing file.
    EXPECT_TRUE(GAME::ReadCatalogue(dir.path.string()).categories.empty());  // a folder
}

}  // namespace
