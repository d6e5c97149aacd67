// Quarter turns, dragging groups, keeping pieces on the board, the flight and the placing assist.
#include "unit/test_pieces_support.h"

#include <functional>
#include <utility>

namespace pieces_test {
namespace {

using Motion = Pieces;

std::vector<std::pair<float, float>> Outline(const GAME::PUZZLE_PIECE& p) {
    std::vector<std::pair<float, float>> pts;
    for (const GAME::OUTLINE_POINT* q = p.outline.Head(); q != nullptr; q = q->next) pts.emplace_back(q->x, q->y);
    return pts;
}

TEST_F(Motion, RightClickTurnsAboutTheMouseAndTurnsTheOutline) {
    Make(true);
    GAME::PUZZLE_PIECE& p = At(1, 1);
    Rest(p, 300, 300);
    const auto before = Outline(p);
    RightClick(310, 300);
    EXPECT_EQ(sys->sounds.back(), GAME::PIECE_SOUND::Rotation);
    EXPECT_GT(p.turn, 0.0f);
    Frames(15);  // 9 turn units per second: done within 1/9 second
    EXPECT_EQ(p.turn, 0.0f);
    EXPECT_EQ(p.rot, 1);
    EXPECT_FLOAT_EQ(p.sprite->angle, 1.5708f);
    EXPECT_EQ(X(p), 310);  // (300, 300) turned a quarter about (310, 300)
    EXPECT_EQ(Y(p), 290);
    EXPECT_EQ(p.target.x, 310);
    EXPECT_EQ(p.target.y, 290);
    auto after = Outline(p);
    ASSERT_EQ(after.size(), 24u);
    for (std::size_t k = 0; k < after.size(); ++k) {
        EXPECT_EQ(after[k].first, -before[k].second);
        EXPECT_EQ(after[k].second, before[k].first);
    }
    RightClick(X(p), Y(p));
    Frames(15);
    EXPECT_EQ(p.rot, 2);
    after = Outline(p);
    for (std::size_t k = 0; k < after.size(); ++k) {
        EXPECT_EQ(after[k].first, -before[k].first);
        EXPECT_EQ(after[k].second, -before[k].second);
    }
}

TEST_F(Motion, NoTurnWithRotationOffNorForTheCompleteFrame) {
    GAME::PUZZLE_PIECE& p = At(1, 1);
    Rest(p, 300, 300);
    RightClick(300, 300);
    EXPECT_EQ(sys->sounds.back(), GAME::PIECE_SOUND::RotationWrong);
    EXPECT_EQ(p.turn, 0.0f);
    EXPECT_EQ(last, 0);

    Make(true);
    GAME::PUZZLE_PIECE& corner = At(0, 0);
    GAME::PUZZLE_PIECE& next = At(1, 0);
    Rest(corner, 300, 300);
    Rest(next, 420, 300);
    Join(next);
    sys->counts.borderParts = 1;  // the frame is complete: the corner's group is the frame
    RightClick(300, 300);
    EXPECT_EQ(sys->sounds.back(), GAME::PIECE_SOUND::RotationWrong);
    EXPECT_EQ(corner.turn, 0.0f);
    EXPECT_EQ(sys->hold.picked, 0);
    // Nor can it be picked up or moved (it has settled into the picture's place meanwhile).
    const int settledX = X(corner), settledY = Y(corner);
    Press(settledX, settledY);
    EXPECT_EQ(sys->hold.picked, 0);
    DragTo(200, 200);
    Release();
    EXPECT_EQ(X(corner), settledX);
}

TEST_F(Motion, AGroupTurnsAsOneAboutTheMouse) {
    Make(true);
    GAME::PUZZLE_PIECE& b = At(0, 1);
    GAME::PUZZLE_PIECE& a = At(1, 1);
    Rest(b, 300, 300);
    Rest(a, 420, 300);
    Join(a);
    Frames(60);
    RightClick(360, 300);
    Frames(15);
    EXPECT_EQ(a.rot, 1);
    EXPECT_EQ(b.rot, 1);
    EXPECT_EQ(X(b), 360);
    EXPECT_EQ(Y(b), 240);
    EXPECT_EQ(X(a), 360);
    EXPECT_EQ(Y(a), 360);
}

TEST_F(Motion, DraggingAGroupMovesItRigidly) {
    GAME::PUZZLE_PIECE& b = At(0, 1);
    GAME::PUZZLE_PIECE& a = At(1, 1);
    GAME::PUZZLE_PIECE& other = At(3, 2);
    Rest(b, 300, 300);
    Rest(a, 420, 300);
    Join(a);
    Frames(60);
    const int ox = X(other), oy = Y(other);
    Press(300, 300);
    EXPECT_EQ(sys->hold.picked, 1);
    EXPECT_EQ(sys->zOrder[0]->group, a.group);
    EXPECT_EQ(sys->zOrder[1]->group, a.group);
    DragTo(310, 290);
    DragTo(337, 279);
    EXPECT_TRUE(a.highlighted);
    EXPECT_TRUE(b.highlighted);
    EXPECT_EQ(X(b), 337);
    EXPECT_EQ(Y(b), 279);
    EXPECT_EQ(X(a), 457);
    EXPECT_EQ(Y(a), 279);
    EXPECT_EQ(X(other), ox);
    EXPECT_EQ(Y(other), oy);
    Release();
    EXPECT_EQ(b.liftDir, -1);
    EXPECT_EQ(sys->hold.settleGroup, a.group);
}

TEST_F(Motion, RestingPiecesArePushedBackOntoTheBoard) {
    // Board 50..974 x 50..718; a centre must stay half a cell (60) inside it.
    GAME::PUZZLE_PIECE& loose = At(3, 2);
    Rest(loose, 990, 300);
    GAME::PUZZLE_PIECE& b = At(0, 1);
    GAME::PUZZLE_PIECE& a = At(1, 1);
    Rest(b, 95, 500);
    Rest(a, 215, 500);
    Join(a);
    GAME::PUZZLE_PIECE& flying = At(2, 0);
    Rest(flying, 1000, 150);
    flying.velocity = GAME::POINT_I{-200, 0};
    flying.target = GAME::POINT_I{800, 150};
    Frames(60);
    EXPECT_LE(X(loose), 914);
    EXPECT_GT(X(loose), 900);  // 10 pixels per frame at 1000 per second
    EXPECT_GE(X(b), 110);
    EXPECT_EQ(X(a) - X(b), 120);  // pushed as one group
    EXPECT_EQ(Y(a), Y(b));
    EXPECT_LT(X(flying), 1000);  // still flying, and flying wins
    EXPECT_GT(X(flying), 870);
    Frames(150);
    EXPECT_NEAR(X(flying), 800, 6);  // a flight stops within 6 pixels of its target
    EXPECT_EQ(flying.velocity.x, 0);
}

// A window made wider or narrower in play: the picture's place goes to the new centre and every piece
// on the table with it (a group stays together, a placed piece stays placed), and a loose piece the
// narrower table leaves outside comes back onto it.
TEST_F(Motion, AScreenOfAnotherSizeMovesThePiecesWithThePicturesPlace) {
    GAME::PUZZLE_PIECE& b = At(0, 1);
    GAME::PUZZLE_PIECE& a = At(1, 1);
    Rest(b, 95, 500);
    Rest(a, 215, 500);
    Join(a);
    const auto relayout = [&](int w, int h) {
        JGAMENAME.centre[0] = w / 2;
        JGAMENAME.centre[1] = h / 2;
        sys->SetBounds(w, h);
        sys->Reset(h);
    };
    std::vector<GAME::POINT_I> before;
    for (const GAME::PUZZLE_PIECE* p : sys->grid) before.push_back({X(*p), Y(*p)});
    relayout(1366, 768);  // 171 logical pixels further right
    EXPECT_EQ(static_cast<int>(sys->sprites.picture->x), 683);
    for (std::size_t i = 0; i < sys->grid.size(); ++i) {
        EXPECT_EQ(X(*sys->grid[i]), before[i].x + 171) << i;
        EXPECT_EQ(Y(*sys->grid[i]), before[i].y) << i;
    }
    EXPECT_EQ(X(a) - X(b), 120);

    GAME::PUZZLE_PIECE& edge = At(3, 2);
    Rest(edge, 1290, 300);  // near the wide table's right edge
    relayout(1024, 768);
    EXPECT_EQ(static_cast<int>(sys->sprites.picture->x), 512);
    EXPECT_EQ(X(a) - X(b), 120);
    EXPECT_EQ(X(b), before[static_cast<std::size_t>(sys->cols)].x);  // back where it was
    EXPECT_LE(X(edge), 974 - kCell / 2);  // 1290 - 171 would lie off the narrower table
    EXPECT_GE(X(edge), 900);
}

TEST_F(Motion, WhatThePlayerDoesToThePiecesIsWorkASaveKeeps) {
    struct CASE {
        const char* what;
        bool rotation;
        std::function<void()> act;
        bool work;
    };
    const CASE cases[] = {
        {"nothing but hovering", false, [this] { in.x = in.y = kFirst; Frames(30); }, false},
        {"a press and a release in place", false, [this] { Press(kFirst, kFirst); Release(); }, false},
        {"a turn refused", false, [this] { RightClick(kFirst, kFirst); }, false},
        {"a piece dragged", false, [this] { Press(kFirst, kFirst); DragTo(kFirst + 30, kFirst + 5); Release(); }, true},
        {"a piece turned", true, [this] { RightClick(kFirst, kFirst); }, true},
        {"the pieces sorted", false, [this] { sys->Sort(); }, true},
        {"a join", false, [this] {
             Rest(At(0, 0), 300, 300);
             Rest(At(1, 0), 300 + kCell, 300);
             Join(At(1, 0));
         }, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.rotation);
        EXPECT_FALSE(sys->HasWork()) << "just cut";
        c.act();
        EXPECT_EQ(sys->HasWork(), c.work);
    }
}

TEST_F(Motion, FlightEndsOnTheTarget) {
    GAME::PUZZLE_PIECE p{};
    JST::JSPRITE s;
    p.sprite = &s;
    s.x = 100.0f;
    s.y = 100.0f;
    p.target = GAME::POINT_I{200, 50};
    p.velocity = GAME::POINT_I{150, -75};
    p.opacity = 1.0f;
    for (int k = 0; k < 100; ++k) GAME::PUZZLE_PIECES_SYSTEM::PieceUpdate(p, false, 0.05f);
    EXPECT_EQ(p.velocity, GAME::POINT_I{});
    EXPECT_GE(s.x, 194.0f);
    EXPECT_LE(s.x, 200.0f);
    EXPECT_GE(s.y, 50.0f);
    EXPECT_LE(s.y, 56.0f);
    p.sprite = nullptr;
}

TEST_F(Motion, BorderFilterFadesOnlyLooseInnerPieces) {
    GAME::PUZZLE_PIECE& inner = At(1, 1);
    GAME::PUZZLE_PIECE& edge = At(0, 0);
    sys->tools.borderFilter = true;
    Frames(120);
    EXPECT_EQ(inner.opacity, 0.0f);
    EXPECT_EQ(edge.opacity, 1.0f);
    EXPECT_EQ(sys->HitTest(X(inner), Y(inner)), 0);  // a faded piece cannot be taken
    EXPECT_NE(sys->HitTest(X(edge), Y(edge)), 0);
    sys->tools.borderFilter = false;
    Frames(120);
    EXPECT_EQ(inner.opacity, 1.0f);
}

TEST_F(Motion, PlacingAssistPutsANearDropExactlyInPlace) {
    sys->assist = true;
    // The picture is centred at (512, 384): its top-left cell centre is (332, 264).
    GAME::PUZZLE_PIECE& p = At(1, 1);
    Rest(p, 600, 600);
    Press(600, 600);
    DragTo(452 + 30, 384 + 20);  // 36 pixels off: within a third of the cell
    Release();
    EXPECT_TRUE(p.placed);
    EXPECT_EQ(X(p), 452);
    EXPECT_EQ(Y(p), 384);
    EXPECT_EQ(Z(p), static_cast<int>(sys->zOrder.size()) - 1);  // behind the loose pieces
    Press(452, 384);  // a placed piece can no longer be taken
    EXPECT_EQ(sys->hold.picked, 0);
    Release();

    GAME::PUZZLE_PIECE& q = At(2, 1);
    Rest(q, 800, 600);
    Press(800, 600);
    DragTo(572 + 40, 384);  // 40 pixels off: not caught
    Release();
    EXPECT_FALSE(q.placed);
    EXPECT_EQ(X(q), 612);
}

}  // namespace
}  // namespace pieces_test
