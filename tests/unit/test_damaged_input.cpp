// Damaged files the fuzzers found: each reader refuses them cleanly.
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/platform/PLATFORM.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Ends with a slash because file names are appended to it directly, both in Bytes and where the
// pack path is built.
const std::string kFindings = std::string(MOZAIKA_SOURCE_DIR) + "/tests/fuzz/findings/";

std::vector<unsigned char> Bytes(const std::string& name) {
    std::ifstream in(kFindings + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DamagedInput, PicturesThatWouldHangOrExhaustMemoryAreRefused) {
    for (const char* name : {"image/png_truncated_chunk_hang.png", "image/jpeg_huge_dimensions.jpg", "image/svg_library_leak.svg"}) {
        const auto bytes = Bytes(name);
        // Bytes gives an empty vector for a file it cannot open, so without this check a missing
        // sample could pass as a refused picture.
        ASSERT_FALSE(bytes.empty()) << name;
        int w = -1, h = -1;
        std::vector<std::uint32_t> px;
        EXPECT_FALSE(VEL::platform::DecodeImage(bytes.data(), bytes.size(), w, h, px)) << name;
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
