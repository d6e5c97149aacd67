// The change-puzzle screen: its answers to buttons, keys, sliders and the rotation box, its
// layout on the bottom panel, and the preview's re-cut from its options.
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSLIDER_E.h"
#include "ST/JSPRITE.h"
#include "data/RESOURCES.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_puzzle_helpers.h"
#include "test_widgets_support.h"

#include <memory>

namespace {

using namespace widgettest;
using GAME::PUZZLE_CHANGE_SCREEN;

constexpr int kWindowW = 760, kWindowH = 640;  // the standard window picture; the panel is its top third

class ChangeScreen : public WIDGETS {
protected:
    SAVED_GAME_DATA saved;
    std::unique_ptr<PUZZLE_CHANGE_SCREEN> screen;

    void SetUp() override {
        WIDGETS::SetUp();
        GAME::RESOURCES& r = GAME::resources;
        r.packs = GAME::RES_PACKS{};
        r.gui.window = Png(kWindowW, kWindowH, 0xFFCCBB99);
        r.gui.ok_button = Png(224, 56, 0xFF00AA00);
        r.gui.cancel_button = Png(224, 56, 0xFFAA0000);
        r.gui.slider = Png(192, 48, 0xFF888888);
        r.gui.slider_minus = Png(192, 48, 0xFF444444);
        r.gui.slider_plus = Png(192, 48, 0xFF666666);
        r.change_puzzle_screen = Png(80, 40, 0xFF2222CC);
        r.rotation_text = Png(160, 40, 0xFF123456);
        screen = std::make_unique<PUZZLE_CHANGE_SCREEN>();
    }
    void TearDown() override {
        screen.reset();
        WIDGETS::TearDown();
    }

    // A left click on a widget's centre; answers Update of the frame the button went up.
    int Click(const JST::JSPRITE& at) {
        Mouse(static_cast<int>(at.x), static_cast<int>(at.y));
        PressLeft();
        EXPECT_EQ(screen->Update(), PUZZLE_CHANGE_SCREEN::kNothing);
        Next();
        ReleaseLeft();
        const int r = screen->Update();
        Next();
        return r;
    }
    int Key(int k) {
        in.Clear();
        in.KeyDown(k);
        const int r = screen->Update();
        Next();
        return r;
    }
};

TEST_F(ChangeScreen, ButtonsAndKeysAnswerOkAndCancel) {
    EXPECT_EQ(screen->Update(), PUZZLE_CHANGE_SCREEN::kNothing);
    EXPECT_EQ(Click(*screen->ok), PUZZLE_CHANGE_SCREEN::kOk);
    EXPECT_EQ(Click(*screen->cancel), PUZZLE_CHANGE_SCREEN::kCancel);
    EXPECT_EQ(Key(VEL::VK::Enter), PUZZLE_CHANGE_SCREEN::kOk);
    EXPECT_EQ(screen->Update(), PUZZLE_CHANGE_SCREEN::kNothing);  // a held key answers once
    EXPECT_EQ(Key(VEL::VK::Escape), PUZZLE_CHANGE_SCREEN::kCancel);
    EXPECT_EQ(screen->Update(), PUZZLE_CHANGE_SCREEN::kNothing);
}

TEST_F(ChangeScreen, EveryOptionChangeAsksForANewCutAndTheCountStaysWithinThreeToFifteen) {
    EXPECT_EQ(screen->GetPieceCount(), 3);
    EXPECT_EQ(screen->GetDistortion(), 0);
    EXPECT_FALSE(screen->IsRotation());

    EXPECT_EQ(Click(*screen->count->plus), PUZZLE_CHANGE_SCREEN::kChanged);
    EXPECT_EQ(screen->GetPieceCount(), 4);
    for (int i = 0; i < 20; ++i) Click(*screen->count->plus);
    EXPECT_EQ(screen->GetPieceCount(), 15);
    EXPECT_EQ(Click(*screen->count->plus), PUZZLE_CHANGE_SCREEN::kNothing);  // at the end nothing changes
    for (int i = 0; i < 20; ++i) Click(*screen->count->minus);
    EXPECT_EQ(screen->GetPieceCount(), 3);
    EXPECT_EQ(Click(*screen->count->minus), PUZZLE_CHANGE_SCREEN::kNothing);

    EXPECT_EQ(Click(*screen->distortion->plus), PUZZLE_CHANGE_SCREEN::kChanged);
    EXPECT_EQ(screen->GetDistortion(), PUZZLE_CHANGE_SCREEN::kDistortionStep);
    // Dragging the knob to the track's far end: full distortion.
    JST::JSLIDER_E& d = *screen->distortion;
    Mouse(static_cast<int>(d.knobX), static_cast<int>(d.knobY));
    PressLeft();
    screen->Update();
    Next();
    Mouse(static_cast<int>(d.trackX + d.length), static_cast<int>(d.knobY));
    EXPECT_EQ(screen->Update(), PUZZLE_CHANGE_SCREEN::kChanged);
    ReleaseLeft();
    screen->Update();
    Next();
    EXPECT_EQ(screen->GetDistortion(), 100);

    Mouse(static_cast<int>(screen->rotation->x), static_cast<int>(screen->rotation->y));
    PressLeft();
    EXPECT_EQ(screen->Update(), PUZZLE_CHANGE_SCREEN::kChanged);
    Next();
    EXPECT_TRUE(screen->IsRotation());
    ReleaseLeft();
    EXPECT_EQ(screen->Update(), PUZZLE_CHANGE_SCREEN::kNothing);
    Next();
}

// The panel is the window picture's top closed by its bottom rim, on the screen's bottom edge, and
// every widget lies on the strip above the rim, whatever the screen's size.
TEST_F(ChangeScreen, WidgetsLieOnTheClosedPanelAtTheBottomOfEveryScreen) {
    const int stripH = static_cast<int>(static_cast<float>(kWindowH) * PUZZLE_CHANGE_SCREEN::kStripPart);
    const int rimH = static_cast<int>(static_cast<float>(kWindowH) * PUZZLE_CHANGE_SCREEN::kRimPart);
    ASSERT_GT(rimH, 0);
    VEL::GRAFIX* g = VELNAME;
    const int savedW = g->GetWidth(), savedH = g->GetHeight();
    for (const auto& [W, H] : {std::pair{1024, 768}, std::pair{1280, 1024}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(::testing::Message() << W << " x " << H);
        g->SetVirtualSize(W, H);
        screen->Layout();
        EXPECT_EQ(screen->GetPanelHeight(), stripH + rimH);
        const float left = static_cast<float>(W - kWindowW) / 2, right = left + kWindowW;
        const float top = static_cast<float>(H - stripH - rimH), rimTop = static_cast<float>(H - rimH);
        // The rim shows the picture's last rows, from the rim's top to the screen's bottom edge.
        const JST::JSPRITE& rim = *screen->rim;
        EXPECT_FLOAT_EQ(rim.quad.corner[1].v, 1.0f);
        EXPECT_NEAR(rim.quad.corner[0].v, 1.0f - PUZZLE_CHANGE_SCREEN::kRimPart, 1e-6f);
        EXPECT_FLOAT_EQ(rim.y + rim.QuadHeight() / 2, static_cast<float>(H));
        EXPECT_FLOAT_EQ(rim.y - rim.QuadHeight() / 2, rimTop);
        EXPECT_NEAR(screen->strip->y + screen->strip->QuadHeight() / 2, rimTop, 0.5f);  // odd height: centred on whole pixels
        auto inside = [&](const char* what, float x0, float y0, float x1, float y1) {
            EXPECT_GE(x0, left) << what;
            EXPECT_LE(x1, right) << what;
            EXPECT_GE(y0, top) << what;
            EXPECT_LE(y1, rimTop) << what << " reaches the rim";
        };
        for (const JST::JBUTTONMAP4* b : {screen->ok.get(), screen->cancel.get()})
            inside("button", b->x - b->hitW / 2, b->y - b->hitH / 2, b->x + b->hitW / 2, b->y + b->hitH / 2);
        EXPECT_GE(screen->cancel->x - screen->cancel->hitW / 2, screen->ok->x + screen->ok->hitW / 2);  // side by side
        for (const JST::JSLIDER_E* sl : {screen->count.get(), screen->distortion.get()})
            inside("slider", sl->minus->x - sl->minus->hitW / 2, sl->trackY - sl->H / 2, sl->plus->x + sl->plus->hitW / 2,
                   sl->trackY + sl->H / 2);
        EXPECT_LE(screen->distortion->trackY + screen->distortion->H / 2, screen->count->trackY - screen->count->H / 2)
            << "the distortion slider lies above the count slider";
        const JST::JSPRITE& c = *screen->rotationCaption;
        inside("rotation caption", c.x - c.QuadWidth(), c.y - c.QuadHeight(), c.x, c.y);
        inside("rotation box", screen->rotation->x - 20, screen->rotation->y - 20, screen->rotation->x + 20,
               screen->rotation->y + 20);
    }
    g->SetVirtualSize(savedW, savedH);
    screen->Layout();
}

// A click on the distortion's buttons moves it by five percent; the drag still picks any percent.
TEST_F(ChangeScreen, ADistortionClickIsAStepOfFiveAndTheDragStillPicksAnyPercent) {
    EXPECT_EQ(Click(*screen->distortion->plus), PUZZLE_CHANGE_SCREEN::kChanged);
    EXPECT_EQ(screen->GetDistortion(), PUZZLE_CHANGE_SCREEN::kDistortionStep);
    for (int i = 1; i < 100 / PUZZLE_CHANGE_SCREEN::kDistortionStep; ++i) Click(*screen->distortion->plus);
    EXPECT_EQ(screen->GetDistortion(), 100) << "twenty clicks from none to full";
    EXPECT_EQ(Click(*screen->distortion->plus), PUZZLE_CHANGE_SCREEN::kNothing);
    EXPECT_EQ(Click(*screen->distortion->minus), PUZZLE_CHANGE_SCREEN::kChanged);
    EXPECT_EQ(screen->GetDistortion(), 95);

    // Dragged back to a percent between two steps, a click steps on from there and stops at the end.
    JST::JSLIDER_E& d = *screen->distortion;
    const float span = d.length - d.W / 4;
    Mouse(static_cast<int>(d.knobX), static_cast<int>(d.knobY));
    PressLeft();
    screen->Update();
    Next();
    Mouse(static_cast<int>(d.trackX + d.W / 8 + span * 0.03f), static_cast<int>(d.knobY));
    EXPECT_EQ(screen->Update(), PUZZLE_CHANGE_SCREEN::kChanged);
    ReleaseLeft();
    screen->Update();
    Next();
    const int dragged = screen->GetDistortion();
    EXPECT_GT(dragged, 0);
    EXPECT_LT(dragged, PUZZLE_CHANGE_SCREEN::kDistortionStep);
    Click(*screen->distortion->minus);
    EXPECT_EQ(screen->GetDistortion(), 0);
    // The count keeps its step of one piece.
    Click(*screen->count->plus);
    EXPECT_EQ(screen->GetPieceCount(), PUZZLE_CHANGE_SCREEN::kMinPieces + 1);
}

TEST_F(ChangeScreen, ThePreviewIsCutAgainWithTheChosenOptions) {
    GAME::PUZZLE_PIECES_SYSTEM preview;
    preview.InitWithPicture(puzzle_test::PictureSprite(480, 360), "p.png", 3, 0, nullptr, false, 0.0f, 0);
    preview.BuildPreview();
    preview.ShowPreview();
    ASSERT_EQ(preview.cols * preview.rows, 4 * 3);

    Click(*screen->count->plus);
    for (int i = 0; i < 6; ++i) Click(*screen->distortion->plus);
    Mouse(static_cast<int>(screen->rotation->x), static_cast<int>(screen->rotation->y));
    PressLeft();
    screen->Update();
    Next();
    ReleaseLeft();
    Next();
    screen->ApplyTo(preview);
    EXPECT_EQ(preview.options.N, 4);
    EXPECT_EQ(PUZZLE_CHANGE_SCREEN::DistortionPercent(preview.options.distortion), 30);
    EXPECT_TRUE(preview.options.rotation);
    EXPECT_EQ(preview.options.typeborder, 0);
    EXPECT_EQ(preview.life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePreview);
    EXPECT_EQ(preview.cols * preview.rows, 5 * 4);  // 4 along the short side of a 4:3 picture
    EXPECT_EQ(preview.outlines.size(), 20u * 24u);

    // The shown percentage is the one chosen, for every step of the slider.
    for (int p = 0; p <= 100; ++p)
        EXPECT_EQ(PUZZLE_CHANGE_SCREEN::DistortionPercent(static_cast<float>(p) / 100.0f), p) << p;
}

}  // namespace
