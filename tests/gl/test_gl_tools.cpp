// The magnifier on a real device: the lens shows the scene image under the mouse enlarged and
// upright, also when the screen is scaled and after a change of video mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"
#include "support/ENGINE_RENDERER.h"

namespace {

constexpr std::uint32_t kDark = 0xFF202020u, kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u;
constexpr int kMouseX = 400;  // the lens centre
constexpr int kMouseY = 300;
// The test scene: a white band right of the mouse and a red band above it, on dark grey.
constexpr int kBandNear = 40;  // virtual pixels from the mouse
constexpr int kBandFar = 60;
constexpr int kRedNear = 25;
constexpr int kRedFar = 40;
constexpr int kTolerance = 40;

int Difference(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)));
    return d;
}

class GlTools : public ::testing::Test {
protected:
    std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> sys;
    std::vector<std::uint32_t> screen;
    int backW = 0;

    void SetUp() override {
        ASSERT_TRUE(OpenEngineRenderer()) << "no GL 3.3 device under the offscreen driver";
        JGAMENAME.centre[0] = kEngineTestW / 2;
        JGAMENAME.centre[1] = kEngineTestH / 2;
        sys = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
        sys->life.state = GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying;
        JGAMENAME.input.Clear();
    }
    void TearDown() override {
        sys.reset();
        VELNAME->ChangeVideoMode(kEngineTestW, kEngineTestH, false);
        VELNAME->SetVirtualSize(kEngineTestW, kEngineTestH);
    }

    // The test scene with the lens over it, read back.
    void Frame(const std::string& shot) {
        VEL::GRAFIX* g = VELNAME;
        const float w = static_cast<float>(g->GetWidth()), h = static_cast<float>(g->GetHeight());
        ASSERT_EQ(g->BeginFrame(), 0);
        g->DrawRect(0, 0, w, h, kDark, kDark);
        g->DrawRect(kMouseX + kBandNear, 0, kMouseX + kBandFar, h, kWhite, kWhite);
        g->DrawRect(0, kMouseY - kRedFar, w, kMouseY - kRedNear, kRed, kRed);
        g->EndOffscreen();
        ASSERT_EQ(g->BeginBackbuffer(), 0);
        sys->DrawOverlay();
        int rw = 0, rh = 0;
        ASSERT_TRUE(g->ReadPixels(VEL::RENDER_TARGET::BackBuffer, screen, rw, rh));
        backW = rw;
        const std::string dir = MOZAIKA_ARTIFACT_DIR;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(VEL::platform::SavePng(dir + "/" + shot, rw, rh, screen.data()));
        g->EndFrame();
    }
    // The back-buffer pixel showing virtual point (x, y).
    std::uint32_t At(float x, float y) const {
        const VEL::GRAFIX* g = VELNAME;
        const int wx = static_cast<int>(x * g->scaleX) + g->offsetX, wy = static_cast<int>(y * g->scaleY) + g->offsetY;
        return screen[static_cast<std::size_t>(wy) * static_cast<std::size_t>(backW) + static_cast<std::size_t>(wx)];
    }
    // The lens enlarges 200 / 140 times about the mouse: the white band (40..60 pixels right of it)
    // shows 57..86 pixels right of the lens centre, the red band (25..40 above) 36..57 above; a
    // mirrored lens would show red below the centre.
    void ExpectEnlargedUprightLens() {
        const struct {
            int dx, dy;
            std::uint32_t colour;
        } probes[] = {
            {75, 20, kWhite},   // the scene has dark grey here: only the lens shows the band
            {45, 20, kDark},    // the scene has the band here: the lens shows what lies nearer
            {-20, -46, kRed},   // the scene has dark grey here
            {-20, 46, kDark},   // a mirrored lens would show red here
            {-20, -30, kDark},  // the scene has the red band here
        };
        for (const auto& p : probes) {
            const std::uint32_t seen = At(static_cast<float>(kMouseX + p.dx), static_cast<float>(kMouseY + p.dy));
            EXPECT_LT(Difference(seen, p.colour), kTolerance) << p.dx << "," << p.dy << " shows " << std::hex << seen;
        }
        // Outside the lens the scene shows as it is.
        EXPECT_LT(Difference(At(kMouseX + 150.0f, kMouseY - 30.0f), kRed), kTolerance);
        EXPECT_LT(Difference(At(kMouseX + 50.0f, kMouseY + 150.0f), kWhite), kTolerance);
    }
};

TEST_F(GlTools, TheLensShowsTheSceneUprightWhenScaledAndAfterAModeChange) {
    sys->ToggleMagnifier();
    JGAMENAME.input.x = kMouseX;
    JGAMENAME.input.y = kMouseY;
    Frame("tools_magnifier_1to1.png");
    ExpectEnlargedUprightLens();

    // A smaller virtual screen, scaled up and centred in the back buffer.
    VELNAME->SetVirtualSize(800, 600);
    ASSERT_NE(VELNAME->scaleX, 1.0f);
    Frame("tools_magnifier_scaled.png");
    ExpectEnlargedUprightLens();

    // A new video mode resizes the scene image; the lens keeps the renderer's scene texture.
    ASSERT_TRUE(VELNAME->ChangeVideoMode(800, 600, false));
    VELNAME->SetVirtualSize(1024, 768);
    EXPECT_EQ(sys->sprites.magnifier->GetTexture(), VELNAME->GetScreenTexture());
    Frame("tools_magnifier_new_mode.png");
    ExpectEnlargedUprightLens();
}

}  // namespace
