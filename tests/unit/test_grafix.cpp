/*
 * Drives the renderer over a RECORDING_DEVICE, which keeps the draws and blend changes it receives
 * so that tests can compare them with worked-out numbers. The tests cover fitting a virtual or
 * logical screen to the back buffer, the order of a frame's phases, the vertices of sprites and
 * points, and textures and fonts that fail to load. Draws are made inside a frame, which runs
 * BeginFrame, EndOffscreen, BeginBackbuffer, EndFrame; the screen size, blend and texture tests
 * need none.
 */
#include "engine/FONT.h"
#include "engine/GRAFIX.h"
#include "support/RECORDING_DEVICE.h"
#include "unit/test_file_sys_packs.h"
#include "unit/test_font_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A renderer with its recording device. The renderer owns the device; dev only looks into it and
// must not be used after g is gone.
struct RENDERER {
    VEL::GRAFIX g;
    RECORDING_DEVICE* dev;
    explicit RENDERER(int w = 1024, int h = 768) {
        auto d = std::make_unique<RECORDING_DEVICE>();
        // Taken before the move below, which leaves d empty.
        dev = d.get();
        g.InitWithDevice(std::move(d), w, h);
    }
    // A failed ASSERT returns from this function only, so the calling test would still run on.
    void Begin() { ASSERT_EQ(g.BeginFrame(), 0); }
};

// The corners run top left, bottom left, bottom right, top right, with y growing downwards; each
// holds x, y, u, v. Tests index the recorded vertices in the same order, so v[2] is the bottom
// right.
VEL::SPRITE_QUAD Quad(float w, float h, int depth = 50) {
    VEL::SPRITE_QUAD q;
    q.corner[0] = {0, 0, 0, 0};
    q.corner[1] = {0, h, 0, 1};
    q.corner[2] = {w, h, 1, 1};
    q.corner[3] = {w, 0, 1, 0};
    q.depth = depth;
    return q;
}

TEST(Grafix, VirtualScreenIsScaledAndCentred) {
    struct CASE { int bw, bh, vw, vh; float scale; int sw, sh, ox, oy; };
    // The smaller of the two ratios wins and the rest is split into equal bars. For 1920 x 1080
    // they are 1.875 and 1.40625, so the width is 1024 * 1.40625 = 1440 and each side bar (1920 -
    // 1440) / 2 = 240.
    for (const CASE c : {CASE{1024, 768, 1024, 768, 1.0f, 1024, 768, 0, 0},
                         CASE{1920, 1080, 1024, 768, 1.40625f, 1440, 1080, 240, 0},
                         CASE{1280, 1024, 1024, 768, 1.25f, 1280, 960, 0, 32}}) {
        RENDERER r(c.bw, c.bh);
        r.g.SetVirtualSize(c.vw, c.vh);
        EXPECT_FLOAT_EQ(r.g.scaleX, c.scale);
        EXPECT_FLOAT_EQ(r.g.scaleY, c.scale);
        EXPECT_EQ(r.g.scaledW, c.sw);
        EXPECT_EQ(r.g.scaledH, c.sh);
        EXPECT_EQ(r.g.offsetX, c.ox);
        EXPECT_EQ(r.g.offsetY, c.oy);
    }
}

TEST(Grafix, WindowPointsMapBackToVirtualPixels) {
    RENDERER r(1920, 1080);
    int x = 0, y = 0;
    EXPECT_FALSE(r.g.WindowToVirtual(10, 10, x, y));  // no virtual screen yet
    r.g.SetVirtualSize(1024, 768);
    // The bar comes off before the scale: (960 - 240) / 1.40625 = 512, and 540 / 1.40625 = 384.
    ASSERT_TRUE(r.g.WindowToVirtual(960, 540, x, y));
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 384);
    ASSERT_TRUE(r.g.WindowToVirtual(100, 0, x, y));  // in the left bar: negative, not wrapped
    EXPECT_LT(x, 0);
}

// The interface keeps its size up to 1080 lines and grows in proportion above; the logical screen
// covers the device exactly (the last partial pixel rounded up), and never narrower than 1024.
TEST(LogicalScreen, FollowsTheDevicesPixelsAndAspect) {
    struct CASE { int dw, dh, lines; int w, h; float scale; };
    // For 1920 x 1200 the scale is 1200 / 1080, giving 1920 / 1.111 = 1728 wide. For 1280 x 1024
    // at 768 lines, 1024 / 768 would leave only 960 across, so the scale drops to 1280 / 1024 =
    // 1.25 and the height, 819.2, is rounded up to 820.
    for (const CASE c : {CASE{1024, 768, 1080, 1024, 768, 1.0f},        // 4:3
                         CASE{1280, 1024, 1080, 1280, 1024, 1.0f},       // 5:4
                         CASE{1366, 768, 1080, 1366, 768, 1.0f},
                         CASE{1920, 1080, 1080, 1920, 1080, 1.0f},       // 16:9
                         CASE{1920, 1200, 1080, 1728, 1080, 1200.0f / 1080.0f},  // 16:10
                         CASE{2560, 1080, 1080, 2560, 1080, 1.0f},       // 21:9
                         CASE{2560, 1440, 1080, 1920, 1080, 1440.0f / 1080.0f},
                         CASE{3440, 1440, 1080, 2580, 1080, 1440.0f / 1080.0f},
                         CASE{3840, 2160, 1080, 1920, 1080, 2.0f},
                         CASE{1920, 1080, 768, 1366, 768, 1080.0f / 768.0f},   // the interface asked larger
                         CASE{1280, 1024, 768, 1024, 820, 1.25f},               // ... but never under 1024 wide
                         CASE{1920, 1080, 5000, 1920, 1080, 1.0f},              // lines clamped
                         CASE{1280, 720, 1080, 1366, 768, 720.0f / 768.0f},     // below the smallest layout
                         CASE{800, 600, 1080, 1024, 768, 800.0f / 1024.0f}}) {
        const VEL::LOGICAL_SCREEN s = VEL::LOGICAL_SCREEN_RULE::For(c.dw, c.dh, c.lines);
        EXPECT_EQ(s.w, c.w) << c.dw << "x" << c.dh << " lines " << c.lines;
        EXPECT_EQ(s.h, c.h) << c.dw << "x" << c.dh << " lines " << c.lines;
        EXPECT_FLOAT_EQ(s.scale, c.scale) << c.dw << "x" << c.dh;
        // The small allowance is for float rounding in the scale.
        EXPECT_GE(static_cast<float>(s.w) * s.scale, static_cast<float>(c.dw) - 0.01f);  // no bar
        EXPECT_GE(static_cast<float>(s.h) * s.scale, static_cast<float>(c.dh) - 0.01f);
    }
    // A device without width gives an empty screen instead of a division by zero or the smallest
    // layout.
    EXPECT_EQ(VEL::LOGICAL_SCREEN_RULE::For(0, 768).w, 0);
}

// The logical screen fills the back buffer from its corner at its own scale, the mouse maps back onto
// it, and a later SetVirtualSize of the same size (as drawing in device pixels does) keeps it so.
TEST(LogicalScreen, FillsTheBackBufferAndMapsTheMouse) {
    RENDERER r(2560, 1440);
    r.g.SetLogicalScreen(VEL::LOGICAL_SCREEN_RULE::For(2560, 1440));
    // The second pass repeats the checks after the SetVirtualSize call that ends the first. The
    // last device pixel must map inside the screen: 2559 / 1.3333 = 1919.25, cut to 1919.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(r.g.GetWidth(), 1920);
        EXPECT_EQ(r.g.GetHeight(), 1080);
        EXPECT_EQ(r.g.offsetX, 0);
        EXPECT_EQ(r.g.offsetY, 0);
        EXPECT_EQ(r.g.scaledW, 2560);
        EXPECT_EQ(r.g.scaledH, 1440);
        int x = 0, y = 0;
        ASSERT_TRUE(r.g.WindowToVirtual(2559, 1439, x, y));
        EXPECT_EQ(x, 1919);
        EXPECT_EQ(y, 1079);
        r.g.SetVirtualSize(1920, 1080);
    }
    r.g.SetVirtualSize(1024, 768);  // any other size is fitted and centred as before
    // The scale is now 1440 / 768 = 1.875, so the picture is 1920 wide and each bar (2560 - 1920)
    // / 2 = 320.
    EXPECT_EQ(r.g.offsetX, 320);
}

// SetBlend answers 0 when it passes the mode to the device and 1 when the mode was current
// already. After a reset the same mode has to be sent again, because the renderer no longer counts
// on the device holding it.
TEST(Grafix, BlendStatesAreSetOnlyOnChange) {
    RENDERER r;
    EXPECT_EQ(r.g.GetBlend(), VEL::GRAFIX::kNoBlend);
    EXPECT_EQ(r.g.SetBlend(1), 0);
    EXPECT_EQ(r.g.SetBlend(1), 1);
    EXPECT_EQ(r.g.SetBlend(3), 0);
    EXPECT_EQ(r.dev->blends, (std::vector<int>{1, 3}));
    r.g.ChangeVideoMode(800, 600, false);  // a reset forgets the current mode
    EXPECT_EQ(r.g.SetBlend(3), 0);
}

// A refused step answers -1 and leaves the phase as it was: after the second BeginFrame and the
// early EndFrame are turned down, the frame still goes through to its end.
TEST(Grafix, FramePhasesRefuseStepsOutOfOrder) {
    RENDERER r;
    EXPECT_EQ(r.g.EndOffscreen(), -1);
    EXPECT_EQ(r.g.BeginBackbuffer(), -1);
    EXPECT_EQ(r.g.BeginFrame(), 0);
    EXPECT_EQ(r.g.BeginFrame(), -1);
    EXPECT_EQ(r.g.EndFrame(), -1);
    EXPECT_EQ(r.g.EndOffscreen(), 0);
    EXPECT_EQ(r.g.BeginBackbuffer(), 0);
    ASSERT_EQ(r.dev->draws.size(), 1u);  // the scene image copied over the whole back buffer
    EXPECT_EQ(r.dev->draws[0].texture, 999u);
    EXPECT_EQ(r.dev->draws[0].v[2].x, 1024.0f);
    EXPECT_EQ(r.g.EndFrame(), 0);
    r.dev->reset = true;
    // The answer 2 opens no frame: the phase stays 0, so the caller has to begin again before
    // drawing.
    EXPECT_EQ(r.g.BeginFrame(), 2);  // device rebuilt: this frame draws nothing
    EXPECT_EQ(r.g.Phase(), 0);
}

TEST(Grafix, SpriteVerticesFollowPivotScaleAngleAndDepth) {
    RENDERER r;
    r.Begin();
    // The pivot lands on (200, 100) and the corners are scaled about it: the left edge is 200 - 50
    // * 2 = 100 and the top 100 - 25 * 2 = 50.
    r.g.DrawSprite(Quad(100, 50, 150), 200, 100, 2.0f, 0.0f, 0.0f, 50, 25);
    // A copy, so later draws added to the device's list cannot disturb it.
    auto v = r.dev->draws.back().v;
    EXPECT_FLOAT_EQ(v[0].x, 100);  // scaleY 0 uses scaleX: 200x100 about the centre
    EXPECT_FLOAT_EQ(v[0].y, 50);
    EXPECT_FLOAT_EQ(v[2].x, 300);
    EXPECT_FLOAT_EQ(v[2].y, 150);
    EXPECT_FLOAT_EQ(v[0].z, 1.0f);  // depth 150 clamps to 1
    r.g.DrawSprite(Quad(100, 50, -5), 0, 0, 1, 1, 0, 0, 0);
    EXPECT_FLOAT_EQ(r.dev->draws.back().v[0].z, 0.0f);
    // A quarter turn about the top-left pivot: the top-right corner swings below the pivot.
    r.g.DrawSprite(Quad(100, 50), 10, 10, 1, 1, static_cast<float>(M_PI / 2), 0, 0);
    // The turn takes (x, y) to (-y, x) before the position is added: the top right (100, 0)
    // becomes (0, 100) and lands on (10, 110), the bottom left (0, 50) becomes (-50, 0) and lands
    // at x = -40.
    v = r.dev->draws.back().v;
    EXPECT_NEAR(v[0].x, 10, 1e-4);
    EXPECT_NEAR(v[3].x, 10, 1e-4);
    EXPECT_NEAR(v[3].y, 110, 1e-4);
    EXPECT_NEAR(v[1].x, -40, 1e-4);
}

// Dead nodes must neither be drawn nor use up room in a batch: 1200 live ones of 1300 make 500,
// 500 and 200.
TEST(Grafix, PointsGoInBatchesOf500) {
    RENDERER r;
    r.Begin();
    std::vector<VEL::PARTICLE_NODE> nodes(1300);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].alive = i < 1200;
        nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
    }
    std::rotate(nodes.begin(), nodes.begin() + 1200, nodes.end());  // dead nodes first in memory
    // The rotation moved the next pointers along with their nodes, so the chain is linked afresh
    // in memory order. The walk now meets the 100 dead nodes before the first live one.
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
    VEL::PARTICLE_LIST list;
    list.first = &nodes[0];
    list.size = 8;
    list.sizeScale = 0.5f;
    r.g.DrawPoints(list);
    std::vector<std::size_t> batches;
    for (const auto& d : r.dev->draws) batches.push_back(d.v.size());
    EXPECT_EQ(batches, (std::vector<std::size_t>{500, 500, 200}));
    // The point size is size times sizeScale, 8 * 0.5 = 4.
    EXPECT_FLOAT_EQ(r.dev->draws[0].pointSize, 4.0f);
    VEL::PARTICLE_LIST empty;
    r.g.DrawPoints(empty);
    EXPECT_EQ(r.dev->draws.size(), 3u);
}

TEST(GrafixTextures, LockAddressesPackedRowsAndUploadsAfterUnlock) {
    RENDERER r;
    VEL::VELTEX t = r.g.TextureCreate(16, 4);
    std::uint32_t* px = r.g.TextureLock(t);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(r.g.LastWidth(), 16);
    EXPECT_EQ(r.g.LastHeight(), 4);
    // Rows follow each other without padding, so column 3 of row 2 is at 3 + 2 * 16 = 35.
    px[3 + 2 * 16] = 0xFF112233;
    EXPECT_EQ(t->pixels[35], 0xFF112233u);
    r.g.TextureUnlock(t);
    // Unlocking only marks the texture as changed; the pixels have not been uploaded yet.
    EXPECT_TRUE(t->dirty);
    EXPECT_EQ(r.g.TextureCreate(0, 0), nullptr);
    EXPECT_EQ(r.g.TextureFree(t), 0);
}

TEST(GrafixTextures, MissingPicturesFallBackToTheWhiteDefault) {
    RENDERER r;
    VEL::VELTEX def = r.g.GetDefaultTexture();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->pixels, std::vector<std::uint32_t>(64, 0xFFFFFFFF));
    // Gives the last size a value unlike the default picture's, so the check after the failed load
    // can tell whether that load changed it.
    r.g.TextureCreate(33, 17);
    EXPECT_EQ(r.g.LoadTexture("no/such/picture.png"), def);
    EXPECT_EQ(r.g.LastWidth(), 33);  // the last size is left alone
    EXPECT_EQ(r.g.LoadTextureFromPack("no/such/pack", "a.png", "pw"), def);
    // Begins like a PNG but breaks off. Decoding from memory answers null here, unlike the two
    // loads by name, which hand out the default texture.
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(r.g.TextureFromMemory(junk, sizeof junk), nullptr);
    // The default is shared by the failed loads, so freeing it is refused and its pixels stay.
    EXPECT_EQ(r.g.TextureFree(def), -1);
    EXPECT_EQ(def->pixels.size(), 64u);
}

TEST(GrafixTextures, AFontWhoseDescriptionOrPageFailsSaysSoBeforeFontLoaded) {
    RENDERER r;
    testpack::TEMP_DIR dir;
    // This description can be read but names a page that does not exist, so the page load fails
    // and not the parsing.
    fonttest::WriteFile(dir.path / "nopage.fnt",
                        "<font><info size=\"20\"/><pages><page file=\"none.png\"/></pages><chars count=\"0\"/></font>");
    struct CASE {
        std::filesystem::path folder;
        const char* file;
        bool fails;
    };
    const CASE cases[] = {{fonttest::FixtureDir(), "fixture.fnt", false},
                          {dir.path, "nopage.fnt", true},
                          {dir.path, "absent.fnt", true}};
    for (const CASE& c : cases) {
        // The font and its page are looked up from the working folder; the old folder comes back
        // at the end of each pass.
        fonttest::IN_FOLDER in(c.folder);
        // The font is created and destroyed within the capture, so the log holds everything it
        // prints.
        testing::internal::CaptureStdout();
        { VEL::FONT f(c.file, 0, &r.g); }
        const std::string log = testing::internal::GetCapturedStdout();
        const std::size_t failed = log.find(std::string("Font failed: ") + c.file);
        EXPECT_EQ(failed != std::string::npos, c.fails) << log;
        // The closing line appears after a failure too, so it is no sign of success; checking that
        // it ends the log also proves that the failure was reported before it.
        EXPECT_TRUE(log.ends_with("fontLoaded\n")) << log;
    }
}

}  // namespace
