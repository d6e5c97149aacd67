// The score file: records appended in the game's format and read back as the board shows them,
// the face lookup and its log lines, and damaged files, which are set aside and never lost.
#include "GAME/players/SCORE_FILE.h"
#include "data/RESOURCES.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_file_sys_packs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using GAME::SCORE_FILE_STATE;
using GAME::SCORE_RECORD;

// Read straight from the source tree; tests that need a changeable file copy it into the temporary
// folder first.
const fs::path kFixture = fs::path(MOZAIKA_SOURCE_DIR) / "tests/unit/fixtures/scores/Progress.xml";

// Binary mode keeps line ends and zero bytes as they are, which the byte-for-byte comparisons
// below depend on.
std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line reads it. Earlier content is dropped.
void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

class ScoreFile : public ::testing::Test {
protected:
    testpack::TEMP_DIR temp;
    // Members are initialised in the order they are declared: dir needs temp, and path needs dir.
    // The slash at the end matters because file names are appended directly.
    std::string dir = temp.path.string() + "/";
    std::string path = dir + "Progress.xml";
    SAVED_GAME_DATA saved;

    // Calls that take a folder find the file through this name, so it has to match the one in
    // path.
    void SetUp() override { GAME::resources.progress_file = "Progress.xml"; }

    // Runs f with the log captured; answers the log.
    template <class F>
    static std::string Logged(F&& f) {
        // Captures cannot be nested, so f must not call Logged or capture stdout itself.
        // Expectations inside f still count towards the running test.
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ScoreFile, TheGamesFileReadsAsTheBoardShowsIt) {
    fs::copy_file(kFixture, path);
    const GAME::SCORE_FILE_READ r = GAME::ReadScoreFile(path);
    ASSERT_EQ(r.state, SCORE_FILE_STATE::Ok);
    ASSERT_EQ(r.entries.size(), 3u);
    struct WANT {
        const char* face;
        int score, pieces, minutes, seconds;
    };
    // Fractions of a second are dropped: 725.5 s is 12 minutes and 5 seconds, and 0.25 s shows as
    // 0:00. The append test below writes this same file from those times.
    const WANT want[] = {
        {"aitzgorri_s.jpg", 1234, 54, 12, 5},
        {"stream_s.jpg", 99, 96, 62, 5},  // 3725.6 s: an hour shows as minutes past 59
        {"aitzgorri_s.jpg", 7, 20, 0, 0},  // the same picture again is a record of its own
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const GAME::GAME_RESULT& g = r.entries[i].result;
        EXPECT_EQ(r.entries[i].face, want[i].face);
        EXPECT_EQ(g.score, want[i].score);
        EXPECT_EQ(g.pieces, want[i].pieces);
        EXPECT_EQ(g.minutes, want[i].minutes);
        EXPECT_EQ(g.seconds, want[i].seconds);
        // Stays 0 even for the second record, whose 3725.6 s are shown as 62 minutes and not as 1
        // hour and 2 minutes.
        EXPECT_EQ(g.hours, 0);
        EXPECT_EQ(g.rotation, 0);  // not read
        EXPECT_EQ(g.day, 0);
    }
}

TEST_F(ScoreFile, AppendingWritesTheGamesFormatAndKeepsEveryRecord) {
    // Made from nothing, the file is exactly the fixture's first records; appending adds a line.
    EXPECT_EQ(GAME::AppendScore(path, {"aitzgorri_s.jpg", 1234, 54, false, 725.5f}), GAME::kScoreAppended);
    EXPECT_EQ(GAME::AppendScore(path, {"stream_s.jpg", 99, 96, true, 3725.6f}), GAME::kScoreAppended);
    EXPECT_EQ(GAME::AppendScore(path, {"aitzgorri_s.jpg", 7, 20, false, 0.25f}), GAME::kScoreAppended);
    // Compares whole files, so the order of attributes, the spacing and the way times are printed
    // all count. A change to the written format needs a new fixture.
    EXPECT_EQ(Read(path), Read(kFixture));
    EXPECT_TRUE(GAME::ScoreFileExists(dir));
    // Nothing but the file itself is left in the folder (no temporary or set-aside files).
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp.path)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(ScoreFile, RecordsShowWhatTheyHave) {
    Write(path,
          "<root>\n"
          "\t<element face=\"only_face.jpg\" />\n"
          "\t<element score=\"abc\" count=\"-3\" time=\"nan\" />\n"
          "\t<element score=\"12x\" count=\"48\" time=\"-60\" />\n"
          "\t<element face=\"\" score=\"5\" time=\"1e30\" />\n"
          "\t<element face=\"late.jpg\" time=\"61.9\" rotata=\"maybe\" />\n"
          "</root>\n");
    const GAME::SCORE_FILE_READ r = GAME::ReadScoreFile(path);
    ASSERT_EQ(r.state, SCORE_FILE_STATE::Ok);
    struct WANT {
        const char* face;
        int score, pieces, minutes, seconds;
    };
    // A missing or unusable value becomes 0 or an empty face and the record still counts. "abc",
    // the count -3, "nan", -60 and 1e30 all give 0, while "12x" keeps its leading 12. 61.9 s gives
    // 1 minute and 1 second, and the odd rotata value does no harm.
    const WANT want[] = {{"only_face.jpg", 0, 0, 0, 0}, {"", 0, 0, 0, 0}, {"", 12, 48, 0, 0},
                         {"", 5, 0, 0, 0},             {"late.jpg", 0, 0, 1, 1}};
    // Stops the test on a wrong count, since the loop indexes entries by the size of want.
    ASSERT_EQ(r.entries.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.entries[i].face, want[i].face);
        EXPECT_EQ(r.entries[i].result.score, want[i].score);
        EXPECT_EQ(r.entries[i].result.pieces, want[i].pieces);
        EXPECT_EQ(r.entries[i].result.minutes, want[i].minutes);
        EXPECT_EQ(r.entries[i].result.seconds, want[i].seconds);
    }
    // Such a file is whole: the record goes on its end and nothing is set aside.
    EXPECT_EQ(GAME::AppendScore(path, {"new.jpg", 1, 4, true, 2.0f}), GAME::kScoreAppended);
    EXPECT_FALSE(fs::exists(path + ".bad"));
    EXPECT_EQ(GAME::ReadScoreFile(path).entries.size(), std::size(want) + 1);
}

TEST_F(ScoreFile, DamagedFilesAreSetAsideAndWhatCouldBeReadCarriedOn) {
    const std::string whole = Read(kFixture);
    struct CASE {
        const char* what;
        // A std::string and not a char pointer, because the garbage case starts with a zero byte
        // and needs its explicit length of 15.
        std::string bytes;
        // Well-formed XML under another document element counts as damaged too, and its element is
        // not taken as a record, hence 0 there.
        std::size_t readable;  // records the board shows from the damaged file
        int lastScore = 0;     // the last of them
    };
    // The first cut falls just before the third record's score, so that record survives with its
    // face and a score of 0 in place of 7. The second cut loses only the closing tag, so all three
    // records are complete and the last score is 7.
    const CASE cases[] = {
        // The record cut short keeps the face it had.
        {"cut inside the third record", whole.substr(0, whole.rfind("score=")), 3, 0},
        {"cut after the last record", whole.substr(0, whole.rfind("</root>")), 3, 7},
        {"garbage", std::string("\x00\xff\xfe garbage <<<", 15), 0},
        {"empty", "", 0},
        {"another document element", "<scores><element face=\"a.jpg\" score=\"5\"/></scores>", 0},
        {"text only", "just some words", 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty folder: a .bad file left by the case before would push the next
        // one to .bad1, and the checks on .bad would read the wrong bytes.
        fs::remove_all(temp.path);
        fs::create_directories(temp.path);
        Write(path, c.bytes);

        const GAME::SCORE_FILE_READ before = GAME::ReadScoreFile(path);
        EXPECT_EQ(before.state, SCORE_FILE_STATE::Damaged);
        EXPECT_FALSE(before.problem.empty());
        ASSERT_EQ(before.entries.size(), c.readable);
        // back() on an empty vector is undefined, so cases without readable records skip this.
        if (c.readable > 0) {
            EXPECT_EQ(before.entries.back().result.score, c.lastScore);
        }
        EXPECT_EQ(Read(path), c.bytes) << "reading never writes";

        // kScoreFreshFile tells the caller that the record was saved but in a newly made file,
        // with the damaged one moved aside.
        std::string log = Logged([&] { EXPECT_EQ(GAME::AppendScore(path, {"new.jpg", 10, 12, false, 30.0f}), GAME::kScoreFreshFile); });
        EXPECT_NE(log.find("kept as " + path + ".bad"), std::string::npos) << log;
        EXPECT_EQ(Read(path + ".bad"), c.bytes) << "the damaged file is kept byte for byte";
        const GAME::SCORE_FILE_READ after = GAME::ReadScoreFile(path);
        EXPECT_EQ(after.state, SCORE_FILE_STATE::Ok);
        // The records that could be read come first in their old order, followed by the new one.
        // With three readable records the new file holds four.
        ASSERT_EQ(after.entries.size(), c.readable + 1);
        for (std::size_t i = 0; i < c.readable; ++i) {
            EXPECT_EQ(after.entries[i].face, before.entries[i].face);
            EXPECT_EQ(after.entries[i].result.score, before.entries[i].result.score);
        }
        EXPECT_EQ(after.entries.back().face, "new.jpg");
        EXPECT_EQ(after.entries.back().result.score, 10);
    }
}

// The first free name is used: .bad, then .bad1, .bad2 and so on.
TEST_F(ScoreFile, SetAsideNamesNeverOverwriteEarlierOnes) {
    Write(path, "broken 1");
    Write(path + ".bad", "older");
    EXPECT_EQ(GAME::AppendScore(path, {"a.jpg", 1, 4, false, 1.0f}), GAME::kScoreFreshFile);
    EXPECT_EQ(Read(path + ".bad"), "older");
    EXPECT_EQ(Read(path + ".bad1"), "broken 1");
    Write(path, "broken 2");
    EXPECT_EQ(GAME::AppendScore(path, {"b.jpg", 1, 4, false, 1.0f}), GAME::kScoreFreshFile);
    EXPECT_EQ(Read(path + ".bad2"), "broken 2");
    // Asking for a name creates nothing; .bad, .bad1 and .bad2 are taken, so the answer is the
    // next one.
    EXPECT_EQ(GAME::SetAsideName(path), path + ".bad3");
    // "broken 2" held no readable record, so b.jpg stands alone in the new file.
    EXPECT_EQ(GAME::ReadScoreFile(path).entries.size(), 1u);
}

TEST_F(ScoreFile, ADamagedFileThatCannotBeSetAsideIsLeftAlone) {
    Write(path, "broken");
    // Every set-aside name is taken.
    Write(path + ".bad", "");
    // With the plain .bad this makes 1000 taken names, after which SetAsideName gives up and
    // answers an empty name.
    for (int i = 1; i <= 999; ++i) Write(path + ".bad" + std::to_string(i), "");
    EXPECT_EQ(GAME::SetAsideName(path), "");
    std::string log = Logged([&] { EXPECT_EQ(GAME::AppendScore(path, {"a.jpg", 1, 4, false, 1.0f}), GAME::kScoreNotSaved); });
    EXPECT_NE(log.find("cannot be set aside"), std::string::npos) << log;
    // Keeping the old bytes comes before saving the new score: the append is refused and the file
    // is not overwritten.
    EXPECT_EQ(Read(path), "broken");
}

TEST_F(ScoreFile, SavingLogsANewPictureOnlyWhenAFileAlreadyExists) {
    // The fields are face, score, pieces, a flag and the time in seconds.
    const SCORE_RECORD first{"aitzgorri_s.jpg", 100, 20, false, 60.0f};
    // The first finished puzzle makes the file: no lookup, so no lines about faces.
    std::string log = Logged([&] { EXPECT_EQ(GAME::SaveScoreRecord(dir, first), GAME::kScoreAppended); });
    EXPECT_EQ(log, "Saving score...\n");
    // The same picture again: found, nothing more logged.
    log = Logged([&] { EXPECT_EQ(GAME::SaveScoreRecord(dir, first), GAME::kScoreAppended); });
    EXPECT_EQ(log, "Saving score...\n");
    // A new picture.
    log = Logged([&] { EXPECT_EQ(GAME::SaveScoreRecord(dir, {"stream_s.jpg", 5, 96, true, 9.0f}), GAME::kScoreAppended); });
    // The first extra line is the one FindFace logs on its own, as the next test shows; the 100%
    // line is added by the save. The comparison is exact, down to the space before the line break.
    EXPECT_EQ(log, "Saving score...\nstream_s.jpg not detected \n100%    !!!\n");
    const auto entries = GAME::ReadScoreFile(path).entries;
    ASSERT_EQ(entries.size(), 3u);
    // The lookup affects only the log. A picture finished twice keeps both records.
    EXPECT_EQ(entries[0].face, entries[1].face);
}

TEST_F(ScoreFile, FacesAreMatchedByteForByte) {
    fs::copy_file(kFixture, path);
    EXPECT_EQ(GAME::FindFace(path, "stream_s.jpg"), GAME::kFaceFound);
    // Differs from the stored face only in its capital S, so case is not folded.
    std::string log = Logged([&] { EXPECT_EQ(GAME::FindFace(path, "Stream_s.jpg"), GAME::kFaceNotFound); });
    EXPECT_EQ(log, "Stream_s.jpg not detected \n");
    // A file that does not exist is answered like an unknown face; its log is captured just to
    // keep it out of the test output.
    Logged([&] { EXPECT_EQ(GAME::FindFace(dir + "none.xml", "stream_s.jpg"), GAME::kFaceNotFound); });
}

TEST_F(ScoreFile, NoPlayerFolderOrNoUsableFileNameWritesNothing) {
    EXPECT_EQ(GAME::ScoreFilePath(""), "");
    EXPECT_FALSE(GAME::ScoreFileExists(""));
    Logged([&] { EXPECT_EQ(GAME::SaveScoreRecord("", {"a.jpg", 1, 4, false, 1.0f}), GAME::kScoreNotSaved); });
    // An empty path is Missing, whereas a file that exists with no bytes is Damaged, as tested
    // above.
    EXPECT_EQ(GAME::ReadScoreFile("").state, SCORE_FILE_STATE::Missing);
    // A catalogue name that is not one file name would make the player folder the score file.
    for (const char* name : {"", "..", "sub/Progress.xml"}) {
        // Replaces the name given by SetUp. Each of these is refused: no name at all, the parent
        // folder, and a path through a subfolder.
        GAME::resources.progress_file = name;
        EXPECT_EQ(GAME::ScoreFilePath(dir), "") << name;
        Logged([&] { EXPECT_EQ(GAME::SaveScoreRecord(dir, {"a.jpg", 1, 4, false, 1.0f}), GAME::kScoreNotSaved); });
    }
    // Nothing was created by the refused saves, not even the sub folder.
    EXPECT_TRUE(fs::is_empty(temp.path));
    // The name is still the last one of the loop, so there is no usable path to look for.
    EXPECT_FALSE(GAME::ScoreFileExists(dir));
}

}  // namespace
