// A small puzzle played to its end through the real start-up and loop with injected mouse input:
// every tool switched on from the play panel once (screenshots), then every piece turned upright
// and dragged to its place, the finale, and the result record. The engine is initialised once per
// process, so the game runs in a child process of its own.
#include "FLOW_DRIVER.h"
#include "GAME/GAME_GLOBALS.h"
#include "GAME/app/GAME_STARTUP.h"
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "ST/JSPRITE.h"
#include "data/CATALOGUE.h"
#include "data/EDITION.h"
#include "data/GAME_DATA.h"
#include "data/TUNING.h"
#include "engine/ST_GAME.h"
#include "support/DIRECT_PUZZLE.h"

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

constexpr std::uint32_t kPassMs = 16;   // fake milliseconds per loop pass
constexpr int kN = 3;                    // a small puzzle: 3 pieces along the shorter side
constexpr int kRestPasses = 600;         // the longest wait for pieces to come to rest
constexpr int kPanelMargin = 80;         // pixels above the play panel a piece is taken at
constexpr int kMaxMoves = 200;           // drags and turns the assembly may take

using GAME::PUZZLE_PIECE;
using GAME::PUZZLE_PIECES_SYSTEM;

std::string Shot(const std::string& name) {
    std::filesystem::create_directories(MOZAIKA_ARTIFACT_DIR);
    return std::string(MOZAIKA_ARTIFACT_DIR) + "/" + name;
}

std::unique_ptr<GAME::GAME_ROOT> MakeSmallPuzzle() {
    return std::make_unique<GAME::DIRECT_PUZZLE>(GAME::DIRECT_PUZZLE::ReadCatalogue(GAME::CATALOGUE::kFile),
                                                 GAME::PUZZLE_OPTIONS{kN, GAME::DIRECT_PUZZLE::kDistortion, true, 0});
}

class PLAYER {
public:
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::FAKE_CLOCK clock;
    GAME::DIRECT_PUZZLE* root = nullptr;

    void Pass(int n = 1) {
        for (int k = 0; k < n; ++k) {
            clock.Advance(kPassMs);
            game.RunPass();
        }
    }
    PUZZLE_PIECES_SYSTEM& Sys() { return *root->System(); }

    // Each event is pumped at the end of one pass and seen by the game's update in the next.
    // Window pixels are virtual pixels here (checked at the start).
    void Move(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = x - game.input.x;
        e.motion.yrel = y - game.input.y;
        SDL_PushEvent(&e);
        Pass(2);
    }
    void Button(bool down, int button) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = game.input.x;
        e.button.y = game.input.y;
        SDL_PushEvent(&e);
        Pass(2);
    }
    void Click(int x, int y, int button = SDL_BUTTON_LEFT) {
        Move(x, y);
        Button(true, button);
        Button(false, button);
    }
    // A panel button swells and rises under the mouse: follow it, then click where it is.
    void ClickPanelButton(JSPRITE* b) {
        for (int k = 0; k < 3; ++k) Move(static_cast<int>(b->x), static_cast<int>(b->y));
        Click(static_cast<int>(b->x), static_cast<int>(b->y));
        Move(game.GetWidth() / 2, game.GetHeight() / 3);  // away from the panel
    }
    void Screenshot(const std::string& name) {
        const std::string path = Shot(name);
        std::filesystem::remove(path);
        game.RequestScreenshot(path);
        Pass(2);
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
    }

    static bool Resting(const PUZZLE_PIECE& p) {
        return p.velocity.x == 0 && p.velocity.y == 0 && p.lift == 0.0f && p.liftDir == 0 && p.turn <= 0.0f;
    }
    bool AllResting() {
        for (const PUZZLE_PIECE* p : Sys().grid)
            if (!Resting(*p)) return false;
        return true;
    }
    void WaitForRest() {
        for (int k = 0; k < kRestPasses && !AllResting(); ++k) Pass();
        ASSERT_TRUE(AllResting());
    }
};

// Where a piece lies in the finished picture, centred on the screen.
GAME::POINT_I Place(const PUZZLE_PIECES_SYSTEM& s, const PUZZLE_PIECE& p) {
    const JSPRITE& pic = *s.sprites.picture;
    const int x0 = static_cast<int>(pic.x - pic.QuadWidth() / 2.0f + static_cast<float>(p.cellW / 2));
    const int y0 = static_cast<int>(pic.y - pic.QuadHeight() / 2.0f + static_cast<float>(p.cellH / 2));
    return {x0 + p.col * p.cellW, y0 + p.row * p.cellH};
}

bool AtPlace(const PUZZLE_PIECES_SYSTEM& s, const PUZZLE_PIECE& p) {
    const GAME::POINT_I t = Place(s, p);
    return p.rot == 0 && std::abs(static_cast<int>(p.sprite->x) - t.x) <= 1 &&
           std::abs(static_cast<int>(p.sprite->y) - t.y) <= 1;
}

// A point of p where a press takes p itself: on top there, off the pocket's button and the panel.
bool GrabPoint(PLAYER& pl, const PUZZLE_PIECE& p, GAME::POINT_I& out) {
    PUZZLE_PIECES_SYSTEM& s = pl.Sys();
    const int z = static_cast<int>(std::find(s.zOrder.begin(), s.zOrder.end(), &p) - s.zOrder.begin());
    const GAME::POCKET& pocket = *s.parts.pocket;
    const int qw = p.cellW / 4, qh = p.cellH / 4;
    const int offsets[][2] = {{0, 0}, {-qw, 0}, {qw, 0}, {0, -qh}, {0, qh}, {-qw, -qh}, {qw, -qh}, {-qw, qh}, {qw, qh}};
    for (const auto& o : offsets) {
        const int x = static_cast<int>(p.sprite->x) + o[0], y = static_cast<int>(p.sprite->y) + o[1];
        const bool overPocket = x <= pocket.button->hitW + 4 && y <= pocket.button->hitH + 4;
        const bool overPanel = y >= static_cast<int>(pl.root->Panel()->y) - kPanelMargin;
        if (overPocket || overPanel || x < 1 || y < 1) continue;
        if (s.HitTest(x, y) == z + 1) {
            out = {x, y};
            return true;
        }
    }
    return false;
}

// The next piece to handle: one beside a placed piece first, else the first loose one in grid order.
PUZZLE_PIECE* NextPiece(PLAYER& pl, GAME::POINT_I& grab) {
    PUZZLE_PIECES_SYSTEM& s = pl.Sys();
    PUZZLE_PIECE* fallback = nullptr;
    GAME::POINT_I fallbackGrab;
    for (PUZZLE_PIECE* p : s.grid) {
        if (p->group != 0 || AtPlace(s, *p)) continue;
        GAME::POINT_I g;
        if (!GrabPoint(pl, *p, g)) continue;
        bool besidePlaced = false;
        for (const PUZZLE_PIECE* q : s.grid)
            besidePlaced = besidePlaced || (std::abs(q->col - p->col) + std::abs(q->row - p->row) == 1 && AtPlace(s, *q));
        if (besidePlaced) {
            grab = g;
            return p;
        }
        if (fallback == nullptr) {
            fallback = p;
            fallbackGrab = g;
        }
    }
    grab = fallbackGrab;
    return fallback;
}

void PlayToEnd() {
    const std::string home = ::testing::TempDir() + "e2e_play_home";
    std::filesystem::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::filesystem::current_path(MOZAIKA_GAME_DIR);
    GAME::LoadEdition();
    GAME::LoadGameData();

    PLAYER pl;
    VEL::ST_GAME& game = pl.game;
    game.SetClock(&pl.clock);
    game.SetYieldWhenIdle(false);
    GAME::RegisterCallbacks();
    GAME::SetRootFactory(MakeSmallPuzzle);
    ASSERT_EQ(game.Init(GAME::tuning.company, GAME::tuning.product), 0);
    for (int i = 0; i < 20000 && game.Loading() > 0; ++i) {
        if (i % 30 == 29) {  // skips the logo pages
            SDL_Event click{};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&click);
            click.type = SDL_MOUSEBUTTONUP;
            SDL_PushEvent(&click);
        }
        pl.Pass();
        // The start-up thread needs real time: a loaded machine must not run out of passes first.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(game.Loading(), 0);
    game.WaitForInit();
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
    for (int move = 0; move < kMaxMoves && sys->counts.units > 1; ++move) {
        pl.WaitForRest();
        GAME::POINT_I grab;
        PUZZLE_PIECE* p = NextPiece(pl, grab);
        ASSERT_NE(p, nullptr) << "no loose piece can be taken; " << sys->counts.units << " units left";
        if (p->rot != 0) {
            pl.Click(grab.x, grab.y, SDL_BUTTON_RIGHT);
            continue;
        }
        const GAME::POINT_I to = Place(*sys, *p);
        pl.Move(grab.x, grab.y);
        pl.Button(true, SDL_BUTTON_LEFT);
        ASSERT_EQ(sys->zOrder.front(), p) << "the press took another piece";
        pl.Move(grab.x + to.x - static_cast<int>(p->sprite->x), grab.y + to.y - static_cast<int>(p->sprite->y));
        pl.Button(false, SDL_BUTTON_LEFT);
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
