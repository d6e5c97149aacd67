// Frames that draw what the screen shows already are dropped: the device sees nothing of them and
// nothing is presented, while any change of the drawing, of a texture, of the states a frame starts
// from or of the window has the frame drawn and presented as before.
#include "engine/GRAFIX.h"
#include "support/RECORDING_DEVICE.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class FrameFilter : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<RECORDING_DEVICE>();
        dev = d.get();
        g.InitWithDevice(std::move(d), 1024, 768);
        g.SetVirtualSize(1024, 768);
        g.SetDropUnchangedFrames(true);
        picture = g.TextureCreate(8, 8);
    }

    // One frame of a quad at x with the picture (and whatever inFrame does in the scene pass);
    // answers whether it was presented. The quads a frame draws reach the device only then.
    bool Frame(float x, const std::function<void()>& inFrame = {}) {
        const int presented = g.FramesPresented();
        EXPECT_EQ(g.BeginFrame(), 0);
        VEL::SPRITE_QUAD q;
        q.corner[1] = {0, 50, 0, 1};
        q.corner[2] = {60, 50, 1, 1};
        q.corner[3] = {60, 0, 1, 0};
        q.texture = picture;
        g.DrawSprite(q, x, 10, 1, 1, 0, 0, 0);
        if (inFrame) inFrame();
        g.EndOffscreen();
        g.BeginBackbuffer();
        g.EndFrame();
        return g.FramesPresented() > presented;
    }

    VEL::GRAFIX g;
    RECORDING_DEVICE* dev = nullptr;
    VEL::VELTEX picture = nullptr;
};

TEST_F(FrameFilter, TheSameFrameAgainIsDroppedAndAnyChangeIsPresented) {
    EXPECT_TRUE(Frame(100));
    Frame(100);  // the first frame started from no states at all; this one from its own
    const std::size_t draws = dev->draws.size();
    EXPECT_FALSE(Frame(100));
    EXPECT_FALSE(Frame(100));
    EXPECT_EQ(dev->draws.size(), draws) << "a dropped frame sends the device nothing";
    EXPECT_EQ(g.FramesDropped(), 2);

    float x = 100;
    struct CASE {
        const char* what;
        std::function<bool()> frame;  // answers whether it was presented
    };
    const CASE cases[] = {
        {"the quad moved", [&] { return Frame(++x); }},
        {"the picture's pixels changed", [&] {
             g.TextureLock(picture)[0] = 0xFF00FF00u;
             g.TextureUnlock(picture);
             return Frame(x);
         }},
        {"the window lost what it showed", [&] {
             g.Invalidate();
             return Frame(x);
         }},
        {"the back buffer's size changed", [&] {
             g.ChangeVideoMode(800, 600, false);
             return Frame(x);
         }},
    };
    for (const CASE& c : cases) {
        Frame(x);
        EXPECT_FALSE(Frame(x)) << c.what << ": the frame before is the same";
        EXPECT_TRUE(c.frame()) << c.what;
    }
}

TEST_F(FrameFilter, AFrameIsTheSameOnlyFromTheSameStatesAndADroppedOneLeavesThemAsExpected) {
    EXPECT_TRUE(Frame(100));
    // The renderer changes its blend between frames: the frame starts from another state, and its
    // quad's own blend is set again, so it differs from the one on the screen.
    g.SetBlend(VEL::kBlendAdd);
    EXPECT_TRUE(Frame(100));
    // Once more from the same state: the same frame, dropped. The device was last given the additive
    // blend before it, but the renderer now believes in the blend the frame ended on (the scene's
    // copy to the window): the device holds that one too.
    g.SetBlend(VEL::kBlendAdd);
    ASSERT_EQ(dev->blends.back(), VEL::kBlendAdd);
    EXPECT_FALSE(Frame(100));
    EXPECT_EQ(g.GetBlend(), VEL::kBlendAlpha);
    EXPECT_EQ(dev->blends.back(), VEL::kBlendAlpha);
}

TEST_F(FrameFilter, ReadingThePixelsSendsTheFrameAndOffEveryFrameGoes) {
    EXPECT_TRUE(Frame(100));
    const std::size_t draws = dev->draws.size();
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(Frame(100, [&] {
        g.ReadPixels(VEL::RENDER_TARGET::Scene, px, w, h);
        EXPECT_GT(dev->draws.size(), draws) << "what was drawn before the read reached the device first";
    }));
    g.SetDropUnchangedFrames(false);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Frame(100));
    EXPECT_EQ(g.FramesDropped(), 0);
}

}  // namespace
