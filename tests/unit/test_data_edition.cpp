// The edition file: read from the edition pack, all four elements required, messages as logged.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "data/EDITION.h"
#include "engine/FILE_SYS.h"
#include "unit/test_file_sys_packs.h"

using VEL::FILE_SYS;

namespace {

// Two ways to be empty: exe_file has an empty param and splash2 has no param at all. Both count as
// present and read as empty text.
constexpr const char* kFull =
    "<edition><url_file param=\"site.url\"/><exe_file param=\"\"/>"
    "<splash1 param=\"s1.png\"/><splash2/></edition>";

class EditionTest : public ::testing::Test {
protected:
    testpack::TEMP_DIR dir;
    std::optional<testpack::CWD_GUARD> cwd;
    void SetUp() override {
        cwd.emplace(dir.path);
        std::filesystem::create_directory("DATA");
    }
    void TearDown() override { FILE_SYS::ClearCurrentPack(); }
    // Returns what LoadEdition printed, which is how the tests tell one outcome from another.
    std::string Load() {
        testing::internal::CaptureStdout();
        GAME::LoadEdition();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(EditionTest, CompleteFileInThePackFillsTheRecord) {
    ASSERT_TRUE(testpack::MakePack("DATA/editions", {{"editions.xml", kFull, "tolm4"}}));
    EXPECT_EQ(Load(), "LoadEdition...\nLoadEdition... OK\n");
    EXPECT_EQ(GAME::edition.webLinkFile, "site.url");
    EXPECT_EQ(GAME::edition.programFile, "");
    EXPECT_EQ(GAME::edition.splash1, "s1.png");
    EXPECT_EQ(GAME::edition.splash2, "");
    EXPECT_TRUE(FILE_SYS::GetCurrentPack().path.empty());
    EXPECT_TRUE(FILE_SYS::GetCurrentPack().password.empty());
}

TEST_F(EditionTest, FirstMissingElementStopsTheRead) {
    struct CASE {
        const char* xml;
        const char* message;
    };
    // Each row stops one element further on, and the empty text stops at the first. For the splash
    // elements the message carries nodeSplash1 or nodeSplash2, not the element's own name.
    const CASE cases[] = {
        {"<any><url_file param=\"site.url\"/></any>", " node \"exe_file\" not found\n"},
        {"<any><url_file/><exe_file/></any>", " node \"nodeSplash1\" not found\n"},
        {"<any><url_file/><exe_file/><splash1/></any>", " node \"nodeSplash2\" not found\n"},
        {"", " node \"url_file\" not found\n"},
    };
    for (const CASE& c : cases) {
        ASSERT_TRUE(testpack::MakePack("DATA/editions", {{"editions.xml", c.xml, "tolm4"}}));
        EXPECT_EQ(Load(), std::string("LoadEdition...\n") + c.message) << c.xml;
        // The first row supplies site.url before exe_file turns out to be missing, yet the record
        // equals a default one: a partial read leaves nothing behind.
        EXPECT_TRUE(GAME::edition == GAME::EDITION{});
        EXPECT_EQ(FILE_SYS::GetCurrentPack().path, "");  // the selection found before is given back
    }
}

TEST_F(EditionTest, PackWithoutTheMemberKeepsTheDefaultsSilently) {
    ASSERT_TRUE(testpack::MakePack("DATA/editions", {{"other.xml", kFull, "tolm4"}}));
    EXPECT_EQ(Load(), "LoadEdition...\nZip not find editions.xml\n");
    EXPECT_TRUE(GAME::edition == GAME::EDITION{});
}

TEST_F(EditionTest, NoPackReadsThePlainFileOrNothing) {
    // With neither pack nor plain file the log is the same as for an empty document.
    EXPECT_EQ(Load(), "LoadEdition...\n node \"url_file\" not found\n");
    std::ofstream("editions.xml") << kFull;
    EXPECT_EQ(Load(), "LoadEdition...\nLoadEdition... OK\n");
    EXPECT_EQ(GAME::edition.webLinkFile, "site.url");
}

TEST_F(EditionTest, PackPasswordComesFromTheTuningFile) {
    std::ofstream("config.xml") << "<config><pack_password var=\"p2\"/></config>";
    ASSERT_TRUE(testpack::MakePack("DATA/editions", {{"editions.xml", kFull, "p2"}}));
    EXPECT_EQ(Load(), "LoadEdition...\nLoadEdition... OK\n");
    // The pack is made again with another password while config.xml still says p2, so the two
    // disagree.
    ASSERT_TRUE(testpack::MakePack("DATA/editions", {{"editions.xml", kFull, "tolm4"}}));
    const std::string log = Load();  // the old password no longer opens it
    EXPECT_EQ(log.rfind("LoadEdition...\n", 0), 0u);
    EXPECT_EQ(log.find("OK"), std::string::npos);
    EXPECT_TRUE(GAME::edition == GAME::EDITION{});
}

}  // namespace
