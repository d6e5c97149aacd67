// The direct puzzle root: the catalogue it plays, and the play panel asked before the pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "data/RESOURCES.h"
#include "engine/ST_GAME.h"
#include "support/DIRECT_PUZZLE.h"
#include "support/RECORDING_DEVICE.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_play_panel_support.h"

namespace scoring_test {
namespace {

class DIRECT_PROBE : public GAME::DIRECT_PUZZLE {
public:
    using DIRECT_PUZZLE::DIRECT_PUZZLE;
    int quitAsked = 0;

protected:
    void AskQuit() override { ++quitAsked; }
};

TEST(DirectPuzzle, ReadsTheFullPicturesOfTheCatalogueInOrder) {
    const std::string file = ::testing::TempDir() + "direct_pzls.xml";
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<pzls><category id="1" name="a"><pzl adrSm="a_s.jpg" adrFm="a.jpg"/><pzl adrSm="b_s.jpg" adrFm="b.jpg"/></category>
<category id="2" name="b"><pzl adrSm="c_s.jpg" adrFm="c.jpg"/></category></pzls>)";
    EXPECT_EQ(GAME::DIRECT_PUZZLE::ReadCatalogue(file), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_TRUE(GAME::DIRECT_PUZZLE::ReadCatalogue(file + ".missing").empty());
}

TEST(DirectPuzzle, EscapeReachesThePanelFirstAndAsksToQuit) {
    VEL::GRAFIX* r = VELNAME;
    if (!r->HasDevice()) r->InitWithDevice(std::make_unique<RECORDING_DEVICE>(), 1024, 768);
    r->SetVirtualSize(1024, 768);
    VEL::INPUT& in = JGAMENAME.input;
    in.Clear();
    DIRECT_PROBE root({}, GAME::PUZZLE_OPTIONS{2, 0.0f, false, 0});
    // The panel sits at the bottom centre of the screen.
    EXPECT_EQ(root.Panel()->x, 512.0f);
    EXPECT_EQ(root.Panel()->y, 744.0f);  // trunc(0.97 x 768)
    in.x = in.y = 300;
    EXPECT_EQ(root.Tick(), 0);
    in.keys[VEL::VK::Escape] = 1;
    EXPECT_EQ(root.Tick(), GAME::PLAY_PANEL::kEscape);
    EXPECT_EQ(root.quitAsked, 1);
    in.Clear();
}

// The direct entry on plain-file pictures: a 480 x 360 puzzle picture, panel buttons of 64 pixels.
class DirectPlay : public ::testing::Test {
protected:
    VEL::INPUT& in = JGAMENAME.input;
    SAVED_GAME_DATA saved;

    void SetUp() override {
        tools_test::Renderer();
        JGAMENAME.centre[0] = tools_test::kScreenW / 2;
        JGAMENAME.centre[1] = tools_test::kScreenH / 2;
        in.Clear();
        GAME::resources.packs.low_pack.clear();
        GAME::resources.packs.level_pack.clear();
        const std::string b = tools_test::Picture("button", 256, 64);
        GAME::resources.play_panel = {tools_test::Picture("panel", 800, 128), b, b, b, b, b, b, b, b};
    }
    void TearDown() override {
        in.Clear();
    }
    // One frame of the root with the mouse at (x, y) and the given left and right counters.
    int Frame(DIRECT_PROBE& root, int x, int y, int left = 0, int right = 0) {
        tools_test::Input(x, y, left);
        in.right = right;
        const int code = root.Tick();
        in.right = 0;
        return code;
    }
};

TEST_F(DirectPlay, APressOnAHeldToolButtonIsThePanelsAndStartsNoSelection) {
    DIRECT_PROBE root({tools_test::Picture("direct", 480, 360)}, GAME::PUZZLE_OPTIONS{3, 0.0f, true, 0});
    for (int k = 0; k < 300; ++k) Frame(root, 900, 100);  // cut, and every piece landed
    GAME::PUZZLE_PIECES_SYSTEM* sys = root.System();
    ASSERT_NE(sys, nullptr);
    ASSERT_EQ(sys->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
    const int bx = static_cast<int>(root.Panel()->imageButton->x), by = static_cast<int>(root.Panel()->imageButton->y);
    // The image tool on: its button shows held.
    Frame(root, bx, by);
    EXPECT_EQ(Frame(root, bx, by, 1), GAME::PLAY_PANEL::kHeld);
    EXPECT_EQ(Frame(root, bx, by, -1), GAME::PLAY_PANEL::kImage);
    ASSERT_TRUE(sys->tools.image);
    ASSERT_FALSE(root.Panel()->imageButton->IsEnabled());
    // Pressed again to switch it off: the press is the panel's, not the table's.
    Frame(root, bx, by);
    EXPECT_EQ(Frame(root, bx, by, 1), GAME::PLAY_PANEL::kHeld);
    EXPECT_FALSE(sys->selection.active);
    EXPECT_EQ(Frame(root, bx, by, 2), GAME::PLAY_PANEL::kHeld);
    EXPECT_EQ(Frame(root, bx, by, -1), GAME::PLAY_PANEL::kImage);
    EXPECT_FALSE(sys->tools.image);
    Frame(root, 900, 100);
    EXPECT_FALSE(sys->selection.active);
    // The right button turns pieces again.
    const GAME::PUZZLE_PIECE& p = *sys->grid[5];
    Frame(root, static_cast<int>(p.sprite->x), static_cast<int>(p.sprite->y), 0, 1);
    int turning = 0;
    for (const GAME::PUZZLE_PIECE* q : sys->grid) turning += q->turn > 0.0f;
    EXPECT_EQ(turning, 1);
}

TEST_F(DirectPlay, APictureThatCannotBeLoadedIsPassedOverForTheNext) {
    {
        const std::string good = tools_test::Picture("direct", 480, 360);
        DIRECT_PROBE root({"no_such_picture.jpg", good}, GAME::PUZZLE_OPTIONS{3, 0.3f, true, 0});
        for (int k = 0; k < 5; ++k) Frame(root, 900, 100);
        EXPECT_EQ(root.PictureIndex(), 1u);
        ASSERT_NE(root.System(), nullptr);
        EXPECT_EQ(root.System()->source.pictureFile, good);
        EXPECT_EQ(root.System()->grid.size(), 12u);
    }
    // None loadable: no puzzle, and the frames go on.
    DIRECT_PROBE none({"no_such_picture.jpg", "neither.jpg"}, GAME::PUZZLE_OPTIONS{3, 0.3f, true, 0});
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Frame(none, 900, 100), 0);
    EXPECT_EQ(none.System(), nullptr);
}

}  // namespace
}  // namespace scoring_test
