// Panels and questions: the nine-tile panel's geometry, the yes/no windows' answers and dimming.
#include "ST/JDIALOGEDIT.h"
#include "ST/JSPRITE.h"
#include "ST/JTILE_MAP_9.h"
#include "ST/PUZZLE_MESSAGE_RESOLUTION.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_widgets_support.h"

#include <memory>

namespace {

using namespace widgettest;

// Fixture for the nine-tile panel. The tests name a tile by two digits, row then column: 11 is the
// top left, 22 the centre, 33 the bottom right.
class Panels : public WIDGETS {
protected:
    // Corners 40 x 40, top and bottom edges 16 x 40, left and right edges 40 x 16, centre 16 x 16.
    JST::JTILE_MAP_9 Make() {
        const std::string c = Png(40, 40), h = Png(16, 40), v = Png(40, 16), m = Png(16, 16);
        // The paths go in row by row from the top left, so each picture's size must match its
        // place: edge pictures h lie between corners, v beside the centre.
        return JST::JTILE_MAP_9({c, h, c, v, m, v, c, h, c});
    }
};

TEST_F(Panels, RectPlacesCornersEdgesAndCentre) {
    JST::JTILE_MAP_9 p = Make();
    p.SetRect(100, 50, 300, 250);
    // A tile's x and y are its middle: the 40-pixel corner starting at (100, 50) sits at (120,
    // 70).
    EXPECT_FLOAT_EQ(p.GetTile(11)->x, 120.0f);
    EXPECT_FLOAT_EQ(p.GetTile(11)->y, 70.0f);
    EXPECT_FLOAT_EQ(p.GetTile(33)->x, 280.0f);
    EXPECT_FLOAT_EQ(p.GetTile(13)->y, 70.0f);
    EXPECT_FLOAT_EQ(p.GetTile(31)->x, 120.0f);
    JST::JSPRITE* centre = p.GetTile(22);
    // The rect is 200 wide and the corners take 40 on each side, which leaves 120 for the middle.
    EXPECT_FLOAT_EQ(centre->QuadWidth(), 120.0f);
    EXPECT_FLOAT_EQ(centre->QuadHeight(), 120.0f);
    EXPECT_FLOAT_EQ(centre->x, 200.0f);
    // Edges repeat their picture 1:1: 120 / 16 = 7.5 times along the top.
    JST::JSPRITE* top = p.GetTile(12);
    EXPECT_FLOAT_EQ(top->QuadWidth(), 120.0f);
    EXPECT_FLOAT_EQ(top->QuadHeight(), 40.0f);
    EXPECT_FLOAT_EQ(top->quad.corner[2].u, 7.5f);
    EXPECT_FLOAT_EQ(top->quad.corner[0].u, 0.005f);  // inset
    EXPECT_FLOAT_EQ(p.GetTile(21)->quad.corner[2].v, 7.5f);
    // Each digit must be 1 to 3. Column 4, row 4 and column 0 all answer null, so a caller has to
    // check before using the tile.
    EXPECT_EQ(p.GetTile(14), nullptr);
    EXPECT_EQ(p.GetTile(40), nullptr);
    EXPECT_EQ(p.GetTile(10), nullptr);
    // An odd inner size still starts the middle on the corner's whole-pixel edge (no seam).
    p.SetRect(100, 50, 301, 251);
    centre = p.GetTile(22);
    // Inner size is now 121, so half of it is not whole. The left edge, x minus the integer pivot,
    // must still be 100 + 40 = 140.
    EXPECT_FLOAT_EQ(centre->x - static_cast<float>(centre->pivotX), 140.0f);
    EXPECT_FLOAT_EQ(centre->y - static_cast<float>(centre->pivotY), 90.0f);
}

TEST_F(Panels, SizeKeepsThePositionAndNeverShrinksBelowTheCorners) {
    JST::JTILE_MAP_9 p = Make();
    p.SetRect(100, 50, 300, 250);
    p.SetPos(512, 384);
    EXPECT_FLOAT_EQ(p.GetTile(22)->x, 512.0f);
    // SetPos places the panel's centre, so a 200-pixel panel at 512 begins at 412. SetSize then
    // grows or shrinks it around that same centre.
    EXPECT_EQ(p.Left(), 512 - 100);
    EXPECT_EQ(p.Top(), 384 - 100);
    p.SetSize(400, 100);
    EXPECT_EQ(p.Width(), 400);
    EXPECT_EQ(p.Height(), 100);
    EXPECT_FLOAT_EQ(p.GetTile(22)->x, 512.0f);
    EXPECT_FLOAT_EQ(p.GetTile(22)->y, 384.0f);
    // With 400 across, the inner width is 320: half of it, 160, reaches the left edge tile, and 20
    // more its middle.
    EXPECT_FLOAT_EQ(p.GetTile(21)->x, 512.0f - 160.0f - 20.0f);
    p.SetSize(10, 10);  // as large as the four corners
    EXPECT_EQ(p.Width(), 80);
    EXPECT_EQ(p.Height(), 80);
    EXPECT_FLOAT_EQ(p.GetTile(22)->QuadWidth(), 0.0f);
}

TEST_F(Panels, DrawsBottomTopThenMiddleRowAndSkipsTexturelessTiles) {
    JST::JTILE_MAP_9 p = Make();
    p.SetRect(0, 0, 200, 200);
    p.SetColor(0x80FF0000);
    p.GetTile(13)->ReleaseTexture();
    auto draws = Draws([&] { p.Draw(0); });
    // Without tile 13 the order is three bottom tiles (0 to 2), two top tiles (3 and 4), then
    // left, centre and right (5 to 7). That makes the centre index 6; with all nine tiles it would
    // be 7.
    ASSERT_EQ(draws.size(), 8u);
    EXPECT_FLOAT_EQ(BoxOf(draws[0]).top, 160.0f);   // bottom-left first
    EXPECT_FLOAT_EQ(BoxOf(draws[3]).top, 0.0f);     // then the top row
    EXPECT_FLOAT_EQ(BoxOf(draws[6]).left, 40.0f);   // the centre
    EXPECT_EQ(draws[0].v[0].color, 0x80FF0000u);
}

// Fixture for the yes/no windows. The picture sizes set here are what the expected positions and
// click points in the tests are worked out from, so change them together.
class Questions : public WIDGETS {
protected:
    SAVED_GAME_DATA saved;
    void SetUp() override {
        WIDGETS::SetUp();
        auto& r = GAME::resources;
        r.gui.window_mini = Png(560, 320);
        // Four frames of 56 x 56 side by side; the layout checks use 28, half a frame, and 14, a
        // quarter.
        r.gui.ok_button = Png(224, 56);
        r.gui.cancel_button = Png(224, 56, 0xFFFF0000);
        r.save_question = r.exit_question = Png(100, 100);
    }
    void TearDown() override {
        WIDGETS::TearDown();
    }
    // Answers what Update gives while the key is down. The release and two aged frames come
    // afterwards, so that one key's counters don't carry into the next call.
    int WithKey(JST::ST& q, int key) {
        Key(key);
        const int r = q.Update(0, 0);
        in.KeyUp(key);
        Next();
        Next();
        return r;
    }
};

TEST_F(Questions, SaveAndQuitAnswerEnterAndEscape) {
    JST::PUZZLE_SAVE_QUEST save;
    JST::PUZZLE_QUIT_QUEST quit;
    // The casts give both pointers one type; a braced list of two different pointer types would
    // not compile in this loop.
    for (JST::PUZZLE_QUEST* q : {static_cast<JST::PUZZLE_QUEST*>(&save), static_cast<JST::PUZZLE_QUEST*>(&quit)}) {
        EXPECT_EQ(q->Update(0, 0), 0);
        EXPECT_EQ(WithKey(*q, VEL::VK::Enter), 1);
        EXPECT_EQ(WithKey(*q, VEL::VK::Escape), -1);
        EXPECT_EQ(WithKey(*q, 'A'), 0);
        // Window centred, icon a quarter window left, buttons meeting at the centre.
        EXPECT_FLOAT_EQ(q->x, 512.0f);
        // A quarter of the 560-pixel window is 140. The buttons stand half a frame, 28, either
        // side of the centre, and at y 384 + 160 - 14 = 530, just above the window's bottom edge.
        EXPECT_FLOAT_EQ(q->icon->x, 512.0f - 140.0f);
        EXPECT_FLOAT_EQ(q->ok->x, 512.0f - 28.0f);
        EXPECT_FLOAT_EQ(q->cancel->x, 512.0f + 28.0f);
        EXPECT_FLOAT_EQ(q->ok->y, 384.0f + 160.0f - 14.0f);
    }
}

TEST_F(Questions, ButtonsAnswerToo) {
    JST::PUZZLE_SAVE_QUEST q;
    // Cancel's centre, from the layout above. The answer is read from the Update after the
    // release, with a frame aged in between so that press and release fall in separate frames.
    Mouse(512 + 28, 530);
    PressLeft();
    q.Update(0, 0);
    Next();
    ReleaseLeft();
    EXPECT_EQ(q.Update(0, 0), -1);
    Next();
    Mouse(512 - 28, 530);
    PressLeft();
    q.Update(0, 0);
    Next();
    ReleaseLeft();
    EXPECT_EQ(q.Update(0, 0), 1);
}

TEST_F(Questions, DialogsDimTheScreenWithTheShadeNotTheLabelPlate) {
    VEL::GRAFIX* g = VELNAME;
    // The shade: one pixel of the tuning colour black_transluvent; the plate: the labels' tinted square.
    VEL::VELTEX dot = g->TextureCreate(1, 1);
    dot->pixels[0] = 0x99000000u;
    auto shade = std::make_unique<JST::JSPRITE>(dot);
    VEL::VELTEX square = g->TextureCreate(8, 8);
    auto plate = std::make_unique<JST::JSPRITE>(square);
    plate->SetColor(0x88000000u);
    // The shared fields are raw pointers while the sprites belong to this test, so both are set
    // back to null before it ends; otherwise later tests would find dangling pointers.
    JST::widgetShared.shadeSprite = shade.get();
    JST::widgetShared.dimSprite = plate.get();
    JST::PUZZLE_SAVE_QUEST save;
    JST::PUZZLE_QUIT_QUEST quit;
    JST::JDIALOGEDIT edit(nullptr, nullptr, Png(64, 32).c_str(), nullptr);
    for (JST::ST* dialog : {static_cast<JST::ST*>(&save), static_cast<JST::ST*>(&quit), static_cast<JST::ST*>(&edit)}) {
        const auto draws = Draws([&] { dialog->Draw(0); });
        int shaded = 0, plated = 0;
        for (const RECORDING_DEVICE::DRAW& d : draws) {
            // The nonzero check matters when the plate was never given a texture handle: a draw
            // with texture 0 would otherwise match it and be counted.
            plated += square->gpu != 0 && d.texture == square->gpu;
            if (d.texture != dot->gpu) continue;
            ++shaded;
            const BOX b = BoxOf(d);
            EXPECT_FLOAT_EQ(b.left, 0.0f);
            EXPECT_FLOAT_EQ(b.top, 0.0f);
            EXPECT_FLOAT_EQ(b.right, 1024.0f);  // the whole virtual screen
            EXPECT_FLOAT_EQ(b.bottom, 768.0f);
        }
        // Exactly one shade per dialog, since a second translucent layer would darken the screen
        // further.
        EXPECT_EQ(shaded, 1);
        EXPECT_EQ(plated, 0);
    }
    JST::widgetShared.shadeSprite = nullptr;
    JST::widgetShared.dimSprite = nullptr;
}

TEST_F(Questions, ResolutionMessageTakesEnterAndEscapeLikeTheOtherQuestions) {
    JST::PUZZLE_MESSAGE_RESOLUTION m;
    EXPECT_EQ(WithKey(m, VEL::VK::Enter), 1);
    EXPECT_EQ(WithKey(m, VEL::VK::Escape), -1);
    EXPECT_EQ(WithKey(m, 'A'), 0);
    // The height is read from the button itself, so this test relies only on cancel being 28 right
    // of the centre and level with ok.
    const int y = static_cast<int>(m.ok->y);
    Mouse(512 + 28, y);
    PressLeft();
    m.Update(0, 0);
    Next();
    ReleaseLeft();
    EXPECT_EQ(m.Update(0, 0), -1);
}

}  // namespace
