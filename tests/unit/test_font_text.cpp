// Fonts: UTF-8 and UTF-16 decoding of printed text and cuts at character boundaries.
#include "engine/FONT.h"

#include <gtest/gtest.h>

using VEL::FONT;

namespace {

TEST(FontText, Utf8DecodesCyrillicAndReplacesMalformedBytes) {
    struct CASE {
        const char* name;
        // A string with an explicit length can carry a NUL inside. Some literals below are split
        // in two because a hex escape swallows following hex digits: "\x80b" would not be two
        // characters.
        std::string in;
        std::u32string want;
    };
    const CASE cases[] = {
        {"latin and cyrillic", "Aж ё", U"Aж ё"},
        {"four bytes", "\xF0\x9F\x98\x80!", U"\U0001F600!"},
        {"stops at NUL", std::string("ab\0cd", 5), U"ab"},
        {"lone continuation", "a\x80" "b", U"a\uFFFDb"},
        {"cut sequence", "\xD0" "A", U"\uFFFDA"},
        {"cut at end", "A\xE2\x82", U"A\uFFFD"},
        {"overlong", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"beyond unicode", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"bad lead", "\xFF" "a", U"\uFFFDa"},
    };
    // A damaged sequence gives one replacement mark, not one per byte, and the character after it
    // is kept: a cut lead byte before A yields the mark and A.
    for (const CASE& c : cases) EXPECT_EQ(FONT::DecodeUtf8(c.in), c.want) << c.name;
    EXPECT_EQ(FONT::EncodeUtf8(U"Привет \U0001F600"), "Привет \xF0\x9F\x98\x80");
}

TEST(FontText, Utf16PairsAndLoneSurrogates) {
    EXPECT_EQ(FONT::DecodeUtf16(u"Жук\U0001F600"), U"Жук\U0001F600");
    // Written as numbers because a string literal cannot name a lone surrogate. The closing 0 ends
    // the text.
    const char16_t loneHigh[] = {0xD83D, u'a', 0};
    const char16_t loneLow[] = {0xDE00, 0};
    EXPECT_EQ(FONT::DecodeUtf16(loneHigh), U"\uFFFDa");
    EXPECT_EQ(FONT::DecodeUtf16(loneLow), U"\uFFFD");
    EXPECT_EQ(FONT::EncodeUtf16(U"ж\U0001F600"), u"ж\U0001F600");
}

TEST(FontText, CutsKeepWholeCharacters) {
    EXPECT_EQ(FONT::CutUtf8("abc", 5), "abc");
    EXPECT_EQ(FONT::CutUtf8("abc", 2), "ab");
    EXPECT_EQ(FONT::CutUtf8("aЖ", 2), "a");      // Ж is bytes 1-2
    EXPECT_EQ(FONT::CutUtf8("aЖb", 3), "aЖ");
    // The limit is in bytes. A four-byte character does not fit into 3, so nothing is left.
    EXPECT_EQ(FONT::CutUtf8("\xF0\x9F\x98\x80", 3), "");
    // The pair takes units 1 and 2, so a limit of 2 would halve it and a limit of 3 keeps it.
    EXPECT_EQ(FONT::CutUtf16(u"a\U0001F600", 2), u"a");
    EXPECT_EQ(FONT::CutUtf16(u"a\U0001F600", 3), u"a\U0001F600");
}

}  // namespace
