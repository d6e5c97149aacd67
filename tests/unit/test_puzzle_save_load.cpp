// A puzzle saved from a piece system and loaded into a fresh one: every piece, group, turn, place in
// the z-order and counter comes back; saves that cannot be played are refused and kept; stored
// counts are recomputed from the groups; the save-slot rule as the piece system meets it.
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/records/OWN_PICTURE_NAMES.h"
#include "GAME/puzzle_core/scoring/SCORE_COUNTER.h"
#include "ST/PUZZLE_MESSAGE_RESOLUTION.h"
#include "data/TUNING.h"
#include "engine/platform/PLATFORM.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_file_sys_packs.h"
#include "unit/test_pieces_support.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace pieces_test {
namespace {

namespace fs = std::filesystem;
using GAME::PUZZLE_PIECE;
using GAME::PUZZLE_PIECES_SYSTEM;
using GAME::PUZZLE_SAVE_DATA;

constexpr int kPixels = 1024 * 768;   // the screen's pixel count when saved
constexpr float kNear = 0.01f;        // pixels; "%g" keeps two decimals of these positions
constexpr float kAngleNear = 0.001f;  // radians

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<GAME::POINT_F> Points(const GAME::PIECE_OUTLINE& o) {
    std::vector<GAME::POINT_F> out;
    for (const GAME::OUTLINE_POINT* q = o.Head(); q; q = q->next) out.push_back({q->x, q->y});
    return out;
}

// The puzzle's picture is a player's own picture in the scratch folder, which stands for the
// own-pictures folder: a save names it by its token.
class SaveLoad : public Pieces {
protected:
    testpack::TEMP_DIR temp;
    std::string dir = temp.path.string() + "/";
    std::string picture = temp / GAME::own_pictures::PictureName(1);
    SAVED_GAME_DATA saved;
    std::unique_ptr<PROBE_SYSTEM> loaded;
    std::string log;  // stdout of the last Load or Save

    void SetUp() override {
        const GAME::PIXEL_IMAGE img = cut_test::MakePicture(kPictureW, kPictureH);
        ASSERT_TRUE(VEL::platform::SavePng(picture, kPictureW, kPictureH, img.px.data()));
        GAME::tuning.max_save = 150;
        GAME::SetOwnPicturesFolder(temp.path.string());
        Pieces::SetUp();
        Named();
    }
    void TearDown() override {
        loaded.reset();
        Pieces::TearDown();
        GAME::SetOwnPicturesFolder("");
    }

    // The fixture's system made as a puzzle of the picture file, so that a load finds it.
    void Named() {
        sys->source.pictureFile = picture;
        sys->source.smallPicture = "sm/picture.jpg";
    }
    int Save(const PUZZLE_PIECES_SYSTEM& s, std::string* written = nullptr, const std::string& folder = "") {
        testing::internal::CaptureStdout();
        const int r = GAME::SavePuzzle(s, folder.empty() ? dir : folder, kPixels, written);
        log = testing::internal::GetCapturedStdout();
        return r;
    }
    int Load(const std::string& path, int pixels = kPixels) {
        loaded.reset();
        loaded = std::make_unique<PROBE_SYSTEM>();
        StandInPocket(*loaded);
        testing::internal::CaptureStdout();
        const int r = GAME::LoadPuzzle(*loaded, path, nullptr, pixels);
        log = testing::internal::GetCapturedStdout();
        return r;
    }
    // The fixture's puzzle as a file model, with the changes a test makes, written to name.
    std::string WriteData(const PUZZLE_SAVE_DATA& d, const std::string& name = "crafted.pzl") {
        const std::string path = temp / name;
        WriteAll(path, GAME::WriteSave(d));
        return path;
    }
    PUZZLE_SAVE_DATA Data() const { return GAME::SaveDataOf(*sys, kPixels); }

    // zOrder as grid indices, front first.
    static std::vector<int> ZSequence(const PUZZLE_PIECES_SYSTEM& s) {
        std::vector<int> out;
        for (const PUZZLE_PIECE* p : s.zOrder) out.push_back(p->col + p->row * s.cols);
        return out;
    }
    ::testing::AssertionResult LoadedGroupsAreBlocks() {
        std::swap(sys, loaded);
        ::testing::AssertionResult r = GroupsAreBlocks();
        std::swap(sys, loaded);
        return r;
    }
};

TEST_F(SaveLoad, EveryPieceGroupTurnPlaceAndCounterComesBack) {
    Make(true, 0.45f);
    Named();
    // Two joined pairs: one upright, one turned twice (its right-hand neighbour lies on its left).
    PUZZLE_PIECE& b1 = At(0, 1);
    PUZZLE_PIECE& a1 = At(1, 1);
    Rest(b1, 300, 300);
    Rest(a1, 420, 300);
    Join(a1);
    PUZZLE_PIECE& b2 = At(2, 2);
    PUZZLE_PIECE& a2 = At(3, 2);
    for (PUZZLE_PIECE* p : {&b2, &a2}) {
        TurnNow(*p);
        TurnNow(*p);
    }
    Rest(b2, 700, 560);
    Rest(a2, 580, 560);
    Join(a2);
    // A loose piece turned once at a fractional place, one in the pocket, one still in flight.
    PUZZLE_PIECE& turned = At(3, 0);
    TurnNow(turned);
    Rest(turned, 700.25f, 180.5f);
    PUZZLE_PIECE& pocketed = At(0, 2);
    pocketed.inPocket = 1;
    Rest(pocketed, kFirst, kFirst + kCell);  // inside the drawer
    PUZZLE_PIECE& flying = At(2, 0);
    flying.target = GAME::POINT_I{900, 600};
    flying.velocity = GAME::POINT_I{300, 200};
    // The order changed: the turned piece to the back of the loose ones, the first pair on top.
    sys->SendPieceToBack(Z(turned));
    sys->BringGroupToFront(b1.group, Z(b1), false);
    ASSERT_TRUE(GroupsAreBlocks());
    // Tools on, counters of a game under way.
    sys->tools.fly = sys->tools.image = true;
    sys->stats.playTime = 125.5f;
    sys->stats.sinceJoin = 3.75f;
    sys->stats.hintsUsed = 2;
    sys->stats.sortUsed = sys->stats.pocketUsed = true;
    sys->stats.fastJoins = 1;

    std::string written;
    ASSERT_EQ(Save(*sys, &written), 0) << log;
    EXPECT_EQ(written, dir + "1.pzl");
    EXPECT_NE(log.find("writing " + written), std::string::npos) << log;
    const std::string firstFile = ReadAll(written);
    EXPECT_NE(firstFile.find("fly=\"true\" frame=\"true\""), std::string::npos);

    ASSERT_EQ(Load(written), 0) << log;
    PUZZLE_PIECES_SYSTEM& l = *loaded;
    ASSERT_EQ(l.cols, sys->cols);
    ASSERT_EQ(l.rows, sys->rows);
    for (std::size_t i = 0; i < sys->grid.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "piece " << i);
        const PUZZLE_PIECE& a = *sys->grid[i];
        const PUZZLE_PIECE& b = *l.grid[i];
        EXPECT_NEAR(b.sprite->x, a.sprite->x, kNear);
        EXPECT_NEAR(b.sprite->y, a.sprite->y, kNear);
        EXPECT_EQ(b.target.x, static_cast<int>(b.sprite->x));  // at rest where it was saved, even the flying one
        EXPECT_EQ(b.target.y, static_cast<int>(b.sprite->y));
        EXPECT_EQ(b.velocity.x, 0);
        EXPECT_EQ(b.velocity.y, 0);
        EXPECT_EQ(b.rot, a.rot);
        EXPECT_NEAR(b.sprite->angle, a.sprite->angle, kAngleNear);
        const auto pa = Points(a.outline), pb = Points(b.outline);
        ASSERT_EQ(pb.size(), pa.size());
        for (std::size_t k = 0; k < pa.size(); ++k) {
            EXPECT_NEAR(pb[k].x, pa[k].x, kNear) << "outline point " << k;
            EXPECT_NEAR(pb[k].y, pa[k].y, kNear) << "outline point " << k;
        }
        EXPECT_EQ(b.group, a.group);
        EXPECT_EQ(b.inPocket, a.inPocket);
    }
    EXPECT_EQ(ZSequence(l), ZSequence(*sys));
    EXPECT_EQ(l.stats.joins, 2);
    EXPECT_EQ(l.stats.joins, sys->stats.joins);
    EXPECT_EQ(l.stats.score, sys->stats.score);
    EXPECT_EQ(l.stats.speedSum, sys->stats.speedSum);
    EXPECT_EQ(l.counts.units, sys->counts.units);
    EXPECT_EQ(l.counts.borderParts, sys->counts.borderParts);
    EXPECT_EQ(l.counts.frameSize, sys->counts.frameSize);
    EXPECT_EQ(l.groupCounter, sys->groupCounter);
    EXPECT_EQ(l.stats.hintsUsed, 2);
    EXPECT_EQ(l.stats.fastJoins, 1);
    EXPECT_TRUE(l.stats.pocketUsed);
    EXPECT_TRUE(l.stats.sortUsed);
    EXPECT_FLOAT_EQ(l.stats.playTime, 125.5f);
    EXPECT_FLOAT_EQ(l.stats.sinceJoin, 3.75f);
    EXPECT_EQ(l.options.N, kN);
    EXPECT_EQ(l.options.distortion, 0.45f);
    EXPECT_TRUE(l.options.rotation);
    EXPECT_EQ(l.source.pictureFile, picture);
    EXPECT_EQ(l.source.smallPicture, "sm/picture.jpg");
    EXPECT_EQ(l.source.saveFile, written);
    EXPECT_EQ(l.life.state, PUZZLE_PIECES_SYSTEM::kStatePlaying);
    EXPECT_EQ(l.wave.index, -1);  // the border is not complete: its wave is still to come
    EXPECT_EQ(l.parts.scoreCounter->target, sys->stats.score);
    EXPECT_EQ(l.parts.modal, nullptr);  // the same screen size: no question
    // The fly frame and the image tool start closed.
    EXPECT_FALSE(l.tools.fly);
    EXPECT_FALSE(l.tools.image);

    // Saved again, the puzzle goes back into its own file with nothing lost.
    ASSERT_EQ(Save(l), 0) << log;
    EXPECT_EQ(log.find("writing "), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dir + "2.pzl"));
    PUZZLE_SAVE_DATA first, again;
    ASSERT_TRUE(GAME::ParseSave(firstFile.data(), firstFile.size(), first));
    const std::string againFile = ReadAll(written);
    ASSERT_TRUE(GAME::ParseSave(againFile.data(), againFile.size(), again));
    first.fly = first.frame = false;
    EXPECT_EQ(again, first);

    // Play goes on: the next join takes a group id never used before.
    PUZZLE_PIECE& c = *l.grid[static_cast<std::size_t>(1 + 2 * l.cols)];  // (1, 2), below (1, 1)
    PUZZLE_PIECE& above = *l.grid[static_cast<std::size_t>(1 + 1 * l.cols)];
    Rest(c, above.sprite->x, above.sprite->y + kCell);
    ASSERT_TRUE(l.TrySnap(puzzle_test::ZPlace(l, c)));
    EXPECT_EQ(c.group, sys->groupCounter + 1);
}

// The save keeps screen pixels: written on one screen density it goes on at another with every
// piece where it was, and written back there it says the same.
TEST_F(SaveLoad, ASaveGoesOnAtAnotherScreenDensityWithThePiecesWhereTheyWere) {
    const GAME::PIXEL_IMAGE dense = cut_test::Blown(cut_test::MakePicture(kPictureW, kPictureH), 2);
    ASSERT_TRUE(VEL::platform::SavePng(temp / GAME::own_pictures::DensePictureName(1), dense.width, dense.height,
                                       dense.px.data()));
    Make(true, 0.45f);
    Named();
    PUZZLE_PIECE& b = At(0, 1);
    PUZZLE_PIECE& a = At(1, 1);
    Rest(b, 300, 300);
    Rest(a, 420, 300);
    Join(a);
    TurnNow(At(3, 0));
    Rest(At(3, 0), 700.25f, 180.5f);
    std::string written;
    ASSERT_EQ(Save(*sys, &written), 0) << log;
    const std::string firstFile = ReadAll(written);

    const SCREEN_DENSITY screen(2.0f);
    for (const float scale : {2.0f, 1.0f}) {
        SCOPED_TRACE(scale);
        SCREEN_DENSITY::Set(scale);
        ASSERT_EQ(Load(written), 0) << log;
        PUZZLE_PIECES_SYSTEM& l = *loaded;
        EXPECT_EQ(l.density.texels, scale);
        ASSERT_EQ(l.grid.size(), sys->grid.size());
        for (std::size_t i = 0; i < sys->grid.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "piece " << i);
            const PUZZLE_PIECE& p = *sys->grid[i];
            const PUZZLE_PIECE& q = *l.grid[i];
            EXPECT_NEAR(q.sprite->x, p.sprite->x, kNear);
            EXPECT_NEAR(q.sprite->y, p.sprite->y, kNear);
            EXPECT_EQ(q.rot, p.rot);
            EXPECT_EQ(q.group, p.group);
            const auto pp = Points(p.outline), pq = Points(q.outline);
            ASSERT_EQ(pq.size(), pp.size());
            for (std::size_t k = 0; k < pp.size(); ++k) EXPECT_NEAR(pq[k].x, pp[k].x, kNear) << "outline point " << k;
            EXPECT_EQ(q.sprite->scaleX, 1.0f / scale);
        }
        EXPECT_EQ(l.counts.units, sys->counts.units);
        ASSERT_EQ(Save(l), 0) << log;
        PUZZLE_SAVE_DATA first, again;
        ASSERT_TRUE(GAME::ParseSave(firstFile.data(), firstFile.size(), first));
        const std::string againFile = ReadAll(written);
        ASSERT_TRUE(GAME::ParseSave(againFile.data(), againFile.size(), again));
        EXPECT_EQ(again, first) << "written back at " << scale << " it says the same";
    }
}

TEST_F(SaveLoad, WithoutAUsableSavedOrderGroupsGoBehindTheLoosePieces) {
    // Group 7 = grid pieces 0 and 9, group 3 = pieces 4 and 5: group 7's last member comes later in
    // grid order, so it ends furthest back; loose pieces keep the cut's order in front.
    PUZZLE_SAVE_DATA base = Data();
    base.pieces[0].group = base.pieces[9].group = 7;
    base.pieces[4].group = base.pieces[5].group = 3;
    const std::vector<int> expected = {1, 2, 3, 6, 7, 8, 10, 11, 4, 5, 0, 9};
    struct CASE {
        const char* what;
        std::function<void(PUZZLE_SAVE_DATA&)> damage;
    };
    const CASE cases[] = {
        {"no z places (a file of the old format)", [](PUZZLE_SAVE_DATA& d) { for (auto& p : d.pieces) p.z = -1; }},
        {"two pieces in one place", [](PUZZLE_SAVE_DATA& d) { d.pieces[3].z = d.pieces[2].z; }},
        {"a place past the last", [](PUZZLE_SAVE_DATA& d) { d.pieces[3].z = 12; }},
        {"a group split in two", [](PUZZLE_SAVE_DATA& d) {
             for (std::size_t i = 0; i < d.pieces.size(); ++i) d.pieces[i].z = static_cast<int>(i);  // 0 and 9 apart
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PUZZLE_SAVE_DATA d = base;
        c.damage(d);
        ASSERT_EQ(Load(WriteData(d)), 0) << log;
        EXPECT_EQ(ZSequence(*loaded), expected);
        EXPECT_TRUE(LoadedGroupsAreBlocks());
    }

    // A file with fewer pieces than the cut: the rest fly in as after a new cut.
    PUZZLE_SAVE_DATA shortFile = base;
    shortFile.pieces.resize(10);
    ASSERT_EQ(Load(WriteData(shortFile)), 0) << log;
    EXPECT_EQ(loaded->grid[9]->velocity.x, 0);
    for (std::size_t i : {10u, 11u}) {
        const PUZZLE_PIECE& p = *loaded->grid[i];
        EXPECT_TRUE(p.velocity.x != 0 || p.velocity.y != 0) << "piece " << i;
        EXPECT_TRUE(p.target.x != static_cast<int>(p.sprite->x) || p.target.y != static_cast<int>(p.sprite->y)) << "piece " << i;
    }
}

TEST_F(SaveLoad, StoredCountsAreRecomputedFromTheGroups) {
    // The frame complete (every edge piece in group 5), the two inner pieces loose, the frame saved
    // on top of the z-order, and every stored count wrong.
    PUZZLE_SAVE_DATA d = Data();
    int front = 0, back = 10;
    for (std::size_t i = 0; i < d.pieces.size(); ++i) {
        const bool edge = sys->grid[i]->edge;
        d.pieces[i].group = edge ? 5 : 0;
        d.pieces[i].z = edge ? front++ : back++;
    }
    d.pieces[5].rot = 1;
    d.borderParts = 6;
    d.units = 12;
    d.frameSize = 0;
    d.groupCounter = 1;
    ASSERT_EQ(Load(WriteData(d)), 0) << log;
    PUZZLE_PIECES_SYSTEM& l = *loaded;
    EXPECT_EQ(l.counts.units, 3);
    EXPECT_EQ(l.counts.loosePieces, 2);
    EXPECT_EQ(l.counts.borderParts, 1);
    EXPECT_TRUE(l.FrameComplete());
    EXPECT_EQ(l.counts.frameSize, 10);
    EXPECT_EQ(l.groupCounter, 5);
    // The complete frame lies at the back and its wave does not run again.
    for (std::size_t k = 2; k < l.zOrder.size(); ++k) EXPECT_EQ(l.zOrder[k]->group, 5) << "z place " << k;
    EXPECT_EQ(l.wave.index, -2);
    // The inner piece turned once: its outline is the upright one turned once.
    const auto upright = Points(sys->grid[5]->outline);
    const auto turned = Points(l.grid[5]->outline);
    ASSERT_EQ(turned.size(), upright.size());
    for (std::size_t k = 0; k < upright.size(); ++k) {
        EXPECT_FLOAT_EQ(turned[k].x, -upright[k].y);
        EXPECT_FLOAT_EQ(turned[k].y, upright[k].x);
    }
    EXPECT_NE(log.find("rottata= 1"), std::string::npos);
}

TEST_F(SaveLoad, SavesThatCannotBePlayedAreRefusedAndKept) {
    const std::string tiny = temp / GAME::own_pictures::PictureName(2);  // 64 x 2: one-pixel cells
    const std::string plain = temp / "plain.png";  // a picture file, but not one the game made
    ASSERT_TRUE(fs::copy_file(picture, plain));
    const std::vector<std::uint32_t> px(64 * 2, 0xFF808080u);
    ASSERT_TRUE(VEL::platform::SavePng(tiny, 64, 2, px.data()));
    const PUZZLE_SAVE_DATA good = Data();
    auto with = [&](auto change) {
        PUZZLE_SAVE_DATA d = good;
        change(d);
        return GAME::WriteSave(d);
    };
    struct CASE {
        const char* what;
        std::string bytes;
        const char* reason;  // the logged reason
    };
    const std::vector<CASE> cases = {
        {"empty file", "", "empty file"},
        {"not XML", "\x89PNG garbage", "not XML"},
        {"cut short", GAME::WriteSave(good).substr(0, 200), "not XML"},
        {"no Save element", "<?xml version=\"1.0\"?>\n<Puzzle Min=\"3\"/>\n", "no Save element"},
        {"N of 1", with([](PUZZLE_SAVE_DATA& d) { d.N = 1; }), "Min 1"},
        {"N of 0", with([](PUZZLE_SAVE_DATA& d) { d.N = 0; }), "Min 0"},
        {"N past the cut's largest", with([](PUZZLE_SAVE_DATA& d) { d.N = 31; }), "Min 31"},
        {"own picture missing",
         with([&](PUZZLE_SAVE_DATA& d) { d.picture = GAME::OwnPictureToken(temp / GAME::own_pictures::PictureName(3)); }),
         "picture not loaded"},
        {"any file of the disk", with([&](PUZZLE_SAVE_DATA& d) { d.picture = plain; }),
         "picture is neither the catalogue's nor an own picture"},
        {"a path out of the own pictures", with([](PUZZLE_SAVE_DATA& d) { d.picture = d.picture + "/../../plain.png"; }),
         "picture is neither the catalogue's nor an own picture"},
        {"another pack", with([](PUZZLE_SAVE_DATA& d) { d.pack = "DATA/none"; }), "picture pack is not the game's"},
        {"cells under 2 pixels", with([&](PUZZLE_SAVE_DATA& d) {
             d.picture = GAME::OwnPictureToken(tiny);
             d.N = 2;
             d.pieces.clear();
         }),
         "cells under 2 pixels"},
        {"more pieces than the cut", with([](PUZZLE_SAVE_DATA& d) { d.pieces.push_back(d.pieces.back()); }),
         "13 pieces saved, the cut has 12"},
        {"already complete", with([](PUZZLE_SAVE_DATA& d) {
             for (auto& p : d.pieces) p.group = 2;
         }),
         "the picture is already complete"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = temp / "damaged.pzl";
        WriteAll(path, c.bytes);
        EXPECT_EQ(Load(path), -1);
        EXPECT_NE(log.find("Save refused " + path + ": " + c.reason), std::string::npos) << log;
        EXPECT_EQ(ReadAll(path), c.bytes);
        EXPECT_NE(loaded->life.state, PUZZLE_PIECES_SYSTEM::kStatePlaying);
        EXPECT_TRUE(loaded->source.saveFile.empty());
    }
    // Not a file at all.
    EXPECT_EQ(Load(temp / "missing.pzl"), -1);
    fs::create_directory(temp.path / "folder.pzl");
    EXPECT_EQ(Load(temp / "folder.pzl"), -1);
    EXPECT_TRUE(fs::is_directory(temp.path / "folder.pzl"));
}

TEST_F(SaveLoad, PiecesComeBackWhereSavedAndPlacesOffTheTableAtTheNearestItKeeps) {
    // The table keeps a resting centre half a cell inside the board (50 pixels in from 1024 x 768).
    constexpr float kLeft = 50 + kCell / 2, kTop = kLeft, kRight = 974 - kCell / 2, kBottom = 718 - kCell / 2;
    struct CASE {
        const char* what;
        const char* x;  // "posx" and "posy" as the file has them
        const char* y;
        float wantX, wantY;
    };
    const CASE cases[] = {
        {"inside, a fraction from the edge", "913.5", "110.25", 913.5f, 110.25f},
        {"dragged past the right edge", "950.5", "370", kRight, 370.0f},
        {"off the table above and left", "-40", "20", kLeft, kTop},
        {"huge numbers", "1e308", "-1e308", kRight, kTop},
        {"not numbers", "nan", "inf", kLeft, kTop},
    };
    const std::size_t moved = 6;  // grid piece (2, 1), loose
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PUZZLE_SAVE_DATA d = Data();
        d.pieces[moved].x = 12345.0f;
        d.pieces[moved].y = 23456.0f;
        // Grid pieces 0 and 1 joined, lying past the bottom: the group comes up whole.
        d.pieces[0].group = d.pieces[1].group = 4;
        d.pieces[0].x = 300.0f;
        d.pieces[1].x = 300.0f + kCell;
        d.pieces[0].y = d.pieces[1].y = 700.0f;
        std::string bytes = GAME::WriteSave(d);
        for (const auto& [from, to] : {std::pair{"posx=\"12345\"", c.x}, std::pair{"posy=\"23456\"", c.y}}) {
            const std::string was = from, now = std::string("pos") + was[3] + "=\"" + to + "\"";
            ASSERT_NE(bytes.find(was), std::string::npos);
            bytes.replace(bytes.find(was), was.size(), now);
        }
        const std::string path = temp / "placed.pzl";
        WriteAll(path, bytes);
        ASSERT_EQ(Load(path), 0) << log;
        std::swap(sys, loaded);
        Frames(50);  // the table's push has nothing left to do
        std::swap(sys, loaded);
        const PUZZLE_PIECE& p = *loaded->grid[moved];
        EXPECT_FLOAT_EQ(p.sprite->x, c.wantX);
        EXPECT_FLOAT_EQ(p.sprite->y, c.wantY);
        EXPECT_EQ(p.target.x, static_cast<int>(c.wantX));
        EXPECT_EQ(p.target.y, static_cast<int>(c.wantY));
        const PUZZLE_PIECE& a = *loaded->grid[0];
        const PUZZLE_PIECE& b = *loaded->grid[1];
        EXPECT_FLOAT_EQ(a.sprite->x, 300.0f);
        EXPECT_FLOAT_EQ(b.sprite->x, 300.0f + kCell);
        EXPECT_FLOAT_EQ(a.sprite->y, kBottom);
        EXPECT_FLOAT_EQ(b.sprite->y, kBottom);
        // Every other piece lies where it was saved.
        for (std::size_t i = 2; i < d.pieces.size(); ++i) {
            if (i == moved) continue;
            EXPECT_FLOAT_EQ(loaded->grid[i]->sprite->x, d.pieces[i].x) << "piece " << i;
            EXPECT_FLOAT_EQ(loaded->grid[i]->sprite->y, d.pieces[i].y) << "piece " << i;
        }
    }
}

TEST_F(SaveLoad, AnotherScreenSizeAsksBeforePlayGoesOn) {
    const std::string path = WriteData(Data());
    ASSERT_EQ(Load(path, 1440 * 900), 0);
    EXPECT_NE(log.find("tmp= 786432\nres= 1296000"), std::string::npos) << log;
    EXPECT_NE(dynamic_cast<JST::PUZZLE_MESSAGE_RESOLUTION*>(loaded->parts.modal.get()), nullptr);
}

TEST_F(SaveLoad, FailedOrImpossibleSavesAreReportedAndWriteNothing) {
    std::string written;
    // No player folder: nothing may be written.
    EXPECT_EQ(GAME::SavePuzzle(*sys, "", kPixels, &written), -1);
    // A folder that is not there: the write fails and is logged.
    EXPECT_EQ(Save(*sys, &written, dir + "gone/"), -1);
    EXPECT_EQ(written, dir + "gone/1.pzl");
    EXPECT_NE(log.find("Save not written " + written), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(written));
    // A puzzle not cut yet has nothing to save.
    PROBE_SYSTEM uncut;
    EXPECT_EQ(Save(uncut), -1);
    EXPECT_FALSE(fs::exists(dir + "1.pzl"));
    // Three slots, both taken: the second is overwritten, the first kept.
    GAME::tuning.max_save = 3;
    WriteAll(dir + "1.pzl", "one");
    WriteAll(dir + "2.pzl", "two");
    ASSERT_EQ(Save(*sys, &written), 0) << log;
    EXPECT_EQ(written, dir + "2.pzl");
    EXPECT_EQ(ReadAll(dir + "1.pzl"), "one");
    PUZZLE_SAVE_DATA back;
    const std::string bytes = ReadAll(written);
    ASSERT_TRUE(GAME::ParseSave(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back, Data());
}

}  // namespace
}  // namespace pieces_test
