// The save file's model: the exact document written, the values made safe when read, and the
// save-slot rule.
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "engine/LOG.h"
#include "test_file_sys_packs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using GAME::PUZZLE_SAVE_DATA;
using GAME::PUZZLE_SAVE_PIECE;

// Without the ok pointer a refusal goes unreported here, so a test that may meet one should pass
// it and check it before using the result.
PUZZLE_SAVE_DATA Parse(const std::string& text, bool* ok = nullptr) {
    PUZZLE_SAVE_DATA d;
    const bool parsed = GAME::ParseSave(text.data(), text.size(), d);
    if (ok) *ok = parsed;
    return d;
}

// A save of two pieces; every value distinct so a field read into the wrong place shows.
PUZZLE_SAVE_DATA Sample() {
    PUZZLE_SAVE_DATA d;
    d.picture = "pics/Мост.jpg";
    d.smallPicture = "sm/Мост.jpg";
    d.pack = "DATA/low";
    d.N = 6;
    d.distortPercent = 45;
    d.typeborder = 1;
    d.fly = true;
    d.frame = false;
    d.sinceJoin = 3.25f;
    // Has more than six significant digits on purpose, as does the first piece's x, so that the
    // rounding in the written text is exercised.
    d.playTime = 1234.567f;
    d.hintsUsed = 2;
    d.joins = 24;
    d.score = 987;
    d.speedSum = 31;
    d.borderParts = 7;
    d.units = 23;
    d.rotation = true;
    d.pocketUsed = true;
    d.sortUsed = false;
    d.fastJoins = 4;
    d.frameSize = 0;
    d.pixelCount = 786432;
    // Equal to the largest group id among the pieces. A smaller value would be raised on reading,
    // and the round trip would no longer compare equal.
    d.groupCounter = 9;
    // The values run x, y, rot, group, inPocket, z. The z places are the reverse of the list
    // order, so a writer that put out the list index instead would be caught.
    d.pieces = {PUZZLE_SAVE_PIECE{1234.567f, -20.5f, 3, 9, 0, 1}, PUZZLE_SAVE_PIECE{300.0f, 0.125f, 0, 0, 1, 0}};
    return d;
}

TEST(SaveFile, DocumentIsWrittenInTheFixedOrderAndReadBack) {
    // Comparing the whole text pins attribute order, indentation and number format together. Some
    // flags are written as words (fly, frame, rt), while pocketUsed and sortUsed become 1 and 0 in
    // regGVN and regGVN2.
    const std::string expected =
        "<?xml version=\"1.0\"?>\n"
        "<Save ImgAdr=\"pics/Мост.jpg\" ImgSmAdr=\"sm/Мост.jpg\" ImgPkAdr=\"DATA/low\" ImgPss=\"6039\" Min=\"6\" "
        "distort=\"45\" typeborder=\"1\" fly=\"true\" frame=\"false\" regT=\"3.25\" regTa=\"1234.57\" regH=\"2\" "
        "regCg=\"24\" regSc=\"987\" regPf=\"31\" regBr=\"7\" regF=\"23\" rt=\"true\" regGVN=\"1\" regGVN2=\"0\" "
        "regFastGlue=\"4\" regFinishP=\"0\" regRes=\"786432\" cstr=\"9\">\n"
        "\t<Piece posx=\"1234.57\" posy=\"-20.5\" trt=\"3\" nstr=\"9\" BK=\"0\" z=\"1\" />\n"
        "\t<Piece posx=\"300\" posy=\"0.125\" trt=\"0\" nstr=\"0\" BK=\"1\" z=\"0\" />\n"
        "</Save>\n";
    const std::string text = GAME::WriteSave(Sample());
    EXPECT_EQ(text, expected);

    // Read back: equal but for the six significant digits of the doubles.
    bool ok = false;
    PUZZLE_SAVE_DATA back = Parse(text, &ok);
    ASSERT_TRUE(ok);
    PUZZLE_SAVE_DATA want = Sample();
    // 1234.567 is written as 1234.57, so only this field and the first piece's x change. The other
    // fractions, such as 3.25 and 0.125, fit in six digits and return exactly.
    want.playTime = 1234.57f;
    want.pieces[0].x = 1234.57f;
    EXPECT_EQ(back, want);
    // Written again, the text does not change.
    EXPECT_EQ(GAME::WriteSave(back), text);
}

TEST(SaveFile, AFileOfTheOldFormatReadsWithoutZOrderAndMissingValuesAsZero) {
    bool ok = false;
    const PUZZLE_SAVE_DATA d = Parse("<?xml version=\"1.0\"?><Save Min=\"4\" rt=\"true\"><Piece posx=\"10\" nstr=\"3\"/>"
                                     "<Other/><Piece trt=\"1\"/></Save>",
                                     &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(d.N, 4);
    EXPECT_TRUE(d.rotation);
    EXPECT_EQ(d.picture, "");
    EXPECT_EQ(d.joins, 0);
    ASSERT_EQ(d.pieces.size(), 2u);  // only Piece elements are pieces
    // Attributes left out become 0, except z, which becomes -1: 0 is a real place in the order, so
    // a missing one needs a value of its own.
    EXPECT_EQ(d.pieces[0], (PUZZLE_SAVE_PIECE{10.0f, 0.0f, 0, 3, 0, -1}));
    EXPECT_EQ(d.pieces[1], (PUZZLE_SAVE_PIECE{0.0f, 0.0f, 1, 0, 0, -1}));
    EXPECT_EQ(d.groupCounter, 3);  // at least the largest group id
}

TEST(SaveFile, NotASaveIsRefusedWithAReason) {
    for (const std::string& text : {std::string(), std::string("garbage"), std::string("<Save"),
                                   std::string("<?xml version=\"1.0\"?><Other Min=\"4\"/>"), std::string("<!-- only -->")}) {
        PUZZLE_SAVE_DATA d;
        // Dirties the output first. The comparison with a default object below then shows that a
        // refused parse resets it, and does not merely leave it untouched.
        d.N = 7;
        std::string why;
        EXPECT_FALSE(GAME::ParseSave(text.data(), text.size(), d, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
        EXPECT_EQ(d, PUZZLE_SAVE_DATA{}) << text;  // nothing half-read is left behind
    }
}

TEST(SaveFile, ValuesAreMadeSafeAsTheyAreRead) {
    // The limit is read from the model itself, so the far-position case still holds if the
    // constant changes.
    const float maxC = PUZZLE_SAVE_DATA::kMaxCoordinate;
    // One row per rule: the attributes to insert, a predicate on the parsed result and a label for
    // the failure message. The predicates are std::function because each lambda has its own type.
    struct CASE {
        const char* root;   // attributes of Save
        const char* piece;  // attributes of its one Piece
        std::function<bool(const PUZZLE_SAVE_DATA&)> holds;
        const char* what;
    };
    // at() throws if the piece was lost, which fails the test instead of reading past the end of
    // the vector.
    auto piece = [](const PUZZLE_SAVE_DATA& d) { return d.pieces.at(0); };
    // Rotation keeps the low two bits: 7 & 3 = 3, -1 & 3 = 3, 4 & 3 = 0. For times, "inf" gives 0
    // but the finite 1e300 gives kMaxSeconds, so finiteness has to be judged before the value is
    // narrowed to float, where 1e300 does not fit. An unusable group id falls back to 0 and must
    // not raise the group counter either.
    const CASE cases[] = {
        {"", "trt=\"7\"", [&](auto& d) { return piece(d).rot == 3; }, "rotation & 3"},
        {"", "trt=\"-1\"", [&](auto& d) { return piece(d).rot == 3; }, "negative rotation & 3"},
        {"", "trt=\"4\"", [&](auto& d) { return piece(d).rot == 0; }, "four quarter turns"},
        {"regT=\"nan\" regTa=\"inf\"", "", [](auto& d) { return d.sinceJoin == 0.0f && d.playTime == 0.0f; }, "non-finite times"},
        {"regT=\"-4\" regTa=\"-1e9\"", "", [](auto& d) { return d.sinceJoin == 0.0f && d.playTime == 0.0f; }, "negative times"},
        {"regTa=\"1e300\"", "", [](auto& d) { return d.playTime == PUZZLE_SAVE_DATA::kMaxSeconds; }, "a time beyond float"},
        {"cstr=\"2\"", "nstr=\"9\"", [](auto& d) { return d.groupCounter == 9; }, "group counter below a stored id"},
        {"cstr=\"12\"", "nstr=\"9\"", [](auto& d) { return d.groupCounter == 12; }, "group counter above every id kept"},
        {"", "nstr=\"-4\"", [&](auto& d) { return piece(d).group == 0 && d.groupCounter == 0; }, "negative group id"},
        {"", "nstr=\"2147483647\"", [&](auto& d) { return piece(d).group == 0 && d.groupCounter == 0; }, "group id that would overflow"},
        {"", "BK=\"5\"", [&](auto& d) { return piece(d).inPocket == 1; }, "pocket flag"},
        {"", "posx=\"nan\" posy=\"-inf\"", [&](auto& d) { return piece(d).x == 0.0f && piece(d).y == 0.0f; }, "non-finite position"},
        {"", "posx=\"1e30\" posy=\"-1e30\"", [&](auto& d) { return piece(d).x == maxC && piece(d).y == -maxC; }, "far position"},
        {"", "z=\"-7\"", [&](auto& d) { return piece(d).z == -1; }, "negative z place"},
        {"typeborder=\"2\"", "", [](auto& d) { return d.typeborder == 1; }, "typeborder 2 reads as 1"},
        {"distort=\"250\"", "", [](auto& d) { return d.distortPercent == 100; }, "distortion above 100 %"},
        {"distort=\"-5\"", "", [](auto& d) { return d.distortPercent == 0; }, "negative distortion"},
        {"regCg=\"-3\" regSc=\"-1\" regH=\"-2\"", "", [](auto& d) { return d.joins == 0 && d.score == 0 && d.hintsUsed == 0; },
         "negative counters"},
        {"regSc=\"99999999999\"", "", [](auto& d) { return d.score == PUZZLE_SAVE_DATA::kMaxCounter; }, "a huge score"},
        {"regGVN=\"7\" regGVN2=\"0\"", "", [](auto& d) { return d.pocketUsed && !d.sortUsed; }, "tool flags"},
    };
    for (const CASE& c : cases) {
        bool ok = false;
        // Both attribute lists go into one small document, so a row can test how they interact:
        // cstr 2 with nstr 9 must give a counter of 9.
        const PUZZLE_SAVE_DATA d = Parse(std::string("<Save ") + c.root + "><Piece " + c.piece + "/></Save>", &ok);
        // A bad value is corrected and does not cause the file to be refused, so parsing has to
        // succeed in every row.
        ASSERT_TRUE(ok) << c.what;
        EXPECT_TRUE(c.holds(d)) << c.what;
    }
}

class SaveSlots : public ::testing::Test {
protected:
    testpack::TEMP_DIR temp;
    // Ends in a slash because the expected paths are made by plain concatenation. It is built from
    // temp, which must be declared first.
    std::string dir = temp.path.string() + "/";

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call looks for it.
    void Touch(const std::string& name) { std::ofstream(temp.path / name) << "x"; }
};

// Numbers are tried upwards from 1, so a gap is filled first: with 1 and 3 taken the answer is 2,
// and once 2 is taken it is 4. The call only picks a path and creates nothing, which is why the
// last two checks both give 5.
TEST_F(SaveSlots, FirstFreeSlotElseTheLastOneIsOverwritten) {
    EXPECT_EQ(GAME::FreeSlotPath(dir, 150), dir + "1.pzl");
    Touch("1.pzl");
    Touch("3.pzl");
    EXPECT_EQ(GAME::FreeSlotPath(dir, 150), dir + "2.pzl");
    Touch("2.pzl");
    EXPECT_EQ(GAME::FreeSlotPath(dir, 150), dir + "4.pzl");
    // Three slots means slot numbers 1 and 2: both taken, the last tried is overwritten.
    EXPECT_EQ(GAME::FreeSlotPath(dir, 3), dir + "2.pzl");
    // A folder standing in a slot takes it as a file would.
    fs::create_directory(temp.path / "4.pzl");
    EXPECT_EQ(GAME::FreeSlotPath(dir, 150), dir + "5.pzl");
    // The folder is joined with '/' when it lacks one.
    EXPECT_EQ(GAME::FreeSlotPath(temp.path.string(), 150), dir + "5.pzl");
}

TEST_F(SaveSlots, UnusableMaxSaveMeans150SlotsAndIsLogged) {
    // The slot numbers stop one short of the limit, so a limit of 1 would leave no slot at all.
    // That makes 2 the smallest usable value.
    for (int maxSave : {1, 0, -3}) {
        // GoogleTest allows one stdout capture at a time, so each must be collected before the
        // next begins. This one spans both calls, and the check below needs the message at least
        // once.
        testing::internal::CaptureStdout();
        EXPECT_EQ(GAME::SaveSlots(maxSave), 150) << maxSave;
        EXPECT_EQ(GAME::FreeSlotPath(dir, maxSave), dir + "1.pzl") << maxSave;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("max_save " + std::to_string(maxSave) + " is below 2"), std::string::npos) << log;
    }
    // A limit of exactly 2 is accepted as given and logs nothing, which fixes the boundary from
    // the other side.
    testing::internal::CaptureStdout();
    EXPECT_EQ(GAME::SaveSlots(2), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
