// The direct puzzle root: the catalogue it plays, and the play panel asked before the pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GAME/DIRECT_PUZZLE.h"
#include "GAME/puzzle_core/PLAY_PANEL.h"
#include "engine/ST_GAME.h"
#include "support/RECORDING_DEVICE.h"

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
    EXPECT_EQ(GAME::PLAY_PANEL::inPlay, root.Panel());
    // The panel sits at the bottom centre of the screen.
    EXPECT_EQ(root.Panel()->x, 512.0f);
    EXPECT_EQ(root.Panel()->y, 744.0f);  // trunc(0.97 x 768)
    in.x = in.y = 300;
    EXPECT_EQ(root.Update(0, 0.0f), 0);
    in.keys[VEL::VK::Escape] = 1;
    EXPECT_EQ(root.Update(0, 0.0f), GAME::PLAY_PANEL::kEscape);
    EXPECT_EQ(root.quitAsked, 1);
    in.Clear();
}

}  // namespace
}  // namespace scoring_test
