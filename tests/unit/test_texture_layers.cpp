// Pictures kept as layers of one array texture: the packing must give back exactly the texels a
// picture of its own gave wherever a fragment is drawn, and the renderer must send the layers a
// share per frame, draw a view only once its layer is there, and free the array with its last view.
#include "engine/GRAFIX.h"
#include "engine/TEXTURE_LAYERS.h"
#include "support/RECORDING_DEVICE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kBoxW = 43;  // box texels of the test pictures; odd, so rows split into no whole groups of texels
constexpr int kBoxH = 30;
constexpr float kStep = 0.125f;  // sample spacing in box texels: lands on and between texel centres
constexpr std::uint32_t kClearRgb = 0x00123456u;  // alpha 0 with a colour, as cut lines leave it

struct BLOB {
    int left, top, right, bottom;  // inclusive box texels with alpha; right < left for none
};

// A box with a patterned opaque rectangle and coloured transparent texels around it.
std::vector<std::uint32_t> Picture(const BLOB& b) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kBoxW * kBoxH), 0u);
    for (int y = 0; y < kBoxH; ++y)
        for (int x = 0; x < kBoxW; ++x) {
            const bool in = x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
            const bool rim = x >= b.left - 1 && x <= b.right + 1 && y >= b.top - 1 && y <= b.bottom + 1;
            const auto seed = static_cast<std::uint32_t>(x * 7 + y * 13);
            px[static_cast<std::size_t>(x + y * kBoxW)] = in    ? 0x80000000u | (seed * 2654435761u >> 8)
                                                          : rim ? kClearRgb
                                                                : 0u;
        }
    return px;
}

int Wrap(int v, int m) { return ((v % m) + m) % m; }

// The texels a sample at box coordinate (px, py) reads: bilinear (4) or nearest (1).
std::vector<std::pair<int, int>> Taps(float px, float py, bool linear) {
    if (!linear) return {{static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))}};
    const int x = static_cast<int>(std::floor(px - 0.5f)), y = static_cast<int>(std::floor(py - 0.5f));
    return {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
}

TEST(TextureLayers, EveryDrawnSampleReadsThePicturesOwnTexelsAndTheRestIsTransparent) {
    const std::vector<BLOB> blobs = {
        {12, 9, 25, 20},                  // well inside the box
        {0, 5, 8, 12},                    // touching the left edge: wrapped samples read it
        {30, 20, kBoxW - 1, kBoxH - 1},   // touching the bottom-right corner
        {1, 1, kBoxW - 2, kBoxH - 2},     // within the margin of every edge
        {5, 5, 4, 4},                     // nothing with alpha
    };
    std::vector<std::uint32_t> all;
    for (const BLOB& b : blobs) {
        const std::vector<std::uint32_t> px = Picture(b);
        all.insert(all.end(), px.begin(), px.end());
    }
    VEL::TEXTURE_LAYERS layers;
    layers.Build(all.data(), static_cast<int>(blobs.size()), kBoxW, kBoxH);
    ASSERT_EQ(layers.count, static_cast<int>(blobs.size()));
    EXPECT_EQ(layers.layerW & (layers.layerW - 1), 0) << "layer width is a power of two";
    EXPECT_EQ(layers.layerH & (layers.layerH - 1), 0);
    ASSERT_EQ(layers.pixels.size(), static_cast<std::size_t>(layers.layerW * layers.layerH) * blobs.size());

    for (std::size_t i = 0; i < blobs.size(); ++i) {
        const std::uint32_t* box = all.data() + static_cast<std::size_t>(kBoxW * kBoxH) * i;
        const std::uint32_t* layer = layers.pixels.data() + static_cast<std::size_t>(layers.layerW * layers.layerH) * i;
        const VEL::LAYER_CLIP& c = layers.clips[i];
        int drawn = 0;
        for (float py = 0; py <= kBoxH; py += kStep)
            for (float px = 0; px <= kBoxW; px += kStep)
                for (const bool linear : {true, false}) {
                    const bool inside = px >= c.left && py >= c.top && px <= c.right && py <= c.bottom;
                    drawn += inside ? 1 : 0;
                    for (const auto& [tx, ty] : Taps(px, py, linear)) {
                        const std::uint32_t own = box[Wrap(tx, kBoxW) + Wrap(ty, kBoxH) * kBoxW];
                        if (!inside) {
                            ASSERT_EQ(own >> 24, 0u) << "picture " << i << " cut away a texel with alpha at " << tx << "," << ty;
                            continue;
                        }
                        const std::uint32_t kept = layer[Wrap(tx, layers.layerW) + Wrap(ty, layers.layerH) * layers.layerW];
                        ASSERT_EQ(kept, own) << "picture " << i << " texel " << tx << "," << ty;
                    }
                }
        EXPECT_EQ(drawn > 0, i + 1 < blobs.size()) << "picture " << i;
    }
}

TEST(TextureLayers, ASmallPartWithAlphaTakesASmallLayer) {
    const std::vector<std::uint32_t> px = Picture({15, 10, 24, 17});  // 10 x 8 texels with alpha
    VEL::TEXTURE_LAYERS layers;
    layers.Build(px.data(), 1, kBoxW, kBoxH);
    EXPECT_EQ(layers.layerW, 16);  // 10 + two margins of 2, rounded up to a power of two
    EXPECT_EQ(layers.layerH, 16);
}

// A picture whose only texel with alpha is (x, y), for every column of a middle row and of the
// last row: the packer's search from both ends of a row must find it wherever it lies.
TEST(TextureLayers, ALoneTexelWithAlphaIsKeptInAnyColumn) {
    for (const int y : {kBoxH / 2, kBoxH - 1}) {
        // Picture x holds its texel at column x, coloured x.
        const std::size_t boxWords = static_cast<std::size_t>(kBoxW * kBoxH);
        std::vector<std::uint32_t> all(boxWords * kBoxW, 0u);
        for (int x = 0; x < kBoxW; ++x)
            all[boxWords * static_cast<std::size_t>(x) + static_cast<std::size_t>(x + y * kBoxW)] =
                0xFF000000u | static_cast<std::uint32_t>(x);
        VEL::TEXTURE_LAYERS layers;
        layers.Build(all.data(), kBoxW, kBoxW, kBoxH);
        ASSERT_EQ(layers.count, kBoxW);
        for (int x = 0; x < kBoxW; ++x) {
            SCOPED_TRACE(testing::Message() << "texel " << x << "," << y);
            const VEL::LAYER_CLIP& c = layers.clips[static_cast<std::size_t>(x)];
            EXPECT_TRUE(c.left <= x && c.right >= x + 1 && c.top <= y && c.bottom >= y + 1);
            const std::uint32_t* layer =
                layers.pixels.data() + static_cast<std::size_t>(layers.layerW * layers.layerH) * static_cast<std::size_t>(x);
            EXPECT_EQ(layer[Wrap(x, layers.layerW) + Wrap(y, layers.layerH) * layers.layerW],
                      0xFF000000u | static_cast<std::uint32_t>(x));
        }
    }
}

constexpr float kOffScreen = -1000.0f;  // virtual pixels left of the screen

struct RENDERER {
    VEL::GRAFIX g;
    RECORDING_DEVICE* dev;
    RENDERER() {
        auto d = std::make_unique<RECORDING_DEVICE>();
        dev = d.get();
        g.InitWithDevice(std::move(d), 1024, 768);
    }
    // One frame drawing every view once at x; answers how many of them reached the device.
    int Frame(const std::vector<VEL::VELTEX>& views, float x = 0.0f) {
        EXPECT_EQ(g.BeginFrame(), 0);
        const std::size_t before = dev->layerSources.size();
        for (VEL::VELTEX v : views) {
            VEL::SPRITE_QUAD q;
            q.corner[1] = {0, 50, 0, 1};
            q.corner[2] = {60, 50, 1, 1};
            q.corner[3] = {60, 0, 1, 0};
            q.texture = v;
            g.DrawSprite(q, x, 0, 1, 1, 0, 0, 0);
        }
        g.EndOffscreen();
        g.BeginBackbuffer();
        g.EndFrame();
        return static_cast<int>(dev->layerSources.size() - before);
    }
};

TEST(GrafixLayers, LayersGoAShareAFrameUnlessAViewShowsBefore) {
    constexpr int kSide = 256;   // 256 KB per layer
    constexpr int kLayers = 60;  // 15 MB: three frames' shares
    const long long layerBytes = static_cast<long long>(kSide) * kSide * 4;
    RENDERER r;
    VEL::VELTEX array = r.g.TextureLayersAdopt(kSide, kSide, kLayers,
                                               std::vector<std::uint32_t>(static_cast<std::size_t>(kSide * kSide * kLayers)));
    ASSERT_NE(array, nullptr);
    std::vector<VEL::VELTEX> views;
    for (int i = 0; i < kLayers; ++i)
        views.push_back(r.g.TextureLayerView(array, i, 300, 200, VEL::LAYER_CLIP{1, 2, 3, 4}));
    EXPECT_EQ(r.g.TextureWidth(views[0]), 300);  // a view is a picture of its box's size
    EXPECT_EQ(r.g.TextureLock(views[0]), nullptr);  // with no pixels of its own

    // Off the screen nothing is drawn, and the layers go a share per frame.
    std::vector<long long> perFrame;
    while (r.dev->UploadedBytes() < layerBytes * kLayers && perFrame.size() < static_cast<std::size_t>(kLayers)) {
        const long long before = r.dev->UploadedBytes();
        EXPECT_EQ(r.Frame(views, kOffScreen), 0);
        perFrame.push_back(r.dev->UploadedBytes() - before);
    }
    EXPECT_EQ(r.dev->UploadedBytes(), layerBytes * kLayers) << "every layer goes once";
    EXPECT_EQ(perFrame.size(), 3u);
    for (const long long bytes : perFrame) EXPECT_LE(bytes, VEL::GRAFIX::kFrameLayerBytes);
    EXPECT_EQ(r.Frame(views), kLayers);
    EXPECT_EQ(r.dev->UploadedBytes(), layerBytes * kLayers) << "nothing goes twice";

    // What a drawn view tells the device.
    const VEL::LAYER_SOURCE& s = r.dev->layerSources.back();
    EXPECT_EQ(s.layer, kLayers - 1);
    EXPECT_FLOAT_EQ(s.boxW, 300.0f);
    EXPECT_FLOAT_EQ(s.layerH, static_cast<float>(kSide));
    EXPECT_FLOAT_EQ(s.clip.bottom, 4.0f);

    // After a lost device, views on the screen are drawn in the first frame, their layers sent at once.
    r.dev->reset = true;
    EXPECT_EQ(r.g.BeginFrame(), 2);
    const long long afterReset = r.dev->UploadedBytes();
    EXPECT_EQ(r.Frame({views.begin(), views.begin() + kLayers / 2}), kLayers / 2);
    EXPECT_EQ(r.dev->UploadedBytes() - afterReset, layerBytes * kLayers / 2);

    // The array outlives its maker's handle while views use it.
    EXPECT_EQ(r.g.TextureFree(array), 0);
    EXPECT_EQ(r.g.TextureFree(array), -1) << "released already";
    for (std::size_t i = 0; i + 1 < views.size(); ++i) EXPECT_EQ(r.g.TextureFree(views[i]), 0);
    EXPECT_EQ(r.Frame({views.back()}), 1);
    EXPECT_EQ(r.g.TextureFree(views.back()), 0);
}

TEST(GrafixLayers, AnArrayBeyondTheDevicesLimitGoesAsSeveral) {
    constexpr int kSide = 256;   // 256 KB per layer: the first frames send a share
    constexpr int kLayers = 30;
    constexpr int kLimit = 8;    // layers the device allows in one array texture: four device arrays
    const long long layerBytes = static_cast<long long>(kSide) * kSide * 4;
    RENDERER r;
    r.dev->maxLayers = kLimit;
    VEL::VELTEX array = r.g.TextureLayersAdopt(kSide, kSide, kLayers,
                                               std::vector<std::uint32_t>(static_cast<std::size_t>(kSide * kSide * kLayers)));
    ASSERT_NE(array, nullptr);
    std::vector<VEL::VELTEX> views;
    for (int i = 0; i < kLayers; ++i) views.push_back(r.g.TextureLayerView(array, i, kSide, kSide, VEL::LAYER_CLIP{}));
    // Off the screen the layers go a share per frame, each run inside one device array.
    for (int frame = 0; frame < kLayers && r.dev->UploadedBytes() < layerBytes * kLayers; ++frame) r.Frame(views, kOffScreen);
    EXPECT_EQ(r.dev->UploadedBytes(), layerBytes * kLayers) << "every layer goes once";
    std::map<unsigned, int> filled;  // layers each device array received
    for (const RECORDING_DEVICE::LAYER_UPLOAD& u : r.dev->layerUploads) {
        EXPECT_LE(u.first + u.count, kLimit);
        filled[u.texture] += u.count;
    }
    ASSERT_EQ(filled.size(), 4u);
    std::vector<int> counts;
    for (const auto& [texture, n] : filled) counts.push_back(n);
    EXPECT_EQ(counts, (std::vector<int>{kLimit, kLimit, kLimit, kLayers - 3 * kLimit}));
    // On the screen, layer i is layer i mod the limit of device array i / the limit.
    EXPECT_EQ(r.Frame(views), kLayers);
    std::vector<unsigned> arrayOf;
    for (std::size_t k = r.dev->layerSources.size() - kLayers; k < r.dev->layerSources.size(); ++k) {
        const VEL::LAYER_SOURCE& s = r.dev->layerSources[k];
        const int i = static_cast<int>(k - (r.dev->layerSources.size() - kLayers));
        EXPECT_EQ(s.layer, i % kLimit) << "layer " << i;
        if (i % kLimit == 0) arrayOf.push_back(s.texture);
        EXPECT_EQ(s.texture, arrayOf[static_cast<std::size_t>(i / kLimit)]) << "layer " << i;
        EXPECT_EQ(filled.count(s.texture), 1u);
    }
    EXPECT_EQ(r.dev->UploadedBytes(), layerBytes * kLayers) << "nothing goes twice";
    for (VEL::VELTEX v : views) r.g.TextureFree(v);
    r.g.TextureFree(array);
}

TEST(GrafixLayers, ChangedLayersAreSentAgain) {
    constexpr int kSide = 8;
    RENDERER r;
    VEL::VELTEX array = r.g.TextureLayersAdopt(kSide, kSide, 2, std::vector<std::uint32_t>(kSide * kSide * 2));
    VEL::VELTEX view = r.g.TextureLayerView(array, 1, kSide, kSide, VEL::LAYER_CLIP{});
    EXPECT_EQ(r.Frame({view}), 1);
    const std::size_t uploads = r.dev->layerUploads.size();
    EXPECT_EQ(r.Frame({view}), 1);
    EXPECT_EQ(r.dev->layerUploads.size(), uploads);
    r.g.TextureLock(array)[kSide * kSide] = 0xFFFFFFFFu;
    r.g.TextureUnlock(array);
    EXPECT_EQ(r.Frame({view}), 1);
    EXPECT_GT(r.dev->layerUploads.size(), uploads);
    // Sizes that are not powers of two, or pixels that do not fill the layers, are refused.
    EXPECT_EQ(r.g.TextureLayersAdopt(6, 8, 1, std::vector<std::uint32_t>(48)), nullptr);
    EXPECT_EQ(r.g.TextureLayersAdopt(8, 8, 2, std::vector<std::uint32_t>(64)), nullptr);
    EXPECT_EQ(r.g.TextureLayerView(array, 2, kSide, kSide, VEL::LAYER_CLIP{}), nullptr);
    r.g.TextureFree(view);
    r.g.TextureFree(array);
}

}  // namespace
