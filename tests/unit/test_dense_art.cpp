// Art at two densities: which picture a load takes at scales 1 and 2, the logical size widgets lay a
// dense picture out by, code that reads texels, and fonts with a dense page measuring as before.
#include "GAME/GAME_GLOBALS.h"
#include "ST/JBUTTON.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/GRAFIX.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"
#include "support/RECORDING_DEVICE.h"
#include "unit/test_file_sys_packs.h"
#include "unit/test_font_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
constexpr int kVirtualW = 1024, kVirtualH = 768;
constexpr std::uint32_t kOneX = 0xFFFF0000, kTwoX = 0xFF00FF00;  // the colours tell which picture was taken

std::string ReadBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// PNG bytes of a w x h picture of one colour.
std::string PngBytes(const fs::path& dir, int w, int h, std::uint32_t argb) {
    const fs::path p = dir / ("made_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(argb) + ".png");
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), argb);
    EXPECT_TRUE(VEL::platform::SavePng(p.string(), w, h, px.data()));
    return ReadBytes(p);
}

// The engine's renderer on a back buffer of kVirtual x scale, so scaleX is the UI scale; put back to
// 1024 x 768 at scale 1 afterwards.
class DenseArt : public ::testing::Test {
protected:
    VEL::GRAFIX* g = VELNAME;
    testpack::TEMP_DIR dir;
    int backW = 0, backH = 0, virtualW = 0, virtualH = 0;  // as the test found them

    void SetUp() override {
        if (!g->HasDevice()) g->InitWithDevice(std::make_unique<RECORDING_DEVICE>(), kVirtualW, kVirtualH);
        backW = g->BackWidth();
        backH = g->BackHeight();
        virtualW = g->virtualW;
        virtualH = g->virtualH;
        VEL::FILE_SYS::ClearCurrentPack();
    }
    void TearDown() override {
        VEL::FILE_SYS::ClearCurrentPack();
        g->ChangeVideoMode(backW, backH, false);
        g->SetVirtualSize(virtualW, virtualH);
    }
    void Scale(int s) {
        g->ChangeVideoMode(kVirtualW * s, kVirtualH * s, false);
        g->SetVirtualSize(kVirtualW, kVirtualH);
    }
    // A pack holding one.png (1x only), both.png with its twin both@2x.png, and strip.png (four
    // frames) with its twin.
    std::string MakeArtPack() {
        const std::string pack = (dir.path / "art").string();
        EXPECT_TRUE(testpack::MakePack(pack, {{"one.png", PngBytes(dir.path, 30, 12, kOneX), "pw"},
                                              {"both.png", PngBytes(dir.path, 20, 10, kOneX), "pw"},
                                              {"both@2x.png", PngBytes(dir.path, 40, 20, kTwoX), "pw"},
                                              {"broken.png", PngBytes(dir.path, 16, 16, kOneX), "pw"},
                                              {"broken@2x.png", "not a picture", "pw"},
                                              {"strip.png", PngBytes(dir.path, 80, 10, kOneX), "pw"},
                                              {"strip@2x.png", PngBytes(dir.path, 160, 20, kTwoX), "pw"}}));
        return pack;
    }
};

TEST_F(DenseArt, LoadTakesTheTwinOnlyAboveScaleOneAndOnlyWhenItDecodes) {
    const std::string pack = MakeArtPack();
    struct CASE {
        int scale;
        const char* name;
        int density, texelW;
        std::uint32_t colour;
    };
    for (const CASE c : {CASE{1, "one.png", 1, 30, kOneX}, CASE{2, "one.png", 1, 30, kOneX}, CASE{1, "both.png", 1, 20, kOneX},
                         CASE{2, "both.png", 2, 40, kTwoX}, CASE{2, "broken.png", 1, 16, kOneX}}) {
        SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(c.scale));
        Scale(c.scale);
        EXPECT_EQ(g->ArtDensity(), c.scale);
        testing::internal::CaptureStdout();
        VEL::VELTEX t = g->LoadTextureFromPack(pack, c.name, "pw");
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(t, g->GetDefaultTexture());
        EXPECT_EQ(g->TextureDensity(t), c.density);
        EXPECT_EQ(g->TexelWidth(t), c.texelW);
        EXPECT_EQ(g->TextureWidth(t), c.texelW / c.density);  // the same logical size either way
        EXPECT_EQ(g->TextureLock(t)[0], c.colour);
        EXPECT_EQ(log.find("Zip not find"), std::string::npos) << "a missing twin is not an error: " << log;
        g->TextureFree(t);
    }
    // Asked for the first picture only, a load never takes the twin.
    Scale(2);
    VEL::VELTEX first = g->LoadTextureFromPack(pack, "both.png", "pw", 1);
    EXPECT_EQ(g->TextureDensity(first), 1);
    g->TextureFree(first);
}

TEST_F(DenseArt, PlainFilesHaveTwinsToo) {
    const fs::path one = dir.path / "plain.png", twin = dir.path / "plain@2x.png";
    std::ofstream(one, std::ios::binary) << PngBytes(dir.path, 24, 8, kOneX);
    std::ofstream(twin, std::ios::binary) << PngBytes(dir.path, 48, 16, kTwoX);
    for (int scale : {1, 2}) {
        Scale(scale);
        VEL::VELTEX t = g->LoadTexture(one.string());
        EXPECT_EQ(g->TextureDensity(t), scale);
        EXPECT_EQ(g->TextureWidth(t), 24);
        EXPECT_EQ(g->TextureHeight(t), 8);
        g->TextureFree(t);
    }
}

TEST(DenseNames, TwinNameGoesBeforeTheExtensionOfTheLastPart) {
    EXPECT_EQ(VEL::GRAFIX::DenseName("DATA/ok_button.png", 2), "DATA/ok_button@2x.png");
    EXPECT_EQ(VEL::GRAFIX::DenseName("Font_big.fnt", 2), "Font_big@2x.fnt");
    EXPECT_EQ(VEL::GRAFIX::DenseName("dir.d/cursor", 2), "dir.d/cursor@2x");
    EXPECT_EQ(VEL::GRAFIX::DenseName("same.png", 1), "same.png");
}

// A rise of the scale after the art loaded gives the pictures their twins at the next frame, in place
// and at the same logical size; pictures without twins, and pictures whose texels code works on, stay.
TEST_F(DenseArt, ScaleRiseGivesLoadedPicturesTheirTwinsInPlace) {
    const std::string pack = MakeArtPack();
    VEL::FILE_SYS::SetCurrentPack(pack, "pw");
    Scale(1);
    JST::JSPRITE both("both.png", 0), one("one.png", 0), locked("strip.png", 0);
    ASSERT_EQ(g->TextureDensity(both.GetTexture()), 1);
    g->TextureLock(locked.GetTexture());
    g->TextureUnlock(locked.GetTexture());
    const VEL::VELTEX handle = both.GetTexture();
    Scale(2);
    EXPECT_EQ(g->TextureDensity(handle), 1) << "nothing changes before the next frame";
    ASSERT_EQ(g->BeginFrame(), 0);
    g->EndOffscreen();
    g->BeginBackbuffer();
    g->EndFrame();
    EXPECT_EQ(both.GetTexture(), handle);
    EXPECT_EQ(g->TextureDensity(handle), 2);
    EXPECT_EQ(g->TexelWidth(handle), 40);
    EXPECT_EQ(g->TextureWidth(handle), both.GetWidth());
    EXPECT_EQ(g->TextureLock(handle)[0], kTwoX);
    EXPECT_EQ(g->TextureDensity(one.GetTexture()), 1);
    EXPECT_EQ(g->TextureDensity(locked.GetTexture()), 1);
    // Back at scale 1 the dense picture stays.
    Scale(1);
    g->RaiseArtDensity();
    EXPECT_EQ(g->TextureDensity(handle), 2);
}

// Widgets lay a dense picture out at its logical size, and at scale 2 its quad covers one device
// pixel per texel.
TEST_F(DenseArt, WidgetsLayADenseSpriteOutAtItsLogicalSize) {
    const std::string pack = MakeArtPack();
    VEL::FILE_SYS::SetCurrentPack(pack, "pw");
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Scale(scale);
        JST::JSPRITE s("both.png", 0);
        EXPECT_EQ(g->TextureDensity(s.GetTexture()), scale);
        EXPECT_EQ(s.GetWidth(), 20);
        EXPECT_EQ(s.GetHeight(), 10);
        EXPECT_FLOAT_EQ(s.QuadWidth() * g->scaleX, static_cast<float>(20 * scale));
        EXPECT_FLOAT_EQ(s.QuadWidth() * g->scaleX, static_cast<float>(g->TexelWidth(s.GetTexture())) * static_cast<float>(scale) /
                                                       static_cast<float>(g->TextureDensity(s.GetTexture())));
        JST::JBUTTON button("both.png");
        EXPECT_EQ(button.hitW, 20);
        EXPECT_EQ(button.hitH, 10);
        JST::JBUTTONMAP4 frames("strip.png");
        EXPECT_EQ(frames.hitW, 20);  // one frame of four
    }
}

// Code that reads pixels works in texels: a fill covers every texel of a dense picture, and the
// renderer's last size after a lock is the texel size.
TEST_F(DenseArt, PixelReadersSeeEveryTexelOfADensePicture) {
    VEL::VELTEX t = g->TextureCreate(8, 6);
    g->SetTextureDensity(t, 2);
    EXPECT_EQ(g->TextureWidth(t), 4);
    EXPECT_EQ(g->TextureHeight(t), 3);
    GAME::FillTexture(t, kTwoX);
    const std::uint32_t* px = g->TextureLock(t);
    EXPECT_EQ(g->LastWidth(), 8);
    EXPECT_EQ(g->LastHeight(), 6);
    EXPECT_EQ(std::count(px, px + 48, kTwoX), 48);
    g->TextureUnlock(t);
    // The white stand-in keeps its density whatever it is asked.
    g->SetTextureDensity(g->GetDefaultTexture(), 2);
    EXPECT_EQ(g->TextureDensity(g->GetDefaultTexture()), 1);
    g->TextureFree(t);
}

// The fixture font with a dense page made from it: every glyph twice the size plus one texel, so the
// dense boxes are not whole logical pixels.
class DenseFont : public ::testing::Test {
protected:
    testpack::TEMP_DIR dir;

    void SetUp() override {
        fs::copy_file(fonttest::FixtureDir() / "fixture.fnt", dir.path / "fixture.fnt");
        fs::copy_file(fonttest::FixtureDir() / "fixture.png", dir.path / "fixture.png");
        const std::string page = ReadBytes(fonttest::FixtureDir() / "fixture.png");
        int w = 0, h = 0;
        std::vector<std::uint32_t> px;
        ASSERT_TRUE(VEL::platform::DecodeImage(reinterpret_cast<const unsigned char*>(page.data()), page.size(), w, h, px));
        std::vector<std::uint32_t> dense(static_cast<std::size_t>(4 * w * h));
        for (int y = 0; y < 2 * h; ++y)
            for (int x = 0; x < 2 * w; ++x)
                dense[static_cast<std::size_t>(y * 2 * w + x)] = px[static_cast<std::size_t>((y / 2) * w + x / 2)];
        ASSERT_TRUE(VEL::platform::SavePng((dir.path / "fixture@2x.png").string(), 2 * w, 2 * h, dense.data()));
    }
    // The dense description: the fixture's with every number doubled, boxes one texel wider and
    // taller, and its page; without the glyph `drop` when one is given.
    void WriteDense(int drop = -1) {
        std::string text = ReadBytes(dir.path / "fixture.fnt");
        const std::regex number(R"re((\b(?:x|y|width|height|yoffset|size|lineHeight)=")(\d+)")re");
        std::string out;
        auto begin = std::sregex_iterator(text.begin(), text.end(), number);
        std::size_t last = 0;
        for (auto it = begin; it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            const std::string key = m[1].str();
            int v = 2 * std::stoi(m[2].str());
            if (key.find("width") != std::string::npos || key.find("height") != std::string::npos) ++v;
            out += text.substr(last, static_cast<std::size_t>(m.position(0)) - last) + key + std::to_string(v) + "\"";
            last = static_cast<std::size_t>(m.position(0) + m.length(0));
        }
        out += text.substr(last);
        out = std::regex_replace(out, std::regex("fixture\\.png"), "fixture@2x.png");
        if (drop >= 0) out = std::regex_replace(out, std::regex("<char id=\"" + std::to_string(drop) + "\"[^>]*>"), "");
        std::ofstream(dir.path / "fixture@2x.fnt", std::ios::binary) << out;
    }
    std::unique_ptr<VEL::FONT> Load(VEL::GRAFIX& g) {
        fonttest::IN_FOLDER in(dir.path);
        testing::internal::CaptureStdout();
        auto f = std::make_unique<VEL::FONT>("fixture.fnt", 0, &g);
        testing::internal::GetCapturedStdout();
        return f;
    }
};

struct SCALED_RIG {
    VEL::GRAFIX g;
    RECORDING_DEVICE* dev = nullptr;
    explicit SCALED_RIG(int scale) {
        auto d = std::make_unique<RECORDING_DEVICE>();
        dev = d.get();
        g.InitWithDevice(std::move(d), kVirtualW * scale, kVirtualH * scale);
        g.SetVirtualSize(kVirtualW, kVirtualH);
        g.BeginFrame();
    }
};

TEST_F(DenseFont, DensePageMeasuresAndLaysOutLikeTheFirstAndDrawsItsOwnBoxes) {
    WriteDense();
    SCALED_RIG one(1), two(2);
    auto first = Load(one.g), dense = Load(two.g);
    EXPECT_EQ(first->PageDensity(), 1);
    ASSERT_EQ(dense->PageDensity(), 2);
    EXPECT_EQ(dense->GlyphCount(), first->GlyphCount());
    EXPECT_EQ(dense->LineHeight(), first->LineHeight());
    for (const char* text : {"AB", "Привет", "A\tB", "ПAр\nи"}) {
        EXPECT_EQ(dense->TextWidth(text), first->TextWidth(text)) << text;
        EXPECT_EQ(dense->TextHeight(text), first->TextHeight(text)) << text;
        const auto codes = VEL::FONT::DecodeUtf8(text);
        const auto a = first->Layout(codes, 100, 50, VEL::FONT::kAlignCentre), b = dense->Layout(codes, 100, 50, VEL::FONT::kAlignCentre);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].x, b[i].x) << text << " #" << i;
            EXPECT_EQ(a[i].y, b[i].y) << text << " #" << i;
        }
    }
    // The glyph is drawn from the dense page at its box over 2: within half a pixel of the first.
    const VEL::GLYPH* p = dense->FindGlyph(U'П');
    ASSERT_NE(p, nullptr);
    const float pageW = static_cast<float>(two.g.TexelWidth(dense->PageTexture()));
    EXPECT_FLOAT_EQ(p->leftU, 2.0f * fonttest::kPrivet[0].x / pageW);
    EXPECT_FLOAT_EQ(p->rightU, (2.0f * fonttest::kPrivet[0].x + 2.0f * fonttest::kPrivet[0].width + 1.0f) / pageW);
    EXPECT_FLOAT_EQ(p->boxW, fonttest::kPrivet[0].width + 0.5f);
    EXPECT_EQ(p->width, fonttest::kPrivet[0].width);
    two.dev->draws.clear();
    dense->PrintText(10, 20, "П");
    ASSERT_EQ(two.dev->draws.size(), 1u);
    const auto& v = two.dev->draws[0].v;
    EXPECT_FLOAT_EQ(v[3].x - v[0].x, fonttest::kPrivet[0].width + 0.5f);
    EXPECT_FLOAT_EQ(v[0].x, 10.0f);
    EXPECT_FLOAT_EQ(v[0].y, 20.0f + p->boxTop);
}

TEST_F(DenseFont, ScaleRiseGivesAFontItsDensePageAtTheNextPrint) {
    WriteDense();
    SCALED_RIG rig(1);
    auto f = Load(rig.g);
    ASSERT_EQ(f->PageDensity(), 1);
    const int width = f->TextWidth("Привет");
    const VEL::GLYPH* p = f->FindGlyph(U'П');
    rig.g.ChangeVideoMode(2 * kVirtualW, 2 * kVirtualH, false);
    rig.g.SetVirtualSize(kVirtualW, kVirtualH);
    fonttest::IN_FOLDER in(dir.path);  // the dense description lies beside the first
    f->PrintText(0, 0, "П");
    EXPECT_EQ(f->PageDensity(), 2);
    EXPECT_EQ(f->FindGlyph(U'П'), p) << "glyphs keep their places";
    EXPECT_FLOAT_EQ(p->boxW, fonttest::kPrivet[0].width + 0.5f);
    EXPECT_EQ(f->TextWidth("Привет"), width);
}

TEST_F(DenseFont, FirstPageWhenTheDenseDescriptionIsMissingOrNotWhole) {
    SCALED_RIG two(2);
    EXPECT_EQ(Load(two.g)->PageDensity(), 1) << "no dense description";
    WriteDense(static_cast<int>(U'П'));
    auto f = Load(two.g);
    EXPECT_EQ(f->PageDensity(), 1) << "the dense description lacks a glyph";
    const VEL::GLYPH* p = f->FindGlyph(U'П');
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->leftU, static_cast<float>(fonttest::kPrivet[0].x) / fonttest::kPageW);
    EXPECT_FLOAT_EQ(p->boxW, static_cast<float>(fonttest::kPrivet[0].width));
}

}  // namespace
