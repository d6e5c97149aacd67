// The game's art placed by the menu's and the dialogs' layout rules, drawn by the engine renderer
// from the built packs at 1024 x 768 and 1920 x 1080, saved as PNGs to look at and checked at the
// pixels that prove the placement.
#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/controller/PUZZLE.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/puzzle_core/win_dialog/JDIALOGWIN.h"
#include "GAME/puzzle_core/win_dialog/TROFEI.h"
#include "GAME/records/TROPHY_RULES.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTON.h"
#include "ST/JSPRITE.h"
#include "ST/JTILE_MAP_9.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "support/DATA_HOME.h"
#include "support/GL_GAME_SCREEN.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>


namespace {

namespace fs = std::filesystem;

// What the checks read the menu's pictures by.
constexpr int kPictures = 8;                         // thumbnails a page
constexpr int kColumns = 4;
constexpr int kAway = 100000;                        // pixels off the screen a hidden part is moved to
constexpr float kButtonOverhang = 0.25f;             // OK hangs this share of its height below the window
constexpr int kTableMargin = 100;                    // the play table is the screen less this
constexpr std::uint32_t kTableTint = 0xFFFFD5D5;     // the first player colour
constexpr const char* kPlayerName = "Александра";
constexpr int kWinPieces = 48, kWinScore = 1234, kWinMinutes = 12, kWinSeconds = 5;
constexpr float kFrameTime = 0.02f;                  // seconds a frame of input
constexpr int kWindowRim = 8;                        // pixels in from a window's side, on its frame

// The real controller in its menu state. It is made twice in a data home of the test's own: the
// first start opens the player list over the book, the second starts with that player chosen.
class MENU {
public:
    MENU(int w, int h) : W(w), H(h) {
        testing::internal::CaptureStdout();
        for (int start = 0; start < 2; ++start) {
            ctl.reset();
            ctl = std::make_unique<GAME::PUZZLE>();
        }
        ctl->Reset(W * H);
        testing::internal::GetCapturedStdout();
    }

    JST::BUTTONACT& Button(int row) const { return *ctl->RowButton(static_cast<GAME::PUZZLE::ROW>(row)); }
    const std::vector<std::unique_ptr<JST::FRAME>>& Pictures() const { return ctl->Categories().front()->pictures; }
    GAME::PUZZLE_BOOK& Book() const { return *ctl->Book(); }

    // One frame of input with the mouse on a menu button, long enough for its hint.
    void Hover(int row) const {
        VEL::INPUT& in = VEL::GetGame().input;
        in.x = static_cast<int>(Button(row).x);
        in.y = static_cast<int>(Button(row).y);
        in.left = 0;
        for (int frame = 0; frame < 2; ++frame)
            for (int b = 0; b < GAME::PUZZLE::kRowButtons; ++b) Button(b).Update(0, kFrameTime);
    }
    // The menu as the overlay draws it.
    void Draw() const { ctl->DrawOverlay(); }
    // Parts moved off the screen for a shot without them; Relayout puts everything back.
    template <class... PART>
    static void Away(PART*... parts) {
        (parts->SetPos(-kAway, -kAway), ...);
    }
    void Relayout() const { ctl->Reset(W * H); }

    const int W, H;
    std::unique_ptr<GAME::PUZZLE> ctl;
};

class GlLayout : public GL_GAME_SCREEN {
protected:
    std::unique_ptr<DATA_HOME> home;

    void SetUp() override {
        OpenGame({"resource.xml", "config.xml", "strings.xml", "pzls.xml", "DATA/menu", "DATA/book", "DATA/gui", "DATA/fonts",
                  "DATA/pre", "DATA/trofei", "DATA/effects"});
        if (IsSkipped() || HasFatalFailure()) return;
        home = std::make_unique<DATA_HOME>("gl-layout");  // for the controller's player files
        ASSERT_TRUE(home->Made());
        VEL::GetGame().timer.frameTime = kFrameTime;
    }

    void TearDown() override {
        art.reset();
        home.reset();
        CloseGame();
    }

    // Some pixel of the (2r+1)-square around (x, y) differs between the two frames.
    bool DiffersNear(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x, int y, int r) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (Differs(a, b, x + dx, y + dy)) return true;
        return false;
    }
    // First row from y0 down where some pixel of columns x0..x1 differs; -1 when none does.
    int FirstChangedRow(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x0, int x1, int y0) const {
        for (int y = y0; y < H; ++y)
            for (int x = x0; x <= x1; ++x)
                if (Differs(a, b, x, y)) return y;
        return -1;
    }
};

TEST_P(GlLayout, MainMenuFollowsTheLayoutTable) {
    MENU menu(W, H);
    using GAME::PUZZLE;
    menu.Hover(PUZZLE::kPlay_);
    ASSERT_TRUE(menu.Button(PUZZLE::kPlay_).hintVisible);
    ASSERT_GE(menu.Pictures().size(), static_cast<std::size_t>(kPictures)) << "the first category fills a page";
    Shot([&] { menu.Draw(); }, Name("layout_menu"));
    menu.Button(PUZZLE::kPlay_).hintVisible = false;

    // Shots of the whole menu and without parts of it, each part moved away and laid out again after.
    const auto withRow = Shot([&] { menu.Draw(); });
    const auto without = [&](const std::function<void()>& hide) {
        hide();
        auto shot = Shot([&] { menu.Draw(); });
        menu.Relayout();
        return shot;
    };
    const auto hideButtons = [&] {
        for (int b = 0; b < PUZZLE::kRowButtons; ++b) MENU::Away(&menu.Button(b));
    };
    const auto noButtons = without(hideButtons);
    const auto noRow = without([&] {
        hideButtons();
        MENU::Away(menu.ctl->MenuPanel());
    });
    const auto noPages = without([&] { MENU::Away(menu.Book().leftPage.get(), menu.Book().rightPage.get()); });
    const auto noPictures = without([&] {
        for (const std::unique_ptr<JST::FRAME>& f : menu.Pictures()) f->x = f->y = -kAway;
    });

    // The menu panel's top edge lies on H - 96: nothing of the row above it, the panel right there.
    const JST::JSPRITE& panel = *menu.ctl->MenuPanel();
    const int panelTop = H - panel.GetHeight();
    const int halfPanel = panel.GetWidth() / 2;
    constexpr int kFeather = 3;  // the panel's top rows fade in over a few pixels
    const int firstRow = FirstChangedRow(withRow, noRow, W / 2 - halfPanel, W / 2 + halfPanel - 1, 0);
    EXPECT_GE(firstRow, panelTop);
    EXPECT_LE(firstRow, panelTop + kFeather);

    // Every button shown has art at its centre, and the outer ones lie wholly on the screen. The
    // trophies button shows once the player has a trophy level.
    const int first = GAME::TrophiesEnabled() ? PUZZLE::kTrophies : PUZZLE::kTop;
    for (int i = first; i < PUZZLE::kRowButtons; ++i) {
        const JST::BUTTONACT& b = menu.Button(i);
        const int bx = static_cast<int>(b.x), by = static_cast<int>(b.y);
        EXPECT_TRUE(DiffersNear(withRow, noButtons, bx, by, 2)) << "button at x " << bx;
        EXPECT_GE(bx - b.hitW / 2, 0);
        EXPECT_LE(bx + b.hitW / 2, W);
        EXPECT_LE(by + b.hitH / 2, H);
    }
    const JST::BUTTONACT& leftmost = menu.Button(PUZZLE::kTrophies);
    const JST::BUTTONACT& rightmost = menu.Button(PUZZLE::kExit);
    EXPECT_GE(static_cast<int>(leftmost.x) - leftmost.hitW / 2, 0);
    const int rowLeft = static_cast<int>(menu.Button(first).x) - menu.Button(first).hitW / 2;
    const int rowRight = static_cast<int>(rightmost.x) + rightmost.hitW / 2;
    for (int y = static_cast<int>(rightmost.y) - 8; y <= static_cast<int>(rightmost.y) + 8; ++y) {
        EXPECT_FALSE(Differs(withRow, noButtons, rowLeft - 1, y)) << "art left of the first frame, y " << y;
        EXPECT_FALSE(Differs(withRow, noButtons, rowRight + 1, y)) << "art right of the exit frame, y " << y;
    }

    // The pages span the table's rectangles, their outer columns inside, the columns beyond untouched.
    struct PAGE_EXPECT {
        int w, left0, right0, left1, right1, top, height;
    };
    const PAGE_EXPECT want = W == kSmallScreen.w ? PAGE_EXPECT{kSmallScreen.w, 103, 545, 478, 920, 115, 537}
                                          : PAGE_EXPECT{kBigScreen.w, 192, 992, 927, 1727, 162, 756};
    const GAME::PUZZLE_BOOK& book = menu.Book();
    EXPECT_EQ(book.leftPage->Left(), want.left0);
    EXPECT_EQ(book.leftPage->Left() + book.leftPage->Width(), want.right0);
    EXPECT_EQ(book.rightPage->Left(), want.left1);
    EXPECT_EQ(book.rightPage->Left() + book.rightPage->Width(), want.right1);
    EXPECT_EQ(book.rightPage->Top(), want.top);
    EXPECT_EQ(book.rightPage->Height(), want.height);
    const int midY = H / 2;
    EXPECT_TRUE(Differs(withRow, noPages, want.right1 - 4, midY));  // the cover inside its 2 px shadow
    EXPECT_FALSE(Differs(withRow, noPages, want.right1 + 1, midY));
    EXPECT_TRUE(Differs(withRow, noPages, W / 2, want.top + 2));     // spine top
    EXPECT_FALSE(Differs(withRow, noPages, W / 2, want.top - 1));

    // The thumbnails of the first page sit at the table's centres, with the long side 0.6 of a cell.
    const int tx[4] = {W == kSmallScreen.w ? 270 : 468, W == kSmallScreen.w ? 408 : 749, W == kSmallScreen.w ? 614 : 1170,
                       W == kSmallScreen.w ? 752 : 1451};
    const int ty[2] = {W == kSmallScreen.w ? 272 : 385, W == kSmallScreen.w ? 454 : 655};
    for (int i = 0; i < kPictures; ++i) {
        const JST::FRAME& f = *menu.Pictures()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(f.x, tx[i % kColumns], 1.0f) << "picture " << i;
        EXPECT_NEAR(f.y, ty[i / kColumns], 1.0f) << "picture " << i;
        EXPECT_NEAR(std::max(f.QuadWidth(), f.QuadHeight()), W == kSmallScreen.w ? 103.0f : 210.0f, 1.0f);
        EXPECT_TRUE(Differs(withRow, noPictures, static_cast<int>(f.x), static_cast<int>(f.y)));
    }

    // Sizes that decide readability, for the art review.
    const std::string welcome = VEL::FONT::Format(GAME::strings.main_header, kPlayerName);
    std::printf("layout %s: welcome line %d px wide in a %d px panel; tab captions up to %d px on %d px tabs\n",
                GetParam().tag, art->bigFont->TextWidth(welcome), menu.ctl->PlayerPanel()->GetWidth(),
                art->mainFont->TextWidth(GAME::strings.book_category_save), book.tabs[0]->hitW);
}

TEST_P(GlLayout, QuestionsOverTheDimmedMenu) {
    MENU menu(W, H);
    const auto plain = Shot([&] { menu.Draw(); });
    std::unique_ptr<JST::PUZZLE_QUEST> quit, save;
    {
        VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
        quit = std::make_unique<JST::PUZZLE_QUIT_QUEST>();
        save = std::make_unique<JST::PUZZLE_SAVE_QUEST>();
    }
    for (JST::PUZZLE_QUEST* q : {quit.get(), save.get()}) {
        const bool isQuit = q == quit.get();
        const auto shot = Shot(
            [&] {
                menu.Draw();
                q->Draw(0);
            },
            Name(isQuit ? "layout_quit_question" : "layout_save_question"));
        // Centred window, icon a quarter of its width left of the centre, OK and Cancel meeting at x
        // with a quarter hanging below the window.
        EXPECT_EQ(static_cast<int>(q->x), W / 2);
        EXPECT_EQ(static_cast<int>(q->y), H / 2);
        EXPECT_EQ(static_cast<int>(q->icon->x), W / 2 - q->GetWidth() / 4);
        EXPECT_EQ(static_cast<int>(q->ok->x) + q->ok->hitW / 2, W / 2);
        EXPECT_EQ(static_cast<int>(q->cancel->x) - q->cancel->hitW / 2, W / 2);
        EXPECT_EQ(static_cast<int>(q->ok->y + static_cast<float>(q->ok->hitH) / 2),
                  H / 2 + q->GetHeight() / 2 + static_cast<int>(kButtonOverhang * static_cast<float>(q->ok->hitH)));
        // The dimming darkens the menu around the window; the window, icon and buttons are drawn.
        const std::uint32_t before = At(plain, W / 10, H / 2), after = At(shot, W / 10, H / 2);
        EXPECT_LT(after & 0xFF, (before & 0xFF) + 1u);
        EXPECT_LT((after >> 8) & 0xFF, ((before >> 8) & 0xFF) + 1u);
        EXPECT_FALSE(ColorNear(after, before, 2)) << "no dimming";
        EXPECT_TRUE(Differs(shot, plain, W / 2 - q->GetWidth() / 2 + kWindowRim, H / 2));  // the window's rim
        EXPECT_TRUE(Differs(shot, plain, static_cast<int>(q->icon->x), static_cast<int>(q->icon->y)));
        EXPECT_TRUE(DiffersNear(shot, plain, static_cast<int>(q->ok->x), static_cast<int>(q->ok->y), 2));
        std::printf("layout %s: question \"%s\" %d px wide from x %d, window right edge %d\n", GetParam().tag,
                    q->question.c_str(), art->bigFont->TextWidth(q->question),
                    static_cast<int>(q->icon->x) + q->icon->GetWidth() / 2, W / 2 + q->GetWidth() / 2);
    }
}

// The help window, once it shows, dims what lies around it as every other dialog does; Escape
// closes it only while it shows (before that the key is the play screen's).
TEST_P(GlLayout, HelpWindowOverTheDimmedMenu) {
    MENU menu(W, H);
    const auto plain = Shot([&] { menu.Draw(); });
    for (const int mode : {GAME::FAQ_SCREEN::kRotationHints, GAME::FAQ_SCREEN::kPocketHint}) {
        GAME::FAQ_SCREEN help(mode);
        VEL::INPUT& in = VEL::GetGame().input;
        in.Clear();
        in.KeyDown(VEL::VK::Escape);
        EXPECT_EQ(help.Tick(), 0) << "not shown yet";
        in.Clear();
        const auto early = Shot([&] {
            menu.Draw();
            help.Draw(0);
        });
        EXPECT_FALSE(Differs(early, plain, W / 10, H / 2)) << "nothing before it shows";
        VEL::GetGame().timer.frameTime = GAME::FAQ_SCREEN::kShowAfter;
        EXPECT_EQ(help.Tick(), 0);
        VEL::GetGame().timer.frameTime = kFrameTime;
        const auto shot = Shot(
            [&] {
                menu.Draw();
                help.Draw(0);
            },
            mode == GAME::FAQ_SCREEN::kPocketHint ? Name("layout_help_pocket") : "");
        ASSERT_TRUE(help.Shown());
        const std::uint32_t before = At(plain, W / 10, H / 2), after = At(shot, W / 10, H / 2);
        EXPECT_LT(after & 0xFF, (before & 0xFF) + 1u);
        EXPECT_LT((after >> 8) & 0xFF, ((before >> 8) & 0xFF) + 1u);
        EXPECT_FALSE(ColorNear(after, before, 2)) << "no dimming";
        EXPECT_TRUE(Differs(shot, plain, W / 2 - help.GetWidth() / 2 + kWindowRim, H / 2));  // the window's rim
        in.KeyDown(VEL::VK::Escape);
        EXPECT_EQ(help.Tick(), 1);
        in.Clear();
    }
}

// The game's win dialog over the play table; with trophy icons the tablet moves up.
class WIN_DIALOG {
public:
    WIN_DIALOG(int w, int h, int trophies) : W(w), H(h) {
        const auto& r = GAME::resources;
        const std::string& pw = GAME::tuning.pack_password;
        {
            VEL::PACK_SELECTION pack(r.packs.menu_pack, pw);
            background = std::make_unique<JST::JSPRITE>(r.main_screen.linoleum.c_str(), 0);
        }
        GAME::GAME_RESULT result;
        result.pieces = kWinPieces;
        result.score = kWinScore;
        result.minutes = kWinMinutes;
        result.seconds = kWinSeconds;
        result.rotation = 1;
        for (int i = 0; i < trophies; ++i) result.trophies[i] = 1;
        {
            VEL::PACK_SELECTION pack(r.packs.gui_pack, pw);
            table = std::make_unique<JST::JSPRITE>(r.choice_color_back.c_str(), 0);
            testing::internal::CaptureStdout();
            dialog = std::make_unique<GAME::JDIALOGWIN>(r.gui.window.c_str(), "", JST::widgetShared.mainFont, result, 25, 10, 10, 50);
            testing::internal::GetCapturedStdout();
        }
        background->SetSize(W, H);
        background->SetAnchor(0);
        background->FitUVToSize();
        background->SetPos(W / 2, H / 2);
        table->SetSize(W - kTableMargin, H - kTableMargin);
        table->SetAnchor(0);
        table->FitUVToSize();
        table->SetPos(W / 2, H / 2);
        table->SetColor(kTableTint);
    }

    void Draw() const {
        background->Draw(0);
        table->Draw(0);
        dialog->Draw(0);
    }

    const int W, H;
    std::unique_ptr<JST::JSPRITE> background, table;
    std::unique_ptr<GAME::JDIALOGWIN> dialog;
};

TEST_P(GlLayout, WinDialogTabletSitsInTheStandardWindow) {
    constexpr int kAllTrophies = 7;
    for (int trophies : {0, kAllTrophies}) {
        WIN_DIALOG scene(W, H, trophies);
        const GAME::JDIALOGWIN& dialog = *scene.dialog;
        const auto shot = Shot([&] { scene.Draw(); }, Name(trophies ? "layout_win_trophies" : "layout_win"));
        const int wh = dialog.GetHeight(), ww = dialog.GetWidth();
        const int tabletTop = static_cast<int>(dialog.tablet->y);
        EXPECT_EQ(tabletTop, static_cast<int>(static_cast<float>(H / 2) - static_cast<float>(wh) / (trophies ? 3.0f : 4.0f)));
        // The tablet lies inside the window, and OK below it and a quarter below the window's edge.
        EXPECT_GE(tabletTop, H / 2 - wh / 2);
        EXPECT_LE(tabletTop + dialog.tablet->GetHeight(), H / 2 + wh / 2);
        EXPECT_LE(dialog.tablet->GetWidth(), ww);
        EXPECT_GT(static_cast<int>(dialog.okButton->y) - dialog.okButton->hitH / 2, tabletTop + dialog.tablet->GetHeight());
        for (const auto& i : dialog.icons) {
            EXPECT_LE(i->GetWidth(), 95) << "icons stand 95 px apart on their row";
            EXPECT_LT(static_cast<int>(i->y) + i->GetHeight() / 2, static_cast<int>(dialog.okButton->y) - dialog.okButton->hitH / 2)
                << "icon over OK";
        }
        const int tx = static_cast<int>(dialog.tablet->x);
        EXPECT_FALSE(ColorNear(At(shot, tx, tabletTop + dialog.tablet->GetHeight() / 2), At(shot, tx, H / 2 - wh / 2 - 5), kPixelTolerance))
            << "the tablet is not drawn over the shaded table";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GlLayout, ::testing::Values(kSmallScreen, kBigScreen), ScreenName);

}  // namespace
