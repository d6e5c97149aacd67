// The settings menu, the in-game options, the resolution dialog and its confirmation, built from the
// built packs and drawn by the engine renderer at 1024 x 768 and 1920 x 1080: saved as PNGs to look
// at, and checked that every control and caption lies inside its window without covering another.
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/settings/APPLY_RESOLUTION.h"
#include "GAME/settings/PUZZLE_OPTIONS_GAME.h"
#include "GAME/settings/PUZZLE_RESOLUTION.h"
#include "GAME/settings/PUZZLE_SETTINGS.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "support/GL_GAME_SCREEN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using GAME::PUZZLE_PLAYER_PROFILE;

// SetUp writes these into the game's screen size, and the resolution test counts on them: a
// smaller desktop could offer fewer than the four sizes it expects.
constexpr int kDesktopW = 2560, kDesktopH = 1440;  // large enough for every size item
constexpr int kWindowFrame = 24;                   // the windows' wooden frame, pixels inside the picture edge
// Used between boxes and, once on each side, around a caption on its button.
constexpr int kGap = 4;                            // least free pixels between neighbours
// Also the value the settings test compares the middle pixel with, so it has to differ from the
// window's own colour there.
constexpr std::uint32_t kBackdrop = 0xFF406080;    // what the dialogs are drawn over
constexpr float kFrameTime = 0.02f;

// An axis-aligned box in virtual pixels.
struct BOX {
    // Edges with y growing downwards, so t is less than b. The name is a borrowed pointer, given
    // as a string literal throughout.
    float l, t, r, b;
    const char* what;
    // Edges may coincide: with margin 0 a box flush against the outer edge still counts as inside.
    bool Inside(const BOX& o, float margin) const {
        return l >= o.l + margin && r <= o.r - margin && t >= o.t + margin && b <= o.b - margin;
    }
    // Being clear along one axis is enough. A box ending at x 100 is apart from one starting at
    // 104, but not from one starting at 103, unless they are clear vertically.
    bool Apart(const BOX& o) const { return r + kGap <= o.l || o.r + kGap <= l || b + kGap <= o.t || o.b + kGap <= t; }
};
// Lets a failed expectation print the box's name and edges.
std::ostream& operator<<(std::ostream& os, const BOX& b) {
    return os << b.what << " (" << b.l << ", " << b.t << ")-(" << b.r << ", " << b.b << ")";
}

// Treats the sprite's position as its centre; the caller gives the size because the visible or
// clickable part can be smaller than the picture. 128 x 128 at (300, 250) gives 236..364 by
// 186..314.
BOX SpriteBox(const JST::JSPRITE& s, float w, float h, const char* what) {
    return {s.x - w / 2, s.y - h / 2, s.x + w / 2, s.y + h / 2, what};
}
BOX WindowBox(const JST::JSPRITE& s) {
    return SpriteBox(s, static_cast<float>(s.GetWidth()), static_cast<float>(s.GetHeight()), "window");
}
// Takes the frame off all four sides, so a picture 400 px wide leaves 352 px for controls.
BOX Inner(const BOX& w) { return {w.l + kWindowFrame, w.t + kWindowFrame, w.r - kWindowFrame, w.b - kWindowFrame, "inside"}; }
BOX ButtonBox(const JST::JBUTTONMAP4& b, const char* what) {
    return SpriteBox(b, static_cast<float>(b.hitW), static_cast<float>(b.hitH), what);
}
// Only half the picture's width counts as the box, still around the sprite's centre.
BOX CheckBox(const JST::JBUTTONCHK& c, const char* what) {
    return SpriteBox(c, static_cast<float>(c.GetWidth() / 2), static_cast<float>(c.GetHeight()), what);
}
// Runs from the outer edge of the minus button to the outer edge of the plus button. The height is
// the slider's own, centred on the track; the buttons' heights are not considered.
BOX SliderBox(const JST::JSLIDER_E& s, const char* what) {
    return {s.minus->x - static_cast<float>(s.minus->hitW) / 2, s.trackY - s.H / 2,
            s.plus->x + static_cast<float>(s.plus->hitW) / 2, s.trackY + s.H / 2, what};
}
// A text of the font's line height printed at (x, y) with an alignment kind (first line only for the width).
BOX TextBox(const VEL::FONT& f, int kind, float x, float y, const std::string& text, const char* what) {
    const float w = static_cast<float>(f.TextWidth(text)), h = static_cast<float>(f.TextHeight(text));
    const float line = static_cast<float>(f.LineHeight());
    // Left alignment keeps x as the left edge. A text 120 px wide at x 500 covers 500..620 aligned
    // left, 380..500 right and 440..560 centred.
    float l = x;
    if (kind == VEL::FONT::kAlignRightCentre) l = x - w;
    if (kind == VEL::FONT::kAlignCentre) l = x - w / 2;
    // y is the middle of the first line, so further lines only extend the box downwards: with a 30
    // px line and 90 px of text at y 100, it spans 85..175.
    return {l, y - line / 2, l + w, y - line / 2 + h, what};
}

// Fixture run once for each screen size. It opens the packs, pretends the desktop is large and
// offers the layout checks; the tests build a dialog, draw it, then rebuild its boxes from the
// positions and constants the dialog exposes.
class GlDialogs : public GL_GAME_SCREEN {
protected:
    VEL::ST_GAME& game = VEL::GetGame();
    // Read while the fixture is constructed, before SetUp overwrites them. They must stay declared
    // after game, which initialises them.
    int savedScreenW = game.screenW, savedScreenH = game.screenH;
    // The dialogs get a pointer to this profile; as a member it outlives those a test creates in
    // its body.
    PUZZLE_PLAYER_PROFILE record = GAME::DefaultProfile(PUZZLE_PLAYER_PROFILE::kScreen1440, false);

    void SetUp() override {
        OpenGame({"resource.xml", "config.xml", "strings.xml", "DATA/gui", "DATA/fonts"});
        // A skip or fatal failure inside OpenGame only leaves that function, so it has to be
        // checked here before the setup goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        game.screenW = kDesktopW;
        game.screenH = kDesktopH;
        g->SetClearColor(kBackdrop);
        game.input.x = game.input.y = -100;  // no control hovered
        game.timer.frameTime = kFrameTime;
    }
    // GoogleTest runs this after a skipped or failed SetUp too; the saved sizes are valid even
    // then, as they were taken at construction.
    void TearDown() override {
        CloseGame();
        game.screenW = savedScreenW;
        game.screenH = savedScreenH;
    }

    // Draws over the backdrop as the overlay does, saves the frame as png and answers it.
    std::vector<std::uint32_t> Shot(const std::function<void()>& draw, const std::string& what) {
        // The base class has to be named: a plain Shot would find this function again and recurse
        // without end.
        return GL_GAME_SCREEN::Shot(draw, Name(what));
    }

    // Every box inside the window's frame and no two of them touching.
    void ExpectLaidOut(const BOX& window, const std::vector<BOX>& boxes) {
        const BOX screen{0, 0, static_cast<float>(W), static_cast<float>(H), "screen"};
        EXPECT_TRUE(window.Inside(screen, 0)) << window << " leaves the " << GetParam().tag << " screen";
        const BOX inner = Inner(window);
        for (const BOX& b : boxes) EXPECT_TRUE(b.Inside(inner, 0)) << b << " is not inside " << inner;
        // Starting j after i tests each pair once and no box against itself; eleven boxes make 55
        // pairs. Failures don't stop the loop, so one run reports every collision.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(boxes[i].Apart(boxes[j])) << boxes[i] << " touches " << boxes[j];
    }
    // Buttons hang below the window by design: inside it sideways and reaching into it.
    void ExpectHanging(const BOX& window, const BOX& b) {
        EXPECT_GE(b.l, window.l + kWindowFrame) << b;
        EXPECT_LE(b.r, window.r - kWindowFrame) << b;
        // Measured from the frame's inner edge: with the window's bottom at 600, the button's top
        // must lie above 576, so overlapping the frame alone is not enough.
        EXPECT_LT(b.t, window.b - kWindowFrame) << b << " does not reach into the window";
        EXPECT_LE(b.b, static_cast<float>(H)) << b << " leaves the screen";
    }
};

TEST_P(GlDialogs, SettingsMenu) {
    std::unique_ptr<GAME::PUZZLE_SETTINGS> menu;
    {
        // The pack selection lives only for this block; the menu is built inside it and drawn
        // after it has ended.
        VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
        menu = std::make_unique<GAME::PUZZLE_SETTINGS>("DATA/PP.png", "DATA/Button.png", GAME::resources.gui.slider.c_str(),
                                                       GAME::resources.gui.check_box.c_str(), art->mainFont.get(), &record);
    }
    menu->fastBox->checked = 1;
    const auto px = Shot([&] { menu->Draw(0); }, "settings");
    const auto& s = GAME::strings;
    const GAME::PUZZLE_SETTINGS& m = *menu;
    const BOX window = WindowBox(m);
    // Captions are not objects with a position to read, so their boxes are worked out again from
    // the menu's constants, the fonts and the strings. The left column is a share of the window's
    // width from its centre.
    const float labelX = m.x - GAME::PUZZLE_SETTINGS::kLabelLeft * static_cast<float>(m.GetWidth());
    // The check box captions are right-aligned and end this far left of the box's centre.
    const int boxLabel = GAME::PUZZLE_SETTINGS::kBoxLabelGap;
    std::vector<BOX> boxes = {
        TextBox(*art->bigFont, VEL::FONT::kAlignCentre, m.x, m.y - GAME::PUZZLE_SETTINGS::kTitleUp * static_cast<float>(m.GetHeight()),
                s.settings_menu_header, "title"),
        TextBox(*art->mainFont, VEL::FONT::kAlignLeftCentre, labelX, m.music->trackY, s.game_music, "music label"),
        SliderBox(*m.music, "music slider"),
        TextBox(*art->mainFont, VEL::FONT::kAlignLeftCentre, labelX, m.sound->trackY, s.game_sound, "sound label"),
        SliderBox(*m.sound, "sound slider"),
        TextBox(*art->mainFont, VEL::FONT::kAlignRightCentre, m.cursorBox->x - boxLabel, m.cursorBox->y, s.game_cursor, "cursor label"),
        CheckBox(*m.cursorBox, "cursor box"),
        CheckBox(*m.fastBox, "fast box"),
        ButtonBox(*m.resolutionButton, "resolution button"),
        ButtonBox(*m.authorsButton, "authors button"),
    };
    // The caption is optional; without this test an empty one would still take part in the
    // collision checks.
    if (!s.game_fast_collector.empty())
        boxes.push_back(TextBox(*art->mainFont, VEL::FONT::kAlignRightCentre, m.fastBox->x - boxLabel, m.fastBox->y,
                                s.game_fast_collector, "fast label"));
    ExpectLaidOut(window, boxes);
    // The captions fit on their buttons.
    for (const auto& [button, text] : {std::pair{m.resolutionButton.get(), &s.settings_menu_resolution},
                                       std::pair{m.authorsButton.get(), &s.settings_menu_autor}})
        EXPECT_LE(art->mainFont->TextWidth(*text), button->hitW - 2 * kGap) << *text;
    // OK and Cancel cross the window's lower frame, so they would fail the check for boxes inside
    // it and get their own.
    for (const JST::JBUTTONMAP4* b : {m.ok.get(), m.cancel.get()}) ExpectHanging(window, ButtonBox(*b, "OK/Cancel"));
    EXPECT_TRUE(ButtonBox(*m.ok, "OK").Apart(ButtonBox(*m.resolutionButton, "resolution")));
    // Pixels are stored row by row: at 1024 x 768 the middle one is 384 * 1024 + 512 = 393728.
    EXPECT_NE(px[static_cast<std::size_t>(H / 2) * static_cast<std::size_t>(W) + static_cast<std::size_t>(W / 2)], kBackdrop)
        << "the window is drawn";
}

TEST_P(GlDialogs, InGameOptions) {
    // Has to be set before the dialog is built from the record.
    record.color = GAME::tuning.color_background[2];
    GAME::PUZZLE_OPTIONS_GAME options(&record);
    // The frame is only saved for looking at; the checks below use the widgets' positions.
    Shot([&] { options.Draw(0); }, "options");
    const auto& s = GAME::strings;
    const BOX window = WindowBox(options);
    const float labelX = options.x - GAME::PUZZLE_OPTIONS_GAME::kLabelLeft * static_cast<float>(options.GetWidth());
    // Unlike in the settings menu, the cursor caption stands in the left column with the others.
    // The decorations count as 128 x 128 whatever their picture's size.
    std::vector<BOX> boxes = {
        TextBox(*art->bigFont, VEL::FONT::kAlignCentre, options.x,
                options.y - GAME::PUZZLE_OPTIONS_GAME::kTitleUp * static_cast<float>(options.GetHeight()), s.settings_header,
                "title"),
        TextBox(*art->mainFont, VEL::FONT::kAlignLeftCentre, labelX, options.music->trackY, s.game_music, "music label"),
        SliderBox(*options.music, "music slider"),
        TextBox(*art->mainFont, VEL::FONT::kAlignLeftCentre, labelX, options.sound->trackY, s.game_sound, "sound label"),
        SliderBox(*options.sound, "sound slider"),
        TextBox(*art->mainFont, VEL::FONT::kAlignLeftCentre, labelX, options.cursorBox->y, s.game_cursor, "cursor label"),
        CheckBox(*options.cursorBox, "cursor box"),
        TextBox(*art->mainFont, VEL::FONT::kAlignLeftCentre, labelX, options.swatches[0]->y, s.game_background, "colour label"),
        SpriteBox(*options.violin, 128, 128, "violin"),
        SpriteBox(*options.fortepiano, 128, 128, "fortepiano"),
        SpriteBox(*options.gear, 128, 128, "gear"),
    };
    for (const auto& sw : options.swatches)
        boxes.push_back(SpriteBox(*sw, static_cast<float>(sw->hitW), static_cast<float>(sw->hitH), "swatch"));
    ExpectLaidOut(window, boxes);
    for (const JST::JBUTTONMAP4* b : {options.ok.get(), options.cancel.get()}) {
        ExpectHanging(window, ButtonBox(*b, "OK/Cancel"));
        // Inside this loop art is a decoration and hides the fixture's member of that name, so the
        // fonts can't be reached through it here.
        for (const JST::JSPRITE* art : {options.violin.get(), options.fortepiano.get(), options.gear.get()})
            EXPECT_TRUE(ButtonBox(*b, "button").Apart(SpriteBox(*art, 128, 128, "decoration")));
    }
}

TEST_P(GlDialogs, ResolutionDialogAndConfirmation) {
    std::unique_ptr<GAME::PUZZLE_RESOLUTION> dialog;
    {
        VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
        dialog = std::make_unique<GAME::PUZZLE_RESOLUTION>(art->mainFont.get(), &record);
    }
    // Fatal, because the layout checked below is that of a full list.
    ASSERT_EQ(dialog->sizes.size(), 4u) << "every size and the desktop on a " << kDesktopW << " x " << kDesktopH << " desktop";
    Shot([&] { dialog->Draw(0); }, "resolution");
    const BOX window = WindowBox(*dialog);
    std::vector<BOX> boxes = {TextBox(*art->bigFont, VEL::FONT::kAlignCentre, dialog->x,
                                      dialog->y + GAME::PUZZLE_RESOLUTION::kTitleDY,
                                      GAME::strings.dialog_select_resolution_header, "title")};
    // Adds two boxes for an item, its check box and its label. With the title, the full-screen
    // item and four sizes that makes eleven.
    const auto item = [&](const GAME::PUZZLE_RESOLUTION::ITEM& it) {
        boxes.push_back(CheckBox(*it.box, "item box"));
        // The first printed line is level with the box, the others below it; the widest line counts.
        const std::string shown(it.Shown());
        const int lines = static_cast<int>(std::count(shown.begin(), shown.end(), '\n')) + 1;
        int widest = 0;
        std::size_t from = 0;
        // Measures line by line. For "Full\nscreen" the first pass takes 4 characters from 0, then
        // from becomes 5 and the next search finds no newline, so the rest is measured and the
        // loop ends. A label without a newline takes one pass.
        for (std::size_t nl = shown.find('\n');; nl = shown.find('\n', from)) {
            widest = std::max(widest, art->mainFont->TextWidth(shown.substr(from, nl == std::string::npos ? nl : nl - from)));
            if (nl == std::string::npos) break;
            from = nl + 1;
        }
        const float line = static_cast<float>(art->mainFont->LineHeight());
        // With a 30 px line and the box at y 200, a label of two lines spans 185..245.
        const float top = it.box->y - line / 2;
        const float left = it.box->x + GAME::PUZZLE_RESOLUTION::kLabelGap;
        boxes.push_back({left, top, left + static_cast<float>(widest), top + line * static_cast<float>(lines), "item label"});
    };
    item(dialog->fullScreen);
    for (const auto& it : dialog->sizes) item(it);
    ExpectLaidOut(window, boxes);
    // The braced list needs a single pointer type, hence the cast on the first button.
    for (const JST::JBUTTONMAP4* b : {static_cast<JST::JBUTTONMAP4*>(dialog->ok.get()), dialog->cancel.get()}) {
        ExpectHanging(window, ButtonBox(*b, "OK/Cancel"));
        for (const BOX& other : boxes) EXPECT_TRUE(ButtonBox(*b, "OK/Cancel").Apart(other)) << other;
    }

    // The confirmation, as it shows right after a switch.
    std::unique_ptr<GAME::APPLY_RESOLUTION> confirm;
    {
        VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
        confirm = std::make_unique<GAME::APPLY_RESOLUTION>();
    }
    Shot([&] { confirm->Draw(0); }, "apply_resolution");
    const BOX small = WindowBox(*confirm);
    const float down = GAME::APPLY_RESOLUTION::kSecondsLineDown * static_cast<float>(art->mainFont->LineHeight());
    // The order matters, as the checks below pick entries by index. The seconds are measured with
    // a sample number, not one read from the dialog.
    const std::vector<BOX> texts = {
        TextBox(*art->mainFont, VEL::FONT::kAlignCentre, confirm->x, confirm->y, GAME::strings.dialog_apply_resolution, "question"),
        TextBox(*art->mainFont, VEL::FONT::kAlignCentre, confirm->x, confirm->y + down, "15", "seconds"),
        ButtonBox(*confirm->ok, "OK"),
    };
    // OK is left out because it hangs over the frame; it is compared with the seconds line
    // separately.
    ExpectLaidOut(small, {texts[0], texts[1]});
    EXPECT_TRUE(texts[1].Apart(texts[2]));
    for (const JST::JBUTTONMAP4* b : {confirm->ok.get(), confirm->cancel.get()}) ExpectHanging(small, ButtonBox(*b, "OK/Cancel"));
}

// GoogleTest allows only letters, digits and underscores in these names, so the tag's fifth
// character is replaced: 1024x768 would become 1024_768. A tag shorter than four characters would
// make replace throw.
INSTANTIATE_TEST_SUITE_P(Screens, GlDialogs, ::testing::Values(kSmallScreen, kBigScreen),
                         [](const ::testing::TestParamInfo<SCREEN>& i) { return std::string(i.param.tag).replace(4, 1, "_"); });

}  // namespace
