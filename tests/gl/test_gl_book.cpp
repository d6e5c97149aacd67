// The real picture book and change-puzzle screen from the built game folder, drawn by the engine
// renderer at 1024 x 768, 1280 x 1024 and 1920 x 1080: two categories of the catalogue, and the change screen
// over a real picture's cut preview. Screenshots are saved to look at; the checks hold what makes
// them readable (nothing off the screen or the panel, nothing overlapping).
#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSLIDER_E.h"
#include "ST/JSPRITE.h"
#include "ST/JTILE_MAP_9.h"
#include "ST/WIDGET_SHARED.h"
#include "data/CATALOGUE.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "support/GL_GAME_SCREEN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCountClicks = 3;         // the count slider goes from 3 to 6 pieces a side
constexpr int kDistortionClicks = 5;    // and the distortion to 25 %, five percent a click

class GlBook : public GL_GAME_SCREEN {
protected:
    std::unique_ptr<JST::JSPRITE> background;
    GAME::CATALOGUE catalogue;

    void SetUp() override {
        OpenGame({"resource.xml", "config.xml", "strings.xml", "pzls.xml", "DATA/menu", "DATA/book", "DATA/gui", "DATA/fonts",
                  "DATA/pre", "DATA/low", "DATA/level"});
        if (IsSkipped() || HasFatalFailure()) return;
        CentreGame();
        testing::internal::CaptureStdout();
        catalogue = GAME::ReadCatalogue();
        background = TableCloth();
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override {
        background.reset();
        CloseGame();
    }

    // A left click on a widget's centre, one change-screen Update a frame; the answer of the frame
    // that had one (the box flips on the press, buttons answer on the release).
    int Click(GAME::PUZZLE_CHANGE_SCREEN& screen, const JST::JSPRITE& at) {
        VEL::INPUT& in = JGAMENAME.input;
        in.x = static_cast<int>(at.x);
        in.y = static_cast<int>(at.y);
        in.ButtonDown(1);
        const int pressed = screen.Update();
        in.Age();
        in.ButtonUp(1);
        const int released = screen.Update();
        in.Age();
        return pressed != 0 ? pressed : released;
    }
};

// The menu's book on one category: pages, the category's page, tabs and their captions.
void DrawBook(JST::JSPRITE& background, GAME::PUZZLE_BOOK& book, GAME::PUZZLE_CATEGORY* category) {
    background.Draw(0);
    book.Draw();
    if (category) category->Draw();
    book.DrawCaptions();
}

TEST_P(GlBook, TwoCategoriesOnTheOpenBook) {
    ASSERT_GE(catalogue.categories.size(), 2u) << "the catalogue has two categories to show";
    const int count = static_cast<int>(catalogue.categories.size());
    std::vector<std::unique_ptr<GAME::PUZZLE_CATEGORY>> categories;
    testing::internal::CaptureStdout();
    for (const GAME::CATALOGUE_CATEGORY& c : catalogue.categories) categories.push_back(std::make_unique<GAME::PUZZLE_CATEGORY>(c));
    int opened = 0;
    GAME::PUZZLE_BOOK book(count, [&](int n) { opened = n; });
    book.Reset(W, H);
    for (auto& c : categories) c->Layout(W, H);
    book.ShowSavesTab(true);
    testing::internal::GetCapturedStdout();

    // The pages lie inside the screen, meet over the spine and neither is moved by a second layout.
    const int pageRight = book.rightPage->Left() + book.rightPage->Width();
    EXPECT_GE(book.leftPage->Left(), 0);
    EXPECT_LE(pageRight, W);
    EXPECT_LT(book.rightPage->Left(), book.leftPage->Left() + book.leftPage->Width());
    EXPECT_EQ(book.leftPage->Top(), book.top);
    EXPECT_EQ(book.leftPage->Height(), book.bottom - book.top);

    // Tabs: on the screen, one below the other, the last category's above the saves tab, captions
    // no wider than a tab.
    VEL::FONT& font = *art->mainFont;
    const float tabH = book.tabs.front()->QuadHeight();
    for (std::size_t i = 0; i < book.tabs.size(); ++i) {
        const JST::BUTTONACT& t = *book.tabs[i];
        EXPECT_GE(static_cast<int>(t.x) - t.hitW / 2, 0) << "tab " << i;
        if (i > 0) {
            EXPECT_GE(t.y - book.tabs[i - 1]->y, tabH) << "tab " << i << " overlaps the one above";
        }
        const std::string caption = i + 1 < book.tabs.size() ? GAME::strings.book_category[i] : GAME::strings.book_category_save;
        EXPECT_LE(font.TextWidth(caption), t.hitW) << "caption \"" << caption << "\"";
    }

    for (int n : {1, 2}) {
        GAME::PUZZLE_CATEGORY& c = *categories[static_cast<std::size_t>(n - 1)];
        book.SelectTab(n);
        const auto shot = Shot([&] { DrawBook(*background, book, &c); }, Name("book_cat" + std::to_string(n)));
        const auto bare = Shot([&] { DrawBook(*background, book, nullptr); });
        // Every picture of the page is drawn, wholly on its page, its label on the screen.
        const int end = std::min(c.PictureCount(), GAME::PUZZLE_CATEGORY::kPerPage);
        for (int i = 0; i < end; ++i) {
            const JST::FRAME& f = *c.pictures[static_cast<std::size_t>(i)];
            EXPECT_TRUE(Differs(shot, bare, static_cast<int>(f.x), static_cast<int>(f.y))) << "category " << n << " picture " << i;
            EXPECT_GE(f.x - f.QuadWidth() / 2, static_cast<float>(book.leftPage->Left())) << "picture " << i;
            EXPECT_LE(f.x + f.QuadWidth() / 2, static_cast<float>(pageRight)) << "picture " << i;
            EXPECT_GE(f.y - f.QuadHeight() / 2, static_cast<float>(book.top)) << "picture " << i;
            EXPECT_LE(f.y + f.QuadHeight() / 2 + JST::FRAME_LABEL::kOutY, static_cast<float>(book.bottom)) << "label of picture " << i;
        }
        // The page buttons lie on the page, below the lower row's labels.
        for (const JST::JBUTTONMAP4* b : {c.nextPage.get(), c.prevPage.get()}) {
            EXPECT_LE(b->y + static_cast<float>(b->hitH) / 2, static_cast<float>(book.bottom)) << "category " << n;
            EXPECT_TRUE(Differs(shot, bare, static_cast<int>(b->x), static_cast<int>(b->y))) << "category " << n;
        }
        std::printf("book %s category %d: %d pictures, %d pages, counter at (%d, %d)\n", GetParam().tag, n, c.PictureCount(),
                    c.PageCount(), c.counterX, c.counterY);
    }
    EXPECT_EQ(opened, 0);  // drawing opens nothing
}

TEST_P(GlBook, ChangeScreenUnderTheCutPreview) {
    ASSERT_FALSE(catalogue.categories.empty());
    testing::internal::CaptureStdout();
    GAME::PUZZLE_CATEGORY category(catalogue.categories.front());
    ASSERT_TRUE(category.HasPicture());
    const JST::FRAME& picture = *category.SelectedPicture();
    GAME::PUZZLE_CHANGE_SCREEN screen;
    // As the controller opens it: the preview on the screen above the panel, 3 pieces a side.
    GAME::PUZZLE_PIECES_SYSTEM preview;
    {
        VEL::PACK_SELECTION pack(GAME::resources.packs.low_pack, GAME::tuning.pack_password);
        preview.Init(picture.fullName.c_str(), GAME::PUZZLE_CHANGE_SCREEN::kMinPieces, H - screen.GetPanelHeight(), nullptr,
                     screen.IsRotation(), 0.0f, 0);
    }
    preview.SetSmallPicture(picture.thumbName.c_str());
    preview.ShowPreview();
    preview.BuildPreview();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(preview.HasPicture()) << picture.fullName;
    const int first = preview.cols * preview.rows;

    // The player moves both sliders and ticks the rotation box; every change re-cuts the preview.
    int recuts = 0;
    auto apply = [&](int answer) {
        if (answer != GAME::PUZZLE_CHANGE_SCREEN::kChanged) return;
        screen.ApplyTo(preview);
        ++recuts;
    };
    for (int i = 0; i < kCountClicks; ++i) apply(Click(screen, *screen.count->plus));
    for (int i = 0; i < kDistortionClicks; ++i) apply(Click(screen, *screen.distortion->plus));
    apply(Click(screen, *screen.rotation));
    EXPECT_EQ(recuts, kCountClicks + kDistortionClicks + 1);
    EXPECT_EQ(screen.GetPieceCount(), GAME::PUZZLE_CHANGE_SCREEN::kMinPieces + kCountClicks);
    EXPECT_EQ(preview.options.N, screen.GetPieceCount());
    EXPECT_TRUE(preview.options.rotation);
    EXPECT_GT(preview.cols * preview.rows, first);

    auto draw = [&](bool withPanel) {
        background->Draw(0);
        if (withPanel) screen.DrawFor(preview);
        preview.Draw(0);
    };
    const auto shot = Shot([&] { draw(true); }, Name("change_screen"));
    const auto noPanel = Shot([&] { draw(false); });

    // The picture stays above the panel; the panel lies on the bottom edge, closed by the window's
    // rim, which shows in the last rows; its texts and widgets lie on it, above the rim.
    const int panelTop = H - screen.GetPanelHeight();
    const JST::JSPRITE& pic = *preview.sprites.picture;
    EXPECT_LE(pic.y + pic.QuadHeight() * pic.scaleY / 2, static_cast<float>(panelTop));
    const int rimTop = H - static_cast<int>(screen.rim->QuadHeight());
    const int rimMiddle = (rimTop + H) / 2;
    EXPECT_TRUE(Differs(shot, noPanel, W / 2, rimMiddle));
    const float rimY = screen.rim->y;
    screen.rim->y = -100000.0f;
    const auto noRim = Shot([&] { draw(true); });
    screen.rim->y = rimY;
    for (const int y : {rimTop + 2, rimMiddle}) EXPECT_TRUE(Differs(shot, noRim, W / 2, y)) << "the rim at y " << y;
    for (const JST::JSPRITE* b : {static_cast<const JST::JSPRITE*>(screen.ok.get()), static_cast<const JST::JSPRITE*>(screen.cancel.get()),
                             static_cast<const JST::JSPRITE*>(screen.count->minus.get()), static_cast<const JST::JSPRITE*>(screen.count->plus.get())})
        EXPECT_LE(static_cast<int>(b->y + b->QuadHeight() / 2), rimTop) << "a button reaches the rim";
    const int panelLeft = W / 2 - static_cast<int>(screen.strip->QuadWidth()) / 2;
    const int panelRight = panelLeft + static_cast<int>(screen.strip->QuadWidth());
    VEL::FONT& font = *art->mainFont;
    const std::string counts = VEL::FONT::Format(GAME::strings.change_screen_count, preview.cols * preview.rows);
    const std::string distortion = VEL::FONT::Format(GAME::strings.change_screen_distort,
                                                     GAME::PUZZLE_CHANGE_SCREEN::DistortionPercent(preview.options.distortion));
    EXPECT_LE(static_cast<int>(screen.count->trackX) + 20 + font.TextWidth(counts), panelRight);
    EXPECT_LE(static_cast<int>(screen.distortion->trackX) + 20 + font.TextWidth(distortion), panelRight);
    const std::string rotation = GAME::strings.dialog_win_rot + ": " + GAME::strings.dialog_win_yes;
    const JST::JSPRITE& cap = *screen.rotationCaption;
    const int rotationX = static_cast<int>(cap.x - 0.9f * cap.QuadWidth() - 35);
    EXPECT_GE(rotationX, panelLeft);
    EXPECT_LE(rotationX + font.TextWidth(rotation), panelRight);
    EXPECT_GE(static_cast<int>(cap.y - 0.86f * cap.QuadHeight()) - font.TextHeight(rotation) / 2, panelTop);
    std::printf("change screen %s: %d x %d pieces, \"%s\" / \"%s\" / \"%s\"\n", GetParam().tag, preview.cols, preview.rows,
                counts.c_str(), distortion.c_str(), rotation.c_str());
}

INSTANTIATE_TEST_SUITE_P(Screens, GlBook, ::testing::Values(kSmallScreen, kSquareScreen, kBigScreen), ScreenName);

}  // namespace
