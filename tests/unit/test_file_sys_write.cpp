// Whole-file replacement and player folder names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FILE_SYS.h"
#include "unit/test_file_sys_packs.h"

namespace fs = std::filesystem;
using VEL::FILE_SYS;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names in the folder other than the ones given: left-over temporary files show here.
std::vector<std::string> Others(const fs::path& dir, const std::vector<std::string>& known) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (std::find(known.begin(), known.end(), n) == known.end()) out.push_back(n);
    }
    return out;
}

TEST(FileSysWrite, ReplacesTheWholeFileAndLeavesNothingBeside) {
    testpack::TEMP_DIR dir;
    const std::string f = dir / "set.bin";
    ASSERT_TRUE(FILE_SYS::WriteFileAtomic(f, "a long first version", 20));
    EXPECT_EQ(Read(f), "a long first version");
    ASSERT_TRUE(FILE_SYS::WriteFileAtomic(f, "short", 5));
    EXPECT_EQ(Read(f), "short");  // nothing of the longer old content remains
    ASSERT_TRUE(FILE_SYS::WriteFileAtomic(f, "", 0));
    EXPECT_EQ(Read(f), "");
    EXPECT_TRUE(Others(dir.path, {"set.bin"}).empty());
}

TEST(FileSysWrite, AFailedWriteKeepsTheOldFileAndCleansUp) {
    testpack::TEMP_DIR dir;
    // The target is a folder: the final rename fails after the new bytes were written.
    fs::create_directory(dir.path / "taken");
    std::ofstream(dir / "taken/inside") << "old";
    EXPECT_FALSE(FILE_SYS::WriteFileAtomic(dir / "taken", "new", 3));
    EXPECT_EQ(Read(dir / "taken/inside"), "old");
    EXPECT_TRUE(Others(dir.path, {"taken"}).empty());
    // No folder to write into, and no name at all.
    EXPECT_FALSE(FILE_SYS::WriteFileAtomic(dir / "missing/file.xml", "x", 1));
    EXPECT_FALSE(FILE_SYS::WriteFileAtomic("", "x", 1));
    EXPECT_FALSE(FILE_SYS::WriteFileAtomic(dir / "folder/", "x", 1));
}

TEST(FileSysWrite, XmlIsSavedWithTheGivenFormat) {
    testpack::TEMP_DIR dir;
    pugi::xml_document doc;
    doc.append_child("Config").append_child("Main").append_attribute("resX") = 1024;
    ASSERT_TRUE(FILE_SYS::SaveXmlAtomic(doc, dir / "game.xml", "\t", pugi::format_write_bom, pugi::encoding_auto));
    // Byte-order mark, declaration, one element per line, no indentation.
    EXPECT_EQ(Read(dir / "game.xml"), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"1024\" />\n</Config>\n");
}

TEST(FileSysWrite, PlayerNamesMapToOneFolderBelowTheDataFolder) {
    struct CASE {
        std::string name;
        std::string folder;  // empty: refused
    };
    const std::vector<CASE> cases = {
        {"Анна", "/data/Анна"},
        {"name with spaces", "/data/name with spaces"},
        {"trailing break\n", "/data/trailing break\n"},
        {"..hidden", "/data/..hidden"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"a/b", ""},
        {"../up", ""},
        {"a\\b", ""},
        {std::string("nul\0byte", 8), ""},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(FILE_SYS::PlayerFolder("/data", c.name), c.folder) << c.name;
        EXPECT_EQ(FILE_SYS::IsPlainFolderName(c.name), !c.folder.empty()) << c.name;
    }
    EXPECT_EQ(FILE_SYS::PlayerFolder("/data/", "Анна"), "/data/Анна");
    EXPECT_EQ(FILE_SYS::PlayerFolder("", "Анна"), "");
}

}  // namespace
