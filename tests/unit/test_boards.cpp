// The score board and the leader board: thumbnails loaded once per picture, sized by their own
// texture and freed once by the board; rows that scroll only when they overflow; the time text;
// the players ranked by their readable scores, names printed as they are. And the trophy icon's
// description, which fades in while the mouse is over the icon.
#include "GAME/players/ITEM_SCORE.h"
#include "GAME/players/LIDER_BOARD.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/puzzle_core/win_dialog/TROFEI.h"
#include "ST/WIDGET_SHARED.h"
#include "test_font_support.h"
#include "test_profile_support.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

using namespace profiletest;
using GAME::GAME_RESULT;
using GAME::ITEM_SCORE;
using GAME::LIDER_BOARD;
using GAME::SCORE_BOARD;
using widgettest::BoxOf;
using widgettest::Png;

// A recording device that also notes every GL texture name the renderer deletes.
struct DELETE_RECORDER : RECORDING_DEVICE {
    std::vector<unsigned> deleted;
    // Notes the name and nothing more, in the order the renderer frees its textures.
    void DeleteTexture(unsigned name) override { deleted.push_back(name); }
    // Counts repeats as well, so a texture freed twice gives 2 and one that was kept gives 0.
    int Deletes(unsigned name) const { return static_cast<int>(std::count(deleted.begin(), deleted.end(), name)); }
};

constexpr const char* kLand = "land_s.png";      // 400 x 200 in the thumbnail pack
constexpr const char* kPortrait = "port_s.png";  // 200 x 400
constexpr int kFrameSize = 64;                   // the made-up white plain picture

// Fixture for both boards and the trophy icon. It puts a recording device under the renderer and
// fills the global resources, tuning and strings with made-up values, so a test can recognise what
// was drawn by the size or texture of its quads.
class Boards : public PROFILE_TEST {
protected:
    // Borrowed: the renderer owns the device once SetUp has moved it in, so this pointer is good
    // only as long as the renderer keeps it.
    DELETE_RECORDER* dev = nullptr;
    std::unique_ptr<VEL::FONT> font;
    std::unique_ptr<JST::JSPRITE> white;
    JST::JSPRITE* savedPlate = nullptr;

    void SetUp() override {
        PROFILE_TEST::SetUp();
        auto d = std::make_unique<DELETE_RECORDER>();
        // The plain pointer has to be taken here, because the move into InitWithDevice leaves d
        // empty.
        dev = d.get();
        ASSERT_EQ(VELNAME->InitWithDevice(std::move(d), kModeW, kModeH), 0);
        VELNAME->SetVirtualSize(kModeW, kModeH);
        GAME::RESOURCES& r = GAME::resources;
        r.window_scores = Png(110, 110, 0xFFAA8800);
        r.window_liders.back = Png(440, 80, 0xFF884400);
        // The row picture and the highlight below it differ in size from each other and from the
        // thumbnails, which lets QuadsOfSize tell them apart.
        r.window_liders.table = Png(580, 56, 0xFF448800);
        r.window_liders.under_table = Png(600, 68, 0xFFFFEE00);
        GAME::tuning.pack_password = "pw";
        r.packs.pre_pack = temp / "pre";
        // Both thumbnails are packed under the same password as tuning.pack_password above, and
        // the names given to AddItem are looked up by these entry names.
        ASSERT_TRUE(testpack::MakePack(r.packs.pre_pack, {{kLand, ReadFile(Png(400, 200, 0xFF0000FF)), "pw"},
                                                          {kPortrait, ReadFile(Png(200, 400, 0xFF00FF00)), "pw"}}));
        font = fonttest::LoadFixture(VELNAME);
        white = std::make_unique<JST::JSPRITE>(Png(kFrameSize, kFrameSize).c_str(), 0);
        // The shared plate is a plain pointer, so the old value is kept here for TearDown to put
        // back.
        savedPlate = JST::widgetShared.whitePlate;
        JST::widgetShared.whitePlate = white.get();
        GAME::strings.score_board_item_score = "%i";
        GAME::strings.score_board_item_piece = "%i";
        // Each star takes its width from an argument, so this format uses four ints: width, value,
        // width, value. A width of 2 prints 5 as 05.
        GAME::strings.score_board_item_time = "%0*i:%0*i";
    }
    void TearDown() override {
        // Put back before white is freed, so that the shared pointer does not refer to a dead
        // sprite. The font and the sprite then go before the base class tears down what it set up.
        JST::widgetShared.whitePlate = savedPlate;
        white.reset();
        font.reset();
        PROFILE_TEST::TearDown();
    }

    static GAME_RESULT Result(int score, int pieces, int h, int m, int s) {
        GAME_RESULT g;
        g.score = score;
        g.pieces = pieces;
        g.hours = h;
        g.minutes = m;
        g.seconds = s;
        return g;
    }
    // Runs the renderer's next frame, which hands the textures freed since the last one to the device.
    void Flush() { (void)Draws([] {}); }
    // Quads of the given size among draws.
    static int QuadsOfSize(const std::vector<RECORDING_DEVICE::DRAW>& draws, float w, float h) {
        // Compares width and height exactly, which works because the sizes asked for are whole
        // pixels. Quads of any position or texture count, so the size must be unique to the
        // picture looked for.
        return static_cast<int>(std::count_if(draws.begin(), draws.end(), [&](const RECORDING_DEVICE::DRAW& d) {
            const widgettest::BOX b = BoxOf(d);
            return d.kind == 'q' && b.right - b.left == w && b.bottom - b.top == h;
        }));
    }
    // A whole click takes two ticks, one with the button down and one after its release, with a
    // new input frame after each. The answer is that of the release tick; the press tick's answer
    // is dropped.
    int Click(JST::ST& s, const JST::JSPRITE& button) {
        Mouse(static_cast<int>(button.x), static_cast<int>(button.y));
        PressLeft();
        s.Tick();
        Next();
        ReleaseLeft();
        const int r = s.Tick();
        Next();
        return r;
    }
};

TEST_F(Boards, ThumbnailsFitTheBoxKeepingTheirProportions) {
    struct CASE {
        int w, h, tw, th;
    };
    // The longer side becomes 130 and the other is scaled and cut down to a whole number: 260 x
    // 259 gives 129.5, so 129, and 1000 x 3 gives 0.39, so 0. A picture with no width gives 0 x 0
    // instead of a division by zero.
    for (const CASE c : {CASE{400, 200, 130, 65}, {200, 400, 65, 130}, {130, 130, 130, 130}, {1000, 3, 130, 0},
                         {260, 259, 130, 129}, {0, 50, 0, 0}}) {
        // No case expects -1, so an output that FitThumbnail left unwritten would show up.
        int tw = -1, th = -1;
        ITEM_SCORE::FitThumbnail(c.w, c.h, tw, th);
        EXPECT_EQ(tw, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(th, c.th) << c.w << "x" << c.h;
    }
}

TEST_F(Boards, EachPictureLoadsOnceAndEveryRowTakesItsOwnTexturesSize) {
    SCORE_BOARD board(font.get());
    board.AddItem(Result(1, 4, 0, 1, 2), kLand);
    board.AddItem(Result(2, 4, 0, 1, 2), kPortrait);  // the renderer's last load is now the portrait
    board.AddItem(Result(3, 4, 0, 1, 2), kLand);
    // Three rows but two different names: the third row finds the landscape already loaded.
    EXPECT_EQ(board.thumbnails.size(), 2u);
    ASSERT_EQ(board.ItemCount(), 3);
    const auto& items = board.items;
    EXPECT_EQ(items[0]->index, 1);
    EXPECT_EQ(items[2]->index, 3);
    EXPECT_EQ(items[0]->thumbnail->GetTexture(), items[2]->thumbnail->GetTexture());
    EXPECT_EQ(items[1]->thumbW, 65);
    EXPECT_EQ(items[1]->thumbH, 130);
    // Taking the size from the last load would give 65 x 130 here, the portrait's box.
    EXPECT_EQ(items[2]->thumbW, 130) << "sized by the portrait loaded last";
    EXPECT_EQ(items[2]->thumbH, 65);
    EXPECT_EQ(items[2]->thumbnail->QuadWidth(), 130.0f);
    EXPECT_EQ(items[2]->thumbnail->QuadHeight(), 65.0f);
}

TEST_F(Boards, TheBoardFreesEachThumbnailOnceAndRowsFreeNone) {
    auto board = std::make_unique<SCORE_BOARD>(font.get());
    // Repeats, neighbouring and apart, plus a missing name: one free for each row would delete the
    // same texture several times.
    for (const char* face : {kLand, kLand, kPortrait, kLand, "missing_s.png", kPortrait})
        board->AddItem(Result(1, 4, 0, 0, 1), face);
    board->firstRow = 0;
    (void)Draws([&] {
        // Draws the rows directly instead of through the board, which shows three at a time, so
        // both textures are used and get their GL names.
        for (int k = 0; k < board->ItemCount(); ++k) board->items[static_cast<std::size_t>(k)]->Draw(300);
    });
    // The names are copied as numbers because the board's texture records are gone after the reset
    // below.
    std::vector<unsigned> names;
    for (const auto& [face, t] : board->thumbnails)
        if (t) names.push_back(t->gpu);
    ASSERT_EQ(names.size(), 2u) << "land and portrait; the missing picture has no texture";
    for (unsigned n : names) ASSERT_NE(n, 0u) << "uploaded by the draw";

    board.reset();
    // Without this frame the freed textures would still be waiting and every count would be 0.
    Flush();
    for (unsigned n : names) EXPECT_EQ(dev->Deletes(n), 1) << "texture " << n;
    // The row without a picture must not have cost the renderer its default texture.
    EXPECT_EQ(VELNAME->TextureWidth(VELNAME->GetDefaultTexture()), VEL::GRAFIX::kDefaultTextureSize);

    // A row on its own gives its borrowed texture back to nobody.
    VEL::VELTEX t = VELNAME->TextureCreate(40, 20);
    auto row = std::make_unique<ITEM_SCORE>(t, Result(1, 4, 0, 0, 1), font.get(), 1);
    (void)Draws([&] { row->Draw(300); });
    // Read after the draw, since the upload is what gives the texture its name.
    const unsigned name = t->gpu;
    row.reset();
    Flush();
    EXPECT_EQ(dev->Deletes(name), 0);
    // An answer of 0 means the renderer still knew the texture, so the row had not freed it and
    // the test does it here.
    EXPECT_EQ(VELNAME->TextureFree(t), 0) << "the texture outlived its row";
}

TEST_F(Boards, AMissingThumbnailShowsTheEmptyFrame) {
    SCORE_BOARD board(font.get());
    board.AddItem(Result(1, 4, 0, 0, 1), "missing_s.png");
    board.AddItem(Result(1, 4, 0, 0, 1), "");
    for (const auto& item : board.items) {
        EXPECT_EQ(item->thumbnail, nullptr);
        const auto draws = Draws([&] { item->Draw(400); });
        // The white frame keeps the box's size plus its margin, centred left of the board's centre;
        // it is drawn in nine slices, its top-left corner first and its bottom-right last.
        constexpr std::size_t kSlices = 9;
        // The predicate gets a reference into draws, so the address gives the index, and the slice
        // eight further on can be looked up. The two corners must span 140 pixels: the 130 box and
        // 5 more on each side.
        const auto frame = std::find_if(draws.begin(), draws.end(), [&](const RECORDING_DEVICE::DRAW& d) {
            const std::size_t at = static_cast<std::size_t>(&d - draws.data());
            if (at + kSlices > draws.size()) return false;
            const widgettest::BOX first = BoxOf(d), last = BoxOf(draws[at + kSlices - 1]);
            return last.right - first.left == 140.0f && last.bottom - first.top == 140.0f;
        });
        ASSERT_NE(frame, draws.end());
        const std::size_t at = static_cast<std::size_t>(frame - draws.begin());
        // Joins the first and last slice into the whole frame, whose centre is then checked
        // against the y given to Draw.
        widgettest::BOX b = BoxOf(*frame);
        b.right = BoxOf(draws[at + kSlices - 1]).right;
        b.bottom = BoxOf(draws[at + kSlices - 1]).bottom;
        EXPECT_EQ((b.left + b.right) / 2, board.x - ITEM_SCORE::kThumbLeft);
        EXPECT_EQ((b.top + b.bottom) / 2, 400.0f);
    }
}

TEST_F(Boards, RowsScrollOnlyWhenTheyOverflow) {
    SCORE_BOARD board(font.get());
    for (int i = 0; i < 3; ++i) board.AddItem(Result(i, 4, 0, 0, 1), kLand);
    EXPECT_LE(board.slider->maxV, 0.0f) << "the slider hides while three rows fit";
    Click(board, *board.slider->plus);
    EXPECT_EQ(board.firstRow, 0);
    EXPECT_EQ(QuadsOfSize(Draws([&] { board.Draw(0); }), 130, 65), 3);

    for (int i = 3; i < 7; ++i) board.AddItem(Result(i, 4, 0, 0, 1), kPortrait);
    // Seven rows less the three that are visible leaves four steps to scroll.
    EXPECT_EQ(board.slider->maxV, 4.0f);
    for (int i = 0; i < 5; ++i) Click(board, *board.slider->plus);  // one more than there is room for
    EXPECT_EQ(board.firstRow, 4);
    // Rows 5 to 7 (the portraits) fill the three places.
    const auto draws = Draws([&] { board.Draw(0); });
    EXPECT_EQ(QuadsOfSize(draws, 65, 130), 3);
    // The three landscapes are rows 1 to 3, all scrolled off the top by now.
    EXPECT_EQ(QuadsOfSize(draws, 130, 65), 0);
    for (int k = 0; k < SCORE_BOARD::kRows; ++k)
        EXPECT_EQ(board.RowY(k), static_cast<int>(board.back->y) + SCORE_BOARD::kFirstRowDown + k * SCORE_BOARD::kRowStep);
}

TEST_F(Boards, TimeShowsMinutesAndSecondsOrHoursAndMinutes) {
    struct CASE {
        int h, m, s;
        const char* shown;
    };
    // The time text has two fields: with hours they take hours and minutes.
    for (const CASE c : {CASE{0, 5, 7, "05:07"}, {1, 2, 3, "01:02"}, {0, 62, 5, "62:05"}}) {
        // A row with no thumbnail is enough, as only its text matters. In the last case 62 minutes
        // stay 62: with no hours set, they are not carried over into an hour.
        ITEM_SCORE row(nullptr, Result(1, 4, c.h, c.m, c.s), font.get(), 1);
        (void)Draws([&] { row.Draw(300); });
        EXPECT_STREQ(font->NarrowBuffer(), c.shown);  // the time is the row's last text
    }
}

TEST_F(Boards, OkOrEnterClosesBothBoards) {
    SCORE_BOARD scores(font.get());
    LIDER_BOARD leaders(font.get());
    for (JST::ST* b : std::initializer_list<JST::ST*>{&scores, &leaders}) {
        EXPECT_EQ(b->Tick(), 0);
        Key(VEL::VK::Enter);
        EXPECT_EQ(b->Tick(), -1);
        Next();
        // Enter is still down for the frame begun just before, so the key is let go there and the
        // next tick sees no new press.
        in.KeyUp(VEL::VK::Enter);
        Next();
        EXPECT_EQ(b->Tick(), 0) << "only the first frame of Enter closes";
    }
    EXPECT_EQ(Click(scores, *scores.ok), SCORE_BOARD::kClose);
    EXPECT_EQ(Click(leaders, *leaders.ok), LIDER_BOARD::kClose);
}

TEST_F(Boards, LeadersAreThePlayersWhoFinishedAPuzzleHighestFirst) {
    struct PLAYER {
        std::uint32_t score;
        int finished;
    };
    GAME::PUZZLE_PLAYER_PROFILE r;
    // The map hands the players over in name order, so the ranking has to come from the board. A
    // finished puzzle decides who is listed: a score of 0 with one finished gets in, 300 with none
    // does not.
    for (const auto& [name, player] : std::map<std::string, PLAYER>{
             {"Анна", {500, 2}}, {"Боб", {900, 7}}, {"Ноль", {0, 1}}, {"Начал", {300, 0}}, {"Новый", {0, 0}}}) {
        r.totalScore = player.score;
        r.finishedPuzzles = player.finished;
        MakePlayer(name, &r);
    }
    MakePlayer("Пусто");  // no set.bin: no score to show
    MakePlayer(kDefault);
    SetLastPlayer(kDefault);
    GAME::PROFILE profile(nullptr);
    // The current player's record is the one in memory.
    profile.GetSettings()->totalScore = 700;
    profile.GetSettings()->finishedPuzzles = 1;

    std::unique_ptr<LIDER_BOARD> board;
    // The capture covers the opening alone; board is declared outside it so that it lives on for
    // the checks.
    testing::internal::CaptureStdout();
    board = GAME::OpenLeaderBoard(font.get(), profile);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("LIDER_BARD::LIDER_BARD() OK"), std::string::npos);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& e : board->entries) got.emplace_back(e.name, e.score);
    const std::vector<std::pair<std::string, int>> want = {{"Боб", 900}, {kDefault, 700}, {"Анна", 500}, {"Ноль", 0}};
    EXPECT_EQ(got, want);
    EXPECT_LE(board->slider->maxV, 0.0f);

    // Equal scores keep the order they came in.
    LIDER_BOARD ties(font.get());
    for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{{"a", 5}, {"b", 7}, {"c", 5}, {"d", 7}, {"e", 6}, {"f", 1}})
        ties.AddEntry(name, score);
    std::string order;
    for (const auto& e : ties.entries) order += e.name;
    // The two 7s come first as b, d, then e with 6, the two 5s as a, c, and f with 1 last.
    EXPECT_EQ(order, "bdeacf");
    // Six entries over five slots leave one step to scroll; the four leaders above left none.
    EXPECT_EQ(ties.slider->maxV, 1.0f);
}

TEST_F(Boards, LeaderRowsShowNamesAsTheyAreAndFiveSlotsAlways) {
    LIDER_BOARD board(font.get());
    board.AddEntry("A%%B", 40);  // as a format this would print "A%B"
    board.AddEntry("AB", 30);
    const auto draws = Draws([&] { board.Draw(0); });
    EXPECT_EQ(QuadsOfSize(draws, 580, 56), LIDER_BOARD::kRows) << "every slot has its row picture";
    EXPECT_EQ(QuadsOfSize(draws, 600, 68), LIDER_BOARD::kTopRanks) << "the top three slots are highlighted";
    // Glyphs in the name column of the first slot: A, %, %, B.
    const unsigned page = font->PageTexture()->gpu;
    // The window is 100 pixels either side of the name column and 20 above and below the slot's
    // line, which keeps other columns and rows out of the count. Glyph quads are recognised by the
    // font's page texture.
    const float nameX = board.table->x - LIDER_BOARD::kNameLeft;
    const float slot = static_cast<float>(board.SlotY(0));
    const int glyphs = static_cast<int>(std::count_if(draws.begin(), draws.end(), [&](const RECORDING_DEVICE::DRAW& d) {
        const widgettest::BOX b = BoxOf(d);
        return d.texture == page && b.left > nameX - 100 && b.right < nameX + 100 && b.top < slot + 20 && b.bottom > slot - 20;
    }));
    // Printed as a format, the double percent sign would shrink to one and leave three glyphs.
    EXPECT_EQ(glyphs, 4);
}

TEST_F(Boards, ATrophysDescriptionFadesInOnHoverAndGoesAtOnce) {
    // The icon is 90 high and placed by its centre, so at y 300 its bottom edge is at 345, the
    // line used in the checks below.
    GAME::TROFEI icon(Png(90, 90).c_str(), GAME::TROFEI::kUnderIcon);
    icon.SetPos(500, 300);
    icon.description = "AB";
    icon.font = font.get();
    Mouse(500, 300);
    const float step = GAME::TROFEI::kFadeSeconds / 3;
    icon.Update(0, step);
    EXPECT_TRUE(icon.hovered);
    // One step is a third of the fade: the text has a third of full opacity, and the box behind it
    // a third of its own limit of one half.
    EXPECT_NEAR(icon.text.a, 1.0f / 3, 1e-5f);
    EXPECT_NEAR(icon.back.a, 0.5f / 3, 1e-5f);
    // Six steps in all make twice the fade time, so the fade has to stop at its limit and not run
    // on.
    for (int i = 0; i < 5; ++i) icon.Update(0, step);
    EXPECT_FLOAT_EQ(icon.fade, GAME::TROFEI::kFadeSeconds);
    EXPECT_FLOAT_EQ(icon.text.a, 1.0f);
    EXPECT_FLOAT_EQ(icon.border.a, GAME::TROFEI::kBoxOpacity);
    // The box under the icon: centred on its bottom edge, a little wider than the text.
    const auto draws = Draws([&] { icon.DrawDescription(); });
    EXPECT_FALSE(draws.empty());
    const int T = font->TextWidth("AB");
    EXPECT_EQ(icon.box[0], 500 - T / 2 - GAME::TROFEI::kUnderMargin);
    EXPECT_EQ(icon.box[2], 500 + T / 2 + GAME::TROFEI::kUnderExtraRight + GAME::TROFEI::kUnderMargin);
    // The box starts above the icon's bottom edge and ends below it.
    EXPECT_LT(icon.box[1], 345);
    EXPECT_GT(icon.box[3], 345);

    Mouse(500, 346);  // just below the icon
    // A single update off the icon drops the fade straight to 0, and the description then draws
    // nothing at all.
    icon.Update(0, step);
    EXPECT_FALSE(icon.hovered);
    EXPECT_EQ(icon.fade, 0.0f);
    EXPECT_EQ(icon.text.a, 0.0f);
    EXPECT_TRUE(Draws([&] { icon.DrawDescription(); }).empty());
}

}  // namespace
