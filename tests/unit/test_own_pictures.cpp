// The player's own pictures without a window: the checks every dropped file goes through, the copy
// and thumbnail the store makes (upright, shrunk like the catalogue's, laid on white), the game-made
// names and the tokens saves use, the drop queue of the input and the command line.
#include "GAME/app/GAME_MAIN.h"
#include "GAME/own_pictures/OWN_PICTURES.h"
#include "GAME/own_pictures/OWN_PICTURES_IMPORT.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "data/STRINGS.h"
#include "engine/FILE_SYS.h"
#include "engine/INPUT.h"
#include "engine/PICTURE_FILE.h"
#include "support/OWN_PICTURE_FIXTURES.h"
#include "support/SAVED_GAME_DATA.h"
#include "unit/test_file_sys_packs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
namespace op = GAME::own_pictures;
namespace fx = own_fixtures;
using GAME::OWN_IMAGE;
using GAME::OWN_IMPORT;

// A 3 x 2 picture whose pixels are their own index.
OWN_IMAGE Numbered() {
    // Pixels lie row by row, so the one at x, y holds y * 3 + x. A turned picture can then be read
    // as a plain reordering of 0 to 5.
    OWN_IMAGE im{3, 2, {0, 1, 2, 3, 4, 5}};
    return im;
}

TEST(OwnPictures, EachExifOrientationIsTurnedUpright) {
    // Stored rows 0 1 2 / 3 4 5; what shows when the picture is turned as the orientation asks.
    struct CASE {
        int o;
        int w, h;
        std::vector<std::uint32_t> px;
    } cases[] = {
        {1, 3, 2, {0, 1, 2, 3, 4, 5}}, {2, 3, 2, {2, 1, 0, 5, 4, 3}}, {3, 3, 2, {5, 4, 3, 2, 1, 0}},
        {4, 3, 2, {3, 4, 5, 0, 1, 2}}, {5, 2, 3, {0, 3, 1, 4, 2, 5}}, {6, 2, 3, {3, 0, 4, 1, 5, 2}},
        {7, 2, 3, {5, 2, 4, 1, 3, 0}}, {8, 2, 3, {2, 5, 1, 4, 0, 3}}, {0, 3, 2, {0, 1, 2, 3, 4, 5}},
        {9, 3, 2, {0, 1, 2, 3, 4, 5}},
    };
    // Orientation 6 shows the pattern: the stored left column 0, 3 becomes the top row, read from
    // the bottom up as 3, 0. That is a quarter turn clockwise, and width and height change places,
    // as they do for 5 to 8. The values 0 and 9 lie outside the defined range and must leave the
    // picture as it is.
    for (const CASE& c : cases) {
        const OWN_IMAGE out = op::Orient(Numbered(), c.o);
        EXPECT_EQ(out.w, c.w) << "orientation " << c.o;
        EXPECT_EQ(out.h, c.h) << "orientation " << c.o;
        EXPECT_EQ(out.px, c.px) << "orientation " << c.o;
    }
}

TEST(OwnPictures, FitIntoTheBoardNeverEnlarges) {
    struct CASE {
        int w, h, boxW, boxH, outW, outH;
    } cases[] = {
        {4000, 3000, 800, 600, 800, 600},  // a photo: exactly the board
        {3000, 4000, 800, 600, 450, 600},  // upright photo: the height decides
        {1600, 400, 800, 600, 800, 200},   // panorama: the width decides
        {640, 480, 800, 600, 640, 480},    // small: kept
        {800, 600, 320, 320, 320, 240},    // the thumbnail of a board picture
        {100000, 1, 800, 600, 800, 1},     // a side never reaches 0
    };
    for (const CASE& c : cases) {
        int w = 0, h = 0;
        // The smaller of the two ratios decides, and it never goes above 1. For 3000 x 4000 in 800
        // x 600 the ratios are 0.267 and 0.15, so the result is 450 x 600. For 100000 x 1 the
        // ratio 0.008 would give a height of 0, which is raised to 1.
        op::FitSize(c.w, c.h, c.boxW, c.boxH, w, h);
        EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
    }
}

TEST(OwnPictures, ShrinkAveragesTheAreaAndLaysTransparencyOnWhite) {
    // Two columns, black and white, become grey; a transparent pixel becomes white; alpha is dropped.
    const OWN_IMAGE stripes{4, 2, {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}};
    // Each target pixel covers a block of 2 x 2 source pixels, two black and two white, so each
    // channel averages to 127.5.
    const OWN_IMAGE grey = op::Shrink(stripes, 2, 1);
    ASSERT_EQ(grey.px.size(), 2u);
    for (std::uint32_t c : grey.px) EXPECT_EQ(c, 0xFF808080u);  // 127.5 rounds up
    const OWN_IMAGE clear{1, 1, {0x00FF0000}};
    EXPECT_EQ(op::Shrink(clear, 1, 1).px, std::vector<std::uint32_t>{0xFFFFFFFF});
    // Alpha 0x80 is 128 of 255, so white shows through with the remaining 127 parts: 255 * 127 /
    // 255 = 127, or 0x7F. The result itself is opaque.
    const OWN_IMAGE half{1, 1, {0x80000000}};  // half-transparent black over white
    EXPECT_EQ(op::Shrink(half, 1, 1).px, std::vector<std::uint32_t>{0xFF7F7F7F});
    // Three source columns into two: the middle one is shared half and half.
    const OWN_IMAGE three{3, 1, {0xFF000000, 0xFF606060, 0xFFC0C0C0}};
    // Each target pixel covers 1.5 source columns. The left one is (0 + 96 / 2) / 1.5 = 32, or
    // 0x20, and the right one is (96 / 2 + 192) / 1.5 = 160, or 0xA0.
    EXPECT_EQ(op::Shrink(three, 2, 1).px, (std::vector<std::uint32_t>{0xFF202020, 0xFFA0A0A0}));
}

TEST(OwnPictures, OnlyGameMadeNamesAndTokensReachTheFolder) {
    // The folder is a setting that outlives the call, and tokens are resolved against it. The test
    // empties it again further down, so that later tests in the same process do not inherit this
    // path.
    GAME::SetOwnPicturesFolder("/data/pictures");
    struct CASE {
        const char* text;
        const char* path;  // "" when it is no token
    } cases[] = {
        {"pictures/7.jpg", "/data/pictures/7.jpg"},
        {"pictures/7_s.jpg", "/data/pictures/7_s.jpg"},
        {"pictures/123456789.jpg", "/data/pictures/123456789.jpg"},
        {"pictures/07.jpg", ""},
        {"pictures/0.jpg", ""},
        {"pictures/1234567890.jpg", ""},
        {"pictures/../7.jpg", ""},
        {"pictures/a/7.jpg", ""},
        {"pictures/7.png", ""},
        {"pictures/7_s_s.jpg", ""},
        {"pictures/", ""},
        {"7.jpg", ""},
        {"/data/pictures/7.jpg", ""},
        {"aitzgorri.jpg", ""},
    };
    // A number has one accepted spelling: no leading zero, not 0 and at most nine digits, which
    // always fit a 32-bit int. Whatever is not exactly such a name comes back as an empty path, so
    // a token cannot lead out of the folder or into a subfolder.
    for (const CASE& c : cases) EXPECT_EQ(GAME::OwnPicturePath(c.text), c.path) << c.text;
    EXPECT_EQ(GAME::OwnPictureToken("/data/pictures/7.jpg"), "pictures/7.jpg");
    EXPECT_EQ(GAME::OwnPictureToken("/data/pictures/7_s.jpg"), "pictures/7_s.jpg");
    // Paths that are not game-made names directly in the folder come back unchanged.
    // "/data/pictures2/7.jpg" begins with the same letters as the folder but lies in another one,
    // so comparing the bare text would not be enough.
    for (const char* kept : {"/data/pictures/x.jpg", "/data/pictures2/7.jpg", "/elsewhere/7.jpg", "aitzgorri_s.jpg"})
        EXPECT_EQ(GAME::OwnPictureToken(kept), kept);
    GAME::SetOwnPicturesFolder("");
    EXPECT_EQ(GAME::OwnPicturePath("pictures/7.jpg"), "") << "no folder: no own picture";
    // An id of 0 means that the name is not a picture's. Thumbnail names give 0 as well, so a
    // picture and its thumbnail do not count as two pictures.
    EXPECT_EQ(op::PictureId("12.jpg"), 12);
    EXPECT_EQ(op::PictureId("12_s.jpg"), 0);
}

TEST(OwnPictures, ExifOrientationIsReadFromJpegs) {
    const std::vector<unsigned char> plain = fx::Jpeg(16, 8);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(op::ExifOrientation(plain.data(), plain.size()), 1);
    for (int o = 1; o <= 8; ++o) {
        const std::vector<unsigned char> tagged = fx::WithOrientation(plain, o);
        EXPECT_EQ(op::ExifOrientation(tagged.data(), tagged.size()), o);
    }
    const std::vector<unsigned char> odd = fx::WithOrientation(plain, 12);
    // A value outside 1 to 8 reads as 1, upright, just like a file with no tag or one that is no
    // JPEG. Callers get a usable orientation in each of these cases.
    EXPECT_EQ(op::ExifOrientation(odd.data(), odd.size()), 1) << "not an orientation";
    const std::string text = "not a picture";
    EXPECT_EQ(op::ExifOrientation(reinterpret_cast<const unsigned char*>(text.data()), text.size()), 1);
}

TEST(OwnPictures, AStringsFileFromBeforeOwnPicturesGetsTheirDefaultTexts) {
    SAVED_GAME_DATA saved;
    testpack::TEMP_DIR dir;
    testpack::CWD_GUARD cwd(dir.path);
    fx::WriteText("strings.xml", "<?xml version=\"1.0\"?>\n<strings>\n\t<book_category_save var=\"Игры\" />\n"
                                 "\t<own_pictures_missing var=\"\" />\n</strings>\n");
    GAME::LoadStrings();
    EXPECT_EQ(GAME::strings.book_category_save, "Игры");
    EXPECT_EQ(GAME::strings.book_category_own, "Мои картинки") << "a key the file lacks: the default";
    EXPECT_EQ(GAME::strings.own_pictures_missing, "") << "a key the file has: as written, even empty";
    EXPECT_EQ(GAME::strings.change_player, "") << "older keys keep reading as empty when missing";
}

TEST(OwnPictures, PlayersNeverTakeThePicturesFolder) {
    EXPECT_FALSE(GAME::profile_names::IsUsableName(GAME::profile_names::kOwnPicturesFolder));
    EXPECT_TRUE(GAME::profile_names::IsUsableName("Pictures"));
}

// Googletest builds a new fixture object for each test, so numbering starts afresh every time. The
// members are initialised in the order they are declared: folder needs dir and store needs folder,
// so they must keep this order. The folder itself is not created here, which lets tests see
// whether an import made it.
class OWN_STORE : public ::testing::Test {
protected:
    testpack::TEMP_DIR dir;
    std::string folder = dir / "data/pictures";
    GAME::OWN_PICTURE_STORE store{folder};

    std::vector<std::string> Stored() const {
        std::vector<std::string> out;
        std::error_code ec;
        // With the error code a missing folder gives an empty range instead of an exception, so
        // "nothing stored" covers both no folder and an empty one. The names are sorted afterwards
        // because directory order is unspecified.
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    OWN_IMAGE Load(const std::string& path) const {
        std::vector<unsigned char> bytes;
        OWN_IMAGE im;
        // The checks here are EXPECTs because googletest's ASSERT macros return without a value
        // and do not compile in a function that returns an image.
        EXPECT_TRUE(VEL::FILE_SYS::ReadPlainFile(path, bytes)) << path;
        EXPECT_TRUE(VEL::DecodePicture(bytes.data(), bytes.size(), im.w, im.h, im.px)) << path;
        return im;
    }
    std::uint32_t At(const OWN_IMAGE& im, int x, int y) const {
        // The index is not checked against the picture, so callers must pass a point inside it.
        // The casts come before the multiplication, which is therefore done in std::size_t.
        return im.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(im.w) + static_cast<std::size_t>(x)];
    }
};

TEST_F(OWN_STORE, BadFilesAreRefusedWithTheirReasonAndNothingIsStored) {
    // A folder with a picture's name: it has to be refused for what it is, since its extension
    // looks right. In the same way notes.jpg is text and is judged by its bytes.
    fs::create_directories(dir.path / "in/folder.jpg");
    fx::WriteText(dir / "in/notes.jpg", "Дорогой дневник: это не картинка.\n");
    fx::Write(dir / "in/cut.jpg", fx::CutOff(fx::Jpeg(400, 300)));
    fx::Write(dir / "in/tiny.jpg", fx::Jpeg(120, 60));  // fits, but the short side is under the smallest puzzle
    fx::Write(dir / "in/strip.jpg", fx::Jpeg(4000, 200));  // shrunk to the board it is only 40 pixels high
    // One pixel over the side limit, and only 2 high. That height would also be too small for a
    // puzzle, so the expected TooLarge requires the upper limit to be tested first.
    ASSERT_TRUE(fx::WritePng(dir / "in/wide.png", static_cast<int>(op::kMaxSide) + 1, 2));
    fx::Write(dir / "in/empty.png", {});
    struct CASE {
        const char* file;
        OWN_IMPORT status;
    } cases[] = {
        {"in/notes.jpg", OWN_IMPORT::NotAPicture}, {"in/empty.png", OWN_IMPORT::NotAPicture},
        {"in/cut.jpg", OWN_IMPORT::Damaged},       {"in/tiny.jpg", OWN_IMPORT::TooSmall},
        {"in/strip.jpg", OWN_IMPORT::TooSmall},    {"in/wide.png", OWN_IMPORT::TooLarge},
        {"in/folder.jpg", OWN_IMPORT::Folder},     {"in/missing.jpg", OWN_IMPORT::Unreadable},
    };
    for (const CASE& c : cases) {
        const GAME::OWN_IMPORT_RESULT r = store.Import(dir / c.file);
        EXPECT_EQ(r.status, c.status) << c.file;
        // The result carries the path it was asked for, also on refusal, so that a message can be
        // matched to its file.
        EXPECT_EQ(r.source, dir / c.file);
    }
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(store.List().empty());
}

// The log goes to standard output, which a desktop's journal keeps: it names the pictures a player offers
// and keeps by their file names, never by the folders of the player's disk.
TEST_F(OWN_STORE, TheLogNamesPicturesByTheirFileNamesAlone) {
    fs::create_directories(dir.path / "Private Photos");
    fx::Write(dir / "Private Photos/beach.jpg", fx::Jpeg(400, 300));
    fx::WriteText(dir / "Private Photos/notes.jpg", "not a picture");
    testing::internal::CaptureStdout();
    const GAME::OWN_IMPORT_RESULT added = store.Import(dir / "Private Photos/beach.jpg");
    store.Import(dir / "Private Photos/notes.jpg");
    store.Remove(added.picture);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(added.status, OWN_IMPORT::Added);
    EXPECT_EQ(log.find(dir.path.string()), std::string::npos) << log;
    for (const char* line : {"Own picture beach.jpg\n", "Own picture stored 1.jpg (", "Own picture refused notes.jpg: ",
                             "Own picture removed 1.jpg\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(op::PictureName("/home/a/Photos/"), "Photos");
}

TEST_F(OWN_STORE, AHugePngIsRefusedFromItsHeaderAlone) {
    // 10001 x 10000 is over 100 megapixels; the header says so before anything is decoded.
    std::vector<unsigned char> png;
    const std::string path = dir / "huge.png";
    // A tiny PNG whose header is rewritten to the huge size: only the probe may look at it.
    ASSERT_TRUE(fx::WritePng(path, 2, 2));
    ASSERT_TRUE(VEL::FILE_SYS::ReadPlainFile(path, png));
    const std::uint32_t w = 10001, h = 10000;
    for (int k = 0; k < 4; ++k) {
        // In a PNG the 8-byte signature and the 8 bytes of chunk length and type come first, so
        // the width starts at byte 16 and the height at byte 20, both with the highest byte first.
        // For 10001, or 0x2711, the loop writes 00 00 27 11. The chunk's checksum is left as it
        // was, so the file no longer decodes properly, and TooLarge can come only from reading the
        // header.
        png[16 + static_cast<std::size_t>(k)] = static_cast<unsigned char>(w >> (24 - 8 * k));
        png[20 + static_cast<std::size_t>(k)] = static_cast<unsigned char>(h >> (24 - 8 * k));
    }
    fx::Write(path, png);
    EXPECT_EQ(store.Import(path).status, OWN_IMPORT::TooLarge);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(OWN_STORE, APhotoIsStoredShrunkToTheBoardWithAThumbnailAndTheOriginalUntouched) {
    const std::vector<unsigned char> photo = fx::Jpeg(1600, 1200);
    fx::Write(dir / "holiday photo.jpg", photo);
    const GAME::OWN_IMPORT_RESULT r = store.Import(dir / "holiday photo.jpg");
    ASSERT_EQ(r.status, OWN_IMPORT::Added);
    EXPECT_EQ(r.picture.id, 1);
    EXPECT_EQ(r.picture.picture, folder + "/1.jpg");
    EXPECT_EQ(r.picture.thumbnail, folder + "/1_s.jpg");
    EXPECT_EQ(Stored(), (std::vector<std::string>{"1.jpg", "1@2x.jpg", "1_s.jpg", "1_s@2x.jpg"}));
    const OWN_IMAGE board = Load(r.picture.picture), thumb = Load(r.picture.thumbnail);
    EXPECT_EQ(board.w, op::kBoardW);
    EXPECT_EQ(board.h, op::kBoardH);
    EXPECT_EQ(thumb.w, op::kThumbSide);
    EXPECT_EQ(thumb.h, op::kThumbSide * 3 / 4);
    EXPECT_TRUE(fx::Near(At(board, 10, 10), fx::kLeft));
    EXPECT_TRUE(fx::Near(At(board, board.w - 10, 10), fx::kRight));
    // For denser screens both again at exactly twice the size, the photo holding the pixels.
    const OWN_IMAGE dense = Load(folder + "/1@2x.jpg"), denseThumb = Load(folder + "/1_s@2x.jpg");
    EXPECT_EQ(dense.w, 2 * board.w);
    EXPECT_EQ(dense.h, 2 * board.h);
    EXPECT_EQ(denseThumb.w, 2 * thumb.w);
    EXPECT_EQ(denseThumb.h, 2 * thumb.h);
    EXPECT_TRUE(fx::Near(At(dense, 20, 20), fx::kLeft));
    EXPECT_TRUE(fx::Near(At(dense, dense.w - 20, 20), fx::kRight));
    std::vector<unsigned char> after;
    ASSERT_TRUE(VEL::FILE_SYS::ReadPlainFile(dir / "holiday photo.jpg", after));
    EXPECT_EQ(after, photo) << "the original is never changed";

    // The next picture takes the next id; a PNG is stored as well; the list is by id.
    ASSERT_TRUE(fx::WritePng(dir / "drawing.png", 300, 200));
    const GAME::OWN_IMPORT_RESULT second = store.Import(dir / "drawing.png");
    ASSERT_EQ(second.status, OWN_IMPORT::Added);
    EXPECT_EQ(second.picture.id, 2);
    EXPECT_EQ(Load(second.picture.picture).w, 300) << "never enlarged";
    EXPECT_FALSE(fs::exists(folder + "/2@2x.jpg")) << "a picture the board's size holds has no denser copy";
    // Between the board's size and twice it: the denser copy has the picture's own pixels.
    fx::Write(dir / "middle.jpg", fx::Jpeg(1000, 750));
    const GAME::OWN_IMPORT_RESULT third = store.Import(dir / "middle.jpg");
    ASSERT_EQ(third.status, OWN_IMPORT::Added);
    EXPECT_EQ(Load(folder + "/3@2x.jpg").w, 1000);
    EXPECT_EQ(Load(folder + "/3_s@2x.jpg").w, 2 * op::kThumbSide);
    ASSERT_EQ(store.List().size(), 3u);
    EXPECT_EQ(store.List()[0], r.picture);
    EXPECT_EQ(store.List()[1], second.picture);

    // Removing deletes its files, the denser ones too; the list no longer has it.
    EXPECT_TRUE(store.Remove(r.picture));
    EXPECT_TRUE(store.Remove(third.picture));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"2.jpg", "2_s.jpg"}));
    ASSERT_EQ(store.List().size(), 1u);
}

TEST_F(OWN_STORE, APortraitPhotoTakenSidewaysIsStoredUpright) {
    // Stored 400 x 300 with orientation 6: it shows 300 wide and 400 high, its stored left half on top.
    fx::Write(dir / "phone.jpg", fx::WithOrientation(fx::Jpeg(400, 300), 6));
    const GAME::OWN_IMPORT_RESULT r = store.Import(dir / "phone.jpg");
    ASSERT_EQ(r.status, OWN_IMPORT::Added);
    const OWN_IMAGE board = Load(r.picture.picture);
    // The size alone would not tell a clockwise turn from the opposite one, as both give 300 x
    // 400. The two colour checks below settle it: the stored left half must be at the top, at y =
    // 20, and the right half at the bottom, at y = 380.
    EXPECT_EQ(board.w, 300);
    EXPECT_EQ(board.h, 400);
    EXPECT_TRUE(fx::Near(At(board, 150, 20), fx::kLeft));
    EXPECT_TRUE(fx::Near(At(board, 150, 380), fx::kRight));
    const OWN_IMAGE thumb = Load(r.picture.thumbnail);
    EXPECT_LT(thumb.w, thumb.h) << "the thumbnail is upright too";
}

TEST_F(OWN_STORE, AFolderThatCannotBeMadeStoresNothing) {
    fs::create_directories(dir.path / "data");
    // A plain file already has the folder's name, so the directory cannot be created. The photo
    // itself is valid, which leaves writing as the only step that can fail.
    fx::WriteText(folder, "a file where the folder should be");
    fx::Write(dir / "photo.jpg", fx::Jpeg(400, 300));
    EXPECT_EQ(store.Import(dir / "photo.jpg").status, OWN_IMPORT::WriteFailed);
    EXPECT_TRUE(store.List().empty());
}

TEST_F(OWN_STORE, ListSkipsFilesTheGameDidNotMakeAndCopiesWithoutThumbnail) {
    fs::create_directories(folder);
    for (const char* name : {"3.jpg", "3_s.jpg", "3@2x.jpg", "4.jpg", "05.jpg", "05_s.jpg", "x.jpg", "6.jpg.part-1-0",
                             "7_s.jpg", "9@2x.jpg"})
        fx::Write(folder + "/" + name, fx::Jpeg(200, 150));
    const std::vector<GAME::OWN_PICTURE> list = store.List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 3);
    // A new picture never reuses a number in use, even one of a lone thumbnail or denser copy.
    fx::Write(dir / "photo.jpg", fx::Jpeg(400, 300));
    EXPECT_EQ(store.Import(dir / "photo.jpg").picture.id, 10);
}

TEST_F(OWN_STORE, TheImporterWorksThroughABatchOffTheCallingThread) {
    fx::Write(dir / "a.jpg", fx::Jpeg(400, 300));
    fx::WriteText(dir / "b.txt", "text");
    fx::Write(dir / "c.jpg", fx::Jpeg(300, 400));
    GAME::OWN_PICTURE_IMPORTER importer(store);
    importer.Add({dir / "a.jpg", dir / "b.txt"});
    // The results of the first call have not been collected yet, so this file joins the same batch
    // and the total becomes 3 instead of starting again.
    importer.Add({dir / "c.jpg"});
    EXPECT_EQ(importer.BatchTotal(), 3);
    std::vector<GAME::OWN_IMPORT_RESULT> results;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The work runs on another thread, so the test polls: TakeResults hands over whatever is
    // finished, possibly nothing. The deadline keeps a stuck worker from hanging the test run, and
    // the size check after the loop then reports it.
    while (results.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        for (GAME::OWN_IMPORT_RESULT& r : importer.TakeResults()) results.push_back(std::move(r));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].status, OWN_IMPORT::Added);
    EXPECT_EQ(results[1].status, OWN_IMPORT::NotAPicture);
    EXPECT_EQ(results[2].status, OWN_IMPORT::Added);
    // Results arrive in the order the files were added. The refused b.txt uses up no number, so
    // c.jpg gets 2 and not 3.
    EXPECT_EQ(results[2].picture.id, 2);
    EXPECT_EQ(importer.BatchDone(), 3);
    EXPECT_FALSE(importer.Busy());
    // A new batch counts from zero again.
    importer.Add({dir / "b.txt"});
    EXPECT_EQ(importer.BatchTotal(), 1);
}

TEST(OwnPictures, DroppedFilesWaitInTheInputUntilTakenInOrder) {
    VEL::INPUT in;
    in.FileDropped("/home/a/1.jpg");
    in.FileDropped("");
    in.Age();  // frames pass: drops are not aged away
    in.FileDropped("/home/a/2.png");
    // The empty path is ignored and adds no entry. Taking hands over the whole queue and empties
    // it, so each drop is handled once.
    EXPECT_EQ(in.TakeDropped(), (std::vector<std::string>{"/home/a/1.jpg", "/home/a/2.png"}));
    EXPECT_TRUE(in.TakeDropped().empty());
}

TEST(OwnPictures, CommandLinePicturesBecomeAbsolutePaths) {
    const std::string cwd = fs::current_path().string();
    // The first entry is the program's own name and "--fullscreen" is an option, and neither may
    // come out as a picture. The files need not exist: paths are only made absolute against the
    // current folder and tidied, so "/tmp/../tmp/b.png" becomes "/tmp/b.png".
    const char* args[] = {"mozaika", "photo.jpg", "--fullscreen", "/tmp/../tmp/b.png", "dir/c.jpg", nullptr};
    char* argv[6];
    for (int i = 0; i < 6; ++i) argv[i] = const_cast<char*>(args[i]);
    // The count of 5 leaves out the closing null pointer, as it does in main. With a count of 1
    // only the program name is left and the list is empty.
    EXPECT_EQ(GAME::CommandLinePictures(5, argv),
              (std::vector<std::string>{cwd + "/photo.jpg", "/tmp/b.png", cwd + "/dir/c.jpg"}));
    EXPECT_TRUE(GAME::CommandLinePictures(1, argv).empty());
}

}  // namespace
