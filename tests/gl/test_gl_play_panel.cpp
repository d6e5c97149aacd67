// The play screen's tools drawn for real from the built game folder: the play panel with the mouse
// on the hint button, the open pocket and the piece system's score panel; saved as a picture and read back.
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/puzzle_core/scoring/SCORE_COUNTER.h"
#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/GAME_DATA.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"
#include "support/ENGINE_RENDERER.h"
#include "support/GL_FIXTURE.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

constexpr int kW = 1024, kH = 768;             // window and virtual screen
constexpr std::uint32_t kTable = 0xFF2E4A3A;   // clear colour standing in for the table

// Runs a scope inside the game folder, where the packs and data files are found.
struct IN_GAME_FOLDER {
    std::filesystem::path old = std::filesystem::current_path();
    explicit IN_GAME_FOLDER(const std::string& dir) { std::filesystem::current_path(dir); }
    ~IN_GAME_FOLDER() {
        std::error_code ec;
        std::filesystem::current_path(old, ec);
    }
    IN_GAME_FOLDER(const IN_GAME_FOLDER&) = delete;
    IN_GAME_FOLDER& operator=(const IN_GAME_FOLDER&) = delete;
};

// A frame of input with the mouse at (x, y).
void Input(int x, int y, int left) {
    VEL::ST_GAME& game = VEL::GetGame();
    game.input.keys.fill(0);
    game.input.x = x;
    game.input.y = y;
    game.input.left = left;
    game.timer.frameTime = 0.02f;
}

bool Near(std::uint32_t a, std::uint32_t b) { return static_cast<bool>(ColorNear(a, b, 6)); }

TEST(GlPlayPanel, ToolsOfThePlayScreenDrawFromTheGamePacks) {
    const std::string gameDir = MOZAIKA_GAME_DIR;
    if (!std::filesystem::exists(gameDir + "/DATA/level") || !std::filesystem::exists(gameDir + "/resource.xml"))
        GTEST_SKIP() << "no built game folder at " << gameDir << " (make packs)";
    IN_GAME_FOLDER in(gameDir);
    GAME::LoadGameData();
    ASSERT_TRUE(OpenEngineRenderer(kW, kH)) << "no GL 3.3 device under the offscreen driver";
    VEL::GRAFIX* g = VELNAME;
    g->SetClearColor(kTable);

    // The start-up's shared objects these tools borrow: the main and big fonts, the shadow.
    VEL::FILE_SYS::SetCurrentPack(GAME::resources.packs.fonts_pack, GAME::tuning.pack_password);
    auto mainFont = std::make_unique<VEL::FONT>(GAME::resources.fonts.font.file);
    auto bigFont = std::make_unique<VEL::FONT>(GAME::resources.fonts.big_font.file);
    VEL::FILE_SYS::SetCurrentPack(GAME::resources.packs.menu_pack, GAME::tuning.pack_password);
    auto shadow = std::make_unique<JST::JSPRITE>(GAME::resources.main_screen.shadow.c_str(), 0);
    VEL::FILE_SYS::ClearCurrentPack();
    mainFont->spacing = GAME::resources.fonts.font.space;
    mainFont->SetColor(GAME::tuning.font_main_color);
    bigFont->spacing = GAME::resources.fonts.big_font.space;
    bigFont->SetColor(GAME::tuning.font_main_color);
    JST::widgetShared.mainFont = mainFont.get();

    auto panel = std::make_unique<GAME::PLAY_PANEL>(GAME::resources.play_panel.panel.c_str());
    panel->Place(kW / 2.0f, static_cast<float>(static_cast<int>(0.97f * kH)));
    GAME::POCKET_SHARED shared;
    shared.shadow = shadow.get();
    auto pocket = std::make_unique<GAME::POCKET>(shared);
    // The score panel as the piece system hangs it from the top of the screen.
    auto pieces = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    JST::JSPRITE* scorePanel = pieces->sprites.scorePanel.get();
    GAME::SCORE_COUNTER counter(bigFont.get());
    counter.SetValue(1234);
    counter.shown = 1234.0f;
    JST::widgetShared.mainFont = nullptr;

    // Draws the play screen's tools in the piece system's order and reads the frame back.
    std::vector<std::uint32_t> px;
    int pw = 0, ph = 0;
    auto shoot = [&](const std::string& name) {
        ASSERT_EQ(g->BeginFrame(), 0);
        scorePanel->Draw(0);
        counter.DrawOnPanel(*scorePanel);
        pocket->DrawBack();
        pocket->DrawFront();
        panel->Draw(0);
        panel->DrawHints();
        g->EndOffscreen();
        ASSERT_EQ(g->BeginBackbuffer(), 0);
        ASSERT_TRUE(g->ReadPixels(VEL::RENDER_TARGET::BackBuffer, px, pw, ph));
        std::filesystem::create_directories(MOZAIKA_ARTIFACT_DIR);
        EXPECT_TRUE(g->SaveScreenshot(std::string(MOZAIKA_ARTIFACT_DIR) + "/" + name));
        g->EndFrame();
        ASSERT_EQ(pw, kW);
    };
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)]; };

    // The image tool is on, the mouse rests on the hint button long enough for its hint.
    panel->ShowHeld(GAME::PLAY_PANEL::kImage);
    const int hintX = static_cast<int>(panel->hintButton->x), restY = static_cast<int>(panel->hintButton->y);
    for (int i = 0; i < 3; ++i) {
        Input(hintX, restY, 0);
        ASSERT_EQ(panel->Tick(), 0);
    }
    ASSERT_TRUE(panel->hintButton->hintVisible);
    shoot("play_panel_score.png");
    EXPECT_FALSE(Near(at(kW / 2, 30), kTable));    // the score panel
    EXPECT_TRUE(Near(at(300, 200), kTable));       // the drawer is shut
    EXPECT_FALSE(Near(at(20, 20), kTable));        // its button in the corner
    EXPECT_FALSE(Near(at(kW / 2, 740), kTable));   // the bar
    EXPECT_TRUE(Near(at(427, 670), kTable));       // above the resting border button
    EXPECT_FALSE(Near(at(kW / 2 - 40, 655), kTable));  // the hint box over the risen hint button

    // Open the pocket: press and release on its button, then let it slide.
    Input(pocket->button->hitW / 2, pocket->button->hitH / 2, 1);
    pocket->Update();
    Input(pocket->button->hitW / 2, pocket->button->hitH / 2, -1);
    ASSERT_EQ(pocket->Update(), GAME::POCKET::kClicked);
    for (int i = 0; i < 60 && pocket->IsSliding(); ++i) {
        Input(700, 400, 0);
        pocket->Update();
    }
    ASSERT_FALSE(pocket->IsSliding());
    shoot("play_panel_pocket_open.png");
    EXPECT_FALSE(Near(at(300, 200), kTable));      // inside the open drawer
    EXPECT_FALSE(Near(at(600, 300), kTable));      // its right hem
    EXPECT_TRUE(Near(at(800, 300), kTable));       // open table
    EXPECT_TRUE(Near(at(700, 520), kTable));       // beyond the drawer and its shadow
}

}  // namespace
