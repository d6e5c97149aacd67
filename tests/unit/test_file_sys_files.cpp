// Plain-file and directory helpers: lines, listings, tree deletion without following links.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/FILE_SYS.h"
#include "support/ENV_GUARD.h"
#include "unit/test_file_sys_packs.h"

namespace fs = std::filesystem;
using VEL::FILE_SYS;

namespace {

// ReadWholeFile's result is dropped, and that call creates a missing file and yields empty text.
// So an empty return can't tell an absent file from an empty one, and reading a wrong path leaves
// a file behind.
std::string Slurp(const std::string& path) {
    std::string out;
    FILE_SYS::ReadWholeFile(path, out);
    return out;
}

TEST(FileSysFiles, AppendAndPrependLines) {
    testpack::TEMP_DIR dir;
    const std::string a = dir / "a.txt";
    EXPECT_EQ(FILE_SYS::AppendLine(a, "one"), 0);  // created
    EXPECT_EQ(FILE_SYS::AppendLine(a, "two"), 0);
    // Empty text reports success yet adds nothing, not even a newline: the file still reads
    // "one\ntwo\n".
    EXPECT_EQ(FILE_SYS::AppendLine(a, ""), 0);
    EXPECT_EQ(Slurp(a), "one\ntwo\n");

    const std::string p = dir / "p.txt";
    EXPECT_EQ(FILE_SYS::PrependLine(p, "last"), 0);  // created, no newline after a lone line
    EXPECT_EQ(Slurp(p), "last");
    // PrependLine puts the newline between the new line and the old content, while AppendLine ends
    // its own line with one.
    EXPECT_EQ(FILE_SYS::PrependLine(p, "first"), 0);
    EXPECT_EQ(Slurp(p), "first\nlast");

    // The parent folders are absent, and neither helper makes them: both return 1 and leave
    // nothing on disk.
    const std::string noDir = dir / "no/such/file";
    EXPECT_EQ(FILE_SYS::AppendLine(noDir, "x"), 1);
    EXPECT_EQ(FILE_SYS::PrependLine(noDir, "x"), 1);
    EXPECT_FALSE(FILE_SYS::FileExists(noDir));
}

// ClearFile and DeleteFile return false when they did their work, so their results read the
// opposite way from a usual success flag.
TEST(FileSysFiles, ClearReadDeleteAndMake) {
    testpack::TEMP_DIR dir;
    const std::string f = dir / "f.txt";
    EXPECT_TRUE(FILE_SYS::ClearFile(f));  // true: could not be opened
    EXPECT_FALSE(FILE_SYS::FileExists(f));
    // The preset text shows that ReadWholeFile replaces the output string even when there is
    // nothing to read.
    std::string out = "junk";
    EXPECT_TRUE(FILE_SYS::ReadWholeFile(f, out));  // created empty
    EXPECT_EQ(out, "");
    EXPECT_TRUE(FILE_SYS::FileExists(f));
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ClearFile opens the file.
    std::ofstream(f) << "content";
    EXPECT_FALSE(FILE_SYS::ClearFile(f));
    EXPECT_EQ(Slurp(f), "");

    std::ofstream(f) << "read only";
    fs::permissions(f, fs::perms::owner_read);
    EXPECT_EQ(Slurp(f), "read only");
    EXPECT_FALSE(FILE_SYS::DeleteFile(f));  // it existed
    EXPECT_FALSE(FILE_SYS::FileExists(f));
    EXPECT_TRUE(FILE_SYS::DeleteFile(f));

    const std::string d = dir / "d";
    // MakeDirectory returns 0 for a new folder, 1 when it already exists and 2 when the parent is
    // missing.
    EXPECT_EQ(FILE_SYS::MakeDirectory(d), 0);
    EXPECT_EQ(FILE_SYS::MakeDirectory(d), 1);
    EXPECT_EQ(FILE_SYS::MakeDirectory(dir / "x/y"), 2);
    EXPECT_TRUE(FILE_SYS::FileExists(d));
    EXPECT_FALSE(FILE_SYS::FileExists(""));
}

// Names sort by character code, not by numeric value or alphabet: "10.pzl" comes before "2.pzl"
// and "Zeta" before "alpha". The index is the place in that ascending order, and the list is
// returned backwards.
TEST(FileSysFiles, ListingIsSortedAndRunsFromTheHighestIndex) {
    testpack::TEMP_DIR dir;
    for (const char* name : {"b.pzl", "a.pzl", "c.txt", "noext", "10.pzl", "2.pzl"})
        std::ofstream(dir / name) << "x";
    fs::create_directory(dir / "Zeta");
    fs::create_directory(dir / "alpha");
    fs::create_symlink(dir.path / "alpha", dir.path / "linkdir");

    auto names = [](const std::vector<VEL::DIR_ENTRY>& list) {
        std::string s;
        for (const auto& e : list) s += std::to_string(e.index) + ":" + e.name + " ";
        return s;
    };
    EXPECT_EQ(names(FILE_SYS::ListDirectory(dir.path.string(), "*.pzl", 0)),
              "3:b.pzl 2:a.pzl 1:2.pzl 0:10.pzl ");
    // With 1 as the last argument only folders are listed, and a link to a folder counts as one.
    EXPECT_EQ(names(FILE_SYS::ListDirectory(dir.path.string(), "*.*", 1)),
              "2:linkdir 1:alpha 0:Zeta ");
    // With 0 nothing is filtered by type: six files, two folders and the link make nine, without
    // "." and "..".
    EXPECT_EQ(FILE_SYS::ListDirectory(dir.path.string(), "*.*", 0).size(), 9u);
    EXPECT_TRUE(FILE_SYS::ListDirectory(dir / "missing", "*.*", 0).empty());

    struct MATCH {
        const char* name;
        const char* pattern;
        bool match;
    };
    // "*.*" also matches a name without a dot, and "?" needs exactly one character. "abcabd"
    // against "*abd" makes the matcher back up: "ab" fits at the start, "c" does not, so the star
    // must stretch over "abc".
    const MATCH cases[] = {{"noext", "*.*", true},    {"a.pzl", "*.pzl", true},
                           {"a.pzlx", "*.pzl", false}, {"A.PZL", "*.pzl", false},
                           {"ab", "a?", true},         {"a", "a?", false},
                           {"abcabd", "*abd", true},   {"", "*", true}};
    for (const MATCH& m : cases)
        EXPECT_EQ(FILE_SYS::MatchPattern(m.name, m.pattern), m.match) << m.name << " " << m.pattern;
}

TEST(FileSysFiles, DeleteDirectoryRemovesTheTreeButNeverFollowsLinks) {
    testpack::TEMP_DIR dir;
    // Outside the tree: must survive.
    fs::create_directory(dir / "outside");
    std::ofstream(dir / "outside/keep.txt") << "keep";

    const std::string tree = dir / "tree";
    fs::create_directories(tree + "/sub/deeper");
    std::ofstream(tree + "/f.txt") << "x";
    std::ofstream(tree + "/sub/deeper/g.txt") << "x";
    std::ofstream(tree + "/ro.txt") << "x";
    fs::permissions(tree + "/ro.txt", fs::perms::owner_read);
    // A deletion that walked through this link would take keep.txt with it.
    fs::create_directory_symlink(dir.path / "outside", tree + "/sub/link_to_outside");
    fs::create_symlink(dir.path / "outside/keep.txt", tree + "/file_link");
    fs::create_directory(tree + "/locked");
    std::ofstream(tree + "/locked/h.txt") << "x";
    // Removing h.txt needs write permission on its folder, so for an ordinary user DeleteDirectory
    // has to give that back first.
    fs::permissions(tree + "/locked", fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_TRUE(FILE_SYS::DeleteDirectory(tree));
    // symlink_status looks at the path itself, so even a dangling link left there would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(dir / "outside/keep.txt"));

    // A link given as the directory itself: the link goes, the target stays whole.
    fs::create_directory_symlink(dir.path / "outside", dir.path / "top_link");
    EXPECT_TRUE(FILE_SYS::DeleteDirectory(dir / "top_link"));
    EXPECT_TRUE(fs::exists(dir / "outside/keep.txt"));

    EXPECT_FALSE(FILE_SYS::DeleteDirectory(""));
    EXPECT_FALSE(FILE_SYS::DeleteDirectory(dir / "missing"));
    EXPECT_FALSE(FILE_SYS::DeleteDirectory(dir / "outside/keep.txt"));
}

TEST(FileSysFiles, DocumentsFolderFollowsTheDataHomeConvention) {
    testpack::TEMP_DIR dir;
    {
        // HOME points elsewhere, so the result shows that XDG_DATA_HOME wins. Its trailing slash
        // is dropped from the answer, and the folder is created by the call.
        ENV_GUARD xdg("XDG_DATA_HOME", (dir / "xdg/").c_str());
        ENV_GUARD home("HOME", (dir / "home").c_str());
        EXPECT_EQ(FILE_SYS::DocumentsFolder(), dir / "xdg");
        EXPECT_TRUE(fs::is_directory(dir / "xdg"));
    }
    {
        ENV_GUARD xdg("XDG_DATA_HOME", "relative/path");  // ignored
        ENV_GUARD home("HOME", (dir / "home").c_str());
        // Neither home nor its subfolders exist beforehand, so the whole chain has to be created.
        EXPECT_EQ(FILE_SYS::DocumentsFolder(), dir / "home/.local/share");
        EXPECT_TRUE(fs::is_directory(dir / "home/.local/share"));
    }
}

}  // namespace
