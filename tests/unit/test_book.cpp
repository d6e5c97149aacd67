// The picture book: a category's pages, selection and layout, the catalogue frames' piece
// counts, and the book's pages, tabs and captions.
#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JTILE_MAP_9.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_font_support.h"
#include "test_widgets_support.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace widgettest;
using GAME::PUZZLE_BOOK;
using GAME::PUZZLE_CATEGORY;

struct SCREEN {
    int w, h;
};
constexpr SCREEN kSmall{1024, 768}, kBig{1920, 1080};
constexpr int kThumbW = 200, kThumbH = 150;  // a 4:3 thumbnail
constexpr int kTabImageW = 640;              // four 160-pixel frames
constexpr int kTabImageH = 44;

// Pictures as files, tuning as shipped (without the random tilt), no packs: everything loads
// from plain files in the scratch folder.
class Book : public WIDGETS {
protected:
    SAVED_GAME_DATA savedData;
    JST::JSPRITE* savedShadow = JST::widgetShared.plateShadow;
    JST::JSPRITE* savedWhite = JST::widgetShared.whitePlate;
    std::unique_ptr<JST::JSPRITE> shadow, white;

    void SetUp() override {
        WIDGETS::SetUp();
        GAME::resources.packs = GAME::RES_PACKS{};
        GAME::resources.main_screen.next_page = Png(192, 48, 0xFF00FF00);
        GAME::resources.main_screen.prev_page = Png(192, 48, 0xFF0000FF);
        TabImage(kTabImageH);
        // Columns of the two pages: outer 48, middle 32, spine 64; rows 48, 32, 48.
        const int colW[5] = {48, 32, 64, 32, 48}, rowH[3] = {48, 32, 48};
        std::string* tiles[5][3] = {{&b().b1_1, &b().b1_2, &b().b1_3}, {&b().b2_1, &b().b2_2, &b().b2_3},
                                    {&b().b3_1, &b().b3_2, &b().b3_3}, {&b().b4_1, &b().b4_2, &b().b4_3},
                                    {&b().b5_1, &b().b5_2, &b().b5_3}};
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 3; ++r) *tiles[c][r] = Png(colW[c], rowH[r], 0xFFEEDDCC);
        GAME::TUNING_BOOK& bk = GAME::tuning.book;
        bk = GAME::TUNING_BOOK{0.0f, 65, 0.6f, 20, -20, 1.3f, 0.1f, 0.15f, 0.9f, 0.85f};
        GAME::strings.book_category = {"AB", "BA"};
        GAME::strings.book_category_save = "B";
    }
    void TearDown() override {
        JST::widgetShared.plateShadow = savedShadow;
        JST::widgetShared.whitePlate = savedWhite;
        JST::widgetShared.mainFont = nullptr;
        WIDGETS::TearDown();
    }
    static GAME::RES_BOOK& b() { return GAME::resources.book; }
    static void TabImage(int h) { GAME::resources.gallery_button = Png(kTabImageW, h, 0xFF884422); }

    // A category of n pictures of one thumbnail size and amount.
    static GAME::CATALOGUE_CATEGORY Pictures(int n, int w = kThumbW, int h = kThumbH, int amount = 48) {
        GAME::CATALOGUE_CATEGORY c;
        for (int i = 0; i < n; ++i) c.pictures.push_back({Png(w, h), "full" + std::to_string(i) + ".jpg", amount, i % 2 == 0});
        return c;
    }

    // The mat and the shadow the start-up makes, so drawing shows them.
    void SharedSprites() {
        shadow = std::make_unique<JST::JSPRITE>(Png(16, 16, 0xFF000000).c_str(), 0);
        white = std::make_unique<JST::JSPRITE>(Png(16, 16).c_str(), 0);
        JST::widgetShared.plateShadow = shadow.get();
        JST::widgetShared.whitePlate = white.get();
    }

    // A left click (press, hold, release) at (x, y), one Update a frame.
    template <class UPDATE>
    void Click(int x, int y, UPDATE update) {
        Mouse(x, y);
        PressLeft();
        update();
        Next();
        update();
        ReleaseLeft();
        update();
        Next();
    }
    void ClickOn(PUZZLE_CATEGORY& c, const JST::JSPRITE& button) {
        Click(static_cast<int>(button.x), static_cast<int>(button.y), [&] { c.Update(); });
    }
    // One frame with a button pressed over (x, y); answers the category's Update.
    int Press(PUZZLE_CATEGORY& c, const JST::JSPRITE& at, bool right = false) {
        Mouse(static_cast<int>(at.x), static_cast<int>(at.y));
        if (right)
            in.ButtonDown(3);
        else
            PressLeft();
        const int r = c.Update();
        in.Clear();
        return r;
    }
};

TEST_F(Book, NinePicturesMakeTwoPagesTurnedByTheButtons) {
    SharedSprites();
    PUZZLE_CATEGORY c(Pictures(9));
    c.Layout(kSmall.w, kSmall.h);
    EXPECT_EQ(c.PageCount(), 2);
    EXPECT_EQ(c.Page(), 0);
    EXPECT_EQ(c.SelectedIndex(), 1);
    EXPECT_TRUE(c.nextPage->IsEnabled());
    EXPECT_FALSE(c.prevPage->IsEnabled());
    // A page draws its own pictures only: a shadow (too small a picture here to be sliced), then
    // eight mats in nine slices each and their frames, then the buttons.
    constexpr std::size_t kMat = 9;
    EXPECT_EQ(Draws([&] { c.Draw(); }).size(), 1u + 8u * (kMat + 1u) + 2u);

    ClickOn(c, *c.nextPage);
    EXPECT_EQ(c.Page(), 1);
    EXPECT_EQ(c.SelectedIndex(), 8);  // a page turn selects the new page's first picture
    EXPECT_TRUE(c.prevPage->IsEnabled());
    EXPECT_FALSE(c.nextPage->IsEnabled());
    EXPECT_EQ(Draws([&] { c.Draw(); }).size(), 1u + 1u * (kMat + 1u) + 2u);

    ClickOn(c, *c.nextPage);  // disabled: the click changes nothing
    EXPECT_EQ(c.Page(), 1);
    EXPECT_EQ(c.SelectedIndex(), 8);
    ClickOn(c, *c.prevPage);
    EXPECT_EQ(c.Page(), 0);
    EXPECT_EQ(c.SelectedIndex(), 0);
    EXPECT_FALSE(c.prevPage->IsEnabled());
    EXPECT_TRUE(c.nextPage->IsEnabled());
}

TEST_F(Book, UpToEightPicturesShowOnePageWithBothButtonsOff) {
    const struct {
        int pictures, pages;
    } cases[] = {{1, 1}, {2, 1}, {7, 1}, {8, 1}, {16, 2}, {17, 3}};
    for (const auto& k : cases) {
        PUZZLE_CATEGORY c(Pictures(k.pictures));
        c.Layout(kSmall.w, kSmall.h);
        EXPECT_EQ(c.PageCount(), k.pages) << k.pictures << " pictures";
        if (k.pages > 1) continue;
        EXPECT_FALSE(c.nextPage->IsEnabled()) << k.pictures << " pictures";
        EXPECT_FALSE(c.prevPage->IsEnabled()) << k.pictures << " pictures";
        const int before = c.SelectedIndex();
        ClickOn(c, *c.nextPage);
        ClickOn(c, *c.prevPage);
        EXPECT_EQ(c.Page(), 0);
        EXPECT_EQ(c.SelectedIndex(), before);
    }
}

TEST_F(Book, PressesOnThePageSelectAndAnswerThePicture) {
    PUZZLE_CATEGORY c(Pictures(9));
    c.Layout(kSmall.w, kSmall.h);
    EXPECT_EQ(Press(c, *c.pictures[3]), 3);
    EXPECT_EQ(c.SelectedIndex(), 3);
    EXPECT_EQ(Press(c, *c.pictures[5], true), 5);  // the right button selects as well
    EXPECT_EQ(c.SelectedIndex(), 5);
    Mouse(static_cast<int>(c.pictures[2]->x), static_cast<int>(c.pictures[2]->y));
    EXPECT_EQ(c.Update(), 0);  // hovering selects nothing
    EXPECT_EQ(c.SelectedIndex(), 5);
    // On the second page the first place shows the ninth picture.
    ClickOn(c, *c.nextPage);
    EXPECT_EQ(Press(c, *c.pictures[0]), 8);
    EXPECT_EQ(c.SelectedPicture(), c.pictures[8].get());
    EXPECT_EQ(c.SelectedPicture()->fullName, "full8.jpg");
}

TEST_F(Book, APressNeverAnswersTheDoubleClickCode) {
    // The thousandth picture's index is the double-click answer: a tab stops before it.
    PUZZLE_CATEGORY c(Pictures(PUZZLE_CATEGORY::kDoubleClick + 2));
    ASSERT_EQ(c.PictureCount(), PUZZLE_CATEGORY::kMaxPictures);
    c.Layout(kSmall.w, kSmall.h);
    c.page = c.PageCount() - 1;
    c.UpdatePageButtons();
    const int last = c.PictureCount() - 1;
    EXPECT_EQ(Press(c, *c.pictures[static_cast<std::size_t>(last)]), last);
    EXPECT_EQ(c.SelectedIndex(), last);
    EXPECT_NE(last, PUZZLE_CATEGORY::kDoubleClick);
}

TEST_F(Book, TheSelectedPictureIsAlwaysOneOfTheCategorys) {
    PUZZLE_CATEGORY none(Pictures(0));
    EXPECT_FALSE(none.HasPicture());
    EXPECT_EQ(none.SelectedPicture(), nullptr);
    EXPECT_EQ(none.PageCount(), 0);
    none.Layout(kSmall.w, kSmall.h);
    EXPECT_EQ(none.Update(), 0);
    EXPECT_TRUE(Draws([&] { none.Draw(); }).empty());

    PUZZLE_CATEGORY one(Pictures(1));
    EXPECT_TRUE(one.HasPicture());
    EXPECT_EQ(one.SelectedIndex(), 0);  // it opens on its only picture, and that one is highlighted
    EXPECT_EQ(one.SelectedPicture(), one.pictures[0].get());

    PUZZLE_CATEGORY two(Pictures(2));
    EXPECT_EQ(two.SelectedPicture(), two.pictures[1].get());  // the book opens on the second picture
    two.selected = 50;                                  // a stale selection still answers a picture
    EXPECT_EQ(two.SelectedPicture(), two.pictures[1].get());
    two.selected = -3;
    EXPECT_EQ(two.SelectedPicture(), two.pictures[0].get());
}

TEST_F(Book, PicturesFillEightPlacesThatEveryPageRepeats) {
    GAME::CATALOGUE_CATEGORY pics = Pictures(9);
    pics.pictures[4].thumbnail = Png(kThumbH, kThumbW);  // one portrait picture
    PUZZLE_CATEGORY c(pics);
    c.Layout(kSmall.w, kSmall.h);
    // Rows at 269 + 0.1 x 228 and 497 - 0.1 x 228, both 20 up; long side 0.6 of a 172-pixel cell.
    const float xs[4] = {270.2f, 407.8f, 614.2f, 751.8f}, ys[2] = {271.8f, 454.2f};
    for (int i = 0; i < 8; ++i) {
        const JST::FRAME& f = *c.pictures[static_cast<std::size_t>(i)];
        EXPECT_NEAR(f.x, xs[i % 4], 0.01f) << "picture " << i;
        EXPECT_NEAR(f.y, ys[i / 4], 0.01f) << "picture " << i;
        EXPECT_FLOAT_EQ(std::max(f.QuadWidth(), f.QuadHeight()), 103.0f) << "picture " << i;
        // The click area is 1.3 times the picture.
        EXPECT_EQ(f.hitW, static_cast<int>(f.QuadWidth() * 1.3f)) << "picture " << i;
        EXPECT_EQ(f.hitH, static_cast<int>(f.QuadHeight() * 1.3f)) << "picture " << i;
    }
    EXPECT_FLOAT_EQ(c.pictures[4]->QuadHeight(), 103.0f);  // portrait: the height is the long side
    EXPECT_FLOAT_EQ(c.pictures[4]->QuadWidth(), 77.0f);
    EXPECT_FLOAT_EQ(c.pictures[8]->x, c.pictures[0]->x);
    EXPECT_FLOAT_EQ(c.pictures[8]->y, c.pictures[0]->y);
    EXPECT_FLOAT_EQ(c.pictures[8]->QuadWidth(), c.pictures[0]->QuadWidth());
    // Frame area 167..856 x 155..612: page buttons near its bottom, the counter left of the middle.
    EXPECT_FLOAT_EQ(c.nextPage->x, 667.0f);
    EXPECT_FLOAT_EQ(c.prevPage->x, 325.0f);
    EXPECT_FLOAT_EQ(c.nextPage->y, 599.0f);
    EXPECT_EQ(c.counterX, 483);
    EXPECT_EQ(c.counterY, 580);
}

TEST_F(Book, CataloguePiecesBecomeACutAlongTheShortSide) {
    // amount as written on the plate; N along the short side is what the cut gets.
    const struct {
        int w, h, amount, n;
    } cases[] = {
        {200, 150, 48, 6}, {150, 200, 48, 6}, {200, 200, 36, 6}, {320, 180, 66, 6},
        {200, 150, 300, 15}, {200, 150, 3, 2}, {200, 150, 1, 2},  // never fewer than two a side
    };
    for (const auto& k : cases) {
        JST::FRAME f(Png(k.w, k.h).c_str(), k.amount, false);
        EXPECT_EQ(f.setting, k.n) << k.w << "x" << k.h << " amount " << k.amount;
        EXPECT_EQ(f.label->count, k.amount);
    }
    // A random count for amounts of 0 or less; the plate shows the pieces of that cut.
    for (int amount : {0, -5}) {
        JST::FRAME f(Png(kThumbW, kThumbH).c_str(), amount, true);
        EXPECT_GE(f.setting, JST::FRAME::kRandomMin);
        EXPECT_LE(f.setting, JST::FRAME::kRandomMax);
        EXPECT_EQ(f.label->count, f.TotalPieces(f.setting));
    }
    // Every count the book offers converts back to itself, whatever the picture's shape.
    const int shapes[][2] = {{200, 150}, {150, 200}, {300, 200}, {320, 180}, {200, 200}, {400, 100}};
    for (const auto& s : shapes) {
        JST::FRAME f(Png(s[0], s[1]).c_str(), 1, false);
        for (int n = 2; n <= 15; ++n) EXPECT_EQ(f.ShortSideCount(f.TotalPieces(n)), n) << s[0] << "x" << s[1] << " N " << n;
    }
}

TEST_F(Book, PagesSpanTheFrameAreaAndMeetOverTheSpine) {
    PUZZLE_BOOK book(5, nullptr);
    EXPECT_EQ(book.spine, 64);
    for (int code : PUZZLE_BOOK::kSpineTiles) EXPECT_EQ(book.leftPage->GetTile(code)->GetTexture(), nullptr);
    const struct {
        SCREEN s;
        int left0, right0, left1, right1, top, height;
    } cases[] = {{kSmall, 103, 545, 478, 920, 115, 537}, {kBig, 192, 992, 927, 1727, 162, 756}};
    for (const auto& k : cases) {
        for (int again = 0; again < 2; ++again) {  // a second Reset leaves everything in place
            book.Reset(k.s.w, k.s.h);
            EXPECT_EQ(book.leftPage->Left(), k.left0) << k.s.w;
            EXPECT_EQ(book.leftPage->Left() + book.leftPage->Width(), k.right0) << k.s.w;
            EXPECT_EQ(book.rightPage->Left(), k.left1) << k.s.w;
            EXPECT_EQ(book.rightPage->Left() + book.rightPage->Width(), k.right1) << k.s.w;
            for (const JST::JTILE_MAP_9* p : {book.leftPage.get(), book.rightPage.get()}) {
                EXPECT_EQ(p->Top(), k.top) << k.s.w;
                EXPECT_EQ(p->Height(), k.height) << k.s.w;
            }
        }
        // The page's own position is its centre tile's, so resizing it in place moves nothing.
        const int left = book.rightPage->Left();
        book.rightPage->SetSize(book.rightPage->Width(), book.rightPage->Height());
        EXPECT_EQ(book.rightPage->Left(), left);
    }
}

TEST_F(Book, TabsStepDownTheLeftEdgeAndTheSavesTabSitsAboveTheBottom) {
    // Frame area at 1024 x 768: 102..921 x 115..652, 537 pixels high.
    const struct {
        int categories, tabH;
        float step;
    } cases[] = {
        {9, 80, 53.0f},  // many tabs: the height shared out, 537 / 10
        {2, 80, 96.0f},  // few tabs: at most 1.2 tab heights apart
        {5, kTabImageH, 52.8f},
        {0, kTabImageH, 52.8f},  // no catalogue: only the saves tab
    };
    for (const auto& k : cases) {
        TabImage(k.tabH);
        PUZZLE_BOOK book(k.categories, nullptr);
        book.Reset(kSmall.w, kSmall.h);
        ASSERT_EQ(book.tabs.size(), static_cast<std::size_t>(k.categories + 1));
        for (int i = 0; i < k.categories; ++i) {
            const JST::BUTTONACT& t = *book.tabs[static_cast<std::size_t>(i)];
            EXPECT_FLOAT_EQ(t.x, 102.0f - kTabImageW / 8 + 65 + 47) << k.categories << " categories, tab " << i;
            EXPECT_FLOAT_EQ(t.y, static_cast<float>(static_cast<int>(115.0f + static_cast<float>(i) * k.step + 100.0f)))
                << k.categories << " categories, tab " << i;
            EXPECT_EQ(t.userValue, i + 1);
        }
        EXPECT_FLOAT_EQ(book.SavesTab()->y, 652.0f - 100.0f);
        EXPECT_EQ(book.SavesTab()->userValue, PUZZLE_BOOK::kSavesTab);
    }
}

TEST_F(Book, TabsHandTheirCategoryToTheOwner) {
    std::vector<int> asked;
    PUZZLE_BOOK book(3, [&](int category) { asked.push_back(category); });
    book.Reset(kSmall.w, kSmall.h);
    auto tabs = [&] { EXPECT_EQ(book.UpdateTabs(), 1); };
    Click(static_cast<int>(book.tabs[1]->x), static_cast<int>(book.tabs[1]->y), tabs);
    EXPECT_EQ(asked, std::vector<int>{2});
    Click(static_cast<int>(book.SavesTab()->x), static_cast<int>(book.SavesTab()->y), tabs);
    EXPECT_EQ(asked, std::vector<int>{2});  // hidden: not updated
    book.ShowSavesTab(true);
    Click(static_cast<int>(book.SavesTab()->x), static_cast<int>(book.SavesTab()->y), tabs);
    EXPECT_EQ(asked, (std::vector<int>{2, PUZZLE_BOOK::kSavesTab}));
}

TEST_F(Book, TheOpenTabShowsDisabled) {
    PUZZLE_BOOK book(3, nullptr);
    const struct {
        int open;
        int disabled;  // index into tabs, -1 for none
    } cases[] = {{2, 1}, {1, 0}, {PUZZLE_BOOK::kSavesTab, 3}, {0, -1}, {4, -1}, {11, -1}};
    for (const auto& k : cases) {
        book.SelectTab(k.open);
        for (std::size_t i = 0; i < book.tabs.size(); ++i)
            EXPECT_EQ(book.tabs[i]->GetState() == JST::JBUTTONMAP4::kDisabled, static_cast<int>(i) == k.disabled)
                << "open " << k.open << ", tab " << i;
    }
}

TEST_F(Book, CaptionsComeFromTheStringTableAndMissingOnesShowTheNumber) {
    std::unique_ptr<VEL::FONT> font = fonttest::LoadFixture(VELNAME);
    JST::widgetShared.mainFont = font.get();
    PUZZLE_BOOK book(3, nullptr);  // two captions for three categories
    // "AB", "BA", then "3" for the third tab; the saves caption only while its tab shows.
    EXPECT_EQ(Draws([&] { book.DrawCaptions(); }).size(), 2u + 2u + 1u);
    book.ShowSavesTab(true);
    EXPECT_EQ(Draws([&] { book.DrawCaptions(); }).size(), 2u + 2u + 1u + 1u);
    EXPECT_EQ(font->GetColor(), GAME::tuning.font_main_color);
    // Pages: 6 tiles left (its spine column released) and 9 right; tabs; saves tab while shown.
    EXPECT_EQ(Draws([&] { book.Draw(); }).size(), 6u + 9u + 3u + 1u);
    book.ShowSavesTab(false);
    EXPECT_EQ(Draws([&] { book.Draw(); }).size(), 6u + 9u + 3u);
}

}  // namespace
