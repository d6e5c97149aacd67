#include "engine/platform/GL_RENDER_DEVICE.h"
#include "support/GL_FIXTURE.h"

#include <functional>

namespace {

// Corners run top left, bottom left, bottom right, top right, each as x, y, u, v. The origin is
// the top left corner, so the position given to DrawSprite is where that corner lands.
VEL::SPRITE_QUAD Quad(VEL::VELTEX t, float w, float h, std::uint32_t color, int blend) {
    VEL::SPRITE_QUAD q;
    q.corner[0] = {0, 0, 0, 0};
    q.corner[1] = {0, h, 0, 1};
    q.corner[2] = {w, h, 1, 1};
    q.corner[3] = {w, 0, 1, 0};
    q.texture = t;
    q.color = color;
    q.blend = blend;
    return q;
}

class GlRenderer : public GL_FIXTURE {
protected:
    // The draw calls draw's quads take in a frame once their textures are on the device (a texture's
    // first upload ends the batch before it); the frame's pixels are read back.
    int BatchedDrawCalls(const std::function<void()>& draw) {
        auto frame = [&](bool quads) {
            const int before = g.Device()->DrawCalls();
            EXPECT_EQ(g.BeginFrame(), 0);
            g.SetFiltering(false);
            if (quads) draw();
            g.EndOffscreen();
            EXPECT_EQ(g.BeginBackbuffer(), 0);
            ReadBack();
            g.EndFrame();
            return g.Device()->DrawCalls() - before;
        };
        const int empty = frame(false);
        frame(true);
        return frame(true) - empty;
    }
};

TEST_F(GlRenderer, SpriteLandsOnTheScaledAndCentredPixel) {
    // The scale is 1080 / 768 = 1.40625, so the picture is 1440 wide and starts at x = 240;
    // virtual 100 lands at 240 + 140.6 = 380.6.
    Open(1920, 1080, 1024, 768);
    ASSERT_EQ(g.BeginFrame(), 0);
    // 20 x 20 virtual pixels at (100, 100): back buffer 380.6 .. 408.8 across, 140.6 .. 168.8 down.
    g.DrawSprite(Quad(nullptr, 20, 20, 0xFFFF0000, 1), 100, 100, 1, 1, 0, 0, 0);
    g.EndOffscreen();
    ASSERT_EQ(g.BeginBackbuffer(), 0);
    ReadBack();
    EXPECT_TRUE(ColorNear(At(395, 155), 0xFFFF0000));  // inside, and upright: near the top
    EXPECT_TRUE(ColorNear(At(375, 155), 0xFF000000));  // left of it
    EXPECT_TRUE(ColorNear(At(395, 172), 0xFF000000));  // below it
    EXPECT_TRUE(ColorNear(At(395, 1080 - 155), 0xFF000000));  // not mirrored to the bottom
    g.EndFrame();
}

TEST_F(GlRenderer, BlendModesGiveTheirColours) {
    Open(256, 64, 256, 64);
    g.SetClearColor(0xFF404040);
    VEL::VELTEX grey = g.TextureCreate(4, 4);
    std::fill_n(g.TextureLock(grey), 16, 0xFF404040u);
    g.TextureUnlock(grey);
    ASSERT_EQ(g.BeginFrame(), 0);
    g.DrawSprite(Quad(nullptr, 32, 32, 0x80FF0000, 1), 0, 0, 1, 1, 0, 0, 0);    // half red over grey
    g.DrawSprite(Quad(nullptr, 32, 32, 0x80FF0000, 2), 64, 0, 1, 1, 0, 0, 0);   // add half red
    g.DrawSprite(Quad(grey, 32, 32, 0xFF202020, 3), 128, 0, 1, 1, 0, 0, 0);     // texture + colour, added
    g.DrawSprite(Quad(grey, 32, 32, 0xFF202020, 2), 192, 0, 1, 1, 0, 0, 0);     // texture x colour, added
    g.EndOffscreen();
    ASSERT_EQ(g.BeginBackbuffer(), 0);
    ReadBack();
    // Alpha 0x80 is about one half: red 255 / 2 + 64 / 2 gives about 0x9F, green and blue 64 / 2
    // give 0x20.
    EXPECT_TRUE(ColorNear(At(16, 16), 0xFF9F2020));
    EXPECT_TRUE(ColorNear(At(80, 16), 0xFFC04040));
    // 0x40 + 0x20 = 0x60, then 0x40 of background makes 0xA0.
    EXPECT_TRUE(ColorNear(At(144, 16), 0xFFA0A0A0));
    // 64 x 32 / 255 is about 8, and 0x40 + 8 = 0x48.
    EXPECT_TRUE(ColorNear(At(208, 16), 0xFF484848));
    EXPECT_TRUE(ColorNear(At(250, 60), 0xFF404040));
    g.EndFrame();
}

TEST_F(GlRenderer, PointSpritesDraw) {
    Open(128, 128, 128, 128);
    VEL::PARTICLE_NODE a, b;
    a.alive = true;
    a.x = 30;
    a.y = 30;
    a.color = 0xFF00FF00;
    a.next = &b;
    b.alive = false;  // dead points are skipped
    b.x = 90;
    b.y = 90;
    VEL::PARTICLE_LIST list;
    list.first = &a;
    list.size = 10;
    list.blend = 4;
    ASSERT_EQ(g.BeginFrame(), 0);
    g.DrawPoints(list);
    g.EndOffscreen();
    ASSERT_EQ(g.BeginBackbuffer(), 0);
    ReadBack();
    EXPECT_TRUE(ColorNear(At(30, 30), 0xFF00FF00));
    EXPECT_TRUE(ColorNear(At(90, 90), 0xFF000000));
    // 15 pixels below the live point's centre, so a point drawn much larger than its size of 10
    // fails here.
    EXPECT_TRUE(ColorNear(At(30, 45), 0xFF000000));
    g.EndFrame();
}

// Quads from more plain textures than one draw call can sample: the first twelve textures share a call
// (a texture drawn again reuses its slot), the rest go in the next, and every overlap keeps its order.
TEST_F(GlRenderer, QuadsFromManyTexturesShareDrawCallsInOrder) {
    constexpr int kSlots = VEL::platform::GL_RENDER_DEVICE::kTextureSlots;
    constexpr int kTextures = kSlots + 2, kStep = 16, kSide = 20;  // pixels: each quad overlaps the next by 4
    constexpr int kAgainX = 5 * kStep, kAgainY = 12;               // the first texture drawn again, over the sixth
    Open(256, 64, 256, 64);
    std::vector<VEL::VELTEX> textures;
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < kTextures; ++i) {
        colours.push_back(0xFF000000u | static_cast<std::uint32_t>(i * 18) << 16 |
                          static_cast<std::uint32_t>(255 - i * 18) << 8 | static_cast<std::uint32_t>(i % 2 * 200));
        textures.push_back(g.TextureCreate(2, 2));
        std::fill_n(g.TextureLock(textures.back()), 4, colours.back());
        g.TextureUnlock(textures.back());
    }
    EXPECT_EQ(BatchedDrawCalls([&] {
                  for (int i = 0; i < kTextures; ++i) {
                      g.DrawSprite(Quad(textures[static_cast<std::size_t>(i)], kSide, kSide, 0xFFFFFFFF, 1),
                                   static_cast<float>(i * kStep), 0, 1, 1, 0, 0, 0);
                      if (i == kSlots - 1)
                          g.DrawSprite(Quad(textures[0], kSide, kSide, 0xFFFFFFFF, 1), kAgainX, kAgainY, 1, 1, 0, 0, 0);
                  }
              }),
              2);
    for (int i = 0; i < kTextures; ++i) {
        EXPECT_TRUE(ColorNear(At(i * kStep + kStep / 2, 4), colours[static_cast<std::size_t>(i)])) << i;
        if (i + 1 < kTextures) {  // the later quad lies over the overlap, across the call boundary too
            EXPECT_TRUE(ColorNear(At(i * kStep + kStep + 2, 4), colours[static_cast<std::size_t>(i + 1)])) << i;
        }
    }
    EXPECT_TRUE(ColorNear(At(kAgainX + kSide / 2, kAgainY + kSide / 2), colours[0]));
    EXPECT_TRUE(ColorNear(At(kAgainX + kSide / 2, kAgainY + kSide + 4), 0xFF000000));
}

// Each slot keeps its own smoothing: one texture of two texels, red and blue, stretched nearest and then
// smoothed in the same call shows a hard edge above and a blend below.
TEST_F(GlRenderer, SmoothedAndSharpQuadsShareACall) {
    Open(128, 64, 128, 64);
    VEL::VELTEX t = g.TextureCreate(2, 1);
    g.TextureLock(t)[0] = 0xFFFF0000;
    g.TextureLock(t)[1] = 0xFF0000FF;
    g.TextureUnlock(t);
    EXPECT_EQ(BatchedDrawCalls([&] {
                  g.DrawSprite(Quad(t, 64, 16, 0xFFFFFFFF, 1), 0, 0, 1, 1, 0, 0, 0);
                  g.SetFiltering(true);
                  g.DrawSprite(Quad(t, 64, 16, 0xFFFFFFFF, 1), 0, 32, 1, 1, 0, 0, 0);
                  g.SetFiltering(false);
              }),
              1);
    EXPECT_TRUE(ColorNear(At(30, 8), 0xFFFF0000));  // nearest: still the red texel just left of the middle
    const std::uint32_t blend = At(30, 40);         // linear: about half way from red to blue
    EXPECT_GT((blend >> 16) & 0xFF, 90u);
    EXPECT_GT(blend & 0xFF, 60u);
}

// A smoothed quad inside its picture holds the edge texels at its edges (no line of the opposite edge
// along a scaled sprite's side), while an axis that tiles the picture still wraps. Texture: a dark texel
// above a light one; the first quad shows it once, the second tiles it twice down.
TEST_F(GlRenderer, SmoothedQuadsHoldTheirEdgeTexelsUnlessTheyTile) {
    Open(64, 128, 64, 128);
    constexpr std::uint32_t kDark = 0xFF000000, kLight = 0xFFFFFFFF;
    VEL::VELTEX t = g.TextureCreate(1, 2);
    g.TextureLock(t)[0] = kDark;
    g.TextureLock(t)[1] = kLight;
    g.TextureUnlock(t);
    VEL::SPRITE_QUAD tiled = Quad(t, 16, 64, 0xFFFFFFFF, 1);
    for (int k : {1, 2}) tiled.corner[k].v = 2.0f;  // corners 1 and 2 are the bottom ones
    BatchedDrawCalls([&] {
        g.SetFiltering(true);
        g.DrawSprite(Quad(t, 16, 64, 0xFFFFFFFF, 1), 0, 0, 1, 1, 0, 0, 0);
        g.DrawSprite(tiled, 32, 0, 1, 1, 0, 0, 0);
        g.SetFiltering(false);
    });
    EXPECT_TRUE(ColorNear(At(8, 63), kLight));  // the bottom row: the light texel alone
    EXPECT_TRUE(ColorNear(At(8, 0), kDark));    // the top row: the dark one
    const std::uint32_t seam = At(40, 31);      // the tiled quad's middle: light blending into the next dark
    EXPECT_LT(seam & 0xFF, 200u);
    EXPECT_GT(seam & 0xFF, 50u);
}

// A quad over more than half the target is drawn only with quads of its own texture (the fast program
// for large fills): small quad, large quad, small quad of another texture take three calls.
TEST_F(GlRenderer, ALargeQuadKeepsItsDrawCallToItsOwnTexture) {
    Open(256, 64, 256, 64);
    const std::uint32_t colours[2] = {0xFFC03010, 0xFF1060C0};
    VEL::VELTEX textures[2];
    for (int i = 0; i < 2; ++i) {
        textures[i] = g.TextureCreate(2, 2);
        std::fill_n(g.TextureLock(textures[i]), 4, colours[i]);
        g.TextureUnlock(textures[i]);
    }
    EXPECT_EQ(BatchedDrawCalls([&] {
                  g.DrawSprite(Quad(textures[0], 24, 24, 0xFFFFFFFF, 1), 0, 0, 1, 1, 0, 0, 0);
                  g.DrawSprite(Quad(textures[1], 200, 60, 0xFFFFFFFF, 1), 30, 0, 1, 1, 0, 0, 0);  // 73 % of the target
                  g.DrawSprite(Quad(textures[0], 24, 24, 0xFFFFFFFF, 1), 40, 10, 1, 1, 0, 0, 0);
              }),
              3);
    EXPECT_TRUE(ColorNear(At(10, 10), colours[0]));
    EXPECT_TRUE(ColorNear(At(150, 30), colours[1]));
    EXPECT_TRUE(ColorNear(At(50, 20), colours[0]));  // the later small quad over the large one
}

TEST_F(GlRenderer, LoadedAndCopiedPicturesKeepTheirColours) {
    Open(128, 64, 128, 64);
    const std::uint32_t src[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    const std::string png = ArtifactDir() + "/two_by_two.png";
    ASSERT_TRUE(VEL::platform::SavePng(png, 2, 2, src));
    VEL::VELTEX loaded = g.LoadTexture(png);
    ASSERT_NE(loaded, g.GetDefaultTexture());
    EXPECT_EQ(g.LastWidth(), 2);
    // A created texture filled from the loaded one's pixels must look the same.
    VEL::VELTEX made = g.TextureCreate(2, 2);
    std::copy_n(g.TextureLock(loaded), 4, g.TextureLock(made));
    g.TextureUnlock(made);
    ASSERT_EQ(g.BeginFrame(), 0);
    // Without smoothing each texel stays a flat 16 x 16 block, so the samples at 8 and 24 hit
    // block centres with unmixed colours.
    g.SetFiltering(false);
    g.DrawSprite(Quad(loaded, 32, 32, 0xFFFFFFFF, 1), 0, 0, 1, 1, 0, 0, 0);
    g.DrawSprite(Quad(made, 32, 32, 0xFFFFFFFF, 1), 64, 0, 1, 1, 0, 0, 0);
    g.EndOffscreen();
    ASSERT_EQ(g.BeginBackbuffer(), 0);
    ReadBack();
    for (int base : {0, 64}) {
        EXPECT_TRUE(ColorNear(At(base + 8, 8), src[0])) << base;
        EXPECT_TRUE(ColorNear(At(base + 24, 8), src[1])) << base;
        EXPECT_TRUE(ColorNear(At(base + 8, 24), src[2])) << base;
        EXPECT_TRUE(ColorNear(At(base + 24, 24), src[3])) << base;
    }
    g.EndFrame();
}

TEST_F(GlRenderer, SceneImageStaysUsableAcrossModeChanges) {
    Open(320, 240, 320, 240);
    VEL::VELTEX scene = g.GetScreenTexture();
    ASSERT_TRUE(g.ChangeVideoMode(640, 480, false));
    g.SetVirtualSize(320, 240);
    // The handle taken before the mode change must stay the same while its image grows to the new
    // width.
    EXPECT_EQ(g.GetScreenTexture(), scene);
    EXPECT_EQ(g.TextureWidth(scene), 640);
    ASSERT_EQ(g.BeginFrame(), 0);
    g.DrawSprite(Quad(nullptr, 10, 10, 0xFF0000FF, 1), 0, 0, 1, 1, 0, 0, 0);
    g.EndOffscreen();
    // The rebuilt scene image holds the virtual screen doubled, top row first.
    ASSERT_TRUE(g.ReadPixels(VEL::RENDER_TARGET::Scene, pixels, pw, ph));
    EXPECT_EQ(pw, 640);
    EXPECT_TRUE(ColorNear(At(5, 5), 0xFF0000FF));
    EXPECT_TRUE(ColorNear(At(25, 25), 0xFF000000));
    // The mirror of the first sample, 480 - 5, which would be blue if the rows came back bottom
    // first.
    EXPECT_TRUE(ColorNear(At(5, 475), 0xFF000000));
    g.BeginBackbuffer();
    g.EndFrame();
}

}  // namespace
