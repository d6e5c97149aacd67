// Buttons: hit rectangles, the four-frame click rule and looks, hints and where they lie, check box,
// cursor bars, and how readable the frames' number plates are.
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/FRAME_LABEL.h"
#include "ST/JBUTTON.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JMOUSEB.h"
#include "ST/PIECE_COUNT.h"
#include "ST/PUZZLE_FAKE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/TUNING.h"
#include "engine/SOUND_SYSTEM.h"
#include "engine/platform/AUDIO_DEVICE.h"
#include "support/CONTRAST.h"
#include "support/RECORDING_DEVICE.h"
#include "test_font_support.h"
#include "test_widgets_support.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace widgettest;
using Buttons = WIDGETS;

TEST_F(Buttons, PlainButtonHitRectIsStrictAndScaled) {
    JST::JBUTTON b(Png(100, 60).c_str());
    b.SetPos(500, 300);
    struct CASE { float scale; int mx, my; int want; };
    // At scale 1 the rectangle is 450..550 x 270..330, edges excluded; at 0.5 it is 475..525 x 285..315.
    for (const CASE c : {CASE{1, 451, 271, 1}, {1, 450, 300, 0}, {1, 549, 329, 1}, {1, 550, 300, 0}, {1, 500, 330, 0},
                         {0.5f, 476, 300, 1}, {0.5f, 474, 300, 0}, {0.5f, 500, 316, 0}}) {
        b.SetScale(c.scale);
        Mouse(c.mx, c.my);
        in.left = 1;
        EXPECT_EQ(b.Update(0, 0), c.want) << c.scale << " " << c.mx << "," << c.my;
    }
    b.SetScale(1.0f);
    Mouse(500, 300);
    in.left = 2;  // held, not pressed now
    EXPECT_EQ(b.Update(0, 0), 0);
    in.left = 0;
    in.right = 1;
    EXPECT_EQ(b.Update(0, 0), 2);
    b.SetSize(20, 20);  // hit size follows
    Mouse(515, 300);
    EXPECT_EQ(b.Update(0, 0), 0);
}

TEST_F(Buttons, FourFrameButtonClicksOnReleaseInsideAfterPressInside) {
    JST::JBUTTONMAP4 b(Png(160, 40).c_str());  // frames of 40 x 40
    b.SetPos(100, 100);
    EXPECT_EQ(b.hitW, 40);
    EXPECT_FLOAT_EQ(b.scaleX, 0.25f);

    Mouse(110, 110);
    EXPECT_EQ(b.Update(0, 0), 0);
    EXPECT_EQ(b.GetState(), JST::JBUTTONMAP4::kHover);
    EXPECT_FLOAT_EQ(b.quad.corner[0].u, 0.25f);
    PressLeft();
    EXPECT_EQ(b.Update(0, 0), 0);
    EXPECT_EQ(b.GetState(), JST::JBUTTONMAP4::kPressed);
    EXPECT_FLOAT_EQ(b.quad.corner[0].u, 0.5f);
    Next();
    EXPECT_EQ(b.Update(0, 0), 0);  // held inside
    EXPECT_EQ(b.GetState(), JST::JBUTTONMAP4::kPressed);
    ReleaseLeft();
    EXPECT_EQ(b.Update(0, 0), 1);
    EXPECT_FLOAT_EQ(b.quad.corner[0].u, 0.5f);  // the click keeps the last look
    Next();
    EXPECT_EQ(b.Update(0, 0), 0);
}

TEST_F(Buttons, FourFrameButtonIgnoresDragsInOrOut) {
    JST::JBUTTONMAP4 b(Png(160, 40).c_str());
    b.SetPos(100, 100);
    // Pressed inside, dragged out, released outside.
    Mouse(100, 100);
    PressLeft();
    b.Update(0, 0);
    Next();
    Mouse(300, 300);
    b.Update(0, 0);
    ReleaseLeft();
    EXPECT_EQ(b.Update(0, 0), 0);
    Next();
    // Pressed outside, released inside.
    PressLeft();
    b.Update(0, 0);
    Next();
    Mouse(100, 100);
    b.Update(0, 0);
    ReleaseLeft();
    EXPECT_EQ(b.Update(0, 0), 0);
}

TEST_F(Buttons, FourFrameHitIgnoresScaleAndDisabledStillClicks) {
    JST::JBUTTONMAP4 b(Png(160, 40).c_str());
    b.SetPos(100, 100);
    b.SetScale(2.0f);
    EXPECT_FLOAT_EQ(b.scaleX, 0.5f);  // one frame's width kept
    Mouse(121, 100);                   // outside the unscaled 80..120
    EXPECT_EQ(b.Update(0, 0), 0);
    EXPECT_EQ(b.GetState(), JST::JBUTTONMAP4::kNormal);
    Mouse(81, 81);
    b.Update(0, 0);
    EXPECT_EQ(b.GetState(), JST::JBUTTONMAP4::kHover);

    b.SetEnabled(false);
    EXPECT_FLOAT_EQ(b.quad.corner[0].u, 0.75f);
    PressLeft();
    b.Update(0, 0);
    EXPECT_EQ(b.GetState(), JST::JBUTTONMAP4::kDisabled);
    EXPECT_FLOAT_EQ(b.quad.corner[0].u, 0.75f);
    Next();
    ReleaseLeft();
    EXPECT_EQ(b.Update(0, 0), 1);
    b.SetEnabled(true);
    EXPECT_EQ(b.GetState(), JST::JBUTTONMAP4::kNormal);
}

int plainCalls = 0;
int argValue = 0;

// A second of a mono 16-bit tone as WAV bytes: still playing while a test looks at its channel.
std::vector<unsigned char> ToneWav() {
    constexpr std::uint32_t kRate = 22050;  // samples per second
    constexpr std::uint32_t kBytes = kRate * 2;
    std::vector<unsigned char> out;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put(36 + kBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(kBytes, 4);
    for (std::uint32_t i = 0; i < kRate; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))), 2);
    return out;
}

TEST_F(Buttons, ActionButtonCallsBackAndPlaysHoverOncePerVisit) {
    VEL::SOUND_SYSTEM audio;
    ASSERT_TRUE(audio.Enabled()) << "SDL_AUDIODRIVER=dummy opens a silent device";
    const std::vector<unsigned char> wav = ToneWav();
    std::unique_ptr<VEL::SOUND> hover(audio.LoadSoundFromMemory(wav.data(), wav.size()));
    ASSERT_TRUE(hover && hover->HasSample());

    plainCalls = 0;
    JST::BUTTONACT plain(Png(160, 40).c_str(), [] { ++plainCalls; });
    JST::BUTTONACT withValue(Png(160, 40).c_str(), [](void* self) { argValue = static_cast<JST::BUTTONACT*>(self)->userValue; }, 7);
    plain.hoverSound = hover.get();
    plain.SetPos(100, 100);
    withValue.SetPos(100, 100);
    Mouse(100, 100);
    for (JST::BUTTONACT* b : {&plain, &withValue}) b->Update(0, 0);
    const int first = hover->Channel();
    EXPECT_GE(first, 0);  // played as the pointer came onto the button
    Next();
    plain.Update(0, 0);
    EXPECT_EQ(hover->Channel(), first);  // not again while it stays
    Next();
    Mouse(400, 400);
    plain.Update(0, 0);
    Next();
    Mouse(100, 100);
    plain.Update(0, 0);
    EXPECT_NE(hover->Channel(), first);  // a new visit plays it again, the first still sounding
    EXPECT_TRUE(VEL::platform::AUDIO_DEVICE::Playing(first));

    Next();
    PressLeft();
    for (JST::BUTTONACT* b : {&plain, &withValue}) b->Update(0, 0);
    Next();
    ReleaseLeft();
    EXPECT_EQ(plain.Update(0, 0), 1);
    EXPECT_EQ(withValue.Update(0, 0), 1);
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(argValue, 7);
    hover.reset();
    audio.Close();
}

TEST_F(Buttons, HintShowsFromTheSecondHoverFrameAndNeedsTextAndFont) {
    auto font = fonttest::LoadFixture(VELNAME);
    JST::BUTTONACT b(Png(160, 40).c_str(), JST::BUTTONACT::PLAIN_CALLBACK{});
    b.SetPos(100, 100);
    b.hintText = "Подсказка";
    Mouse(100, 100);
    b.Update(0, 0);
    EXPECT_FALSE(b.hintVisible);  // no font
    b.Update(0, 0);
    EXPECT_FALSE(b.hintVisible);

    b.hintFont = font.get();
    b.Update(0, 0);  // state was hover in the previous frame
    EXPECT_TRUE(b.hintVisible);
    auto draws = Draws([&] { b.DrawHint(); });
    ASSERT_GE(draws.size(), 3u);  // filled box, the border's four lines in one draw, glyphs
    EXPECT_EQ(draws[0].kind, 'q');
    EXPECT_EQ(draws[0].v[0].color, JST::BUTTONACT::kHintBack);
    EXPECT_EQ(draws[1].kind, 'l');
    EXPECT_EQ(draws[1].v.size(), 8u);
    EXPECT_EQ(draws[1].v[0].color, JST::BUTTONACT::kHintBorder);
    const int T = font->TextWidth(b.hintText);
    EXPECT_FLOAT_EQ(BoxOf(draws[0]).left, static_cast<float>(100 - T / 2 - 5));
    EXPECT_FLOAT_EQ(BoxOf(draws[0]).bottom, 76.0f);  // 4 pixels above the button's top, 80
    EXPECT_FLOAT_EQ(BoxOf(draws[0]).top, 76.0f - 32.0f);  // 1.6 line heights tall

    Mouse(400, 400);
    b.Update(0, 0);  // the hint follows the previous frame's state
    EXPECT_TRUE(b.hintVisible);
    b.Update(0, 0);
    EXPECT_FALSE(b.hintVisible);
    b.hintText.clear();
    Mouse(100, 100);
    b.Update(0, 0);
    b.Update(0, 0);
    EXPECT_FALSE(b.hintVisible);
}

// A hover label lies beside its button, never over it: above it, below it when the screen's top is
// too near, pushed in from the screen's sides; its letters in their own colour, and the shared
// font keeps its colour.
TEST_F(Buttons, HintBoxesLieClearOfTheirButtonAndOnTheScreen) {
    auto font = fonttest::LoadFixture(VELNAME);
    JST::BUTTONACT b(Png(160, 40).c_str(), JST::BUTTONACT::PLAIN_CALLBACK{});  // 40 x 40 frames
    b.hintFont = font.get();
    b.hintText = "Подсказка";
    const int T = font->TextWidth(b.hintText);
    struct CASE {
        float x, y, scale;
        const char* where;
    };
    for (const CASE c : {CASE{500, 700, 1.0f, "above"}, CASE{500, 700, 1.4f, "above the swollen button"},
                         CASE{500, 30, 1.0f, "below"}, CASE{5, 700, 1.0f, "at the left side"},
                         CASE{1020, 700, 1.0f, "at the right side"}}) {
        SCOPED_TRACE(c.where);
        b.SetPos(static_cast<int>(c.x), static_cast<int>(c.y));
        b.SetScale(c.scale, c.scale);
        const JST::BUTTONACT::HINT_BOX h = b.HintBox();
        const float half = c.scale * 20.0f;  // the drawn button's half height
        EXPECT_TRUE(h.bottom <= c.y - half || h.top >= c.y + half) << h.top << ".." << h.bottom;
        EXPECT_GE(h.top, 0);
        EXPECT_GE(h.left, 0);
        EXPECT_LE(h.right, 1024);
        EXPECT_GE(h.right - h.left, T);
    }
    b.SetPos(500, 700);
    b.SetScale(1.0f, 1.0f);
    b.hintVisible = true;
    b.hintColor = 0xFF102030;
    font->SetColor(0xFFABCDEF);
    const auto draws = Draws([&] { b.DrawHint(); });
    int letters = 0;
    for (const RECORDING_DEVICE::DRAW& d : draws) {
        if (d.texture != font->PageTexture()->gpu) continue;
        ++letters;
        EXPECT_EQ(d.v[0].color, 0xFF102030u);
    }
    EXPECT_GT(letters, 0);
    EXPECT_EQ(font->GetColor(), 0xFFABCDEFu);
}

TEST_F(Buttons, CheckBoxFlipsInsideItsCircleAndDrawsBoxAndMark) {
    JST::JBUTTONCHK c(Png(80, 40).c_str());
    c.SetPos(200, 200);
    EXPECT_EQ(c.hitRadius, 20);
    Mouse(214, 214);  // distance 19.8
    in.left = 1;
    EXPECT_EQ(c.Update(0, 0), 1);
    EXPECT_EQ(c.IsChecked(), 1);
    Mouse(215, 215);  // distance 21.2
    EXPECT_EQ(c.Update(0, 0), 0);
    EXPECT_EQ(c.IsChecked(), 1);

    auto both = Draws([&] { c.Draw(0); });
    ASSERT_EQ(both.size(), 2u);
    EXPECT_FLOAT_EQ(both[0].v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(both[1].v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(BoxOf(both[0]).right - BoxOf(both[0]).left, 40.0f);
    c.drawBoxUnderMark = false;
    auto mark = Draws([&] { c.Draw(0); });
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_FLOAT_EQ(mark[0].v[0].u, 0.5f);
    c.checked = 0;
    auto box = Draws([&] { c.Draw(0); });
    ASSERT_EQ(box.size(), 1u);
    EXPECT_FLOAT_EQ(box[0].v[0].u, 0.0f);
}

TEST_F(Buttons, CursorFollowsTheMouseAndPaintsLetterboxBars) {
    JST::JMOUSEB m(Png(32, 32).c_str());
    m.SetAnchor(1);
    Mouse(40, 50);
    EXPECT_EQ(m.Update(0, 0), 0);
    EXPECT_FLOAT_EQ(m.x, 40.0f);
    VEL::GRAFIX* g = VELNAME;
    // Pretend a 1024 x 768 virtual screen on a 1280 x 768 display: 128-pixel bars left and right.
    const int oldOffset = g->offsetX, oldScaled = g->scaledW, oldScaledH = g->scaledH;
    g->offsetX = 128;
    g->scaledW = 1024;
    g->scaledH = 768;
    auto draws = Draws([&] { EXPECT_EQ(m.Draw(0), 1); });
    g->offsetX = oldOffset;
    g->scaledW = oldScaled;
    g->scaledH = oldScaledH;
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_FLOAT_EQ(BoxOf(draws[0]).right, 128.0f);
    EXPECT_FLOAT_EQ(BoxOf(draws[1]).left, 1152.0f);
    EXPECT_EQ(draws[0].v[0].color, 0xFFFFFFFFu);  // the black comes from the texture
    EXPECT_FLOAT_EQ(BoxOf(draws[4]).left, 40.0f);  // the cursor last, tip at the mouse
    EXPECT_FLOAT_EQ(BoxOf(draws[4]).top, 50.0f);
}

TEST_F(Buttons, PlaceholderDoesNothing) {
    JST::PUZZLE_FAKE f;
    EXPECT_EQ(f.Update(0, 0), 1);
    EXPECT_TRUE(Draws([&] { EXPECT_EQ(f.Draw(0), 0); }).empty());
}

TEST_F(Buttons, FrameTiltsWithinTheBookLimit) {
    const float saved = GAME::tuning.book.max_frame_rotation;
    GAME::tuning.book.max_frame_rotation = 0.1f;
    std::set<float> angles;
    for (int i = 0; i < 8; ++i) {
        JST::FRAME f(Png(200, 150).c_str(), 48, true);
        EXPECT_LE(std::abs(f.angle), 0.1f);
        angles.insert(f.angle);
        EXPECT_FLOAT_EQ(f.quad.corner[0].u, 0.005f);
    }
    EXPECT_GE(angles.size(), 6u);  // every frame its own tilt
    GAME::tuning.book.max_frame_rotation = 0.0f;
    EXPECT_EQ(JST::FRAME(Png(200, 150).c_str(), false, 5).angle, 0.0f);
    GAME::tuning.book.max_frame_rotation = saved;
}

TEST_F(Buttons, ShortSideCountTurnsTheCatalogueAmountIntoN) {
    struct CASE {
        int amount, w, h;
        int n;
    };
    const CASE cases[] = {
        {48, 200, 150, 6},    // 4:3, cut 6 x 8
        {48, 150, 200, 6},    // upright
        {108, 300, 100, 6},   // 3:1, cut 6 x 18
        {100, 100, 100, 10},  // square
        {48, 0, 0, 6},        // no size: taken as square
        {4, 200, 150, 2},     // small amounts still cut two a side
        {3, 200, 150, 2},
        {1, 200, 150, 2},
        {5, 200, 100, 2},
        {0, 200, 150, JST::kRandomShortSide},   // random
        {-7, 200, 150, JST::kRandomShortSide},  // random too
    };
    for (const CASE& c : cases)
        EXPECT_EQ(JST::ShortSideCount(c.amount, c.w, c.h), c.n) << c.amount << " on " << c.w << "x" << c.h;
}

TEST_F(Buttons, FrameConvertsPieceCountsForItsPlate) {
    JST::FRAME f(Png(200, 150).c_str(), 48, true);  // a 4:3 thumbnail
    EXPECT_EQ(f.setting, 6);                    // 6 x 8 = 48
    EXPECT_EQ(f.TotalPieces(6), 48);
    EXPECT_EQ(f.label->count, 48);
    EXPECT_EQ(f.flag, 1);
    JST::FRAME small(Png(200, 150).c_str(), 2, false);
    EXPECT_EQ(small.setting, 2);
    EXPECT_EQ(small.label->count, 2);  // the plate shows the catalogue's amount as written
    // No amount, or a negative one: a random size, and the plate counts its pieces.
    for (const int amount : {0, -5}) {
        JST::FRAME r(Png(200, 150).c_str(), amount, false);
        EXPECT_GE(r.setting, JST::FRAME::kRandomMin) << amount;
        EXPECT_LE(r.setting, JST::FRAME::kRandomMax) << amount;
        EXPECT_EQ(r.label->count, r.TotalPieces(r.setting)) << amount;
    }
    JST::FRAME saved(Png(200, 150).c_str(), false, 5);
    EXPECT_EQ(saved.label->count, 5 * 7);  // trunc(5 x 4/3 + 0.5) = 7
    EXPECT_EQ(saved.setting, 0);
}

// The plates' figures read over the white mat and over any picture: the contrast of the letters'
// colour on the plate as drawn (its texel times its colour, blended over black or white) is at
// least 4.5, and the shared font gets its colour back.
TEST_F(Buttons, FramePlatesAreLightFiguresOnADarkPlateReadableOverAnything) {
    constexpr std::uint32_t kStartUpTexel = 0xBBFFFFFF;  // the start-up's plate texture
    auto font = fonttest::LoadFixture(VELNAME);
    VEL::GRAFIX* g = VELNAME;
    VEL::VELTEX t = g->TextureCreate(8, 8);
    std::fill_n(g->TextureLock(t), 8 * 8, kStartUpTexel);
    g->TextureUnlock(t);
    auto plate = std::make_unique<JST::JSPRITE>(t);
    plate->SetColor(0x88000000u);  // the start-up's tint, dark letters' old plate
    const JST::WIDGET_SHARED saved = JST::widgetShared;
    JST::widgetShared.dimSprite = plate.get();
    JST::widgetShared.mainFont = font.get();
    font->SetColor(0xFF2E4577u);
    JST::FRAME f(Png(200, 150).c_str(), false, 5);
    f.label->SetProgress(14);
    f.SetPos(400, 300);
    const auto draws = Draws([&] { f.label->Draw(f); });
    JST::widgetShared = saved;
    int plates = 0, letters = 0;
    for (const RECORDING_DEVICE::DRAW& d : draws) {
        if (t->gpu != 0 && d.texture == t->gpu) {
            ++plates;
            const std::uint32_t drawn = contrast::Modulate(kStartUpTexel, d.v[0].color);
            EXPECT_GE(contrast::WorstOnPlate(JST::FRAME_LABEL::kTextColour, drawn), contrast::kReadable) << std::hex << drawn;
        }
        if (d.texture == font->PageTexture()->gpu) {
            ++letters;
            EXPECT_EQ(d.v[0].color, JST::FRAME_LABEL::kTextColour);
        }
    }
    EXPECT_EQ(plates, 2);  // the count's and the percentage's
    EXPECT_GT(letters, 0);
    EXPECT_EQ(font->GetColor(), 0xFF2E4577u);
    // The old plate under the game's dark blue letters did not read.
    EXPECT_LT(contrast::WorstOnPlate(0xFF2E4577u, contrast::Modulate(kStartUpTexel, 0x88000000u)), contrast::kReadable);
}

// The hover labels' defaults read too: white letters on the translucent black back.
TEST_F(Buttons, DefaultHintColoursReadOverAnything) {
    EXPECT_GE(contrast::WorstOnPlate(JST::BUTTONACT::kHintText, JST::BUTTONACT::kHintBack), contrast::kReadable);
}

}  // namespace
