// Scenes with every drawing feature of the pieces (shadows, turns, tints, fading, glows, raised and
// pocketed pieces, the picture under them), saved as screenshots with the draw calls each frame
// took. With MOZAIKA_BATCH_REFERENCE set to a folder of earlier screenshots of the same scenes (taken
// before a change to how pieces are drawn), each one must match it pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>


#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"
#include "support/ENGINE_RENDERER.h"
#include "support/PIECE_SCENES.h"
#include "unit/test_cut_support.h"

namespace {

constexpr std::uint32_t kTable = 0xFF4F6B45u;  // felt-green table
constexpr float kStep = 0.02f;                  // seconds per frame
constexpr int kLandingFrames = 200;             // 4 seconds: every flight has ended
constexpr int kPictureW = 600;                  // synthetic picture, pixels
constexpr int kPictureH = 450;
constexpr int kN = 6;                           // pieces along the shorter side: 8 x 6
constexpr float kDistortion = 0.6f;
constexpr int kFrameDrawCallGoal = 20;          // draw calls of a whole frame in play, whatever the pieces
constexpr int kCallsPerGlow = 2;                // the glow's own call and the rest of the run after it

class GlBatch : public ::testing::Test {
protected:
    std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> sys;
    std::vector<std::uint32_t> screen;

    // The suite runs first in the program: it draws on a window of its own and gives the renderer
    // back without a device, so the suites after it find the renderer as they would without it.
    static inline VEL::platform::PLATFORM_WINDOW* window = nullptr;
    static void SetUpTestSuite() {
        if (VELNAME->HasDevice()) return;
        window = new VEL::platform::PLATFORM_WINDOW;
        if (!window->Create("batch", kEngineTestW, kEngineTestH, true)) return;
        auto device = window->CreateDevice();
        if (!device) return;
        int dw = 0, dh = 0;
        window->DrawableSize(dw, dh);
        VELNAME->InitWithDevice(std::move(device), dw, dh);
    }
    static void TearDownTestSuite() {
        if (window == nullptr) return;
        VELNAME->InitWithDevice(nullptr, kEngineTestW, kEngineTestH);
        delete window;
        window = nullptr;
    }

    void SetUp() override {
        if (window)
            window->MakeCurrent();
        else
            ASSERT_TRUE(OpenEngineRenderer());
        ASSERT_TRUE(VELNAME->HasDevice()) << "no GL 3.3 device under the offscreen driver";
        VELNAME->SetVirtualSize(kEngineTestW, kEngineTestH);
        JGAMENAME.centre[0] = kEngineTestW / 2;
        JGAMENAME.centre[1] = kEngineTestH / 2;
        JGAMENAME.input.Clear();
        JGAMENAME.input.x = JGAMENAME.input.y = 2;  // no hover glow
        const GAME::PIXEL_IMAGE img = cut_test::MakePicture(kPictureW, kPictureH);
        VEL::VELTEX t = VELNAME->TextureCreate(kPictureW, kPictureH);
        std::copy(img.px.begin(), img.px.end(), VELNAME->TextureLock(t));
        VELNAME->TextureUnlock(t);
        sys = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
        sys->InitWithPicture(std::make_unique<JST::JSPRITE>(t), "picture", kN, 0, nullptr, true, kDistortion, 0);
        sys->SetTableColour(kTable);
        piece_scenes::HideStandIns(*sys);
        sys->ScheduleCut();
        Frame();
        ASSERT_EQ(sys->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
        for (int k = 0; k < kLandingFrames; ++k) Frame();
    }
    void TearDown() override { sys.reset(); }

    void Frame() {
        JGAMENAME.timer.frameTime = kStep;
        sys->Update(0, kStep);
    }
    GAME::PUZZLE_PIECE& At(int c, int r) { return *sys->grid[static_cast<std::size_t>(c + r * sys->cols)]; }

    // Every piece upright at its place over the picture centred on the screen.
    void Assemble() {
        piece_scenes::Assemble(*sys, kEngineTestW, kEngineTestH);
        Frame();
    }

    // Draws one frame of the system, saves it and records the draw calls the frame took (the copy
    // of the scene to the window included). They stay under the goal however many pieces there are;
    // each glow, added light drawn right after its piece, may split a run of pieces in two.
    void Render(const std::string& file, int glows = 0) {
        VEL::GRAFIX* g = VELNAME;
        const int before = g->Device()->DrawCalls();
        EXPECT_EQ(g->BeginFrame(), 0);
        sys->Draw(0);
        g->EndOffscreen();
        EXPECT_EQ(g->BeginBackbuffer(), 0);
        int w = 0, h = 0;
        EXPECT_TRUE(g->ReadPixels(VEL::RENDER_TARGET::BackBuffer, screen, w, h));
        const std::string dir = MOZAIKA_ARTIFACT_DIR;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(VEL::platform::SavePng(dir + "/" + file, w, h, screen.data()));
        g->EndFrame();
        const int drawCalls = g->Device()->DrawCalls() - before;
        RecordProperty(file + "_draw_calls", drawCalls);
        EXPECT_LT(drawCalls, kFrameDrawCallGoal + kCallsPerGlow * glows) << file;
        CompareWithReference(file, w, h);
    }

    // Pixel-by-pixel comparison with an earlier screenshot of the same scene, when one is given.
    void CompareWithReference(const std::string& file, int w, int h) {
        const char* refDir = std::getenv("MOZAIKA_BATCH_REFERENCE");
        if (refDir == nullptr || *refDir == '\0') return;
        std::ifstream in(std::string(refDir) + "/" + file, std::ios::binary);
        ASSERT_TRUE(in) << "no reference " << file;
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int rw = 0, rh = 0;
        std::vector<std::uint32_t> ref;
        ASSERT_TRUE(VEL::platform::DecodeImage(bytes.data(), bytes.size(), rw, rh, ref));
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        int differ = 0, firstX = -1, firstY = -1;
        for (int i = 0; i < w * h; ++i) {
            if ((ref[static_cast<std::size_t>(i)] & 0xFFFFFFu) == (screen[static_cast<std::size_t>(i)] & 0xFFFFFFu)) continue;
            if (differ++ == 0) firstX = i % w, firstY = i / w;
        }
        EXPECT_EQ(differ, 0) << file << ": first difference at " << firstX << "," << firstY;
    }
};

TEST_F(GlBatch, ScatteredPiecesWithEveryToolOn) {
    ASSERT_GE(sys->cols, 6);
    ASSERT_GE(sys->rows, 5);
    Render("batch_scattered.png");

    // Tints, fading, a turn under way, glows, raised and pocketed pieces and the picture beneath.
    sys->tools.image = true;
    At(0, 0).selected = true;
    At(1, 0).selected = true;
    At(2, 0).opacity = 0.5f;
    At(3, 0).highlighted = true;
    At(4, 0).lift = 0.6f;
    At(5, 0).lift = 1.0f;
    At(5, 0).highlighted = true;
    At(0, 1).inPocket = 1;
    At(1, 1).sprite->angle += 0.4f;
    At(2, 1).placed = true;
    At(2, 1).highlighted = true;  // a placed piece does not glow
    sys->wave.index = 0;            // the border wave on the ring's first piece
    sys->wave.timer = 0.1f;
    Render("batch_scattered_tools.png", 3);  // two hovered pieces and the wave
}

TEST_F(GlBatch, AssembledPiecesWithGroupsAndGlows) {
    Assemble();
    Render("batch_assembled.png");

    // The top two rows one group glowing after a join, one piece of it selected; the picture beneath.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < sys->cols; ++c) At(c, r).group = 7;
    sys->pulse.group = 7;
    sys->pulse.phase = 1.0f;
    sys->tools.image = true;
    At(3, 1).selected = true;
    At(4, 3).highlighted = true;
    Render("batch_assembled_glows.png", 2 * sys->cols + 1);  // the group and the hovered piece
}

// More pieces than the device allows layers in one array texture: their layers go to several arrays,
// and the pieces show the same pixels as from one, in whatever order they lie; up to four arrays
// share a draw call.
TEST_F(GlBatch, PiecesOverSeveralArrayTexturesShowTheSamePixels) {
    const int pieces = static_cast<int>(sys->grid.size());
    // Neighbours in the drawing order come from far apart in the grid, so from different arrays.
    auto shuffle = [&] {
        auto key = [&](const auto& p) { return (p->col + p->row * sys->cols) * 7 % pieces; };
        std::sort(sys->zOrder.begin(), sys->zOrder.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    };
    shuffle();
    Render("batch_one_array.png");
    const std::vector<std::uint32_t> one = screen;
    struct CASE {
        int limit;    // layers the device allows in one array texture
        int arrays;
        int glows;    // the draw calls allowed beyond the goal, in glows
    };
    const CASE cases[] = {
        {pieces / 3 + 1, 3, 0},
        {7, (pieces + 6) / 7, pieces / 2},  // more arrays than a draw call takes: a call per change
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " layers an array");
        VELNAME->SetLayerLimitForTests(c.limit);
        TearDown();
        SetUp();  // the same cut, landed at the same places
        VELNAME->SetLayerLimitForTests(0);
        shuffle();
        Render("batch_arrays_" + std::to_string(c.arrays) + ".png", c.glows);
        std::set<const VEL::TEXTURE*> arrays;
        for (const GAME::PUZZLE_PIECE* p : sys->grid) arrays.insert(p->sprite->GetTexture()->array);
        EXPECT_EQ(arrays.size(), 1u) << "one array texture, split only on the device";
        ASSERT_EQ(screen.size(), one.size());
        int differ = 0;
        for (std::size_t i = 0; i < screen.size(); ++i) differ += (screen[i] & 0xFFFFFFu) != (one[i] & 0xFFFFFFu) ? 1 : 0;
        EXPECT_EQ(differ, 0);
    }
}

}  // namespace
