// The selection rectangle, and hit testing on the pieces' outlines.
#include "unit/test_pieces_support.h"

namespace pieces_test {
namespace {

using Selection = Pieces;
using HitTest = Pieces;

TEST_F(Selection, ARectangleAroundTwoLoosePiecesKeepsThemAndMovesThemTogether) {
    // Laid-out centres: (150, 150), (370, 150), ... (150, 370) ...
    Press(30, 30);  // empty table
    EXPECT_TRUE(sys->selection.active);
    DragTo(400, 200);
    Frame();  // marking runs at the start of the frame
    GAME::PUZZLE_PIECE& a = At(0, 0);
    GAME::PUZZLE_PIECE& b = At(1, 0);
    EXPECT_TRUE(a.selected);
    EXPECT_TRUE(b.selected);
    EXPECT_FALSE(At(0, 1).selected);
    EXPECT_EQ(sys->sprites.selectionBox->x, 30.0f);
    EXPECT_EQ(sys->sprites.selectionBox->QuadWidth(), 370.0f);
    EXPECT_EQ(sys->sprites.selectionBox->QuadHeight(), 170.0f);
    Release();
    EXPECT_FALSE(sys->selection.active);
    EXPECT_TRUE(a.selected);  // two units: the selection stays
    EXPECT_TRUE(b.selected);
    EXPECT_EQ(sys->sprites.selectionBox->QuadWidth(), 0.0f);

    Press(370, 150);
    DragTo(380, 190);
    EXPECT_EQ(X(a), 160);
    EXPECT_EQ(Y(a), 190);
    EXPECT_EQ(X(b), 380);
    Release();
    EXPECT_TRUE(a.selected);  // a dropped selection stays selected
    // A single pick ends it.
    Press(X(At(2, 2)), Y(At(2, 2)));
    Release();
    EXPECT_FALSE(a.selected);
}

TEST_F(Selection, ARectangleAroundOneGroupIsDroppedOnRelease) {
    GAME::PUZZLE_PIECE& a = At(0, 0);
    GAME::PUZZLE_PIECE& b = At(1, 0);
    Rest(b, 270, 150);
    Join(b);
    Frames(60);
    Press(30, 30);
    DragTo(200, 200);  // holds only a's centre: the whole group is selected
    Frame();
    EXPECT_TRUE(a.selected);
    EXPECT_TRUE(b.selected);
    Release();
    EXPECT_FALSE(a.selected);
    EXPECT_FALSE(b.selected);
}

TEST_F(Selection, BoxFollowsOnlyWhenBothCoordinatesDiffer) {
    Press(500, 500);
    ASSERT_EQ(sys->HitTest(500, 500), 0);
    DragTo(450, 460);  // up-left of the anchor
    EXPECT_EQ(sys->sprites.selectionBox->x, 450.0f);
    EXPECT_EQ(sys->sprites.selectionBox->y, 460.0f);
    EXPECT_EQ(sys->sprites.selectionBox->QuadWidth(), 50.0f);
    DragTo(500, 300);  // same x as the anchor: the box stays as it was
    EXPECT_EQ(sys->sprites.selectionBox->y, 460.0f);
    EXPECT_EQ(sys->sprites.selectionBox->QuadHeight(), 40.0f);
    Release();
}

TEST_F(Selection, AReleaseThatWentElsewhereStillEndsTheRectangle) {
    Make(true);  // turning allowed
    Press(30, 30);
    DragTo(400, 200);  // around (0, 0) and (1, 0)
    Frame();
    ASSERT_TRUE(sys->selection.active);
    // The release went to the play panel: the system next sees the button up.
    in.left = 0;
    Frame();
    EXPECT_FALSE(sys->selection.active);
    EXPECT_EQ(sys->sprites.selectionBox->QuadWidth(), 0.0f);
    EXPECT_TRUE(At(0, 0).selected);  // two units: kept, as after a release seen here
    EXPECT_TRUE(At(1, 0).selected);
    // The right button turns pieces again.
    GAME::PUZZLE_PIECE& p = At(2, 2);
    RightClick(X(p), Y(p));
    EXPECT_GT(p.turn, 0.0f);
}

TEST_F(Selection, PickingUpAGroupEndsTheSelectionSoAJoinCannotTearIt) {
    GAME::PUZZLE_PIECE& top = At(0, 1);
    GAME::PUZZLE_PIECE& below = At(0, 2);
    Rest(below, 150, 490);
    Join(below);  // (0, 1) over (0, 2), at (150, 370) and (150, 490)
    Frames(60);
    GAME::PUZZLE_PIECE& right = At(1, 1);  // (370, 370): top's right neighbour
    GAME::PUZZLE_PIECE& far = At(2, 1);    // (590, 370)
    Press(260, 260);  // empty table
    DragTo(620, 420);
    Frame();
    Release();
    ASSERT_TRUE(right.selected);
    ASSERT_TRUE(far.selected);

    Press(150, 370);  // the group, not selected
    EXPECT_FALSE(right.selected);
    EXPECT_FALSE(far.selected);
    DragTo(250, 370);  // top lands exactly left of right
    Release();
    ASSERT_EQ(top.group, right.group);
    Frames(60);
    Press(370, 370);  // the joined piece drags its whole group
    DragTo(400, 330);
    Release();
    EXPECT_EQ(X(top), 280);
    EXPECT_EQ(Y(top), 330);
    EXPECT_EQ(X(below), 280);
    EXPECT_EQ(Y(below), 450);
    EXPECT_EQ(X(far), 590);  // no longer selected: left where it lay
}

TEST_F(Selection, AJoinNeverLeavesAGroupHalfSelected) {
    GAME::PUZZLE_PIECE& a = At(1, 1);
    GAME::PUZZLE_PIECE& b = At(2, 1);
    GAME::PUZZLE_PIECE& c = At(2, 2);
    Rest(c, 590, 490);
    Join(c);  // (2, 1) over (2, 2)
    a.selected = true;
    Rest(a, 470, 370);  // beside b
    Join(a);
    ASSERT_EQ(a.group, b.group);
    for (const GAME::PUZZLE_PIECE* p : {&a, &b, &c}) EXPECT_FALSE(p->selected);
}

TEST_F(Selection, GroupsPullTornPiecesBackWhateverTheOffset) {
    // Where (1, 0) belongs beside (0, 0) for each turn of their group.
    struct CASE {
        int rot;
        int dx, dy;
    };
    for (const CASE c : {CASE{0, 120, 0}, CASE{1, 0, 120}, CASE{2, -120, 0}, CASE{3, 0, -120}}) {
        SCOPED_TRACE(c.rot);
        Make(false);
        GAME::PUZZLE_PIECE& a = At(0, 0);
        GAME::PUZZLE_PIECE& b = At(1, 0);
        for (GAME::PUZZLE_PIECE* p : {&a, &b})
            while (p->rot != c.rot) TurnNow(*p);
        Rest(a, 400, 400);
        Rest(b, static_cast<float>(400 + c.dx), static_cast<float>(400 + c.dy));
        Join(b);
        Frames(60);
        // Torn apart diagonally, far beyond any snapping distance.
        GAME::PUZZLE_PIECES_SYSTEM::MoveBy(b, 230.0f, -170.0f);
        sys->KeepGroupsRigid();
        EXPECT_EQ(X(b) - X(a), c.dx);
        EXPECT_EQ(Y(b) - Y(a), c.dy);
    }
}

// A fast hand (or a slow frame) brings the press and the moves after it to the same frame: the
// press and the release act where they were made, not where the mouse is when the frame sees them.
TEST_F(HitTest, PressesAndReleasesActWhereTheyWereMadeWhenTheMouseMovedOnInTheSameFrame) {
    GAME::PUZZLE_PIECE& a = At(0, 0);  // at (150, 150)
    GAME::PUZZLE_PIECE& b = At(2, 1);  // at (590, 370)
    const GAME::POINT_I empty{260, 260};  // between the laid-out pieces
    // Onto a, pressed, and on over b before the frame: a is taken, by the point it was taken at.
    in.SetMouse(150, 150);
    in.ButtonDown(1);
    in.SetMouse(X(b), Y(b));
    Frame();
    EXPECT_EQ(sys->hold.picked, 1);
    EXPECT_EQ(sys->zOrder.front(), &a);
    EXPECT_FALSE(sys->selection.active);
    in.Age();
    in.SetMouse(empty.x, empty.y);
    Frame();  // held: the drag follows from the press point
    EXPECT_EQ(X(a), empty.x);
    EXPECT_EQ(Y(a), empty.y);
    in.ButtonUp(1);
    Frame();
    in.Age();

    // A whole flick in one frame: a is taken where the press was and dropped where the release was.
    const GAME::POINT_I to{480, 260};
    in.SetMouse(X(a), Y(a));
    in.ButtonDown(1);
    in.SetMouse(to.x, to.y);
    in.ButtonUp(1);
    in.SetMouse(30, 30);  // and away before the frame
    Frame();
    EXPECT_EQ(sys->zOrder.front(), &a);
    in.Age();
    ASSERT_EQ(in.left, -1);
    Frame();
    EXPECT_EQ(sys->hold.picked, 0);
    EXPECT_EQ(X(a), to.x);
    EXPECT_EQ(Y(a), to.y);
    in.Age();

    // A press on the empty table that the frame sees over a piece starts the rectangle where it was made.
    in.SetMouse(empty.x, empty.y);
    in.ButtonDown(1);
    in.SetMouse(X(b), Y(b));
    Frame();
    EXPECT_TRUE(sys->selection.active);
    EXPECT_EQ(sys->selection.anchor.x, empty.x);
    EXPECT_EQ(sys->zOrder.front(), &a) << "b was not taken";
    in.ButtonUp(1);
    in.Age();
    Frame();
    in.Age();

    // The right button's turn: about the point it was pressed at, on the piece it was pressed on.
    Make(true);
    GAME::PUZZLE_PIECE& c = At(1, 1);  // at (370, 370)
    in.SetMouse(380, 360);
    in.ButtonDown(3);
    in.SetMouse(30, 30);
    Frame();
    EXPECT_GT(c.turn, 0.0f);
    EXPECT_EQ(c.pivot.x, 380.0f);
    EXPECT_EQ(c.pivot.y, 360.0f);
}

// The middle point of each side (2 of 5) decides whether the side has a tab or a notch.
struct SIDE_PROBE {
    int middle;        // outline index of the side's middle point
    int nx, ny;        // outward normal
};
constexpr SIDE_PROBE kSides[] = {{3, 0, -1}, {9, 1, 0}, {15, 0, 1}, {21, -1, 0}};

TEST_F(HitTest, TabsHitAndNotchesDoNot) {
    Make(false, 0.0f);
    GAME::PUZZLE_PIECE& p = At(1, 1);  // an inner piece: four shaped sides
    // Its own laid-out place: every other piece lies 220 pixels away.
    const int top = Z(p) + 1;
    const GAME::POINT_I* pts = sys->outlines.data() + (1 + 1 * sys->cols) * 24;
    int tabs = 0, notches = 0;

    for (const SIDE_PROBE& s : kSides) {
        const GAME::POINT_I m = pts[s.middle];
        const int reach = m.x * s.nx + m.y * s.ny;  // how far the side's middle lies from the centre
        const int half = kCell / 2;
        SCOPED_TRACE(::testing::Message() << "side point " << s.middle << " reach " << reach);
        if (reach > half) {
            ++tabs;  // inside the tab, beyond the cell's straight edge
            EXPECT_EQ(sys->HitTest(370 + m.x - 4 * s.nx, 370 + m.y - 4 * s.ny), top);
            EXPECT_EQ(sys->HitTest(370 + m.x + 4 * s.nx, 370 + m.y + 4 * s.ny), 0);
        } else {
            ++notches;  // inside the notch, within the cell's square
            EXPECT_EQ(sys->HitTest(370 + m.x + 4 * s.nx, 370 + m.y + 4 * s.ny), 0);
            EXPECT_EQ(sys->HitTest(370 + m.x - 4 * s.nx, 370 + m.y - 4 * s.ny), top);
        }
    }
    EXPECT_GT(tabs, 0);
    EXPECT_GT(notches, 0);
    EXPECT_EQ(sys->HitTest(370, 370), top);
    EXPECT_EQ(sys->HitTest(370 + 58, 370 + 58), top);  // near the corner, inside
    EXPECT_EQ(sys->HitTest(370 + 63, 370 + 63), 0);    // just past the corner
}

TEST_F(HitTest, TheTopmostPieceWinsAndFadedOrPocketedPiecesAreSkipped) {
    GAME::PUZZLE_PIECE& a = At(1, 1);
    GAME::PUZZLE_PIECE& b = At(2, 1);
    Rest(a, 500, 400);
    Rest(b, 510, 400);
    sys->BringGroupToFront(0, 0, false);  // loose pieces keep their order
    const int za = Z(a), zb = Z(b);
    EXPECT_EQ(sys->HitTest(505, 400), std::min(za, zb) + 1);
    b.inPocket = 1;  // the pocket is closed
    EXPECT_EQ(sys->HitTest(505, 400), za + 1);
    sys->tools.borderFilter = true;  // a loose inner piece under the border filter
    EXPECT_EQ(sys->HitTest(505, 400), 0);
}

TEST_F(HitTest, ATurnedPieceIsHitWhereItsTurnedOutlineLies) {
    GAME::PUZZLE_PIECE& p = At(1, 1);
    const GAME::POINT_I* pts = sys->outlines.data() + (1 + 1 * sys->cols) * 24;
    const GAME::POINT_I right = pts[9];  // middle of the right side
    TurnNow(p);                          // the right side now faces down: (x, y) -> (-y, x)
    const int x = 370 - right.y, y = 370 + right.x;
    const int inward = right.x > kCell / 2 ? -4 : 4;  // a tab is hit inside its tip, a notch outside it
    EXPECT_EQ(sys->HitTest(x, y + inward), right.x > kCell / 2 ? Z(p) + 1 : 0);
}

}  // namespace
}  // namespace pieces_test
