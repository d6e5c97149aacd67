// The renderer's count of quads drawn with their texture magnified, on the recording device.
#include "engine/ENLARGED_DRAWS.h"
#include "engine/GRAFIX.h"
#include "support/RECORDING_DEVICE.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

constexpr int kBackW = 1920, kBackH = 1080;

struct RENDERER {
    VEL::GRAFIX g;
    RECORDING_DEVICE* dev;
    // A back buffer of kBackW x kBackH showing a virtual screen of kBackW / scale.
    explicit RENDERER(int scale = 1) {
        auto d = std::make_unique<RECORDING_DEVICE>();
        dev = d.get();
        g.InitWithDevice(std::move(d), kBackW, kBackH);
        g.SetVirtualSize(kBackW / scale, kBackH / scale);
    }
    // A w x h picture with detail along both axes.
    VEL::VELTEX Texture(int w, int h) {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint32_t>(i * 2654435761u);
        return g.TextureAdopt(w, h, std::move(px));
    }
    // A view of a w x h box in the first layer of a 64 x 64 array.
    VEL::VELTEX LayerView(int w, int h) {
        constexpr int kLayer = 64;
        VEL::VELTEX array = g.TextureLayersAdopt(kLayer, kLayer, 1, std::vector<std::uint32_t>(kLayer * kLayer));
        return g.TextureLayerView(array, 0, w, h, VEL::LAYER_CLIP{0, 0, 1, 1});
    }
    // One frame: draw() between its start and its end; the frame's count.
    template <class DRAW>
    int Frame(DRAW draw) {
        EXPECT_EQ(g.BeginFrame(), 0);
        draw();
        g.EndOffscreen();
        g.BeginBackbuffer();
        g.EndFrame();
        return g.MagnifiedQuads();
    }
};

// A w x h quad (virtual pixels) showing u, v from 0 to u1, v1 of t.
VEL::SPRITE_QUAD Quad(VEL::VELTEX t, float w, float h, float u1 = 1.0f, float v1 = 1.0f) {
    VEL::SPRITE_QUAD q;
    q.corner[0] = {0, 0, 0, 0};
    q.corner[1] = {0, h, 0, v1};
    q.corner[2] = {w, h, u1, v1};
    q.corner[3] = {w, 0, u1, 0};
    q.texture = t;
    return q;
}

TEST(GrafixMagnified, QuadsCountWhenATexelCoversMoreThanATenthOverAPixel) {
    struct CASE {
        const char* what;
        int texW, texH;
        bool layerView;
        float quadW, quadH, u1, v1;
        float sx, sy, angle;  // the sprite's scale and turn
        int screenScale;      // device pixels per virtual pixel
        float factor;         // 0: not magnified
    };
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    for (const CASE& c : {
             CASE{"1:1", 100, 50, false, 100, 50, 1, 1, 1, 1, 0, 1, 0},
             CASE{"minified", 100, 50, false, 50, 20, 1, 1, 1, 1, 0, 1, 0},
             CASE{"1.05 wide", 100, 50, false, 105, 50, 1, 1, 1, 1, 0, 1, 0},
             CASE{"1.2 tall", 100, 50, false, 100, 60, 1, 1, 1, 1, 0, 1, 1.2f},
             CASE{"1.2 wide by the sprite's scale", 100, 50, false, 100, 50, 1, 1, 1.2f, 1, 0, 1, 1.2f},
             CASE{"1.2 tall, turned a quarter", 100, 50, false, 100, 60, 1, 1, 1, 1, quarter, 1, 1.2f},
             CASE{"a part of it, 1:1", 100, 100, false, 25, 50, 0.25f, 0.5f, 1, 1, 0, 1, 0},
             CASE{"a part of it, enlarged", 100, 100, false, 50, 50, 0.25f, 0.5f, 1, 1, 0, 1, 2.0f},
             CASE{"tiled four times, 1:1", 16, 16, false, 64, 64, 4, 4, 1, 1, 0, 1, 0},
             CASE{"tiled twice over four tiles' room", 16, 16, false, 64, 32, 2, 2, 1, 1, 0, 1, 2.0f},
             CASE{"one texel row stretched down: only its width counts", 16, 16, false, 64, 64, 1, 0, 1, 1, 0, 1, 4.0f},
             CASE{"layer view by its box, 1:1", 40, 30, true, 40, 30, 1, 1, 1, 1, 0, 1, 0},
             CASE{"layer view, enlarged", 40, 30, true, 80, 30, 1, 1, 1, 1, 0, 1, 2.0f},
             CASE{"1:1 on a screen scaled twice", 100, 50, false, 100, 50, 1, 1, 1, 1, 0, 2, 2.0f},
             CASE{"half size on a screen scaled twice", 100, 50, false, 50, 25, 1, 1, 1, 1, 0, 2, 0},
         }) {
        SCOPED_TRACE(c.what);
        RENDERER r(c.screenScale);
        VEL::VELTEX t = c.layerView ? r.LayerView(c.texW, c.texH) : r.Texture(c.texW, c.texH);
        const VEL::SPRITE_QUAD q = Quad(t, c.quadW, c.quadH, c.u1, c.v1);
        const int count = r.Frame([&] { r.g.DrawSprite(q, 200, 200, c.sx, c.sy, c.angle, 0, 0); });
        ASSERT_EQ(count, c.factor > 0 ? 1 : 0);
        ASSERT_EQ(r.g.MagnifiedList().size(), static_cast<std::size_t>(count));
        if (count == 0) continue;
        const VEL::MAGNIFIED_QUAD& m = r.g.MagnifiedList()[0];
        EXPECT_NEAR(m.factor, c.factor, 1e-3f);
        EXPECT_EQ(m.width, c.texW);
        EXPECT_EQ(m.height, c.texH);
    }
}

TEST(GrafixMagnified, FillsFromTheStandInAndWhatLiesOffTheScreenAreLeftOut) {
    RENDERER r;
    VEL::VELTEX t = r.Texture(8, 8);
    const int count = r.Frame([&] {
        r.g.DrawRect(0, 0, 500, 500, 0xFF000000, 0xFFFF0000);                     // the stand-in
        r.g.DrawSprite(Quad(nullptr, 100, 100), 10, 10, 1, 1, 0, 0, 0);          // no texture: the stand-in
        r.g.DrawSprite(Quad(t, 100, 100), -500, 10, 1, 1, 0, 0, 0);              // left of the screen
        r.g.DrawSprite(Quad(t, 100, 100), 10, kBackH + 1, 1, 1, 0, 0, 0);        // below it
        r.g.DrawLine(0, 0, 1000, 1000, 0xFFFFFFFF);
    });
    EXPECT_EQ(count, 0);
}

TEST(GrafixMagnified, PicturesStretchedAlongAnAxisTheyDoNotChangeAlongLoseNothing) {
    RENDERER r;
    constexpr int kSize = 16;
    // Rows of one colour each (a gradient down), columns of one colour each (across), and one colour.
    std::vector<std::uint32_t> rows(kSize * kSize), columns(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            rows[static_cast<std::size_t>(y * kSize + x)] = 0xFF000000u | static_cast<std::uint32_t>(y);
            columns[static_cast<std::size_t>(y * kSize + x)] = 0xFF000000u | static_cast<std::uint32_t>(x);
        }
    VEL::VELTEX flatU = r.g.TextureAdopt(kSize, kSize, std::move(rows));
    VEL::VELTEX flatV = r.g.TextureAdopt(kSize, kSize, std::move(columns));
    VEL::VELTEX plain = r.g.TextureCreate(kSize, kSize);
    std::fill_n(r.g.TextureLock(plain), kSize * kSize, 0xFF336699u);
    r.g.TextureUnlock(plain);
    struct CASE {
        const char* what;
        VEL::VELTEX t;
        float w, h;
        int counted;
    };
    for (const CASE& c : {CASE{"rows stretched along u", flatU, 200, 16, 0},
                          CASE{"rows stretched along v", flatU, 16, 200, 1},
                          CASE{"columns stretched along v", flatV, 16, 200, 0},
                          CASE{"columns stretched along u", flatV, 200, 16, 1},
                          CASE{"one colour stretched both ways", plain, 500, 500, 0},
                          CASE{"a quad of no height", r.Texture(kSize, kSize), 500, 0, 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.Frame([&] { r.g.DrawSprite(Quad(c.t, c.w, c.h), 10, 10, 1, 1, 0, 0, 0); }), c.counted);
    }
    // An atlas whose left half is a strip of equal columns (one colour each row) and whose right
    // half has detail: its strip stretched along u loses nothing, its detail does.
    std::vector<std::uint32_t> atlas(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            atlas[static_cast<std::size_t>(y * kSize + x)] =
                x < kSize / 2 ? 0xFF000000u | static_cast<std::uint32_t>(y) : static_cast<std::uint32_t>(x * 77 + y * 13);
    VEL::VELTEX strip = r.g.TextureAdopt(kSize, kSize, std::move(atlas));
    VEL::SPRITE_QUAD left = Quad(strip, 300, 16, 0.25f, 1.0f);
    left.corner[0].u = left.corner[1].u = 0.0625f;  // columns 1..4, clear of the half's edge
    EXPECT_EQ(r.Frame([&] { r.g.DrawSprite(left, 10, 10, 1, 1, 0, 0, 0); }), 0);
    VEL::SPRITE_QUAD right = Quad(strip, 300, 16, 1.0f, 1.0f);
    right.corner[0].u = right.corner[1].u = 0.75f;
    EXPECT_EQ(r.Frame([&] { r.g.DrawSprite(right, 10, 10, 1, 1, 0, 0, 0); }), 1);

    // Unlocked with detail, the one-colour picture counts again.
    r.g.TextureLock(plain)[1] = 0xFF000000u;
    r.g.TextureUnlock(plain);
    EXPECT_EQ(r.Frame([&] { r.g.DrawSprite(Quad(plain, 500, 500), 10, 10, 1, 1, 0, 0, 0); }), 1);
}

TEST(GrafixMagnified, TheSceneImageCopiedToTheWindowIsOneToOneAndALensOverItIsNot) {
    RENDERER r;
    // The frame's own copy of the scene image to the back buffer is not counted.
    EXPECT_EQ(r.Frame([] {}), 0);
    // A quarter of the scene image over the whole screen, as a lens shows it.
    const VEL::SPRITE_QUAD lens = Quad(r.g.GetScreenTexture(), kBackW / 2.0f, kBackH / 2.0f, 0.25f, 0.25f);
    EXPECT_EQ(r.Frame([&] { r.g.DrawSprite(lens, 0, 0, 1, 1, 0, 0, 0); }), 1);
    EXPECT_EQ(r.g.MagnifiedList()[0].width, kBackW);
    EXPECT_NEAR(r.g.MagnifiedList()[0].factor, 2.0f, 1e-3f);
}

TEST(GrafixMagnified, EnlargedScopesNestAndLeaveTheirQuadsOut) {
    RENDERER r;
    const VEL::SPRITE_QUAD big = Quad(r.Texture(10, 10), 30, 30);
    const int count = r.Frame([&] {
        r.g.DrawSprite(big, 0, 0, 1, 1, 0, 0, 0);  // counted
        {
            VEL::ENLARGED_DRAWS outer(&r.g);
            r.g.DrawSprite(big, 0, 0, 1, 1, 0, 0, 0);
            {
                VEL::ENLARGED_DRAWS inner(&r.g);
                r.g.DrawSprite(big, 0, 0, 1, 1, 0, 0, 0);
            }
            EXPECT_TRUE(r.g.Enlarging()) << "the inner scope closing leaves the outer open";
            r.g.DrawSprite(big, 0, 0, 1, 1, 0, 0, 0);
        }
        EXPECT_FALSE(r.g.Enlarging());
        r.g.DrawSprite(big, 0, 0, 1, 1, 0, 0, 0);  // counted
        VEL::ENLARGED_DRAWS none(nullptr);          // no renderer, no scope
        r.g.DrawSprite(big, 0, 0, 1, 1, 0, 0, 0);  // counted
    });
    EXPECT_EQ(count, 3);
}

TEST(GrafixMagnified, TheCountIsTheLastFramesAndItsListIsCapped) {
    RENDERER r;
    const VEL::SPRITE_QUAD big = Quad(r.Texture(10, 10), 30, 30);
    const int many = static_cast<int>(VEL::GRAFIX::kMagnifiedListed) + 5;
    EXPECT_EQ(r.Frame([&] {
        for (int k = 0; k < many; ++k) r.g.DrawSprite(big, 0, 0, 1, 1, 0, 0, 0);
    }), many);
    EXPECT_EQ(r.g.MagnifiedList().size(), VEL::GRAFIX::kMagnifiedListed);
    // While a frame is drawn the last one's figures stand; a frame without any clears them.
    ASSERT_EQ(r.g.BeginFrame(), 0);
    r.g.DrawSprite(big, 0, 0, 1, 1, 0, 0, 0);
    EXPECT_EQ(r.g.MagnifiedQuads(), many);
    r.g.EndOffscreen();
    r.g.BeginBackbuffer();
    r.g.EndFrame();
    EXPECT_EQ(r.g.MagnifiedQuads(), 1);
    EXPECT_EQ(r.Frame([] {}), 0);
    EXPECT_TRUE(r.g.MagnifiedList().empty());
}

TEST(GrafixMagnified, ACountedFrameDroppedByTheFrameFilterKeepsItsCount) {
    RENDERER r;
    r.g.SetDropUnchangedFrames(true);
    const VEL::SPRITE_QUAD big = Quad(r.Texture(10, 10), 30, 30);
    auto draw = [&] { r.g.DrawSprite(big, 0, 0, 1, 1, 0, 0, 0); };
    EXPECT_EQ(r.Frame(draw), 1);
    EXPECT_EQ(r.Frame(draw), 1);  // the texture's upload shows in the first two
    const int dropped = r.g.FramesDropped();
    EXPECT_EQ(r.Frame(draw), 1);
    EXPECT_EQ(r.g.FramesDropped(), dropped + 1) << "the same frame again is dropped";
}

}  // namespace
