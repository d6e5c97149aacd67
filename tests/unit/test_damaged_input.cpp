// Damaged files the fuzzers found: each reader refuses them cleanly. Pictures are decoded only as the
// format their header names, whatever else their bytes hold.
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/PICTURE_FILE.h"
#include "engine/platform/PLATFORM.h"
#include "support/OWN_PICTURE_FIXTURES.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// Ends with a slash because file names are appended to it directly, both in Bytes and where the
// pack path is built.
const std::string kFindings = std::string(MOZAIKA_SOURCE_DIR) + "/tests/fuzz/findings/";

std::vector<unsigned char> Bytes(const std::string& name) {
    std::ifstream in(kFindings + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DamagedInput, PicturesThatWouldHangOrExhaustMemoryAreRefused) {
    for (const char* name : {"image/png_truncated_chunk_hang.png", "image/jpeg_huge_dimensions.jpg", "image/svg_library_leak.svg",
                             "image/jpeg_head_svg_leak.jpg"}) {
        const auto bytes = Bytes(name);
        ASSERT_FALSE(bytes.empty()) << name;
        int w = -1, h = -1;
        std::vector<std::uint32_t> px;
        EXPECT_FALSE(VEL::platform::DecodeImage(bytes.data(), bytes.size(), w, h, px)) << name;
    }
}

// A small SVG: were it decoded, the picture would have its size.
constexpr std::string_view kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"37\" height=\"23\"><rect width=\"37\" height=\"23\" fill=\"#f00\"/></svg>";
constexpr int kSvgW = 37, kSvgH = 23;

std::vector<unsigned char> Cat(std::vector<unsigned char> a, std::string_view b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The start and frame header of a 257 x 257 JPEG with no tables and no image data after it. Its bytes
// hold no zero, so the image library's SVG test, which reads the first bytes as text, looks on past them.
std::vector<unsigned char> JpegHead() {
    constexpr std::size_t kSegmentLength = 0x0111;  // 273 bytes, the length field among them
    std::vector<unsigned char> d = {0xFF, 0xD8, 0xFF, 0xC0, kSegmentLength >> 8, kSegmentLength & 0xFF, 8, 1, 1, 1, 1, 3};
    d.resize(4 + kSegmentLength, 0x11);  // after the start and frame markers: the components' fields
    return d;
}

// A whole JPEG with the SVG in a comment right after its start marker (a comment length with no zero byte).
std::vector<unsigned char> JpegWithSvgComment(const std::vector<unsigned char>& jpeg) {
    constexpr std::size_t kCommentLength = 0x012C;  // 300 bytes, the length field among them
    std::string text(kSvg);
    text.resize(kCommentLength - 2, ' ');
    std::vector<unsigned char> d = {0xFF, 0xD8, 0xFF, 0xFE, kCommentLength >> 8, kCommentLength & 0xFF};
    d.insert(d.end(), text.begin(), text.end());
    d.insert(d.end(), jpeg.begin() + 2, jpeg.end());
    return d;
}

TEST(DamagedInput, APictureIsDecodedOnlyAsTheFormatItsHeaderNames) {
    constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const std::vector<unsigned char> photo = own_fixtures::Jpeg(40, 30);
    struct CASE {
        const char* name;
        std::vector<unsigned char> bytes;
        bool named;    // its header names a format the image library reads
        int w, h;      // the size it decodes to, 0 when refused
        bool ownOnly;  // a format only a player's own pictures may be in (the packs' are PNG and JPEG)
    } cases[] = {
        {"a JPEG head, then an SVG", Cat(JpegHead(), kSvg), false, 0, 0, false},
        {"a PNG signature, then an SVG", Cat({std::begin(kPngSignature), std::end(kPngSignature)}, kSvg), true, 0, 0, false},
        {"binary bytes, then an SVG", Cat({0x89, 0xFF, 0xFF, 0xC0}, kSvg), false, 0, 0, false},
        {"a photo with an SVG in its comment", JpegWithSvgComment(photo), true, 40, 30, false},
        {"an SVG", Cat({}, kSvg), true, kSvgW, kSvgH, true},
        {"an SVG after a byte order mark and a line break", Cat({0xEF, 0xBB, 0xBF, '\n'}, kSvg), true, kSvgW, kSvgH, true},
    };
    for (const CASE& c : cases) {
        int w = -1, h = -1;
        std::vector<std::uint32_t> px;
        const bool packOk = VEL::platform::DecodeImage(c.bytes.data(), c.bytes.size(), w, h, px);
        EXPECT_EQ(packOk, c.w > 0 && !c.ownOnly) << c.name;
        if (packOk) {
            EXPECT_EQ(std::pair(w, h), std::pair(c.w, c.h)) << c.name;
        }
        const bool ownOk = VEL::DecodePicture(c.bytes.data(), c.bytes.size(), w, h, px);
        EXPECT_EQ(ownOk, c.w > 0) << c.name;
        if (ownOk) {
            EXPECT_EQ(std::pair(w, h), std::pair(c.w, c.h)) << c.name;
        }
        EXPECT_EQ(VEL::ProbePicture(c.bytes.data(), c.bytes.size()).picture, c.named) << c.name;
    }
}

TEST(DamagedInput, MemberInAnUnknownEncryptionIsNotRead) {
    const std::string pack = kFindings + "pack/strong_encryption_flag.zip";
    VEL::FILE_SYS fs;
    // Opening the pack and finding the member must both succeed, so the -1 below comes from
    // reading the member and not from a missing pack.
    ASSERT_EQ(fs.OpenPack(pack), 1);
    const std::string name = "editions.xml";
    ASSERT_EQ(fs.FindInPack(name), 1);
    EXPECT_EQ(fs.ReadFromPack("tolm4"), -1);
}

TEST(DamagedInput, HugeFieldWidthPrintsAsText) {
    EXPECT_EQ(VEL::FONT::Format("%1000000000i", 5), "%1000000000i");
    EXPECT_EQ(VEL::FONT::Format("%.999999i", 5), "%.999999i");
    // An ordinary width still pads: 42 in a zero-filled field of five gives 00042.
    EXPECT_EQ(VEL::FONT::Format("%05i", 42), "00042");
}

}  // namespace
