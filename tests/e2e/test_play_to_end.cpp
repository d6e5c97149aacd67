// A small puzzle played to its end through the real start-up and loop with injected mouse input:
// every tool switched on from the play panel once (screenshots), then every piece turned upright
// and dragged to its place, the finale, and the result record. The engine is initialised once per
// process, so the game runs in a child process of its own.
#include "FLOW_DRIVER.h"
#include "GAME/GAME_GLOBALS.h"
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "ST/JSPRITE.h"
#include "data/CATALOGUE.h"
#include "engine/ST_GAME.h"
#include "support/DIRECT_PUZZLE.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr int kN = 3;  // a small puzzle: 3 pieces along the shorter side

using e2e::Place;
using GAME::PUZZLE_PIECE;
using GAME::PUZZLE_PIECES_SYSTEM;

std::unique_ptr<GAME::GAME_ROOT> MakeSmallPuzzle() {
    return std::make_unique<GAME::DIRECT_PUZZLE>(GAME::DIRECT_PUZZLE::ReadCatalogue(GAME::CATALOGUE::kFile),
                                                 GAME::PUZZLE_OPTIONS{kN, GAME::DIRECT_PUZZLE::kDistortion, true, 0});
}

// The game with the direct entry as its root: no menus, the catalogue's pictures one by one.
class PLAYER : public e2e::DRIVER {
public:
    GAME::DIRECT_PUZZLE* root = nullptr;

    PUZZLE_PIECES_SYSTEM& Sys() override { return *root->System(); }
    float PanelTop() override { return root->Panel()->y; }
};

void PlayToEnd() {
    const std::string home = ::testing::TempDir() + "e2e_play_home";
    std::filesystem::remove_all(home);
    PLAYER pl;
    VEL::ST_GAME& game = pl.game;
    pl.Boot(home, MakeSmallPuzzle);
    if (e2e::Fatal()) return;
    pl.root = dynamic_cast<GAME::DIRECT_PUZZLE*>(static_cast<GAME::GAME_ROOT*>(GAME::globals.game.load()));
    ASSERT_NE(pl.root, nullptr);
    VEL::GRAFIX& r = game.renderer;
    ASSERT_EQ(r.BackWidth(), game.GetWidth()) << "window pixels must be virtual pixels";
    ASSERT_EQ(r.BackHeight(), game.GetHeight());

    // The first picture of the catalogue is cut; its pieces fly in and come to rest.
    pl.Move(game.GetWidth() / 2, game.GetHeight() / 3);
    auto playing = [&] { return pl.root->System() != nullptr && pl.Sys().life.state == PUZZLE_PIECES_SYSTEM::kStatePlaying; };
    for (int k = 0; k < 20 && !playing(); ++k) pl.Pass();
    ASSERT_NE(pl.root->System(), nullptr);
    PUZZLE_PIECES_SYSTEM* sys = &pl.Sys();
    ASSERT_EQ(sys->life.state, PUZZLE_PIECES_SYSTEM::kStatePlaying);
    EXPECT_EQ(std::min(sys->cols, sys->rows), kN);
    EXPECT_EQ(pl.root->PictureIndex(), 0u);
    pl.WaitForRest();
    pl.Screenshot("play_start.png");

    // Every tool once, switched from the play panel.
    GAME::PLAY_PANEL& panel = *pl.root->Panel();
    pl.ClickPanelButton(panel.imageButton.get());
    EXPECT_TRUE(sys->tools.image);
    EXPECT_FALSE(panel.imageButton->IsEnabled());  // held look
    pl.Screenshot("tool_image.png");
    pl.ClickPanelButton(panel.imageButton.get());
    EXPECT_FALSE(sys->tools.image);

    pl.ClickPanelButton(panel.borderButton.get());
    EXPECT_TRUE(sys->tools.borderFilter);
    pl.Pass(70);  // the inner pieces fade out in a second
    pl.Screenshot("tool_border_filter.png");
    pl.ClickPanelButton(panel.borderButton.get());
    EXPECT_FALSE(sys->tools.borderFilter);
    pl.Pass(70);

    pl.ClickPanelButton(panel.hintButton.get());
    EXPECT_TRUE(sys->hint.active);
    EXPECT_EQ(sys->stats.hintsUsed, 1);
    pl.Pass(20);
    pl.Screenshot("tool_hint.png");

    pl.ClickPanelButton(panel.flyButton.get());
    EXPECT_TRUE(sys->tools.fly);
    pl.Screenshot("tool_fly_frame.png");
    pl.ClickPanelButton(panel.flyButton.get());
    EXPECT_FALSE(sys->tools.fly);

    pl.ClickPanelButton(panel.magnifierButton.get());
    EXPECT_TRUE(sys->tools.magnifier);
    pl.Move(game.GetWidth() / 2 - 40, game.GetHeight() / 2 - 20);
    pl.Screenshot("tool_magnifier.png");
    pl.Click(game.GetWidth() / 2, game.GetHeight() / 2);  // any press only turns the lens off
    EXPECT_FALSE(sys->tools.magnifier);
    EXPECT_TRUE(panel.magnifierButton->IsEnabled());

    GAME::POCKET& pocket = *sys->parts.pocket;
    pl.Click(static_cast<int>(pocket.button->x), static_cast<int>(pocket.button->y));
    EXPECT_TRUE(pocket.IsOpen());
    EXPECT_TRUE(sys->stats.pocketUsed);
    pl.Pass(40);
    pl.Screenshot("tool_pocket_open.png");
    pl.Click(static_cast<int>(pocket.button->x), static_cast<int>(pocket.button->y));
    EXPECT_FALSE(pocket.IsOpen());
    pl.Pass(40);

    pl.ClickPanelButton(panel.sortButton.get());
    EXPECT_TRUE(sys->stats.sortUsed);
    pl.WaitForRest();
    pl.Screenshot("tool_sort.png");

    // Every piece upright and dragged to its place.
    int completeScore = -1;
    for (int move = 0; move < e2e::kMaxMoves && sys->counts.units > 1; ++move) {
        pl.WaitForRest();
        GAME::POINT_I grab;
        PUZZLE_PIECE* p = e2e::NextPiece(pl, grab);
        ASSERT_NE(p, nullptr) << "no loose piece can be taken; " << sys->counts.units << " units left";
        if (p->rot != 0) {
            pl.Click(grab.x, grab.y, SDL_BUTTON_RIGHT);
            continue;
        }
        const GAME::POINT_I to = Place(*sys, *p);
        pl.Move(grab.x, grab.y);
        pl.Button(true);
        ASSERT_EQ(sys->zOrder.front(), p) << "the press took another piece";
        pl.Move(grab.x + to.x - static_cast<int>(p->sprite->x), grab.y + to.y - static_cast<int>(p->sprite->y));
        pl.Button(false);
        if (sys->counts.units == 1) completeScore = sys->stats.score;
        if (move == 3) pl.Screenshot("play_assembling.png");
    }
    ASSERT_EQ(sys->counts.units, 1);
    const int pieces = sys->cols * sys->rows;
    EXPECT_EQ(sys->stats.joins, pieces - 1);
    EXPECT_GE(completeScore, 12 * (pieces - 1) + pieces);  // every join is worth 12 and more, plus the bonus
    EXPECT_EQ(sys->counts.frameSize, pieces);
    pl.Pass(30);
    EXPECT_FALSE(panel.IsActive());  // the complete picture deactivates the panel
    pl.Screenshot("play_finale.png");

    // The finale ends, the result is recorded and the next picture of the catalogue starts.
    for (int k = 0; k < 400 && pl.root->Finished() == 0; ++k) pl.Pass();
    ASSERT_EQ(pl.root->Finished(), 1);
    const GAME::GAME_RESULT& res = pl.root->LastResult();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(res.day, local.tm_mday);
    EXPECT_EQ(res.month, local.tm_mon + 1);
    EXPECT_EQ(res.year, local.tm_year + 1900);
    EXPECT_EQ(res.pieces, pieces);
    EXPECT_EQ(res.score, completeScore);
    EXPECT_GT(res.speedSum, 0);
    EXPECT_EQ(res.hintsUsed, 1);
    EXPECT_EQ(res.rotation, 1);
    EXPECT_GT(res.minutes * 60 + res.seconds, 0);
    for (int t : res.trophies) EXPECT_EQ(t, 0);
    EXPECT_EQ(pl.root->PictureIndex(), 1u);
    EXPECT_TRUE(panel.IsActive());
    pl.Pass(5);
    pl.Screenshot("play_next_picture.png");
}

TEST(PlayToEnd, ASmallPuzzleIsAssembledWithTheMouseAndScored) {
    if (!std::filesystem::exists(std::string(MOZAIKA_GAME_DIR) + "/DATA")) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(e2e::RunChild(PlayToEnd), ::testing::ExitedWithCode(0), "");
}

}  // namespace
