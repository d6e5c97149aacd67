// Real drawing of a cut picture's pieces: scattered on the table, then put together in their places,
// where they must show the picture again; on a screen of twice the density, each texel of the pieces
// on one device pixel. Screenshots go to the artifact folder.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/pieces/QUICK_PUZZLE.h"
#include "ST/JSPRITE.h"
#include "data/CATALOGUE.h"
#include "engine/FILE_SYS.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"
#include "support/ENGINE_RENDERER.h"
#include "support/PIECE_SCENES.h"
#include "unit/test_cut_support.h"
#include "unit/test_file_sys_packs.h"

namespace {

constexpr int kScreenW = 1024;  // virtual screen = back buffer, so screen pixels are read 1:1
constexpr int kScreenH = 768;
constexpr std::uint32_t kTable = 0xFF4F6B45u;  // a felt-green table under the pieces
constexpr float kStep = 0.02f;                  // seconds per frame
constexpr int kLandingFrames = 200;             // 4 seconds: every flight has ended
constexpr int kChecker = 24;                    // checker square of the synthetic picture, pixels

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

// Largest channel difference, ignoring alpha.
int Difference(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
    return d;
}

class GlPieces : public ::testing::Test {
protected:
    std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> owned;
    GAME::PUZZLE_PIECES_SYSTEM* sys = nullptr;  // the system the helpers drive
    std::vector<std::uint32_t> screen;

    // The window lives until the process ends: the engine's renderer keeps drawing with it. Held here
    // rather than in a local, so the leak checker sees it kept, not lost.
    static inline VEL::platform::PLATFORM_WINDOW* window = nullptr;

    static void SetUpTestSuite() {
        if (VELNAME->HasDevice()) return;
        window = new VEL::platform::PLATFORM_WINDOW;
        if (!window->Create("pieces", kScreenW, kScreenH, true)) return;
        auto device = window->CreateDevice();
        if (!device) return;
        int dw = 0, dh = 0;
        window->DrawableSize(dw, dh);
        VELNAME->InitWithDevice(std::move(device), dw, dh);
        VELNAME->SetVirtualSize(kScreenW, kScreenH);
    }
    void SetUp() override {
        ASSERT_TRUE(VELNAME->HasDevice()) << "no GL 3.3 device under the offscreen driver";
        // A suite before may have left its own window's context current, or none: the renderer's is made current.
        if (window)
            window->MakeCurrent();
        else
            MakeEngineWindowCurrent();
        ASSERT_EQ(VELNAME->BackWidth(), kScreenW);
        JGAMENAME.centre[0] = kScreenW / 2;
        JGAMENAME.centre[1] = kScreenH / 2;
        JGAMENAME.input.Clear();
        JGAMENAME.input.x = JGAMENAME.input.y = 2;
    }

    void Start(std::unique_ptr<JST::JSPRITE> picture, int N, float distortion) {
        owned = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
        sys = owned.get();
        sys->InitWithPicture(std::move(picture), "picture", N, 0, nullptr, true, distortion, 0);
        sys->SetTableColour(kTable);
        piece_scenes::HideStandIns(*sys);
        sys->ScheduleCut();
        Frame();
        ASSERT_EQ(sys->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
        ASSERT_FALSE(sys->grid.empty());
    }
    void Frame() {
        JGAMENAME.timer.frameTime = kStep;
        sys->Update(0, kStep);
    }
    void Render(const std::string& file) {
        VEL::GRAFIX* g = VELNAME;
        ASSERT_EQ(g->BeginFrame(), 0);
        sys->Draw(0);
        g->EndOffscreen();
        ASSERT_EQ(g->BeginBackbuffer(), 0);
        int w = 0, h = 0;
        ASSERT_TRUE(g->ReadPixels(VEL::RENDER_TARGET::BackBuffer, screen, w, h));
        ASSERT_EQ(w, kScreenW);
        const std::string dir = MOZAIKA_ARTIFACT_DIR;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(VEL::platform::SavePng(dir + "/" + file, w, h, screen.data()));
        g->EndFrame();
    }
    std::uint32_t ScreenAt(int x, int y) const { return screen[static_cast<std::size_t>(y) * kScreenW + x]; }

    // Every piece upright at its place over the picture centred on the screen.
    void Assemble() {
        piece_scenes::Assemble(*sys, kScreenW, kScreenH);
        JGAMENAME.input.x = JGAMENAME.input.y = 2;  // no hover glow
        Frame();
    }
    // Largest difference between the picture pixel (px, py) and the screen around its place,
    // allowing the one-pixel shift of a piece image's centre.
    int PlaceDifference(const std::vector<std::uint32_t>& picture, int pw, int px, int py) const {
        const int left = kScreenW / 2 - static_cast<int>(sys->sprites.picture->QuadWidth()) / 2;
        const int top = kScreenH / 2 - static_cast<int>(sys->sprites.picture->QuadHeight()) / 2;
        const std::uint32_t want = picture[static_cast<std::size_t>(py) * pw + px];
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) best = std::min(best, Difference(ScreenAt(left + px + dx, top + py + dy), want));
        return best;
    }
};

TEST_F(GlPieces, SyntheticPictureReassemblesWithoutColourSwap) {
    const int w = 480, h = 360;
    GAME::PIXEL_IMAGE img = cut_test::MakePicture(w, h);
    VEL::VELTEX t = VELNAME->TextureCreate(w, h);
    std::copy(img.px.begin(), img.px.end(), VELNAME->TextureLock(t));
    VELNAME->TextureUnlock(t);
    Start(std::make_unique<JST::JSPRITE>(t), 4, 0.3f);
    for (int k = 0; k < kLandingFrames; ++k) Frame();
    Render("pieces_synthetic_scattered.png");
    // Scattered pieces lie on the table with shadows: the table colour shows between them.
    int table = 0;
    for (int y = 60; y < kScreenH - 60; y += 16)
        for (int x = 60; x < kScreenW - 60; x += 16) table += Difference(ScreenAt(x, y), kTable) < 8;
    EXPECT_GT(table, 100);

    Assemble();
    Render("pieces_synthetic_assembled.png");
    // Inside each cell, at a checker square's middle near the cell centre, the picture shows again.
    for (const GAME::PUZZLE_PIECE* p : sys->grid) {
        const int cx = p->cellW / 2 + p->col * p->cellW, cy = p->cellH / 2 + p->row * p->cellH;
        const int x = cx / kChecker * kChecker + kChecker / 2, y = cy / kChecker * kChecker + kChecker / 2;
        EXPECT_LE(PlaceDifference(img.px, w, x, y), 12) << "cell " << p->col << "," << p->row;
    }
    // The red marker near the top-left stays red and the blue one near the bottom-right blue.
    const int left = kScreenW / 2 - w / 2, top = kScreenH / 2 - h / 2;
    const int m = cut_test::kMarkerInset + cut_test::kMarkerSize / 2;
    const std::uint32_t red = ScreenAt(left + m, top + m), blue = ScreenAt(left + w - m, top + h - m);
    EXPECT_GT(Channel(red, 16), 200);
    EXPECT_LT(Channel(red, 0), 60);
    EXPECT_GT(Channel(blue, 0), 200);
    EXPECT_LT(Channel(blue, 16), 60);
}

TEST_F(GlPieces, PreviewDrawsWhiteCutLinesOverThePicture) {
    const int w = 480, h = 360;  // N = 4: 5 x 4 cells of 96 x 90 pixels
    owned = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    sys = owned.get();
    GAME::PIXEL_IMAGE img = cut_test::MakePicture(w, h);
    VEL::VELTEX t = VELNAME->TextureCreate(w, h);
    std::copy(img.px.begin(), img.px.end(), VELNAME->TextureLock(t));
    VELNAME->TextureUnlock(t);
    sys->InitWithPicture(std::make_unique<JST::JSPRITE>(t), "picture", 4, 0, nullptr, false, 0.0f, 0);
    sys->BuildPreview();
    sys->ShowPreview();
    Render("pieces_preview.png");
    const int left = kScreenW / 2 - w / 2, top = kScreenH / 2 - h / 2;
    // The first vertical cut runs down near x = 96 before its tab: a white line crosses each row.
    for (int y : {4, 10, 20}) {
        int whitest = 255;
        for (int x = 86; x <= 106; ++x) whitest = std::min(whitest, Difference(ScreenAt(left + x, top + y), 0xFFFFFFFFu));
        EXPECT_LT(whitest, 30) << y;
    }
    EXPECT_LE(PlaceDifference(img.px, w, 48 - 12, 45 - 9), 8);  // a cell's middle shows the picture
}

// The content's first picture from the low-resolution pack: its pack, name and the packs' password;
// false when the game folder has not been built.
bool FirstPackPicture(std::string& pack, std::string& name, std::string& password) {
    const std::string game = MOZAIKA_GAME_DIR;
    pugi::xml_document config;
    const GAME::CATALOGUE catalogue = GAME::ReadCatalogue(game + "/pzls.xml");
    if (catalogue.PictureCount() == 0 || !config.load_file((game + "/config.xml").c_str())) return false;
    for (const GAME::CATALOGUE_CATEGORY& c : catalogue.categories)
        if (name.empty() && !c.pictures.empty()) name = c.pictures.front().picture;
    password = config.select_node("//pack_password").node().attribute("var").as_string();
    pack = game + "/DATA/low";
    return !name.empty() && std::filesystem::exists(pack);
}

TEST_F(GlPieces, TheFirstFramesOfAStartedPuzzleShowTheTable) {
    std::string pack, name, password;
    if (!FirstPackPicture(pack, name, password)) GTEST_SKIP() << "no game folder with a picture pack";
    // As the entry runs it: the puzzle starts inside an update, and a frame is drawn after each update.
    GAME::QUICK_PUZZLE quick;
    ASSERT_TRUE(quick.Start(GAME::QUICK_PUZZLE::REQUEST{pack, password, name, {6, 0.3f, true, 0}, kTable}));
    JGAMENAME.timer.frameTime = kStep;
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(quick.Update(), 0);
        sys = quick.System();
        Render("pieces_first_frame_" + std::to_string(frame) + ".png");
        // Inside the board, below the picture's place: the table, not the picture or the clear colour.
        EXPECT_LT(Difference(ScreenAt(150, 700), kTable), 8);
        EXPECT_LT(Difference(ScreenAt(kScreenW / 2, kScreenH / 2), kTable), 8);  // no piece has landed yet
    }
}

TEST_F(GlPieces, PackPictureReassembles) {
    std::string pack, name, password;
    if (!FirstPackPicture(pack, name, password)) GTEST_SKIP() << "no game folder with a picture pack";
    // Started the way the entry starts a puzzle: N = 6, distortion 0.3, turned pieces; cut at once.
    GAME::QUICK_PUZZLE quick;
    ASSERT_TRUE(quick.Start(GAME::QUICK_PUZZLE::REQUEST{pack, password, name, {6, 0.3f, true, 0}, kTable}));
    JST::JSPRITE* picture = quick.System()->sprites.picture.get();
    ASSERT_NE(picture->GetTexture(), VELNAME->GetDefaultTexture()) << name;
    const int w = picture->GetWidth(), h = picture->GetHeight();
    ASSERT_LE(h, kScreenH - 2 * 38) << "the low pack's pictures fit a 1024 x 768 screen unscaled";
    const std::vector<std::uint32_t> original = picture->GetTexture()->pixels;
    JGAMENAME.timer.frameTime = kStep;
    EXPECT_EQ(quick.Update(), 0);
    sys = quick.System();
    ASSERT_EQ(sys->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
    EXPECT_EQ(std::min(sys->cols, sys->rows), 6);
    EXPECT_EQ(sys->zOrder.size(), static_cast<std::size_t>(sys->cols * sys->rows));
    piece_scenes::HideStandIns(*sys);
    for (int k = 0; k < kLandingFrames; ++k) Frame();
    Render("pieces_pack_scattered.png");
    Assemble();
    Render("pieces_pack_assembled.png");
    int far = 0, samples = 0;
    for (const GAME::PUZZLE_PIECE* p : sys->grid) {
        const int cx = p->cellW / 2 + p->col * p->cellW, cy = p->cellH / 2 + p->row * p->cellH;
        for (int dy = -20; dy <= 20; dy += 10)
            for (int dx = -20; dx <= 20; dx += 10) {
                ++samples;
                far += PlaceDifference(original, w, cx + dx, cy + dy) > 24;
            }
    }
    EXPECT_LT(far, samples / 20) << far << " of " << samples << " samples differ";
}

// The 1024 x 768 screen drawn into a scene image of twice its size each way while it lives: the
// renderer's device pixels per screen pixel are 2. The scene image is read back as the screen.
class GlDensePieces : public GlPieces {
protected:
    static constexpr int kDense = 2;
    testpack::TEMP_DIR temp;
    std::vector<std::uint32_t> scene;
    int sw = 0, sh = 0;

    void SetUp() override {
        GlPieces::SetUp();
        VELNAME->ChangeVideoMode(kScreenW * kDense, kScreenH * kDense, false);
        VELNAME->SetVirtualSize(kScreenW, kScreenH);
    }
    void TearDown() override {
        owned.reset();
        VELNAME->ChangeVideoMode(kScreenW, kScreenH, false);
        VELNAME->SetVirtualSize(kScreenW, kScreenH);
    }
    void RenderScene(const std::string& file) {
        VEL::GRAFIX* g = VELNAME;
        ASSERT_EQ(g->BeginFrame(), 0);
        sys->Draw(0);
        g->EndOffscreen();
        ASSERT_TRUE(g->ReadPixels(VEL::RENDER_TARGET::Scene, scene, sw, sh));
        ASSERT_EQ(sw, kScreenW * kDense);
        const std::string dir = MOZAIKA_ARTIFACT_DIR;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(VEL::platform::SavePng(dir + "/" + file, sw, sh, scene.data()));
        ASSERT_EQ(g->BeginBackbuffer(), 0);
        g->EndFrame();
    }
    std::uint32_t SceneAt(int x, int y) const { return scene[static_cast<std::size_t>(y) * sw + x]; }
    void StartFile(const std::string& file, int N) {
        owned = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
        sys = owned.get();
        sys->Init(file.c_str(), N, 0, nullptr, true, 0.3f, 0);
        sys->SetTableColour(kTable);
        piece_scenes::HideStandIns(*sys);
        sys->ScheduleCut();
        Frame();
        ASSERT_EQ(sys->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
    }
};

// The twice-density copy carries stripes one texel wide that the picture's own size cannot show:
// they reach the screen only when every texel of the pieces lands on a device pixel of its own.
TEST_F(GlDensePieces, PiecesAtTwiceTheDensityShowEveryTexel) {
    constexpr int kW = 480, kH = 360;  // the picture's size on the table
    constexpr int kStripe = 40;        // brightness added on even texel columns and taken on odd ones
    const GAME::PIXEL_IMAGE plain = cut_test::MakePicture(kW, kH);
    GAME::PIXEL_IMAGE dense = cut_test::Blown(plain, kDense);
    for (int y = 0; y < dense.height; ++y)
        for (int x = 0; x < dense.width; ++x) {
            std::uint32_t& p = dense.px[static_cast<std::size_t>(y * dense.width + x)];
            const int d = x % 2 == 0 ? kStripe : -kStripe;
            std::uint32_t out = 0xFF000000u;
            for (int shift : {0, 8, 16}) out |= static_cast<std::uint32_t>(std::clamp(Channel(p, shift) + d, 0, 255)) << shift;
            p = out;
        }
    const std::string file = temp / "stripes.png";
    ASSERT_TRUE(VEL::platform::SavePng(file, plain.width, plain.height, plain.px.data()));
    ASSERT_TRUE(VEL::platform::SavePng(temp / "stripes@2x.png", dense.width, dense.height, dense.px.data()));
    StartFile(file, 4);
    EXPECT_EQ(sys->density.texels, 2.0f);
    for (int k = 0; k < kLandingFrames; ++k) Frame();
    RenderScene("pieces_2x_scattered.png");
    Assemble();
    RenderScene("pieces_2x_assembled.png");
    // Inside every piece, away from the cut lines: neighbouring device columns differ by the stripes.
    const int left = (kScreenW / 2 - kW / 2) * kDense, top = (kScreenH / 2 - kH / 2) * kDense;
    int striped = 0, samples = 0;
    for (const GAME::PUZZLE_PIECE* p : sys->grid) {
        const int cx = p->cellW / 2 + p->col * p->cellW, cy = p->cellH / 2 + p->row * p->cellH;
        for (int dy = -10; dy <= 10; dy += 5)
            for (int dx = -10; dx <= 10; dx += 5) {
                const int x = left + (cx + dx) * kDense, y = top + (cy + dy) * kDense;
                ++samples;
                // Summed over the channels: where one is full (the marker blocks) the other two show it.
                int stripe = 0;
                for (int shift : {0, 8, 16}) stripe += Channel(SceneAt(x, y), shift) - Channel(SceneAt(x + 1, y), shift);
                striped += stripe > 2 * kStripe;  // 6 x kStripe when drawn texel for pixel, 0 when blurred
            }
    }
    EXPECT_GT(striped, samples * 9 / 10) << striped << " of " << samples;
}

// A catalogue picture played on a screen of twice the density, scattered and put together.
TEST_F(GlDensePieces, PackPictureAtTwiceTheDensity) {
    std::string pack, name, password;
    if (!FirstPackPicture(pack, name, password)) GTEST_SKIP() << "no game folder with a picture pack";
    GAME::QUICK_PUZZLE quick;
    ASSERT_TRUE(quick.Start(GAME::QUICK_PUZZLE::REQUEST{pack, password, name, {6, 0.3f, true, 0}, kTable}));
    JGAMENAME.timer.frameTime = kStep;
    EXPECT_EQ(quick.Update(), 0);
    sys = quick.System();
    ASSERT_EQ(sys->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
    EXPECT_GE(sys->density.texels, 1.0f);
    EXPECT_LE(sys->density.texels, 2.0f);
    piece_scenes::HideStandIns(*sys);
    for (int k = 0; k < kLandingFrames; ++k) Frame();
    RenderScene("pieces_2x_pack_scattered.png");
    sys->ToggleImage();
    Assemble();
    RenderScene("pieces_2x_pack_assembled.png");
    sys->ToggleImage();
    // The change screen's preview of the cut over the same picture.
    owned = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    sys = owned.get();
    {
        const VEL::PACK_SELECTION selected(pack, password);
        sys->Init(name.c_str(), 8, 0, nullptr, false, 0.0f, 0);
    }
    sys->BuildPreview();
    sys->ShowPreview();
    EXPECT_EQ(sys->density.texels, quick.System()->density.texels);
    RenderScene("pieces_2x_pack_preview.png");
}

}  // namespace
