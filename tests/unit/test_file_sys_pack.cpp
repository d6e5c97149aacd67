// Pack reads: exact names, passwords, lengths, and the loaders that choose pack or plain file.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/FILE_SYS.h"
#include "unit/test_file_sys_packs.h"

using VEL::FILE_SYS;
using VEL::READ_STATUS;

namespace {

// Logs are searched for this text, so it must be something that would not turn up in them by
// chance.
constexpr const char* kPassword = "s3cret-pack-word";

// Builds from the range, not from a C string, so the zero byte that starts stored.bin survives.
std::string Str(const std::vector<unsigned char>& v) {
    return std::string(v.begin(), v.end());
}

class PackTest : public ::testing::Test {
protected:
    testpack::TEMP_DIR dir;
    std::string pack;
    void SetUp() override {
        pack = dir / "pack";
        std::string big(100000, 'x');
        for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
        // The member list lives until MakePack returns, which libzip needs: it reads the byte
        // buffers at zip_close without having copied them. A failure here skips the test body.
        ASSERT_TRUE(testpack::MakePack(
            pack, {{"a.png", "AAAA-picture", kPassword},
                   {"img/b.png", "BBBB", kPassword},
                   {"empty.txt", "", kPassword},
                   {"plain.txt", "no password here", ""},
                   {"stored.bin", std::string("\0\1\2\3", 4), kPassword, false},
                   {"big.bin", big, kPassword}}));
    }
    // The current pack is shared by the whole class and outlives a test; left set, it would send
    // the next test's loaders to a deleted folder.
    void TearDown() override { FILE_SYS::ClearCurrentPack(); }
};

TEST_F(PackTest, ReadsMembersByExactNameWithPassword) {
    struct CASE {
        std::string member;
        std::string password;
        READ_STATUS status;
        std::string bytes;
    };
    // A wrong name and a wrong password must give different statuses. A password given for a
    // member stored without encryption does no harm, as plain.txt shows.
    const CASE cases[] = {
        {"a.png", kPassword, READ_STATUS::Ok, "AAAA-picture"},
        {"A.png", kPassword, READ_STATUS::NotInPack, ""},         // case matters
        {"b.png", kPassword, READ_STATUS::NotInPack, ""},         // no folder stripping
        {"img/b.png", kPassword, READ_STATUS::Ok, "BBBB"},
        {"a.png ", kPassword, READ_STATUS::NotInPack, ""},
        {"empty.txt", kPassword, READ_STATUS::Ok, ""},
        {"plain.txt", kPassword, READ_STATUS::Ok, "no password here"},
        {"stored.bin", kPassword, READ_STATUS::Ok, std::string("\0\1\2\3", 4)},
        {"a.png", "wrong", READ_STATUS::PackReadFailed, ""},
        {"a.png", "", READ_STATUS::PackReadFailed, ""},
        {"stored.bin", "S3CRET-PACK-WORD", READ_STATUS::PackReadFailed, ""},
    };
    for (const CASE& c : cases) {
        // Starts with junk, so a failed read or an empty member is seen to clear what the caller
        // passed in.
        std::vector<unsigned char> out{'j', 'u', 'n', 'k'};
        EXPECT_EQ(FILE_SYS::ReadPackMember(pack, c.member, c.password, out), c.status)
            << c.member << " / " << c.password;
        EXPECT_EQ(Str(out), c.bytes) << c.member;
    }
    std::vector<unsigned char> out;
    EXPECT_EQ(FILE_SYS::ReadPackMember(dir / "no-such-pack", "a.png", kPassword, out),
              READ_STATUS::PackOpenFailed);
    EXPECT_TRUE(FILE_SYS::ReadMember(pack, "big.bin", kPassword, out));
    EXPECT_EQ(out.size(), 100000u);
}

// The calls take different ways out: missing member, wrong password, missing pack, then the two
// loaders that use the current pack. The password travels along with them, but just the member
// name may reach the output.
TEST_F(PackTest, MissingMemberLogsItsNameAndNoPasswordIsEverLogged) {
    testing::internal::CaptureStdout();
    std::vector<unsigned char> out;
    FILE_SYS::ReadMember(pack, "A.png", kPassword, out);
    FILE_SYS::ReadMember(pack, "a.png", "wrong-word", out);
    FILE_SYS::ReadMember(dir / "missing", "a.png", kPassword, out);
    FILE_SYS::SetCurrentPack(pack, kPassword);
    FILE_SYS::LoadXmlFromPack("none.xml");
    FILE_SYS::ReadGameFile("nothing.png", out);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Zip not find A.png\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Zip not find none.xml\n"), std::string::npos) << log;
    EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
    EXPECT_EQ(log.find("wrong-word"), std::string::npos) << log;
}

// The one-byte password check of the traditional encryption lets about one wrong password in
// 256 open the member; the read must still fail (inflate or checksum), never hand out garbage.
TEST_F(PackTest, WrongPasswordThatPassesTheOpenCheckFailsWhileReading) {
    // stored.bin is not compressed, so inflate cannot expose the bad bytes and the checksum has
    // to. libzip compares that at the end of the data, so the reader must read on to the end.
    for (const char* member : {"a.png", "stored.bin", "big.bin"}) {
        int err = 0;
        zip_t* za = zip_open(pack.c_str(), ZIP_RDONLY, &err);
        ASSERT_NE(za, nullptr);
        zip_int64_t idx = zip_name_locate(za, member, 0);
        std::string slipped;
        // At 1 in 256, about 78 of the 20000 guesses should pass, so finding none is practically
        // impossible. The encryption header is random, so a guess that worked once would not keep
        // working for a newly made pack.
        for (int i = 0; i < 20000 && slipped.empty(); ++i) {
            const std::string guess = "guess" + std::to_string(i);
            if (zip_file_t* f = zip_fopen_index_encrypted(za, idx, 0, guess.c_str())) {
                zip_fclose(f);
                slipped = guess;
            }
        }
        zip_discard(za);
        ASSERT_FALSE(slipped.empty()) << member;
        testing::internal::CaptureStdout();
        std::vector<unsigned char> out;
        EXPECT_EQ(FILE_SYS::ReadPackMember(pack, member, slipped, out),
                  READ_STATUS::PackReadFailed)
            << member << " with " << slipped;
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "ReadError\n");
    }
}

// The order is OpenPack, FindInPack, ReadFromPack. 1 means success, and a step taken too early
// answers -1.
TEST_F(PackTest, ReaderStepsAnswerTheirCodes) {
    FILE_SYS reader;
    EXPECT_EQ(reader.FindInPack("a.png"), -1);  // no pack open
    EXPECT_EQ(reader.ReadFromPack(kPassword), -1);
    EXPECT_EQ(reader.OpenPack(dir / "nothing"), -1);
    ASSERT_EQ(reader.OpenPack(pack), 1);
    ASSERT_EQ(reader.OpenPack(pack), 1);  // reopening replaces the handle
    ASSERT_EQ(reader.FindInPack("empty.txt"), 1);
    EXPECT_EQ(reader.MemberName(), "empty.txt");
    EXPECT_EQ(reader.ReadFromPack(kPassword), 1);
    // An empty member is a success with an empty buffer, so callers must go by the code and not by
    // the size.
    EXPECT_TRUE(reader.Buffer().empty());
    ASSERT_EQ(reader.FindInPack("img/b.png"), 1);
    EXPECT_EQ(reader.ReadFromPack(kPassword), 1);
    EXPECT_EQ(Str(reader.Buffer()), "BBBB");
    reader.FreePackBuffer();
    EXPECT_TRUE(reader.Buffer().empty());
    testing::internal::CaptureStdout();
    // img/b.png was found before this; if the failed search kept it, the next read would return
    // its bytes for the wrong name.
    EXPECT_NE(reader.FindInPack("zzz"), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(reader.ReadFromPack(kPassword), -1);  // a failed search leaves no member
    reader.ClosePack();

    // An archive without members is only its end-of-directory record.
    const std::string empty = dir / "empty.zip";
    // The 4 signature bytes and 18 zeros make up the 22-byte record, whose member count and
    // comment length are then 0.
    std::ofstream(empty, std::ios::binary) << std::string("PK\5\6", 4) << std::string(18, '\0');
    ASSERT_EQ(reader.OpenPack(empty), 1);
    EXPECT_EQ(reader.FindInPack("x"), -1);
}

// Rewrites a member's length in the central directory; the read must notice the mismatch
// and must not allocate an absurd buffer for a huge claimed length.
TEST_F(PackTest, LengthThatDisagreesWithTheDataFails) {
    const std::string member = "img/b.png";
    // The real length is 4, so the claims are too short, one too long, and close to 2 and 4 GiB.
    // 0xFFFFFFFF would not do: in zip it says that the size stands in a ZIP64 field.
    const std::uint32_t claims[] = {2, 5, 0x7FFFFFFFu, 0xFFFFFFF0u};
    for (std::uint32_t claim : claims) {
        const std::string patched = dir / ("patched" + std::to_string(claim));
        std::ifstream in(pack, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Central directory entry: signature PK\1\2, uncompressed size at offset 24,
        // name length at 28, name at 46.
        std::size_t at = 0;
        bool found = false;
        while ((at = bytes.find("PK\1\2", at)) != std::string::npos) {
            // The fields are little-endian: for img/b.png the two bytes are 9 and 0, so 9 | 0 << 8
            // gives 9.
            const std::size_t len = static_cast<unsigned char>(bytes[at + 28]) |
                                    static_cast<unsigned char>(bytes[at + 29]) << 8;
            // The signature also starts the other members' entries and may occur by chance in
            // packed data, so the name decides. Comparing the length as well pins the entry down
            // before four bytes are overwritten, low byte first: 5 becomes 05 00 00 00.
            if (bytes.compare(at + 46, len, member) == 0 && len == member.size()) {
                for (int b = 0; b < 4; ++b)
                    bytes[at + 24 + b] = static_cast<char>((claim >> (8 * b)) & 0xFF);
                found = true;
                break;
            }
            at += 4;
        }
        ASSERT_TRUE(found);
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before
        // the pack is read.
        std::ofstream(patched, std::ios::binary) << bytes;
        testing::internal::CaptureStdout();
        std::vector<unsigned char> out;
        EXPECT_NE(FILE_SYS::ReadPackMember(patched, member, kPassword, out), READ_STATUS::Ok)
            << claim;
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(PackTest, XmlAndGameFilesFollowTheCurrentPack) {
    const std::string xmlPack = dir / "xmlpack";
    ASSERT_TRUE(testpack::MakePack(
        xmlPack, {{"doc.xml", "<root><a var=\"from-pack\"/></root>", kPassword},
                  {"pic.png", "packed-bytes", kPassword}}));
    // Lets the bare names below resolve in the temporary folder. It is destroyed before the
    // fixture's folder, so the working directory is left before that is removed.
    testpack::CWD_GUARD cwd(dir.path);
    // The names match those in the pack but the contents differ, so the text tells which source
    // was read.
    std::ofstream("doc.xml") << "<root><a var=\"from-file\"/></root>";
    std::ofstream("pic.png") << "plain-bytes";

    auto var = [](const std::unique_ptr<pugi::xml_document>& d) {
        return std::string(d->first_child().child("a").attribute("var").as_string());
    };
    std::vector<unsigned char> out;

    FILE_SYS::ClearCurrentPack();
    auto doc = FILE_SYS::LoadXmlFromPack("doc.xml");
    ASSERT_TRUE(doc);
    EXPECT_EQ(var(doc), "from-file");
    doc = FILE_SYS::LoadXmlFromPack("missing.xml");
    ASSERT_TRUE(doc);  // an empty document, not null
    EXPECT_FALSE(doc->first_child());
    EXPECT_EQ(FILE_SYS::ReadGameFile("pic.png", out), READ_STATUS::Ok);
    EXPECT_EQ(Str(out), "plain-bytes");
    EXPECT_EQ(FILE_SYS::ReadGameFile("none.png", out), READ_STATUS::FileFailed);

    FILE_SYS::SetCurrentPack("xmlpack", kPassword);
    doc = FILE_SYS::LoadXmlFromPack("doc.xml");
    ASSERT_TRUE(doc);
    EXPECT_EQ(var(doc), "from-pack");
    EXPECT_EQ(FILE_SYS::ReadGameFile("pic.png", out), READ_STATUS::Ok);
    EXPECT_EQ(Str(out), "packed-bytes");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(FILE_SYS::LoadXmlFromPack("missing.xml"));
    testing::internal::GetCapturedStdout();

    FILE_SYS::SetCurrentPack("xmlpack", "bad");
    // The plain doc.xml is there, but a pack that opens and cannot be decrypted gives null, not a
    // fallback.
    EXPECT_FALSE(FILE_SYS::LoadXmlFromPack("doc.xml"));
    EXPECT_EQ(FILE_SYS::ReadGameFile("pic.png", out), READ_STATUS::PackReadFailed);

    FILE_SYS::SetCurrentPack("DATA/none", kPassword);  // no such pack: the plain file
    doc = FILE_SYS::LoadXmlFromPack("doc.xml");
    ASSERT_TRUE(doc);
    EXPECT_EQ(var(doc), "from-file");
    // The loaders differ here: for a pack that cannot be opened, LoadXmlFromPack turns to the
    // plain file, while ReadGameFile reports the failure although pic.png lies on disk.
    EXPECT_EQ(FILE_SYS::ReadGameFile("pic.png", out), READ_STATUS::PackOpenFailed);

    FILE_SYS::ClearCurrentPack();
    EXPECT_TRUE(FILE_SYS::GetCurrentPack().path.empty());
    EXPECT_TRUE(FILE_SYS::GetCurrentPack().password.empty());
}

}  // namespace
