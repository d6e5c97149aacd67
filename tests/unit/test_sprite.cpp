/*
 * Checks a sprite's pivot, texture coordinates, sliced drawing and texture ownership, and how the
 * game cursor hides the system one, with a recording device in place of a real one. The tests
 * share the global renderer, which gets its device once and keeps it from test to test. Some read
 * the sprite's quad directly; the slicing test runs a whole frame and measures the draws the
 * device recorded, so it must clear earlier ones first.
 */
#include "ST/JMOUSEB.h"
#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"
#include "support/RECORDING_DEVICE.h"
#include "unit/test_widgets_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class Sprite : public ::testing::Test {
protected:
    void SetUp() override {
        VEL::GRAFIX* r = VELNAME;
        if (!r->HasDevice()) r->InitWithDevice(std::make_unique<RECORDING_DEVICE>(), 1024, 768);
    }
    // A sprite wrapping a fresh w x h texture.
    static std::unique_ptr<JST::JSPRITE> Made(int w, int h) { return std::make_unique<JST::JSPRITE>(VELNAME->TextureCreate(w, h)); }
};

TEST_F(Sprite, WrappedTextureCoversItselfWithInsetFarEdges) {
    auto s = Made(200, 100);
    EXPECT_EQ(s->GetWidth(), 200);
    EXPECT_EQ(s->pivotX, 100);
    EXPECT_EQ(s->pivotY, 50);
    EXPECT_FLOAT_EQ(s->quad.corner[2].u, 0.99f);
    EXPECT_EQ(s->quad.blend, 1);
    EXPECT_EQ(s->quad.depth, 50);
}

TEST_F(Sprite, AnchorsSetThePivotFromTheQuadSize) {
    auto s = Made(101, 51);
    struct CASE { int kind, px, py; };
    // Halves round down, so 101 x 51 has its middle at 50, 25. Kind 0 is the centre, 1 to 4 the
    // corners, 5 the middle of the top edge, 7 and 8 the middles of the left and right edges.
    for (const CASE c : {CASE{0, 50, 25}, {1, 0, 0}, {2, 101, 0}, {3, 0, 51}, {4, 101, 51}, {5, 50, 0},
                         {7, 0, 25}, {8, 101, 25}}) {
        s->SetAnchor(c.kind);
        EXPECT_EQ(s->pivotX, c.px) << c.kind;
        EXPECT_EQ(s->pivotY, c.py) << c.kind;
    }
    // Kinds 6 and 9 must leave the pivot alone, so it is first set to values that no anchor of
    // this sprite would give.
    s->SetPivot(3, 4);
    s->SetAnchor(6);
    s->SetAnchor(9);
    EXPECT_EQ(s->pivotX, 3);
    EXPECT_EQ(s->pivotY, 4);
}

TEST_F(Sprite, SizeStretchesUnlessUVIsFitted) {
    auto s = Made(200, 200);
    // Replaces the inset coordinates a new sprite starts with, so that the fractions below come
    // out exact.
    s->SetUV(0, 0, 1, 1);
    s->SetSize(100, 50);
    EXPECT_FLOAT_EQ(s->QuadWidth(), 100);
    EXPECT_FLOAT_EQ(s->quad.corner[2].u, 1.0f);  // squeezed
    // Fitting shows one texel per pixel: 100 of 200 texels across is 0.5, and 50 of 200 down is
    // 0.25.
    s->FitUVToSize();
    EXPECT_FLOAT_EQ(s->quad.corner[2].u, 0.5f);  // cropped 1:1
    EXPECT_FLOAT_EQ(s->quad.corner[2].v, 0.25f);
    s->SetUV(0.0f, 0.25f, 1.0f, 1.0f);
    // Edges lying on the texture's border move in by one texel, 1/200 or 0.005. The top edge at
    // 0.25 is inside the texture and stays.
    s->InsetUV();
    EXPECT_FLOAT_EQ(s->quad.corner[0].u, 0.005f);
    EXPECT_FLOAT_EQ(s->quad.corner[0].v, 0.25f);
    EXPECT_FLOAT_EQ(s->quad.corner[2].u, 0.995f);
}

TEST_F(Sprite, SlicedKeepsTheCornersAtTheirScaleAndStretchesTheRest) {
    VEL::GRAFIX* r = VELNAME;
    // The cast is unchecked: it relies on the renderer's device having been set up as a
    // RECORDING_DEVICE.
    auto* dev = static_cast<RECORDING_DEVICE*>(r->Device());
    auto s = Made(16, 16);
    s->SetUV(0, 0, 1, 1);
    s->SetPos(200, 100);
    auto draw = [&](int w, int h) {
        s->SetSize(w, h);
        // The pivot is worked out from the current size, so anchoring has to follow SetSize to
        // keep the sprite centred on its position.
        s->SetAnchor(0);
        EXPECT_EQ(r->BeginFrame(), 0);
        dev->draws.clear();
        s->DrawSliced(4);
        // Copied before the frame is finished, so that nothing drawn by the closing steps is
        // counted.
        const std::vector<RECORDING_DEVICE::DRAW> draws = dev->draws;
        r->EndOffscreen();
        r->BeginBackbuffer();
        r->EndFrame();
        return draws;
    };
    // Centred on 200, 100, the sprite covers 150 to 250 across and 70 to 130 down. The pieces come
    // row by row: 0 is the top left corner, 4 the centre, 8 the bottom right corner.
    const std::vector<RECORDING_DEVICE::DRAW> nine = draw(100, 60);
    ASSERT_EQ(nine.size(), 9u);
    const widgettest::BOX corner = widgettest::BoxOf(nine[0]), centre = widgettest::BoxOf(nine[4]),
                          last = widgettest::BoxOf(nine[8]);
    EXPECT_EQ(corner.left, 150.0f);
    EXPECT_EQ(corner.top, 70.0f);
    EXPECT_EQ(corner.right, 154.0f);  // four texels at the sprite's own scale
    EXPECT_FLOAT_EQ(nine[0].v[2].u, 0.25f);
    EXPECT_EQ(centre.left, 154.0f);
    EXPECT_EQ(centre.right, 246.0f);
    // Four of the 16 texels make 0.25, so the centre stretches the texels from 0.25 to 0.75 over
    // 92 pixels.
    EXPECT_FLOAT_EQ(nine[4].v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(nine[4].v[2].u, 0.75f);
    EXPECT_EQ(last.right, 250.0f);
    EXPECT_EQ(last.bottom, 130.0f);
    // Narrower than its two corners: drawn whole.
    EXPECT_EQ(draw(6, 60).size(), 1u);
}

TEST_F(Sprite, PlaceholderOwnsNoTextureAndFreesNone) {
    VEL::VELTEX last = VELNAME->TextureCreate(4, 4);  // the renderer's last texture, owned by this test
    auto s = std::make_unique<JST::JSPRITE>();
    EXPECT_EQ(s->GetTexture(), nullptr);
    EXPECT_EQ(s->GetWidth(), 0);
    EXPECT_EQ(s->GetHeight(), 0);
    s->ReleaseTexture();
    s.reset();
    // An answer of 0 means the texture was still there to free, after both the explicit release
    // and the destructor.
    EXPECT_EQ(VELNAME->TextureFree(last), 0) << "the placeholder freed a texture it never owned";
}

TEST_F(Sprite, SystemCursorIsHiddenWhileTheGameCursorShows) {
    JST::JMOUSEB cursor(widgettest::Png(16, 16).c_str());
    struct CASE {
        std::uint32_t colour;
        int system;  // what the system cursor should be afterwards
    };
    // Alpha alone decides: half-transparent white still hides the system cursor, while white with
    // zero alpha brings it back.
    for (const CASE c : {CASE{0xFFFFFFFF, SDL_DISABLE}, {0x00000000, SDL_ENABLE}, {0x80FFFFFF, SDL_DISABLE},
                         {0x00FFFFFF, SDL_ENABLE}}) {
        cursor.SetColor(c.colour);
        cursor.Tick();
        // SDL_QUERY reads the cursor's state without changing it.
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), c.system) << std::hex << c.colour;
    }
}

}  // namespace
