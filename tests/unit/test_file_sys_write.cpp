// Whole-file replacement and player folder names.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FILE_SYS.h"
#include "unit/test_file_sys_packs.h"

namespace fs = std::filesystem;
using VEL::FILE_SYS;

namespace {

// A file that cannot be opened also reads as "", because inserting the buffer of an unopened
// stream adds no characters. A comparison with "" therefore does not prove that the file exists.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names in the folder other than the ones given: left-over temporary files show here.
std::vector<std::string> Others(const fs::path& dir, const std::vector<std::string>& known) {
    std::vector<std::string> out;
    // The iterator lists the top level of the folder without descending, so the contents of a
    // subfolder do not show up here.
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
    // The second text is shorter on purpose. Overwriting the first five bytes in place would leave
    // "shortg first version", which the next check would catch.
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
    // The file inside gives the folder content to lose, so the later read proves that the failed
    // write neither removed nor replaced it.
    std::ofstream(dir / "taken/inside") << "old";
    EXPECT_FALSE(FILE_SYS::WriteFileAtomic(dir / "taken", "new", 3));
    // errno has to be checked straight after the call, before Read and the directory listing make
    // system calls of their own that may change it.
    EXPECT_EQ(errno, EISDIR) << "the failed step's reason, not the clean-up's";
    EXPECT_EQ(Read(dir / "taken/inside"), "old");
    EXPECT_TRUE(Others(dir.path, {"taken"}).empty());
    // No folder to write into, and no name at all.
    EXPECT_FALSE(FILE_SYS::WriteFileAtomic(dir / "missing/file.xml", "x", 1));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(FILE_SYS::WriteFileAtomic("", "x", 1));
    // A path ending in a slash has no file name after it, so it is refused just as the empty path
    // is.
    EXPECT_FALSE(FILE_SYS::WriteFileAtomic(dir / "folder/", "x", 1));
}

TEST(FileSysWrite, AWriteTheDiskStopsTellsWhyAndLeavesNothing) {
    testpack::TEMP_DIR dir;
    const std::string f = dir / "save.pzl";
    ASSERT_TRUE(FILE_SYS::WriteFileAtomic(f, "old", 3));
    // In a child, a file size limit stops the write as a full disk would (EFBIG instead of ENOSPC).
    constexpr rlim_t kLimit = 4;  // bytes a file may grow to
    // The size limit and the signal setting belong to the whole process, so a child takes them and
    // the test runner stays unlimited for the tests that follow.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
        // with EFBIG, and the child lives on to report it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = FILE_SYS::WriteFileAtomic(f, "a version longer than the limit", 31);
        // _exit skips exit handlers, destructors and the flushing of inherited output buffers, so
        // the child cannot repeat or undo work of the parent. The exit code carries the result
        // across the process border: 0 is the expected refusal.
        _exit(written ? 2 : errno == EFBIG ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: written past the limit, 3: another reason than EFBIG";
    EXPECT_EQ(Read(f), "old");
    EXPECT_TRUE(Others(dir.path, {"save.pzl"}).empty());
}

TEST(FileSysWrite, TemporaryFilesOfDeadWritersAreSweptAway) {
    testpack::TEMP_DIR dir;
    const pid_t dead = fork();  // a process that has ended: its pid names no running writer
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    // Until it is waited for, an ended child keeps its pid as a zombie and would still look
    // present. Reaping it here makes the pid in the file names refer to no process.
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string mine = std::to_string(getpid()), gone = std::to_string(dead);
    // Names that must survive, for different reasons: no ".part-" at all, the pid of this running
    // process, one number instead of two, the dead pid without a second number, and a second part
    // that is not a number.
    const std::vector<std::string> kept = {"set.bin", "LC.pzl.part-" + mine + "-3", "a.pzl.part-1", "b.part-" + gone,
                                           "notes.part-" + gone + "-x"};
    for (const std::string& n : kept) std::ofstream(dir / n) << "x";
    // The pattern that is swept is target name, ".part-", pid, "-" and a number. The second name
    // has a space in it to show that the target name may hold one.
    for (const std::string& n : {"set.bin.part-" + gone + "-0", "save 1.pzl.part-" + gone + "-17"})
        std::ofstream(dir / n) << "cut";
    // A folder whose name fits the pattern is left alone and not counted, hence the result 2
    // although three names match.
    fs::create_directory(dir.path / ("folder.part-" + gone + "-2"));
    EXPECT_EQ(FILE_SYS::RemoveStaleTempFiles(dir.path.string()), 2);
    std::vector<std::string> left = kept;
    left.push_back("folder.part-" + gone + "-2");
    EXPECT_TRUE(Others(dir.path, left).empty());
    // Others reports just unexpected names, so a second loop is needed to notice a kept file that
    // was deleted.
    for (const std::string& n : kept) EXPECT_TRUE(fs::exists(dir.path / n)) << n;
    EXPECT_EQ(FILE_SYS::RemoveStaleTempFiles(dir / "missing"), 0);
}

TEST(FileSysWrite, XmlIsSavedWithTheGivenFormat) {
    testpack::TEMP_DIR dir;
    pugi::xml_document doc;
    doc.append_child("Config").append_child("Main").append_attribute("resX") = 1024;
    // The flags replace pugixml's default set, which includes indentation, so the tab passed here
    // is not written. Automatic encoding gives UTF-8, hence the three-byte mark.
    ASSERT_TRUE(FILE_SYS::SaveXmlAtomic(doc, dir / "game.xml", "\t", pugi::format_write_bom, pugi::encoding_auto));
    // Byte-order mark, declaration, one element per line, no indentation.
    EXPECT_EQ(Read(dir / "game.xml"), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"1024\" />\n</Config>\n");
}

TEST(FileSysWrite, PlayerNamesMapToOneFolderBelowTheDataFolder) {
    struct CASE {
        std::string name;
        std::string folder;  // empty: refused
    };
    // Leading dots are allowed, and just the complete names "." and ".." are refused. Both kinds
    // of slash and a NUL are refused anywhere. The NUL case passes its length 8, since a plain
    // literal would end at "nul" and be accepted.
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
        // The two functions must agree: a path comes back exactly for the names the check accepts,
        // and an empty string for the rest.
        EXPECT_EQ(FILE_SYS::IsPlainFolderName(c.name), !c.folder.empty()) << c.name;
    }
    // A slash at the end of the data folder is not doubled, and an empty data folder gives no path
    // even for a good name.
    EXPECT_EQ(FILE_SYS::PlayerFolder("/data/", "Анна"), "/data/Анна");
    EXPECT_EQ(FILE_SYS::PlayerFolder("", "Анна"), "");
}

}  // namespace
