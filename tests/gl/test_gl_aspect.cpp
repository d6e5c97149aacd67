// Every screen of the game laid out on screens from 5:4 to 21:9, 768 to 1080 lines high: the real
// controller and the windows it opens, each checked for parts off the screen or over one another and
// for a background that reaches every edge, and saved as a PNG per screen and size to look at.
#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/controller/PUZZLE.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/own_pictures/OWN_PICTURES_CATEGORY.h"
#include "GAME/own_pictures/OWN_PICTURES_SHELF.h"
#include "GAME/players/LIDER_BOARD.h"
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/players/TROFEI_PANEL.h"
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/puzzle_core/win_dialog/JDIALOGWIN.h"
#include "GAME/records/TROPHY_RULES.h"
#include "GAME/settings/APPLY_RESOLUTION.h"
#include "GAME/settings/PUZZLE_AUTHORS.h"
#include "GAME/settings/PUZZLE_OPTIONS_GAME.h"
#include "GAME/settings/PUZZLE_RESOLUTION.h"
#include "GAME/settings/PUZZLE_SETTINGS.h"
#include "ST/BUTTONACT.h"
#include "ST/FLUING_FRAME.h"
#include "ST/FRAME.h"
#include "ST/JBUTTON.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JDIALOGEDIT.h"
#include "ST/JSLIDER_E.h"
#include "ST/JSPRITE.h"
#include "ST/JTILE_MAP_9.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "support/DATA_HOME.h"
#include "support/GL_GAME_SCREEN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The logical screens the game lays itself out for: 5:4 to 21:9, 768 to 1080 lines.
constexpr SCREEN kScreens[] = {
    {1024, 768, "1024x768"},  {1280, 1024, "1280x1024"}, {1366, 768, "1366x768"},   {1440, 900, "1440x900"},
    {1440, 1080, "1440x1080"}, {1728, 1080, "1728x1080"}, {1920, 1080, "1920x1080"}, {2560, 1080, "2560x1080"},
};

constexpr float kSlack = 1.0f;       // pixels a box may pass an edge or another box by (rounding)
constexpr float kShapeSlack = 0.01f; // share a width-to-height ratio may exceed its bound by (rounding)
constexpr float kFrameTime = 0.02f;  // seconds a frame
constexpr int kSettleFrames = 150;   // frames for the cut pieces to land on the table
constexpr int kPlaySide = 6;         // pieces along the played picture's short side
constexpr int kWinPieces = 48, kWinScore = 1234, kWinMinutes = 12, kWinSeconds = 5;
constexpr int kAllTrophies = 7;
constexpr float kSideShare = 0.25f;  // share of the width at either side where some scattered piece must lie

// An upright rectangle on the screen, virtual pixels.
struct BOX {
    std::string name;
    float l = 0, t = 0, r = 0, b = 0;
    float W() const { return r - l; }
    float H() const { return b - t; }
};

// Where a sprite's quad lands (unturned), from its pivot, scale and quad corners.
BOX Of(const std::string& name, const JST::JSPRITE& s) {
    const float sx = s.scaleX, sy = s.scaleY != 0.0f ? s.scaleY : s.scaleX;
    const float l = s.x + (s.quad.corner[0].x - static_cast<float>(s.pivotX)) * sx;
    const float t = s.y + (s.quad.corner[0].y - static_cast<float>(s.pivotY)) * sy;
    return {name, l, t, l + s.QuadWidth() * sx, t + s.QuadHeight() * sy};
}
BOX Of(const std::string& name, const JST::JTILE_MAP_9& page) {
    return {name, static_cast<float>(page.Left()), static_cast<float>(page.Top()), static_cast<float>(page.Left() + page.Width()),
            static_cast<float>(page.Top() + page.Height())};
}
// A slider's track with its knob's reach either way.
BOX Of(const std::string& name, const JST::SLIDER& s) {
    return {name, s.trackX - s.knobRadius, s.trackY - s.knobRadius, s.trackX + s.length + s.knobRadius, s.trackY + s.knobRadius};
}
// A button's hit area about its centre.
BOX Hit(const std::string& name, const JST::JSPRITE& s, int w, int h) {
    return {name, s.x - static_cast<float>(w) / 2, s.y - static_cast<float>(h) / 2, s.x + static_cast<float>(w) / 2,
            s.y + static_cast<float>(h) / 2};
}
BOX Hit(const std::string& name, const JST::JBUTTONMAP4& b) { return Hit(name, b, b.hitW, b.hitH); }
// A box shrunk about its centre by scale.
BOX Scaled(BOX b, float scale) {
    const float cx = (b.l + b.r) / 2, cy = (b.t + b.b) / 2;
    return {b.name, cx - (cx - b.l) * scale, cy - (cy - b.t) * scale, cx + (b.r - cx) * scale, cy + (b.b - cy) * scale};
}

bool Overlap(const BOX& a, const BOX& b) {
    return a.l < b.r - kSlack && b.l < a.r - kSlack && a.t < b.b - kSlack && b.t < a.b - kSlack;
}
bool Inside(const BOX& inner, const BOX& outer) {
    return inner.l >= outer.l - kSlack && inner.t >= outer.t - kSlack && inner.r <= outer.r + kSlack && inner.b <= outer.b + kSlack;
}
std::ostream& operator<<(std::ostream& os, const BOX& b) {
    return os << b.name << " [" << b.l << ", " << b.t << " - " << b.r << ", " << b.b << "]";
}

class GlAspect : public GL_GAME_SCREEN {
protected:
    std::unique_ptr<DATA_HOME> home;
    std::unique_ptr<GAME::PUZZLE> ctl;

    void SetUp() override {
        OpenGame({"resource.xml", "config.xml", "strings.xml", "pzls.xml", "DATA/menu", "DATA/book", "DATA/gui", "DATA/fonts",
                  "DATA/pre", "DATA/trofei", "DATA/effects"});
        if (IsSkipped() || HasFatalFailure()) return;
        CentreGame();
        home = std::make_unique<DATA_HOME>("gl-aspect");
        ASSERT_TRUE(home->Made());
        JGAMENAME.timer.frameTime = kFrameTime;
        // The first start opens the player list; the second starts with that player chosen.
        testing::internal::CaptureStdout();
        for (int start = 0; start < 2; ++start) {
            ctl.reset();
            ctl = std::make_unique<GAME::PUZZLE>();
        }
        ctl->Reset(W * H);
        testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        testing::internal::CaptureStdout();
        ctl.reset();
        testing::internal::GetCapturedStdout();
        home.reset();
        CloseGame();
    }

    BOX Screen() const { return {"screen", 0, 0, static_cast<float>(W), static_cast<float>(H)}; }

    // Every box of inside and of apart on the screen, no two of apart over one another.
    void ExpectLaidOut(const std::string& screen, const std::vector<BOX>& inside, const std::vector<BOX>& apart) const {
        for (const BOX& b : inside) EXPECT_TRUE(Inside(b, Screen())) << screen << ": " << b << " off the " << W << " x " << H << " screen";
        for (const BOX& b : apart) EXPECT_TRUE(Inside(b, Screen())) << screen << ": " << b << " off the " << W << " x " << H << " screen";
        for (std::size_t i = 0; i < apart.size(); ++i)
            for (std::size_t j = i + 1; j < apart.size(); ++j)
                EXPECT_FALSE(Overlap(apart[i], apart[j])) << screen << ": " << apart[i] << " over " << apart[j];
    }
    void ExpectCovers(const std::string& screen, const BOX& background) const {
        EXPECT_TRUE(Inside(Screen(), background)) << screen << ": " << background << " leaves the screen's edges bare";
    }

    void MenuShot(const std::string& what) { Shot([&] { ctl->DrawOverlay(); }, Name("aspect_" + what)); }
    void PlayShot(const std::string& what, const std::function<void()>& over = {}) {
        Shot(
            [&] {
                ctl->DrawOverlay();
                if (over) over();
            },
            Name("aspect_" + what), [&] { ctl->Draw(0); });
    }

    // The menu's row of buttons, as many as it shows.
    std::vector<BOX> MenuRow() const {
        std::vector<BOX> row;
        for (int i = 0; i < GAME::PUZZLE::kRowButtons; ++i)
            if (i != GAME::PUZZLE::kTrophies || GAME::TrophiesEnabled())
                row.push_back(Hit("row button " + std::to_string(i), *ctl->RowButton(static_cast<GAME::PUZZLE::ROW>(i))));
        return row;
    }
    // The frames a book page shows.
    static std::vector<BOX> PageFrames(const std::vector<std::unique_ptr<JST::FRAME>>& frames, int page) {
        std::vector<BOX> out;
        const int first = page * JST::BOOK_PAGE_LAYOUT::kPerPage;
        const int end = std::min(first + JST::BOOK_PAGE_LAYOUT::kPerPage, static_cast<int>(frames.size()));
        for (int i = first; i < end; ++i) out.push_back(Of("frame " + std::to_string(i), *frames[static_cast<std::size_t>(i)]));
        return out;
    }
};

// The book in the screen's middle between the player's plate and the row of buttons, its tabs, frames
// and page buttons on it apart; the own pictures' tab and its message the same.
TEST_P(GlAspect, MenuAndBook) {
    using GAME::PUZZLE;
    const GAME::PUZZLE_BOOK& book = *ctl->Book();
    ExpectCovers("menu", Of("table cloth", *ctl->Background()));
    // The edge strip, turned along the top and the bottom, reaches across the whole width.
    const JST::JSPRITE& border = *ctl->Border();
    EXPECT_GE(border.QuadHeight() * border.scaleY, static_cast<float>(W)) << "the top and bottom edges end short of the right side";
    EXPECT_GE(border.QuadHeight() * border.scaleY, static_cast<float>(H));
    const BOX left = Of("left page", *book.leftPage), right = Of("right page", *book.rightPage);
    const BOX pages{"book", left.l, left.t, right.r, right.b};
    EXPECT_NEAR((pages.l + pages.r) / 2, static_cast<float>(W) / 2, 2.0f) << "the book sits in the middle";
    // The book keeps its shape: no wider than on a 16:9 screen of the same height.
    const GAME::TUNING_BOOK& tuned = GAME::tuning.book;
    const float widest = (tuned.opt_size_DRX - tuned.opt_size_ULX) * static_cast<float>(JST::BOOK_PAGE_LAYOUT::kWidestW) /
                         ((tuned.opt_size_DRY - tuned.opt_size_ULY) * static_cast<float>(JST::BOOK_PAGE_LAYOUT::kWidestH));
    EXPECT_LE(pages.W() / pages.H(), widest * (1.0f + kShapeSlack)) << pages;
    const BOX plate = Of("player plate", *ctl->PlayerPanel());
    const BOX rowPanel = Of("menu panel", *ctl->MenuPanel());
    std::vector<BOX> apart = MenuRow();
    ExpectLaidOut("menu row", {rowPanel, plate}, apart);
    ExpectLaidOut("menu", {}, {plate, pages, rowPanel});  // the plates above and below the book, clear of it
    for (int c = 1; c <= book.Categories(); ++c) apart.push_back(Hit("tab " + std::to_string(c), *book.Tab(c)));
    GAME::PUZZLE_CATEGORY& first = *ctl->Categories().front();
    ASSERT_GT(first.PageCount(), 1) << "the first category turns pages";
    std::vector<BOX> frames = PageFrames(first.pictures, first.Page());
    for (const BOX& f : frames) {
        EXPECT_TRUE(Inside(f, pages)) << f << " off the book " << pages;
        apart.push_back(f);
    }
    apart.push_back(Hit("next page", *first.nextPage));
    apart.push_back(Hit("previous page", *first.prevPage));
    ExpectLaidOut("menu", {left, right, plate}, apart);
    EXPECT_TRUE(Inside(Hit("next page", *first.nextPage), pages));
    EXPECT_TRUE(Inside(Hit("previous page", *first.prevPage), pages));
    MenuShot("menu");

    ctl->SetCategory(ctl->OwnCategory());
    MenuShot("own_pictures");
    std::unique_ptr<GAME::OWN_MESSAGE> message;
    {
        VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
        message = std::make_unique<GAME::OWN_MESSAGE>("picture.jpg\nThis file is not a picture the game can open.", true);
    }
    const BOX window = Of("message", *message);
    ExpectLaidOut("own message", {window}, {Hit("OK", *message->ok), Hit("Cancel", *message->cancel)});
    Shot(
        [&] {
            ctl->DrawOverlay();
            message->Draw(0);
        },
        Name("aspect_own_message"));
}

// The player list and the new-player dialog, centred, every button on the screen and apart.
TEST_P(GlAspect, PlayerListAndNewPlayer) {
    GAME::PROFILE& profile = *ctl->Profile();
    profile.OpenManager();
    ctl->Reset(W * H);
    GAME::PAZZLE_PROFILE_MANAGER& m = *profile.GetManager();
    const BOX window = Of("list window", *m.window);
    ExpectLaidOut("player list", {window}, {Hit("OK", *m.ok), Hit("Cancel", *m.cancel), Hit("add", *m.add), Hit("delete", *m.del)});
    MenuShot("player_list");
    m.OpenDialog();
    const JST::JDIALOGEDIT& d = *m.dialog;
    ExpectLaidOut("new player", {Of("dialog", d)}, {Hit("OK", *d.ok), Hit("Cancel", *d.cancel)});
    MenuShot("new_player");
}

// The change screen: the preview above the panel, the panel's sliders, box and buttons apart on it.
TEST_P(GlAspect, ChangeScreen) {
    ctl->SetPzlOpt();
    ASSERT_EQ(ctl->State(), GAME::PUZZLE::kChange);
    GAME::PUZZLE_CHANGE_SCREEN& c = *ctl->ChangeScreen();
    ExpectCovers("change screen", Of("table cloth", *ctl->Background()));
    const BOX preview = Of("preview", *ctl->Pieces()->sprites.picture);
    const BOX above{"above the panel", 0, 0, static_cast<float>(W), static_cast<float>(H - c.GetPanelHeight())};
    EXPECT_TRUE(Inside(preview, above)) << preview << " not above the panel";
    ExpectLaidOut("change screen", {Of("strip", *c.strip), Of("rim", *c.rim), Of("rotation caption", *c.rotationCaption)},
                  {Hit("OK", *c.ok), Hit("Cancel", *c.cancel), Of("count", *c.count), Of("distortion", *c.distortion),
                   Hit("rotation", *c.rotation, c.rotation->GetWidth(), c.rotation->GetHeight())});
    MenuShot("change_screen");
}

// Play: the table and its border over the whole screen, the pieces spread over all of it, the panel,
// the score plate and the pocket apart; then each tool and question.
TEST_P(GlAspect, PlayAndItsTools) {
    GAME::PUZZLE_CATEGORY& first = *ctl->Categories().front();
    first.SelectedPicture()->setting = kPlaySide;
    ctl->StartNow();
    ASSERT_EQ(ctl->State(), GAME::PUZZLE::kPlay);
    GAME::PUZZLE_PIECES_SYSTEM& sys = *ctl->Pieces();
    JGAMENAME.input.x = W / 2;
    JGAMENAME.input.y = H / 3;
    for (int f = 0; f < kSettleFrames; ++f) sys.Update(0, kFrameTime);
    ASSERT_EQ(sys.life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
    ExpectCovers("play", Of("table cloth", *ctl->Background()));
    const BOX table = Of("table", *sys.sprites.background);
    EXPECT_NEAR(table.l, static_cast<float>(W - table.r), 1.0f) << table << " off the middle";
    EXPECT_NEAR(table.t, static_cast<float>(H - table.b), 1.0f) << table << " off the middle";
    EXPECT_GE(table.W(), static_cast<float>(W) * 0.9f) << table;
    // The picture the pieces make fits on the table.
    const BOX picture = Of("picture", *sys.sprites.picture);
    EXPECT_TRUE(Inside(picture, table)) << picture << " larger than the table " << table;
    // The pieces lie on the table, spread over its whole width.
    float minX = static_cast<float>(W), maxX = 0;
    for (const GAME::PUZZLE_PIECE* p : sys.grid) {
        EXPECT_TRUE(Inside({"piece centre", p->sprite->x, p->sprite->y, p->sprite->x, p->sprite->y}, table))
            << "piece at " << p->sprite->x << ", " << p->sprite->y;
        minX = std::min(minX, p->sprite->x);
        maxX = std::max(maxX, p->sprite->x);
    }
    EXPECT_LT(minX, kSideShare * static_cast<float>(W)) << "no piece on the table's left quarter";
    EXPECT_GT(maxX, (1.0f - kSideShare) * static_cast<float>(W)) << "no piece on the table's right quarter";
    GAME::PLAY_PANEL& panel = *ctl->Panel();
    std::vector<BOX> apart;
    // The panel hangs below the screen's bottom edge; its buttons, as drawn at rest, lie on the screen.
    for (const GAME::PLAY_PANEL::SLOT& s : panel.Slots()) apart.push_back(Scaled(Of("panel button " + std::to_string(s.code), *s.button), GAME::PLAY_PANEL::kRestScale));
    GAME::POCKET& pocket = *sys.parts.pocket;
    apart.push_back(Hit("pocket button", *pocket.button));
    apart.push_back(Of("score plate", *sys.sprites.scorePanel));
    const BOX panelBox = Of("play panel", panel);
    EXPECT_TRUE(Inside({"panel top", panelBox.l, panelBox.t, panelBox.r, panelBox.t}, Screen())) << panelBox;
    ExpectLaidOut("play", {}, apart);
    PlayShot("play");

    // The open pocket stays clear of the score plate and the panel.
    pocket.open = true;
    pocket.extent = {static_cast<float>(pocket.openExtent.x), static_cast<float>(pocket.openExtent.y)};
    const BOX drawer{"open pocket", 0, 0, static_cast<float>(pocket.fullSize.x), static_cast<float>(pocket.fullSize.y)};
    ExpectLaidOut("pocket", {}, {drawer, Scaled(Of("panel button", *panel.Slots().front().button), GAME::PLAY_PANEL::kRestScale)});
    EXPECT_LE(drawer.W(), GAME::POCKET::kOpenShare * static_cast<float>(H * GAME::POCKET::kWidestW / GAME::POCKET::kWidestH) + kSlack)
        << "the drawer keeps its shape";
    PlayShot("pocket");
    pocket.Close();
    pocket.extent = {GAME::POCKET::kClosedExtent, GAME::POCKET::kClosedExtent};

    ASSERT_TRUE(sys.ToggleFly());
    JST::FLUING_FRAME& fly = *sys.parts.flyFrame;
    const BOX flyBox{"preview window", fly.x, fly.y, fly.x + static_cast<float>(fly.frameW), fly.y + static_cast<float>(fly.frameH)};
    ExpectLaidOut("preview window", {flyBox, Hit("close", *fly.buttons[JST::FLUING_FRAME::kButtons - 1])}, {});
    PlayShot("preview_window");
    sys.ToggleFly();

    ASSERT_TRUE(sys.ToggleMagnifier());
    const GAME::RECT_F lens = GAME::PUZZLE_PIECES_SYSTEM::MagnifierFrame(static_cast<float>(W) * 0.9f, static_cast<float>(H) * 0.1f,
                                                                         GAME::PUZZLE_PIECES_SYSTEM::kMagnifierW,
                                                                         GAME::PUZZLE_PIECES_SYSTEM::kMagnifierH);
    EXPECT_TRUE(Inside({"lens", lens.left, lens.top, lens.right, lens.bottom}, Screen()));
    JGAMENAME.input.x = W * 9 / 10;
    JGAMENAME.input.y = H / 10;
    sys.Update(0, kFrameTime);
    PlayShot("magnifier");
    sys.CloseMagnifier();
    JGAMENAME.input.x = W / 2;
    JGAMENAME.input.y = H / 3;

    // Help windows of the test's own: the controller's shows over everything until it is answered.
    for (const int mode : {GAME::FAQ_SCREEN::kRotationHints, GAME::FAQ_SCREEN::kPocketHint}) {
        GAME::FAQ_SCREEN help(mode);
        JGAMENAME.timer.frameTime = GAME::FAQ_SCREEN::kShowAfter;
        help.Tick();
        help.Tick();  // past the wait
        JGAMENAME.timer.frameTime = kFrameTime;
        PlayShot(mode == GAME::FAQ_SCREEN::kPocketHint ? "help_pocket" : "help", [&] { help.Draw(0); });
        ASSERT_TRUE(help.Shown());
        ExpectLaidOut("help", {Of("help window", help)}, {});
    }
    ctl->AskQuit();
    ASSERT_NE(ctl->QuitQuestion(), nullptr);
    const JST::PUZZLE_QUEST& q = *ctl->QuitQuestion();
    ExpectLaidOut("quit question", {Of("question", q), Of("icon", *q.icon)}, {Hit("OK", *q.ok), Hit("Cancel", *q.cancel)});
    PlayShot("quit_question");
}

// The saves tab: a puzzle saved in play shows in the book, its frame and buttons on the pages.
TEST_P(GlAspect, SavesTab) {
    GAME::PUZZLE_CATEGORY& first = *ctl->Categories().front();
    first.SelectedPicture()->setting = kPlaySide;
    ctl->StartNow();
    ASSERT_EQ(ctl->State(), GAME::PUZZLE::kPlay);
    ctl->Pieces()->Update(0, kFrameTime);
    testing::internal::CaptureStdout();
    EXPECT_EQ(GAME::SavePuzzle(*ctl->Pieces(), ctl->Profile()->GetPlayerDir(), W * H), 0);
    ctl.reset();
    ctl = std::make_unique<GAME::PUZZLE>();
    ctl->Reset(W * H);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ctl->SavesAvailable());
    ctl->SetCategory(GAME::PUZZLE::kSavesCategory);
    const GAME::PUZZLE_SAVE_PANEL& saves = *ctl->SavesPanel();
    const BOX left = Of("left page", *ctl->Book()->leftPage), right = Of("right page", *ctl->Book()->rightPage);
    const BOX pages{"book", left.l, left.t, right.r, right.b};
    std::vector<BOX> apart = PageFrames(saves.entries, 0);
    apart.push_back(Hit("delete", *saves.deleteButton));
    apart.push_back(Hit("saves tab", *ctl->Book()->SavesTab()));
    for (const BOX& b : apart) EXPECT_TRUE(Inside(b, pages) || b.name == "saves tab") << b << " off the book " << pages;
    ExpectLaidOut("saves", {}, apart);
    MenuShot("saves");
}

// The win dialog with every trophy over the play table.
TEST_P(GlAspect, WinDialogWithTrophies) {
    GAME::GAME_RESULT result;
    result.pieces = kWinPieces;
    result.score = kWinScore;
    result.minutes = kWinMinutes;
    result.seconds = kWinSeconds;
    result.rotation = 1;
    for (int i = 0; i < kAllTrophies; ++i) result.trophies[i] = 1;
    std::unique_ptr<GAME::JDIALOGWIN> dialog;
    {
        VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
        testing::internal::CaptureStdout();
        dialog = std::make_unique<GAME::JDIALOGWIN>(GAME::resources.gui.window.c_str(), "", JST::widgetShared.mainFont, result, 25, 10, 10,
                                                    50);
        testing::internal::GetCapturedStdout();
    }
    const BOX window = Of("win window", *dialog);
    std::vector<BOX> apart{Hit("OK", *dialog->okButton), Of("tablet", *dialog->tablet)};
    for (std::size_t i = 0; i < dialog->icons.size(); ++i) apart.push_back(Of("trophy " + std::to_string(i), *dialog->icons[i]));
    ExpectLaidOut("win dialog", {window}, apart);
    for (const auto& i : dialog->icons) EXPECT_TRUE(Inside(Of("trophy", *i), window));
    Shot([&] { dialog->Draw(0); }, Name("aspect_win_dialog"), [&] { ctl->Background()->Draw(0); });
}

// The score board, the leader board and the trophy panel from the menu.
TEST_P(GlAspect, Boards) {
    ctl->ToggleLeaderBoard();
    ASSERT_NE(ctl->LeaderBoard(), nullptr);
    const GAME::LIDER_BOARD& leaders = *ctl->LeaderBoard();
    ExpectLaidOut("leader board", {Of("leader board", leaders)}, {Hit("OK", *leaders.ok)});
    MenuShot("leader_board");
    ctl->ToggleLeaderBoard();
    ctl->ToggleTrophies();
    ASSERT_NE(ctl->TrophyPanel(), nullptr);
    const GAME::TROFEI_PANEL& trophies = *ctl->TrophyPanel();
    ExpectLaidOut("trophy panel", {Of("trophy panel", trophies), Of("back", *trophies.back)}, {Hit("OK", *trophies.ok)});
    MenuShot("trophy_panel");
    ctl->ToggleTrophies();
    ctl->ToggleScoreBoard();
    if (const GAME::SCORE_BOARD* scores = ctl->ScoreBoard()) {
        ExpectLaidOut("score board", {Of("score board", *scores)}, {Hit("OK", *scores->ok)});
        MenuShot("score_board");
    }
}

// The settings, the game options, the resolution dialog and its confirmation, the authors.
TEST_P(GlAspect, SettingsAndTheirDialogs) {
    ctl->OpenSettings();
    auto* settings = dynamic_cast<GAME::PUZZLE_SETTINGS*>(ctl->SettingsDialog());
    ASSERT_NE(settings, nullptr);
    ExpectLaidOut("settings", {Of("settings", *settings)},
                  {Hit("OK", *settings->ok), Hit("Cancel", *settings->cancel), Hit("resolution", *settings->resolutionButton),
                   Hit("authors", *settings->authorsButton), Of("music", *settings->music), Of("sound", *settings->sound)});
    MenuShot("settings");

    std::unique_ptr<GAME::PUZZLE_RESOLUTION> resolution;
    std::unique_ptr<GAME::APPLY_RESOLUTION> confirm;
    std::unique_ptr<GAME::PUZZLE_AUTHORS> authors;
    std::unique_ptr<GAME::PUZZLE_OPTIONS_GAME> options;
    {
        VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
        resolution = std::make_unique<GAME::PUZZLE_RESOLUTION>(JST::widgetShared.mainFont, ctl->Profile()->GetSettings());
        confirm = std::make_unique<GAME::APPLY_RESOLUTION>();
        authors = std::make_unique<GAME::PUZZLE_AUTHORS>();
        options = std::make_unique<GAME::PUZZLE_OPTIONS_GAME>(ctl->Profile()->GetSettings());
    }
    std::vector<BOX> items{Hit("OK", *resolution->ok), Hit("Cancel", *resolution->cancel)};
    ExpectLaidOut("resolution", {Of("resolution", *resolution)}, items);
    Shot([&] { resolution->Draw(0); }, Name("aspect_resolution"), [&] { ctl->Background()->Draw(0); });
    ExpectLaidOut("confirmation", {Of("confirmation", *confirm)}, {Hit("OK", *confirm->ok), Hit("Cancel", *confirm->cancel)});
    Shot([&] { confirm->Draw(0); }, Name("aspect_resolution_confirm"), [&] { ctl->Background()->Draw(0); });
    ExpectLaidOut("authors", {Of("authors", *authors)}, {});
    Shot([&] { authors->Draw(0); }, Name("aspect_authors"), [&] { ctl->Background()->Draw(0); });
    std::vector<BOX> opts{Hit("OK", *options->ok), Hit("Cancel", *options->cancel), Of("music", *options->music),
                          Of("sound", *options->sound)};
    for (std::size_t i = 0; i < options->swatches.size(); ++i) opts.push_back(Of("swatch " + std::to_string(i), *options->swatches[i]));
    ExpectLaidOut("options", {Of("options", *options)}, opts);
    Shot([&] { options->Draw(0); }, Name("aspect_options"), [&] { ctl->Background()->Draw(0); });
}

INSTANTIATE_TEST_SUITE_P(Screens, GlAspect, ::testing::ValuesIn(kScreens), ScreenName);

}  // namespace
