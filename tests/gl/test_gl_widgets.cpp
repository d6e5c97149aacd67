// Widgets drawn for real: every family on one screen and the dialogs on another, with the game's
// packs when the game folder has them, else with made-up pictures; saved as PNGs to look at.
#include "ST/BUTTONACT.h"
#include "ST/FLUING_FRAME.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JDIALOGEDIT.h"
#include "ST/JLISTBOX.h"
#include "ST/JSLIDER_E.h"
#include "ST/JTILE_MAP_9.h"
#include "ST/JVSLIDER_E.h"
#include "ST/PARTIC.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/GAME_DATA.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/ST_GAME.h"
#include "support/ENGINE_RENDERER.h"
#include "support/GL_FIXTURE.h"
#include "support/SAVED_GAME_DATA.h"
#include "support/SCENE_FRAME.h"
#include "unit/test_font_support.h"
#include "unit/test_widgets_support.h"

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
// The virtual screen every coordinate in these tests is given in; At turns such a point into a
// back-buffer pixel.
constexpr int kW = 1024, kH = 768;
// Serves twice: SetUp clears the screen with it and Painted compares against it, so both must use
// the same value.
constexpr std::uint32_t kBack = 0xFF2E3440;

// The parameter asks for the game's packs; made-up pictures are drawn either way.
class GlWidgets : public ::testing::TestWithParam<bool> {
protected:
    VEL::GRAFIX* g = VELNAME;
    VEL::INPUT& in = VEL::GetGame().input;
    bool real = false;  // the game's packs are in use
    // Taken when the fixture is built, before SetUp can move into the game folder, so TearDown can
    // always go back.
    fs::path oldDir = fs::current_path();
    SAVED_GAME_DATA savedData;
    // Owned here; widgetShared only borrows the raw pointers, so the fonts must outlive every
    // widget drawn with them.
    std::unique_ptr<VEL::FONT> mainFont, bigFont;
    std::vector<std::uint32_t> pixels;
    int pw = 0, ph = 0;

    void SetUp() override {
        ASSERT_TRUE(OpenEngineRenderer(kW, kH));
        g->SetVirtualSize(kW, kH);
        g->SetClearColor(kBack);
        in.Clear();
        VEL::GetGame().timer.frameTime = 0.02f;

        const fs::path game = MOZAIKA_GAME_DIR;
        const bool packs = fs::exists(game / "config.xml") && fs::exists(game / "DATA/gui") && fs::exists(game / "DATA/fonts");
        // Skipping leaves SetUp at once and the test body is not run, but TearDown still is, so it
        // has to cope with a half-made fixture. The made-up run ignores the packs even when they
        // are there.
        if (GetParam() && !packs) GTEST_SKIP() << "no packs in " << game;
        // Must be set before the first Select, which does nothing while this is false.
        real = GetParam();
        // Swallows what loading prints. Captures do not nest, so nothing between here and
        // GetCapturedStdout may return early.
        testing::internal::CaptureStdout();
        if (real) {
            // LoadGameData is given no path, so the working directory changes first; it stays in
            // the game folder until TearDown.
            fs::current_path(game);
            GAME::LoadGameData();
            // Has to follow LoadGameData: the pack's name and password are read from the game's
            // global data.
            Select(GAME::resources.packs.fonts_pack);
            mainFont = std::make_unique<VEL::FONT>(GAME::resources.fonts.font.file);
            bigFont = std::make_unique<VEL::FONT>(GAME::resources.fonts.big_font.file);
            mainFont->spacing = GAME::resources.fonts.font.space;
            bigFont->spacing = GAME::resources.fonts.big_font.space;
            VEL::FILE_SYS::ClearCurrentPack();
        } else {
            MadeUp();
            mainFont = fonttest::LoadFixture(g);
            bigFont = fonttest::LoadFixture(g);
            GAME::tuning.font_main_color = 0xFFFFFFFF;
            GAME::strings.save_puzzle = "Сохранить?";
            GAME::strings.new_player_header = "Новый игрок";
        }
        testing::internal::GetCapturedStdout();
        mainFont->SetColor(GAME::tuning.font_main_color);
        JST::widgetShared.mainFont = mainFont.get();
        JST::widgetShared.bigFont = bigFont.get();
    }

    void TearDown() override {
        // Drops the borrowed font pointers before the fonts are destroyed along with the fixture.
        JST::widgetShared = JST::WIDGET_SHARED{};
        VEL::FILE_SYS::ClearCurrentPack();
        fs::current_path(oldDir);
        in.Clear();
    }

    void Select(const std::string& pack) {
        // Without the game's packs this is a no-op, so the tests can call it in both runs. The
        // music pack has a password of its own; the others share one.
        if (real) VEL::FILE_SYS::SetCurrentPack(pack, pack == GAME::resources.packs.music_pack ? GAME::tuning.music_pack_password : GAME::tuning.pack_password);
    }

    // Pictures in the layouts the widgets expect, in plain colours.
    static void MadeUp() {
        using widgettest::Png;
        // A reference to the global resources: the tests read the same fields whether a real pack
        // or this function filled them.
        auto& r = GAME::resources;
        r.gui.ok_button = Png(224, 56, 0xFF3FA34D);
        r.gui.cancel_button = Png(224, 56, 0xFFC0392B);
        r.gui.slider = Png(192, 48, 0xFF8FBCBB);
        r.gui.slider_minus = r.gui.slider_plus = Png(160, 40, 0xFFEBCB8B);
        r.gui.check_box = Png(80, 40, 0xFFD8DEE9);
        r.gui.window_mini = Png(560, 320, 0xFF4C566A);
        r.save_question = Png(120, 120, 0xFF88C0D0);
        r.window_change_player.list_back = Png(300, 200, 0xFF3B4252);
        r.window_change_player.item = Png(280, 40, 0xFF5E81AC);
        r.window_change_player.edit_box = Png(64, 32, 0xFFECEFF4);
        r.fly_frame.x1 = r.fly_frame.x2 = r.fly_frame.x3 = Png(160, 40, 0xFFB48EAD);
        r.fly_frame.close = Png(160, 40, 0xFFBF616A);
        r.play_panel.hint = Png(256, 64, 0xFFA3BE8C);
        r.particle.snow = Png(32, 32, 0xFFFFFFFF);
        // All nine tiles get the same size and colour, so one colour check at the page centre is
        // enough later.
        for (std::string* b : {&r.book.b1_1, &r.book.b2_1, &r.book.b3_1, &r.book.b1_2, &r.book.b2_2, &r.book.b3_2,
                               &r.book.b1_3, &r.book.b2_3, &r.book.b3_3})
            *b = Png(48, 48, 0xFFD08770);
    }

    // Fills pixels, pw and ph, which At reads; At and Painted mean nothing until a frame has been
    // drawn.
    void Frame(const std::function<void()>& draw, const std::string& name) { SceneFrame(*g, draw, name, pixels, pw, ph); }
    // The back-buffer pixel under virtual pixel (x, y): a reused device may have another size.
    std::uint32_t At(int x, int y) const {
        // Scale first, then offset: at scale 1.5 with offset 20, virtual x 80 reads column 140.
        // The point must lie on the virtual screen, as the index is not checked.
        const int bx = g->offsetX + static_cast<int>(static_cast<float>(x) * g->scaleX);
        const int by = g->offsetY + static_cast<int>(static_cast<float>(y) * g->scaleY);
        return pixels[static_cast<std::size_t>(by) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(bx)];
    }
    // Tells only that something covered the clear colour, not which widget did, so probe points
    // should lie where a single widget is expected.
    bool Painted(int x, int y) const { return !ColorNear(At(x, y), kBack, 6); }
};

TEST_P(GlWidgets, EveryFamilyOnOneScreen) {
    // Widgets are built in groups, each while the pack holding its pictures is current, and the
    // pack is cleared before the next is selected.
    Select(GAME::resources.packs.gui_pack);
    JST::JBUTTONMAP4 okNormal(GAME::resources.gui.ok_button.c_str());
    JST::JBUTTONMAP4 okDisabled(GAME::resources.gui.ok_button.c_str());
    JST::JBUTTONCHK box(GAME::resources.gui.check_box.c_str());
    JST::JSLIDER_E slider(GAME::resources.gui.slider.c_str(), GAME::resources.gui.slider_minus.c_str(),
                          GAME::resources.gui.slider_plus.c_str());
    JST::JLISTBOX list;
    VEL::FILE_SYS::ClearCurrentPack();
    Select(GAME::resources.packs.level_pack);
    JST::BUTTONACT hint(GAME::resources.play_panel.hint.c_str(), JST::BUTTONACT::PLAIN_CALLBACK{});
    JST::FLUING_FRAME fly(800, 600);
    VEL::FILE_SYS::ClearCurrentPack();
    Select(GAME::resources.packs.effects_pack);
    JST::PARTIC sparks(GAME::resources.particle.snow.c_str(), 0, 300);
    VEL::FILE_SYS::ClearCurrentPack();
    Select(GAME::resources.packs.book_pack);
    const auto& b = GAME::resources.book;
    // The first number in the names runs fastest: 1_1, 2_1, 3_1, then 1_2 and so on.
    JST::JTILE_MAP_9 page({b.b1_1, b.b2_1, b.b3_1, b.b1_2, b.b2_2, b.b3_2, b.b1_3, b.b2_3, b.b3_3});
    VEL::FILE_SYS::ClearCurrentPack();

    okNormal.SetPos(80, 60);
    okDisabled.SetPos(160, 60);
    okDisabled.SetEnabled(false);
    box.SetPos(260, 60);
    box.checked = 1;
    slider.SetLength(342);
    slider.SetPos(360, 60);
    slider.SetPercent(40);
    list.SetPos(60, 150);
    list.SetSize(300, 200);
    for (const char* n : {"Аня", "Борис", "100% Вера", "Глеб", "Даша", "Елена"}) list.AddItem(mainFont.get(), n);
    list.Update(0, 0);
    hint.SetPos(520, 200);
    hint.hintFont = mainFont.get();
    hint.hintText = "Подсказка: сортировка";
    hint.hintBack = 0xCC000000;
    // The mouse rests on the button's own position, so the updates bring up its hint; the ASSERT
    // below stops the test if they did not.
    in.x = 520;
    in.y = 200;
    hint.Update(0, 0);
    hint.Update(0, 0);
    fly.SetPos(620, 300);
    fly.SetMode(1);
    sparks.SetPreset(2);
    sparks.Emit(120, 300, 560);
    // Twenty steps of 0.03 carry the sparks 0.6 on from Emit before the single frame is drawn.
    for (int i = 0; i < 20; ++i) sparks.Update(0, 0.03f);
    // Left, top, right, bottom: the centre is ((500 + 980) / 2, (420 + 740) / 2) = (740, 580), the
    // point probed below.
    page.SetRect(500, 420, 980, 740);
    ASSERT_TRUE(hint.hintVisible);

    // Order matters where widgets overlap: the page goes first as a background, and the hint box
    // last, in its own call, to lie over everything.
    Frame(
        [&] {
            page.Draw(0);
            okNormal.Draw(0);
            okDisabled.Draw(0);
            box.Draw(0);
            slider.Draw(0);
            list.Draw(0);
            list.slider->Draw(0);
            hint.Draw(0);
            fly.Draw(0);
            sparks.Draw(0);
            hint.DrawHint();
        },
        real ? "widgets_families_packs.png" : "widgets_families.png");

    // Each family left paint where it was placed.
    EXPECT_TRUE(Painted(80, 60));                   // button
    EXPECT_TRUE(Painted(260, 60));                  // check box
    // The knob's place follows from the percentage, so it is read from the slider instead of being
    // worked out here.
    EXPECT_TRUE(Painted(static_cast<int>(slider.knobX), 60));
    EXPECT_TRUE(Painted(80, 170));                  // list back
    EXPECT_TRUE(Painted(740, 580));                 // page centre
    const JST::BUTTONACT::HINT_BOX hintBox = hint.HintBox();
    // The button sits at y 200 and its made-up picture is 64 high, so its upper edge is at 200 -
    // 32 = 168.
    EXPECT_LT(hintBox.bottom, 200 - 32);            // the hint box above the button, clear of it
    EXPECT_TRUE(Painted(520, (hintBox.top + hintBox.bottom) / 2));
    // Exact colours are known only for the made-up pictures: the button's green and the page
    // tiles' orange.
    if (!real) {
        EXPECT_TRUE(ColorNear(At(80, 60), 0xFF3FA34D, 8));
        EXPECT_TRUE(ColorNear(At(740, 580), 0xFFD08770, 8));
    }
}

TEST_P(GlWidgets, DialogsOverTheScene) {
    Select(GAME::resources.packs.gui_pack);
    JST::PUZZLE_SAVE_QUEST save;
    JST::JDIALOGEDIT edit(nullptr, nullptr, GAME::resources.window_change_player.edit_box.c_str(), mainFont.get());
    VEL::FILE_SYS::ClearCurrentPack();
    // Type a name as the player would.
    for (const char* c : {"М", "а", "ш", "а", ".", "1"}) {
        // One character per input frame: the dialog updates while the text is fresh, then Age
        // moves the input on before the next one.
        in.TextInput(c);
        edit.Update(0, 0);
        in.Age();
    }
    // Six characters were typed and five remain: the box refuses the dot but takes letters and the
    // digit.
    EXPECT_EQ(edit.box->GetText(), "Маша1");
    // The icon and buttons keep their own y, so each is moved along with the window. For a height
    // of 320 the buttons land at 200 + 160 - 14 = 346.
    save.y = 200;
    save.icon->y = 200;
    save.ok->y = save.cancel->y = 200 + static_cast<float>(save.GetHeight()) / 2 - 14;

    Frame(
        [&] {
            save.Draw(0);
            edit.Draw(0);
        },
        real ? "widgets_dialogs_packs.png" : "widgets_dialogs.png");
    EXPECT_TRUE(Painted(512, 200));
    // Probes 30 pixels in from the edit box's left edge at half its height; x and y are its
    // top-left corner.
    EXPECT_TRUE(Painted(static_cast<int>(edit.box->x) + 30, static_cast<int>(edit.box->y + edit.box->h / 2)));
}

// Every test runs twice, with false as MadeUp and true as GamePacks.
INSTANTIATE_TEST_SUITE_P(Pictures, GlWidgets, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "GamePacks" : "MadeUp"; });

}  // namespace
