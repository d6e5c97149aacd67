// Text widgets: the name field's caret, refusals and limit; the new-player dialog; the name list.
#include "ST/JDIALOGEDIT.h"
#include "ST/JLISTBOX.h"
#include "ST/JTEXTBOX.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_font_support.h"
#include "test_widgets_support.h"

#include <algorithm>

namespace {

using namespace widgettest;

class TextWidgets : public WIDGETS {
protected:
    std::unique_ptr<VEL::FONT> font;  // line height 20: cells of 20 pixels
    void SetUp() override {
        WIDGETS::SetUp();
        font = fonttest::LoadFixture(VELNAME);
    }
    // One frame in which utf8 was typed.
    int TypeInto(JST::ST& w, const char* utf8) {
        Type(utf8);
        const int r = w.Update(0, 0);
        Next();
        return r;
    }
    int Press(JST::ST& w, int key) {
        Key(key);
        const int r = w.Update(0, 0);
        in.KeyUp(key);
        Next();
        Next();
        return r;
    }
};

TEST_F(TextWidgets, TypingFillsOneCellPerCharacterUpToTheLimit) {
    JST::JTEXTBOX box(Png(64, 32).c_str(), font.get());
    EXPECT_EQ(box.cellWidth, 20);
    box.SetWidth(400);
    EXPECT_EQ(box.maxLength, 19);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(TypeInto(box, "Ж"), 1);
    EXPECT_EQ(box.Text().size(), 19u);  // characters, not bytes
    EXPECT_EQ(TypeInto(box, "Ы"), 1);    // refused: full
    EXPECT_EQ(box.Text().size(), 19u);
    EXPECT_EQ(box.GetText().size(), 38u);  // UTF-8 bytes of 19 Cyrillic letters
}

// A name reads as a word: each letter follows the last by its own width and the font's spacing,
// as every text of the game is set, not in wide cells of the line height.
TEST_F(TextWidgets, LettersFollowEachOtherByTheirWidthsAndTheCaretStandsBetweenThem) {
    JST::JTEXTBOX box(Png(64, 32).c_str(), font.get());
    box.SetWidth(400);
    box.SetPos(100, 100);
    for (const char* s : {"П", "р", "и", "в", "е", "т"}) TypeInto(box, s);
    box.focused = false;  // the fixture font has no bar for the caret
    const auto draws = Draws([&] { box.Draw(0); });
    std::vector<float> lefts;
    for (const RECORDING_DEVICE::DRAW& d : draws)
        if (d.texture == font->PageTexture()->gpu) lefts.push_back(BoxOf(d).left);
    ASSERT_EQ(lefts.size(), 6u);
    int pen = 120;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(lefts[i], static_cast<float>(pen)) << "letter " << i;
        EXPECT_EQ(box.Offset(static_cast<int>(i)), pen - 120);
        pen += fonttest::kPrivet[i].width + fonttest::kSpacing;  // less than the 20-pixel line height
    }
    EXPECT_EQ(box.Offset(6), pen - 120);
    // A click just right of the boundary between the third and fourth letters puts the caret there.
    Mouse(120 + box.Offset(3) + 2, 110);
    in.left = 1;
    box.Update(0, 0);
    in.left = 0;
    EXPECT_EQ(box.caret, 3);
}

// A letter that would run past the field's end is refused, however few letters it holds.
TEST_F(TextWidgets, ANameStaysInsideItsField) {
    JST::JTEXTBOX box(Png(64, 32).c_str(), font.get());
    box.SetWidth(120);  // 80 pixels between the margins: four wide blocks fit, a fifth does not
    ASSERT_GT(box.maxLength, 4);
    for (int i = 0; i < 5; ++i) TypeInto(box, "█");
    EXPECT_EQ(box.Text().size(), 4u);
    EXPECT_LE(box.Offset(4), 120 - 2 * box.leftMargin);
}

TEST_F(TextWidgets, AFontThatFailedToLoadStillTakesAName) {
    VEL::FONT missing("no_such_font.fnt");
    for (VEL::FONT* f : {&missing, static_cast<VEL::FONT*>(nullptr)}) {
        JST::JDIALOGEDIT d(nullptr, nullptr, Png(64, 32).c_str(), f);
        EXPECT_GE(d.box->cellWidth, 1);
        EXPECT_GT(d.box->maxLength, 0);
        TypeInto(d, "Ян");
        EXPECT_EQ(Press(d, VEL::VK::Enter), 1);
        EXPECT_EQ(d.result, "Ян");
    }
}

TEST_F(TextWidgets, RefusedCharactersAndSpacesAreDropped) {
    JST::JTEXTBOX box(Png(64, 32).c_str(), font.get());
    box.SetWidth(400);
    for (const char* s : {"a", ".", " ", "b", "%", "/", "\\", ":", "\t", "\x7f", "\xc2\x85", "~", "я"}) TypeInto(box, s);
    EXPECT_EQ(box.GetText(), "abя");
    EXPECT_EQ(box.pending, U'я');
    EXPECT_FALSE(JST::JTEXTBOX::Accepts(U'\n'));
    EXPECT_FALSE(JST::JTEXTBOX::Accepts(U'\u2028'));
    EXPECT_TRUE(JST::JTEXTBOX::Accepts(U'-'));
}

TEST_F(TextWidgets, CaretMovesWithArrowsClicksAndEdits) {
    JST::JTEXTBOX box(Png(64, 32).c_str(), font.get());
    box.SetWidth(400);
    box.SetPos(100, 100);
    for (const char* s : {"a", "b", "c"}) TypeInto(box, s);
    EXPECT_EQ(box.caret, 3);
    EXPECT_EQ(Press(box, VEL::VK::Left), 0);
    EXPECT_EQ(box.caret, 2);
    TypeInto(box, "X");  // inserted at the caret
    EXPECT_EQ(box.GetText(), "abXc");
    EXPECT_EQ(Press(box, VEL::VK::Backspace), 2);
    EXPECT_EQ(box.GetText(), "abc");
    EXPECT_EQ(Press(box, VEL::VK::Delete), 3);
    EXPECT_EQ(box.GetText(), "ab");

    // Letters start at x 120; a click goes to the nearest boundary between letters, one in the
    // margin before the first, one past the text after the last.
    const int b1 = 120 + box.Offset(1), b2 = 120 + box.Offset(2);
    const int mid1 = (120 + b1) / 2, mid2 = (b1 + b2) / 2;
    struct CASE { int mx; int caret; };
    for (const CASE c : {CASE{105, 0}, {mid1 - 1, 0}, {mid1 + 1, 1}, {mid2 - 1, 1}, {mid2 + 1, 2}, {450, 2}}) {
        Mouse(c.mx, 110);
        in.left = 1;
        box.Update(0, 0);
        in.left = 0;
        EXPECT_EQ(box.caret, c.caret) << c.mx;
    }
    Mouse(105, 110);
    in.left = 1;
    box.Update(0, 0);
    in.left = 0;
    EXPECT_EQ(Press(box, VEL::VK::Backspace), 2);  // at 0: nothing deleted
    EXPECT_EQ(box.GetText(), "ab");

    Mouse(50, 50);  // outside: focus lost, typing ignored
    in.left = 1;
    box.Update(0, 0);
    in.left = 0;
    EXPECT_FALSE(box.focused);
    EXPECT_EQ(TypeInto(box, "z"), 0);
    EXPECT_EQ(box.GetText(), "ab");
}

TEST_F(TextWidgets, EveryTapAndRepeatOfAnEditingKeyInOneSlowFrameCounts) {
    JST::JTEXTBOX box(Png(64, 32).c_str(), font.get());
    box.SetWidth(400);
    for (const char* s : {"a", "b", "c", "d", "e", "f"}) TypeInto(box, s);
    // One frame: two quick taps of Backspace, then a third press held long enough to repeat once.
    const auto frame = [&](int key, int taps, int repeats) {
        for (int t = 0; t < taps; ++t) {
            Key(key);
            in.KeyUp(key);
        }
        for (int r = 0; r < repeats; ++r) Key(key);
        const int answer = box.Update(0, 0);
        in.KeyUp(key);
        Next();
        Next();
        return answer;
    };
    EXPECT_EQ(frame(VEL::VK::Backspace, 2, 2), 2);
    EXPECT_EQ(box.GetText(), "ab");
    EXPECT_EQ(frame(VEL::VK::Left, 3, 0), 0);  // three steps left from the end: stops at the start
    EXPECT_EQ(box.caret, 0);
    EXPECT_EQ(frame(VEL::VK::Right, 1, 0), 0);
    EXPECT_EQ(frame(VEL::VK::Delete, 5, 0), 3);  // more than is left: only what follows the caret goes
    EXPECT_EQ(box.GetText(), "a");
    EXPECT_EQ(box.caret, 1);
}

// A quick typist's frame: letters, a correction and more letters, and a capital after Backspaces.
TEST_F(TextWidgets, LettersAndEditsOfOneFrameActInTheOrderTyped) {
    struct STEP {
        const char* letter;  // null: the key
        int key;
    };
    const STEP bs{nullptr, VEL::VK::Backspace}, left{nullptr, VEL::VK::Left}, del{nullptr, VEL::VK::Delete};
    const auto letter = [](const char* s) { return STEP{s, 0}; };
    struct CASE {
        const char* before;  // typed in earlier frames
        std::vector<STEP> frame;
        const char* after;
    };
    const CASE cases[] = {
        {"", {letter("а"), letter("б"), letter("в"), bs, letter("г")}, "абг"},
        {"вера", {bs, bs, bs, bs, letter("О"), letter("л"), letter("я")}, "Оля"},
        {"ab", {left, left, letter("X"), del, left, letter("Y")}, "YXb"},
    };
    for (const CASE& c : cases) {
        JST::JTEXTBOX box(Png(64, 32).c_str(), font.get());
        box.SetWidth(400);
        TypeInto(box, c.before);
        for (const STEP& step : c.frame) {
            if (step.letter) {
                Type(step.letter);
            } else {
                Key(step.key);
                in.KeyUp(step.key);
            }
        }
        box.Update(0, 0);
        Next();
        Next();
        EXPECT_EQ(box.GetText(), c.after) << c.before;
    }
}

TEST_F(TextWidgets, CaretBlinksHalfASecond) {
    JST::JTEXTBOX box(Png(64, 32).c_str(), font.get());
    game.timer.frameTime = 0.3f;
    box.Update(0, 0);
    EXPECT_TRUE(box.caretVisible);
    box.Update(0, 0);
    EXPECT_FALSE(box.caretVisible);
    box.Update(0, 0);
    box.Update(0, 0);  // 1.2 s: back to 0 at 1.0
    EXPECT_TRUE(box.caretVisible);
}

TEST_F(TextWidgets, DialogEntersNamesAndClosesOnEmptyOrEscape) {
    JST::JDIALOGEDIT d(nullptr, nullptr, Png(64, 32).c_str(), font.get());
    TypeInto(d, "Ян");
    EXPECT_EQ(Press(d, VEL::VK::Enter), 1);
    EXPECT_EQ(d.result, "Ян");
    EXPECT_TRUE(d.box->Text().empty());
    EXPECT_EQ(Press(d, VEL::VK::Enter), -1);  // empty field: closes with no name
    EXPECT_TRUE(d.result.empty());
    TypeInto(d, "Q");
    EXPECT_EQ(Press(d, VEL::VK::Escape), -1);
    EXPECT_TRUE(d.box->Text().empty());
    EXPECT_EQ(d.Update(0, 0), 0);
}

TEST_F(TextWidgets, TheDialogsFieldKeepsTheKeyboardAfterAClickBesideIt) {
    JST::JDIALOGEDIT d(nullptr, nullptr, Png(64, 32).c_str(), font.get());
    Mouse(2, 2);  // far from the field
    in.left = -1;  // the release of the click that skipped the logos
    d.Update(0, 0);
    in.left = 0;
    TypeInto(d, "Аня");
    EXPECT_EQ(d.box->GetText(), "Аня");
}

class ListBox : public TextWidgets {
protected:
    // Background 300 x 200 and stroke rows 300 x 50: four rows show.
    SAVED_GAME_DATA saved;
    void TearDown() override {
        TextWidgets::TearDown();
    }
    void SetUp() override {
        TextWidgets::SetUp();
        GAME::resources.window_change_player.list_back = Png(300, 200);
        GAME::resources.window_change_player.item = Png(300, 50, 0xFF808080);
        GAME::resources.gui.slider = Png(192, 48);
        GAME::resources.gui.slider_minus = GAME::resources.gui.slider_plus = Png(160, 40);
    }
    void ClickRow(JST::JLISTBOX& l, int row) {
        Mouse(110, 100 + row * 50 + 25);
        in.left = 1;
        l.Update(0, 0);
        in.left = 0;
    }
};

TEST_F(ListBox, NewestFirstAndClicksSelectRows) {
    JST::JLISTBOX l;
    l.SetPos(100, 100);
    l.SetSize(300, 200);
    for (const char* n : {"Аня", "Боря", "100%"}) l.AddItem(font.get(), n);
    EXPECT_EQ(l.selected, 2);
    l.Update(0, 0);
    EXPECT_EQ(l.visibleRows, 4);
    EXPECT_EQ(l.ItemAtRow(0), 2);  // newest on top
    EXPECT_EQ(l.ItemAtRow(2), 0);
    ClickRow(l, 2);
    EXPECT_EQ(l.selected, 0);
    EXPECT_EQ(l.SelectedText(), "Аня");
    EXPECT_TRUE(l.items[0].selected);
    EXPECT_FALSE(l.items[2].selected);
    ClickRow(l, 3);  // no item in that row: the selection stays
    EXPECT_EQ(l.selected, 0);
    EXPECT_EQ(l.SelectedText(), "Аня");

    l.RemoveSelected();
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.SelectedText(), "100%");
    EXPECT_TRUE(l.Contains("Боря"));
}

TEST_F(ListBox, RemovingANameKeepsTheSelectionOnItsItem) {
    struct CASE {
        const char* removed;
        const char* selectedBefore;
        const char* selectedAfter;
    };
    const CASE cases[] = {
        {"a", "b", "b"},  // before the selection
        {"c", "b", "b"},  // after it
        {"b", "b", "d"},  // the selected one: the newest left is selected
        {"x", "b", "b"},  // not listed: nothing changes
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.removed);
        JST::JLISTBOX l;
        l.SetPos(100, 100);
        l.SetSize(300, 200);
        for (const char* n : {"a", "b", "c", "d"}) l.AddItem(font.get(), n);
        l.Update(0, 0);
        ClickRow(l, 2);  // newest on top: d, c, b, a
        ASSERT_EQ(l.SelectedText(), c.selectedBefore);
        l.Remove(c.removed);
        EXPECT_EQ(l.Count(), std::string(c.removed) == "x" ? 4 : 3);
        EXPECT_FALSE(l.Contains(c.removed));
        EXPECT_EQ(l.SelectedText(), c.selectedAfter);
        const auto selected = [](const JST::JLISTBOX::ITEM& it) { return it.selected; };
        EXPECT_EQ(std::count_if(l.items.begin(), l.items.end(), selected), 1);
    }
}

TEST_F(ListBox, DrawsNumbersNamesAndTheSelectionStroke) {
    JST::JLISTBOX l;
    l.SetPos(100, 100);
    l.SetSize(300, 200);
    l.AddItem(font.get(), "A%sB");  // a name is never a format
    l.AddItem(font.get(), "B");
    l.Update(0, 0);
    auto draws = Draws([&] { l.Draw(0); });
    // Background, no slider (all fit), stroke of the selected newest row, "1", "B", "2", and
    // "A%sB" as it stands (the fixture font has no 's': three glyphs).
    ASSERT_EQ(draws.size(), 8u);
    EXPECT_EQ(draws[5].v[0].color & 0xFFFFFFu, GAME::tuning.font_main_color & 0xFFFFFFu);
    EXPECT_EQ(draws[1].v[0].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(BoxOf(draws[1]).left, 100.0f + 210.0f - 150.0f);  // stroke pivot at its centre
    EXPECT_EQ(draws[2].v[0].color, JST::JLISTBOX::kSelectedColor);
    EXPECT_EQ(font->GetColor(), 0xFFFFFFFFu);
}

TEST_F(ListBox, SliderScrollsByWholeRowsWhenNamesDoNotFit) {
    JST::JLISTBOX l;
    l.SetPos(100, 100);
    l.SetSize(300, 200);
    for (int i = 0; i < 7; ++i) l.AddItem(font.get(), std::to_string(i));
    l.Update(0, 0);
    EXPECT_FLOAT_EQ(l.slider->maxV, 3.0f);
    EXPECT_EQ(l.firstRow, 0);
    l.slider->SetValue(2);
    l.Update(0, 0);
    EXPECT_EQ(l.firstRow, 2);
    EXPECT_EQ(l.ItemAtRow(0), 4);
    EXPECT_FALSE(Draws([&] { l.slider->Draw(0); }).empty());
}

}  // namespace
