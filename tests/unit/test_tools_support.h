#pragma once
// A piece system on a synthetic picture for the tools and scoring: cut, every piece at rest on a
// wide lattice, with the sounds recorded and the frame hooks open to the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"
#include "support/RECORDING_DEVICE.h"
#include "unit/test_cut_support.h"
#include "unit/test_puzzle_helpers.h"

namespace scoring_test {

class TOOLS_PROBE : public puzzle_test::HOSTED_SYSTEM {
public:
    using PUZZLE_PIECES_SYSTEM::ScoreJoin;
    using PUZZLE_PIECES_SYSTEM::SendToPocket;
};

constexpr int kScreenW = 1024;  // the virtual screen of every test here
constexpr int kScreenH = 768;
constexpr int kSpacing = 220;   // pixels between laid-out pieces: never within snapping distance
constexpr int kFirst = 150;     // first laid-out centre on both axes
constexpr float kStep = 0.01f;  // seconds per test frame

class Tools : public ::testing::Test {
protected:
    std::unique_ptr<TOOLS_PROBE> sys;
    VEL::INPUT& in = VEL::GetGame().input;
    int last = 0;  // the last Update answer

    void SetUp() override {
        VEL::GRAFIX* r = VELNAME;
        if (!r->HasDevice()) r->InitWithDevice(std::make_unique<RECORDING_DEVICE>(), kScreenW, kScreenH);
        JGAMENAME.centre[0] = kScreenW / 2;
        JGAMENAME.centre[1] = kScreenH / 2;
        Make(3, 480, 360);
    }
    void TearDown() override {
        sys.reset();
        in.Clear();
    }

    // A fresh system on a w x h synthetic picture cut with N, every piece upright and at rest:
    // on a wide lattice when it fits the board, else all at the board's centre.
    void Make(int N, int w, int h, bool rotation = false) {
        sys.reset();
        in.Clear();
        in.x = 700;  // away from the pocket's button and every laid-out piece
        in.y = 700;
        sys = std::make_unique<TOOLS_PROBE>();
        sys->InitWithPicture(puzzle_test::PictureSprite(w, h), "test.png", N, 0, nullptr, rotation, 0.0f, 0);
        sys->ScheduleCut();
        Frame();
        ASSERT_EQ(sys->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
        const bool lattice = sys->cols <= 4 && sys->rows <= 3;
        for (int r = 0; r < sys->rows; ++r)
            for (int c = 0; c < sys->cols; ++c) {
                GAME::PUZZLE_PIECE& p = At(c, r);
                while (p.rot != 0) TurnNow(p);
                if (lattice)
                    Rest(p, static_cast<float>(kFirst + kSpacing * c), static_cast<float>(kFirst + kSpacing * r));
                else
                    Rest(p, kScreenW / 2.0f, kScreenH / 2.0f);
            }
        sys->sounds.clear();
    }

    GAME::PUZZLE_PIECE& At(int c, int r) { return *sys->grid[static_cast<std::size_t>(c + r * sys->cols)]; }
    int Z(const GAME::PUZZLE_PIECE& p) const { return puzzle_test::ZPlace(*sys, p); }
    static void Rest(GAME::PUZZLE_PIECE& p, float x, float y) {
        GAME::PUZZLE_PIECES_SYSTEM::MoveBy(p, x - p.sprite->x, y - p.sprite->y);
        p.target = GAME::POINT_I{static_cast<int>(x), static_cast<int>(y)};
        p.velocity = GAME::POINT_I{};
        p.lift = 0.0f;
        p.liftDir = 0;
    }
    static void TurnNow(GAME::PUZZLE_PIECE& p) { puzzle_test::TurnNow(p); }
    // Rests p where it lies in the assembled picture whose top-left cell centre is (x0, y0), and
    // joins it to every neighbour already there.
    void PlaceAndJoin(GAME::PUZZLE_PIECE& p, int x0, int y0) {
        Rest(p, static_cast<float>(x0 + p.col * p.cellW), static_cast<float>(y0 + p.row * p.cellH));
        sys->TrySnap(Z(p));
    }
    void Frame(float dt = kStep) {
        JGAMENAME.timer.frameTime = dt;
        last = sys->Update(0, dt);
    }
    void Frames(int n, float dt = kStep) {
        for (int k = 0; k < n; ++k) Frame(dt);
    }
    static int X(const GAME::PUZZLE_PIECE& p) { return static_cast<int>(p.sprite->x); }
    static int Y(const GAME::PUZZLE_PIECE& p) { return static_cast<int>(p.sprite->y); }
};

}  // namespace scoring_test
