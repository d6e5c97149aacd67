// Art at scale 2, drawn for real on a 2048 x 1536 back buffer with a 1024 x 768 virtual screen: a dense
// picture lands texel for device pixel, and a few of the game's widgets and its text (from the game
// folder's packs, with their @2x art where the packs have it) are saved as a PNG to look at.
#include "ST/JBUTTONCHK.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JMOUSEB.h"
#include "ST/JSLIDER_E.h"
#include "ST/JSPRITE.h"
#include "ST/JTILE_MAP_9.h"
#include "data/GAME_DATA.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "support/GL_FIXTURE.h"
#include "support/OWN_WINDOW.h"
#include "support/SAVED_GAME_DATA.h"
#include "support/SCENE_FRAME.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
constexpr int kScale = 2;
constexpr int kVirtualW = 1024, kVirtualH = 768;
constexpr std::uint32_t kBack = 0xFF2E3440;
constexpr std::uint32_t kInk = 0xFFFFFFFF, kPaper = 0xFF000000;  // the dense picture's checkerboard
constexpr int kBoardW = 40, kBoardH = 20;                         // its logical size

class GlDenseArt : public ::testing::Test {
protected:
    OWN_WINDOW own;
    VEL::GRAFIX* g = VELNAME;
    std::vector<std::uint32_t> pixels;
    int pw = 0, ph = 0;

    void SetUp() override {
        ASSERT_TRUE(own.Open(kVirtualW * kScale, kVirtualH * kScale));
        g->SetVirtualSize(kVirtualW, kVirtualH);
        ASSERT_FLOAT_EQ(g->scaleX, static_cast<float>(kScale));
        g->SetClearColor(kBack);
    }
    void TearDown() override { VEL::FILE_SYS::ClearCurrentPack(); }

    void Frame(const std::function<void()>& draw, const std::string& name) { SceneFrame(*g, draw, name, pixels, pw, ph); }
    std::uint32_t Device(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)]; }
};

// A 1x picture of flat grey beside a 2x twin in a one-texel checkerboard: drawn at scale 2 the
// checkerboard reaches the screen unblurred, every device pixel differing from its neighbours.
TEST_F(GlDenseArt, DensePictureLandsTexelForDevicePixel) {
    const fs::path dir = fs::path(MOZAIKA_ARTIFACT_DIR) / "dense_art";
    fs::create_directories(dir);
    std::vector<std::uint32_t> flat(static_cast<std::size_t>(kBoardW * kBoardH), 0xFF808080);
    std::vector<std::uint32_t> board(static_cast<std::size_t>(4 * kBoardW * kBoardH));
    for (int y = 0; y < 2 * kBoardH; ++y)
        for (int x = 0; x < 2 * kBoardW; ++x) board[static_cast<std::size_t>(y * 2 * kBoardW + x)] = (x + y) % 2 ? kInk : kPaper;
    ASSERT_TRUE(VEL::platform::SavePng((dir / "board.png").string(), kBoardW, kBoardH, flat.data()));
    ASSERT_TRUE(VEL::platform::SavePng((dir / "board@2x.png").string(), 2 * kBoardW, 2 * kBoardH, board.data()));

    JST::JSPRITE s((dir / "board.png").c_str(), 0);
    ASSERT_EQ(g->TextureDensity(s.GetTexture()), 2);
    ASSERT_EQ(s.GetWidth(), kBoardW);
    s.SetPos(100, 100);  // centred: covers 80..120 x 90..110 logical
    Frame([&] { s.Draw(0); }, "dense_art_board.png");
    int same = 0;
    for (int y = 90 * kScale; y < 110 * kScale; ++y)
        for (int x = 80 * kScale; x < 120 * kScale - 1; ++x) same += Device(x, y) == Device(x + 1, y);
    EXPECT_EQ(same, 0) << "neighbouring device pixels alike: the picture was scaled, not drawn 1:1";
    EXPECT_TRUE(ColorNear(Device(80 * kScale, 90 * kScale), kPaper, 4));
    EXPECT_TRUE(ColorNear(Device(80 * kScale + 1, 90 * kScale), kInk, 4));
}

// The game's own widgets and text at scale 2, for looking at. MOZAIKA_DENSE_GAME_DIR names another
// game folder to draw from (one built with the @2x art while the shared one has none yet).
TEST_F(GlDenseArt, GameWidgetsAndTextAtScaleTwo) {
    const char* other = std::getenv("MOZAIKA_DENSE_GAME_DIR");
    const fs::path game = other ? fs::path(other) : fs::path(MOZAIKA_GAME_DIR);
    if (!fs::exists(game / "config.xml") || !fs::exists(game / "DATA/gui")) GTEST_SKIP() << "no packs in " << game;
    const fs::path oldDir = fs::current_path();
    SAVED_GAME_DATA savedData;
    fs::current_path(game);
    testing::internal::CaptureStdout();
    GAME::LoadGameData();
    const auto& r = GAME::resources;
    const std::string& pw = GAME::tuning.pack_password;
    std::unique_ptr<VEL::FONT> mainFont, bigFont;
    {
        VEL::PACK_SELECTION pack(r.packs.fonts_pack, pw);
        mainFont = std::make_unique<VEL::FONT>(r.fonts.font.file);
        bigFont = std::make_unique<VEL::FONT>(r.fonts.big_font.file);
    }
    mainFont->spacing = r.fonts.font.space;
    bigFont->spacing = r.fonts.big_font.space;
    mainFont->SetColor(GAME::tuning.font_main_color);
    bigFont->SetColor(GAME::tuning.font_main_color);
    std::unique_ptr<JST::JBUTTONMAP4> ok;
    std::unique_ptr<JST::JBUTTONCHK> box;
    std::unique_ptr<JST::JSLIDER_E> slider;
    std::unique_ptr<JST::JSPRITE> mini;
    {
        VEL::PACK_SELECTION pack(r.packs.gui_pack, pw);
        ok = std::make_unique<JST::JBUTTONMAP4>(r.gui.ok_button.c_str());
        box = std::make_unique<JST::JBUTTONCHK>(r.gui.check_box.c_str());
        slider = std::make_unique<JST::JSLIDER_E>(r.gui.slider.c_str(), r.gui.slider_minus.c_str(), r.gui.slider_plus.c_str());
        mini = std::make_unique<JST::JSPRITE>(r.gui.window_mini.c_str(), 0);
    }
    std::unique_ptr<JST::JTILE_MAP_9> page;
    {
        VEL::PACK_SELECTION pack(r.packs.book_pack, pw);
        const auto& b = r.book;
        page = std::make_unique<JST::JTILE_MAP_9>(std::array<std::string, 9>{b.b1_1, b.b2_1, b.b3_1, b.b1_2, b.b2_2, b.b3_2, b.b1_3, b.b2_3, b.b3_3});
    }
    std::unique_ptr<JST::JMOUSEB> cursor;
    {
        VEL::PACK_SELECTION pack(r.packs.menu_pack, pw);
        cursor = std::make_unique<JST::JMOUSEB>(r.cursor.c_str());
    }
    testing::internal::GetCapturedStdout();
    const bool dense = g->TextureDensity(ok->GetTexture()) == 2;
    EXPECT_EQ(g->TextureDensity(mainFont->PageTexture()), g->TextureDensity(ok->GetTexture())) << "fonts and art at one density";

    mini->SetPos(300, 250);
    ok->SetPos(300, 250 + mini->GetHeight() / 2 - ok->GetHeight() / 2);
    box->SetPos(600, 120);
    box->checked = 1;
    slider->SetLength(300);
    slider->SetPos(600, 200);
    slider->SetPercent(60);
    page->SetRect(560, 320, 980, 700);
    cursor->SetAnchor(JST::kAnchorTopLeft);
    VEL::GetGame().input.x = 640;
    VEL::GetGame().input.y = 140;
    Frame(
        [&] {
            page->Draw(0);
            mini->Draw(0);
            ok->Draw(0);
            box->Draw(0);
            slider->Draw(0);
            bigFont->PrintText(60, 40, "Мозаика 2x: Привет, игрок!");
            mainFont->PrintText(60, 90, "Подсказка: сортировка по краям, 1234567890");
            cursor->Draw(0);
        },
        dense ? "dense_art_widgets_2x.png" : "dense_art_widgets_1x_art_at_scale_2.png");
    fs::current_path(oldDir);
}

}  // namespace
