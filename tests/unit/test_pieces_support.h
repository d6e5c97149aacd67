#pragma once
// A piece system on a synthetic picture, cut and laid out at rest, with mouse and frame helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>


#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"
#include "support/RECORDING_DEVICE.h"
#include "unit/test_cut_support.h"
#include "unit/test_puzzle_helpers.h"

namespace pieces_test {

// The system with the player's settings and the sounds open to the test (through its host).
using PROBE_SYSTEM = puzzle_test::HOSTED_SYSTEM;

constexpr int kPictureW = 480;  // with N = 3: 4 x 3 cells of 120 x 120 pixels
constexpr int kPictureH = 360;
constexpr int kN = 3;
constexpr int kCell = 120;
constexpr int kSpacing = 220;   // pixels between laid-out pieces: never within snapping distance
constexpr int kFirst = 150;     // first laid-out centre on both axes
constexpr float kStep = 0.01f;  // seconds per test frame

// While it lives, the 1024 x 768 screen lies on a back buffer scale times its size: scale device
// pixels per screen pixel. The renderer's sizes come back at its end.
class SCREEN_DENSITY {
public:
    explicit SCREEN_DENSITY(float scale)
        : backW(VELNAME->BackWidth()), backH(VELNAME->BackHeight()), virtualW(VELNAME->virtualW), virtualH(VELNAME->virtualH) {
        Set(scale);
    }
    ~SCREEN_DENSITY() {
        VELNAME->ChangeVideoMode(backW, backH, false);
        VELNAME->SetVirtualSize(virtualW, virtualH);
    }
    SCREEN_DENSITY(const SCREEN_DENSITY&) = delete;
    SCREEN_DENSITY& operator=(const SCREEN_DENSITY&) = delete;
    static void Set(float scale) {
        VEL::GRAFIX* r = VELNAME;
        r->ChangeVideoMode(static_cast<int>(1024 * scale + 0.5f), static_cast<int>(768 * scale + 0.5f), false);
        r->SetVirtualSize(1024, 768);
    }

private:
    int backW, backH, virtualW, virtualH;
};

class Pieces : public ::testing::Test {
protected:
    std::unique_ptr<PROBE_SYSTEM> sys;
    VEL::INPUT& in = VEL::GetGame().input;
    int last = 0;  // the last Update answer

    void SetUp() override {
        VEL::GRAFIX* r = VELNAME;
        if (!r->HasDevice()) r->InitWithDevice(std::make_unique<RECORDING_DEVICE>(), 1024, 768);
        JGAMENAME.centre[0] = 512;
        JGAMENAME.centre[1] = 384;
        Make(false);
    }
    void TearDown() override {
        sys.reset();
        in.Clear();
    }

    // A fresh system on the synthetic picture, cut, every piece at rest on a wide lattice.
    void Make(bool rotation, float distortion = 0.0f) {
        sys.reset();
        in.Clear();
        in.x = in.y = 1;
        sys = std::make_unique<PROBE_SYSTEM>();
        StandInPocket(*sys);
        sys->InitWithPicture(puzzle_test::PictureSprite(kPictureW, kPictureH), "test.png", kN, 0, nullptr, rotation, distortion, 0);
        sys->ScheduleCut();
        Frame();
        ASSERT_EQ(sys->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
        ASSERT_EQ(sys->cols, 4);
        ASSERT_EQ(sys->rows, 3);
        for (int r = 0; r < sys->rows; ++r)
            for (int c = 0; c < sys->cols; ++c) {
                GAME::PUZZLE_PIECE& p = At(c, r);
                while (p.rot != 0) TurnNow(p);
                Rest(p, static_cast<float>(kFirst + kSpacing * c), static_cast<float>(kFirst + kSpacing * r));
            }
    }

    // Without the pocket pack the drawer's button takes a stale picture size; it is made a point
    // in the screen's corner so that it covers no piece.
    static void StandInPocket(GAME::PUZZLE_PIECES_SYSTEM& s) {
        s.parts.pocket->button->hitW = s.parts.pocket->button->hitH = 0;
        s.parts.pocket->button->SetPos(0, 0);
    }

    GAME::PUZZLE_PIECE& At(int c, int r) { return *sys->grid[static_cast<std::size_t>(c + r * sys->cols)]; }
    int Z(const GAME::PUZZLE_PIECE& p) const { return puzzle_test::ZPlace(*sys, p); }
    static void Rest(GAME::PUZZLE_PIECE& p, float x, float y) {
        p.sprite->x = x;
        p.sprite->y = y;
        p.target = GAME::POINT_I{static_cast<int>(x), static_cast<int>(y)};
        p.velocity = GAME::POINT_I{};
        p.lift = 0.0f;
        p.liftDir = 0;
    }
    static void TurnNow(GAME::PUZZLE_PIECE& p) { puzzle_test::TurnNow(p); }
    // Joins two pieces laid exactly side by side through the snap test.
    void Join(GAME::PUZZLE_PIECE& moved) { ASSERT_TRUE(sys->TrySnap(Z(moved))); }

    void Frame(float dt = kStep) {
        JGAMENAME.timer.frameTime = dt;
        last = sys->Update(0, dt);
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) Frame();
    }
    void Press(int x, int y) {
        in.x = x;
        in.y = y;
        in.left = 1;
        Frame();
        in.left = 2;
    }
    void DragTo(int x, int y) {
        in.x = x;
        in.y = y;
        in.left = 2;
        Frame();
    }
    void Release() {
        in.left = -1;
        Frame();
        in.left = 0;
    }
    void RightClick(int x, int y) {
        in.x = x;
        in.y = y;
        in.right = 1;
        Frame();
        in.right = 0;
    }
    static int X(const GAME::PUZZLE_PIECE& p) { return static_cast<int>(p.sprite->x); }
    static int Y(const GAME::PUZZLE_PIECE& p) { return static_cast<int>(p.sprite->y); }

    // Every group lies as one block of zOrder.
    ::testing::AssertionResult GroupsAreBlocks() const {
        std::vector<int> seen;
        int prev = -1;
        for (const GAME::PUZZLE_PIECE* p : sys->zOrder) {
            if (p->group != 0 && p->group != prev) {
                if (std::find(seen.begin(), seen.end(), p->group) != seen.end())
                    return ::testing::AssertionFailure() << "group " << p->group << " is split in zOrder";
                seen.push_back(p->group);
            }
            prev = p->group;
        }
        return ::testing::AssertionSuccess();
    }
};

}  // namespace pieces_test
