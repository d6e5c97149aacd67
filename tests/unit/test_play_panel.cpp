#include "GAME/controller/PLAY_STATE.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "ST/PUZZLE_MESSAGE_RESOLUTION.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "test_play_panel_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GAME::PLAY_PANEL;
constexpr int kPanelX = 512, kPanelY = 744;  // the controller's place on a 1024 x 768 screen

class PlayPanel : public ::testing::Test {
protected:
    std::unique_ptr<PLAY_PANEL> panel;

    // A panel whose buttons are 4 frames of 64 x buttonH pixels, placed as the controller places it.
    void Make(int buttonH = 64) {
        tools_test::Renderer();
        GAME::resources.packs.level_pack.clear();  // plain files
        const std::string b = tools_test::Picture("button", 256, buttonH);
        GAME::RES_PLAY_PANEL& r = GAME::resources.play_panel;
        r = {tools_test::Picture("panel", 800, 128), b, b, b, b, b, b, b, b};
        GAME::strings.play_panel_help = "Подсказка";
        GAME::tuning.button_hint_color_back = 0x11223344;
        GAME::tuning.button_hint_color_border = 0xFF00FF00;
        panel = std::make_unique<PLAY_PANEL>(r.panel.c_str());
        panel->Place(kPanelX, kPanelY);
    }
    int Frame(int mx, int my, int left = 0) {
        tools_test::Input(mx, my, left);
        return panel->Tick();
    }
    JST::BUTTONACT* ByCode(int code) const {
        for (const PLAY_PANEL::SLOT& s : panel->Slots())
            if (s.code == code) return s.button;
        return nullptr;
    }
    // Rest x of each button in screen order.
    static constexpr int kRestX[PLAY_PANEL::kButtons] = {172, 257, 342, 427, 512, 597, 724, 818};
};

TEST_F(PlayPanel, BuildsTheBarFromTheLevelPictures) {
    Make();
    EXPECT_FLOAT_EQ(panel->quad.corner[0].v, PLAY_PANEL::kHiddenTopV);  // top 5 % never shown
    EXPECT_FLOAT_EQ(panel->quad.corner[1].v, 1.0f);
    EXPECT_EQ(panel->hintButton->hintText, "Подсказка");
    EXPECT_EQ(panel->hintButton->hintBack, 0x11223344u);
    EXPECT_EQ(panel->exitButton->hintBorder, 0xFF00FF00u);
    EXPECT_TRUE(VEL::FILE_SYS::GetCurrentPack().path.empty());
    const auto slots = panel->Slots();
    for (int i = 0; i < PLAY_PANEL::kButtons; ++i) {
        EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].button->x, static_cast<float>(kRestX[i])) << i;
        EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].button->y, static_cast<float>(kPanelY)) << i;
    }
}

TEST_F(PlayPanel, MouseOnTheHintButtonSwellsItAndPushesItsNeighbours) {
    Make();
    EXPECT_EQ(Frame(kPanelX, kPanelY), 0);
    JST::BUTTONACT* hint = panel->hintButton.get();
    EXPECT_FLOAT_EQ(hint->scaleY, 1.4f);
    EXPECT_FLOAT_EQ(hint->scaleX, 1.4f * JST::JBUTTONMAP4::kFrameU);  // one frame wide
    EXPECT_FLOAT_EQ(hint->y, kPanelY - 31.0f);
    EXPECT_FLOAT_EQ(hint->x, kPanelX);
    EXPECT_FLOAT_EQ(panel->borderButton->x, 427.0f - 14.0f);
    EXPECT_FLOAT_EQ(panel->sortButton->x, 597.0f + 14.0f);
    for (JST::BUTTONACT* b :
         {panel->flyButton.get(), panel->imageButton.get(), panel->magnifierButton.get(), panel->settingsButton.get(),
          panel->exitButton.get(), panel->borderButton.get(), panel->sortButton.get()}) {
        EXPECT_FLOAT_EQ(b->scaleY, PLAY_PANEL::kRestScale);
        EXPECT_FLOAT_EQ(b->y, kPanelY);
    }
    // The next frame starts from the rest places again.
    EXPECT_EQ(Frame(0, 0), 0);
    EXPECT_FLOAT_EQ(hint->y, kPanelY);
    EXPECT_FLOAT_EQ(hint->scaleY, PLAY_PANEL::kRestScale);
    EXPECT_FLOAT_EQ(panel->borderButton->x, 427.0f);
}

TEST_F(PlayPanel, TwoNearButtonsSwellAndPushEachOther) {
    Make(128);  // tall buttons reach far enough to push each other
    // Mouse 40 px left of hint, 45 right of border. Hint (asked first): d = 0.3125, rises 17 and
    // pushes border 7 left; border, now 52 away: d = 0.40625, rises 13, pushes hint 5 right.
    EXPECT_EQ(Frame(kPanelX - 40, kPanelY), 0);
    EXPECT_FLOAT_EQ(panel->hintButton->scaleY, 1.4f - 0.3125f);
    EXPECT_FLOAT_EQ(panel->hintButton->x, 517.0f);
    EXPECT_FLOAT_EQ(panel->hintButton->y, kPanelY - 17.0f);
    EXPECT_FLOAT_EQ(panel->borderButton->scaleY, 1.4f - 0.40625f);
    EXPECT_FLOAT_EQ(panel->borderButton->x, 420.0f);
    EXPECT_FLOAT_EQ(panel->borderButton->y, kPanelY - 13.0f);
    EXPECT_FLOAT_EQ(panel->magnifierButton->x, 337.0f);
    EXPECT_FLOAT_EQ(panel->sortButton->x, 604.0f);
}

TEST_F(PlayPanel, ToolsAndSystemButtonsArePushedOnlyWithinTheirRow) {
    Make();
    struct CASE { int mouseX; int code; float want; };
    for (const CASE c : {CASE{597, PLAY_PANEL::kHint, 498.0f}, CASE{597, PLAY_PANEL::kSettings, 724.0f},
                         CASE{724, PLAY_PANEL::kSort, 597.0f}, CASE{724, PLAY_PANEL::kExit, 832.0f},
                         CASE{172, PLAY_PANEL::kImage, 271.0f}, CASE{818, PLAY_PANEL::kSettings, 710.0f}}) {
        Frame(c.mouseX, kPanelY);
        EXPECT_FLOAT_EQ(ByCode(c.code)->x, c.want) << c.mouseX << " " << c.code;
    }
}

TEST_F(PlayPanel, EscapeAnswersTwoOnlyWhileActive) {
    Make();
    tools_test::Input(kPanelX, kPanelY);
    VEL::GetGame().input.keys[VEL::VK::Escape] = 1;
    EXPECT_EQ(panel->Tick(), PLAY_PANEL::kEscape);
    VEL::GetGame().input.keys[VEL::VK::Escape] = 2;  // held, not newly pressed
    EXPECT_EQ(panel->Tick(), 0);

    panel->Deactivate();
    VEL::GetGame().input.keys[VEL::VK::Escape] = 1;
    EXPECT_EQ(panel->Tick(), 0);
    // Inactive: the buttons keep the swell of the last active frame and ignore clicks.
    EXPECT_FLOAT_EQ(panel->hintButton->scaleY, 1.4f);
    EXPECT_EQ(Frame(kPanelX, kPanelY, 1), 0);
    EXPECT_EQ(Frame(kPanelX, kPanelY, -1), 0);
    EXPECT_FLOAT_EQ(panel->hintButton->y, kPanelY - 31.0f);
    panel->Activate();
    EXPECT_EQ(Frame(0, 0), 0);
    EXPECT_FLOAT_EQ(panel->hintButton->y, kPanelY);
}

// While the puzzle asks a question (a save made at another resolution), its Escape is the
// question's Cancel: the panel does not ask to quit over it.
TEST_F(PlayPanel, APuzzleQuestionTakesEscapeBeforeThePanel) {
    Make();
    GAME::RES_GUI& gui = GAME::resources.gui;
    gui.window_mini = tools_test::Picture("window_mini", 560, 320);
    gui.ok_button = gui.cancel_button = tools_test::Picture("ok", 224, 56);
    GAME::PUZZLE_PIECES_SYSTEM pieces;
    pieces.life.state = GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying;
    pieces.AskModal(std::make_unique<JST::PUZZLE_MESSAGE_RESOLUTION>());
    GAME::PLAY_STATE play;
    play.Attach(&pieces, panel.get());
    tools_test::Input(kPanelX, kPanelY);
    VEL::GetGame().input.keys[VEL::VK::Escape] = 1;
    GAME::PLAY_STEP step = play.Step();
    EXPECT_EQ(step.source, GAME::PLAY_STEP::kPieces);
    EXPECT_EQ(step.code, GAME::PUZZLE_PIECES_SYSTEM::kLeave) << "Cancel leaves the puzzle";
    EXPECT_EQ(pieces.parts.modal, nullptr);
    // No question: the panel's Escape asks to quit, as before.
    step = play.Step();
    EXPECT_EQ(step.source, GAME::PLAY_STEP::kPanel);
    EXPECT_EQ(step.code, PLAY_PANEL::kEscape);
    VEL::GetGame().input.keys.fill(0);
}

TEST_F(PlayPanel, EveryButtonAnswersItsCodeAfterAHeldPress) {
    Make();
    const auto slots = panel->Slots();
    // A press on a button is the panel's whatever the button shows, the held look of a tool that
    // is on included: the table underneath never sees it.
    for (const bool toolOn : {false, true}) {
        for (int i = 0; i < PLAY_PANEL::kButtons; ++i) {
            SCOPED_TRACE(::testing::Message() << "button " << i << (toolOn ? ", shown held" : ""));
            const int code = slots[static_cast<std::size_t>(i)].code;
            if (toolOn) panel->ShowHeld(code);
            const int mx = kRestX[i];
            EXPECT_EQ(Frame(mx, kPanelY), 0);
            EXPECT_EQ(Frame(mx, kPanelY, 1), PLAY_PANEL::kHeld);
            EXPECT_EQ(Frame(mx, kPanelY, 2), PLAY_PANEL::kHeld);
            EXPECT_EQ(Frame(mx, kPanelY, -1), code);
            EXPECT_EQ(Frame(mx, kPanelY, 0), 0);
            panel->ShowReleased(code);
        }
    }
    // Pressed, dragged off and released elsewhere: no click.
    EXPECT_EQ(Frame(kPanelX, kPanelY, 1), PLAY_PANEL::kHeld);
    EXPECT_EQ(Frame(kPanelX, 300, 2), 0);
    EXPECT_EQ(Frame(kPanelX, kPanelY, -1), 0);
}

TEST_F(PlayPanel, HeldLooksAreShownOnlyForTheSevenTools) {
    Make();
    for (int tool = PLAY_PANEL::kFirstTool; tool <= PLAY_PANEL::kLastTool; ++tool) {
        panel->ShowHeld(tool);
        JST::BUTTONACT* b = ByCode(tool);
        Frame(0, 0);
        EXPECT_EQ(b->GetState(), JST::JBUTTONMAP4::kDisabled) << tool;
        panel->ShowReleased(tool);
        Frame(0, 0);
        EXPECT_EQ(b->GetState(), JST::JBUTTONMAP4::kNormal) << tool;
    }
    for (int tool : {0, PLAY_PANEL::kSettings, 9, -1}) {
        panel->ShowHeld(tool);
        for (const PLAY_PANEL::SLOT& s : panel->Slots()) EXPECT_TRUE(s.button->IsEnabled()) << tool;
    }
    // A held tool button still clicks, so the controller can switch the tool off.
    panel->ShowHeld(PLAY_PANEL::kHint);
    Frame(kPanelX, kPanelY, 1);
    EXPECT_EQ(Frame(kPanelX, kPanelY, -1), PLAY_PANEL::kHint);
}

TEST_F(PlayPanel, DrawsThePanelThenTheButtonsInFieldOrder) {
    Make();
    RECORDING_DEVICE* dev = tools_test::Renderer();
    ASSERT_NE(dev, nullptr);
    Frame(kPanelX, kPanelY);
    VEL::GRAFIX* g = VELNAME;
    ASSERT_EQ(g->BeginFrame(), 0);
    dev->draws.clear();
    EXPECT_EQ(panel->Draw(0), 1);
    EXPECT_EQ(panel->DrawHints(), 1);  // no hint is on show yet
    const std::size_t drawn = dev->draws.size();
    g->EndOffscreen();
    g->BeginBackbuffer();
    g->EndFrame();
    ASSERT_EQ(drawn, 1u + PLAY_PANEL::kButtons);
    // The 800 x 128 panel centred on its place.
    EXPECT_FLOAT_EQ(dev->draws[0].v[0].x, kPanelX - 400.0f);
    EXPECT_FLOAT_EQ(dev->draws[0].v[2].y, kPanelY + 64.0f);
    // Field order: exit, border, image, hint (swollen: 1.4 x 64 wide), fly, sort, magnifier, settings.
    EXPECT_FLOAT_EQ(dev->draws[1].v[0].x, 818.0f - 32.0f * 0.7f);
    const auto& hint = dev->draws[4].v;
    EXPECT_NEAR(hint[2].x - hint[0].x, 1.4f * 64.0f, 1e-3f);
    EXPECT_FLOAT_EQ(dev->draws[8].v[0].x, 724.0f - 32.0f * 0.7f);
}

}  // namespace
