// Fonts drawn for real: a Russian line and a tinted block glyph, read back and saved as a picture.
#include "support/GL_FIXTURE.h"
#include "unit/test_font_support.h"

namespace {

using namespace fonttest;

class GlFont : public GL_FIXTURE {
protected:
    // Pixels in the box that differ from the background by more than a rounding step.
    int InkIn(int x0, int y0, int x1, int y1, std::uint32_t background) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!ColorNear(At(x, y), background, 8)) ++n;
        return n;
    }
};

TEST_F(GlFont, RussianLineDrawsItsLetters) {
    Open(320, 96, 320, 96);
    constexpr std::uint32_t kBack = 0xFF202838;
    constexpr std::uint32_t kInk = 0xFFFFD040;
    g.SetClearColor(kBack);
    testing::internal::CaptureStdout();
    auto f = LoadFixture(&g);
    testing::internal::GetCapturedStdout();
    f->spacing = 0;
    f->SetColor(kInk);
    ASSERT_EQ(g.BeginFrame(), 0);
    g.SetFiltering(false);
    f->Print(10, 10, "Привет, мир!");
    f->align = VEL::FONT::kAlignCentre;
    f->Print(160, 60, "%i%% █ AB", 100);
    g.EndOffscreen();
    ASSERT_EQ(g.BeginBackbuffer(), 0);
    ReadBack();
    EXPECT_TRUE(g.SaveScreenshot(ArtifactDir() + "/font_russian_line.png"));

    // Each letter of "Привет" leaves ink inside its own box and only there.
    int x = 10;
    for (const FIXTURE_GLYPH& gl : kPrivet) {
        EXPECT_GT(InkIn(x, 10 + gl.y, x + gl.width, 10 + gl.y + gl.height, kBack), 8) << static_cast<int>(gl.code);
        x += gl.width;
    }
    EXPECT_EQ(InkIn(0, 0, 320, 10, kBack), 0);    // above the first line
    EXPECT_EQ(InkIn(0, 32, 320, 48, kBack), 0);   // between the lines
    // The block glyph is solid: it shows the tint itself.
    const int lw = f->TextWidth("100% █ AB");
    const int blockX = 160 - lw / 2 + f->TextWidth("100% ");
    EXPECT_TRUE(ColorNear(At(blockX + kBlock.width / 2, 60 - kLine / 2 + kBlock.height / 2), kInk));
    g.EndFrame();
}

}  // namespace
