/*
 * Runs a drawer whose pictures, shadow and piece offset all follow one moving point, extent. The
 * constructor sizes the pictures once for the open drawer; after that Update turns a button click
 * into a direction and moves extent by the frame's time, and DrawBack places the pictures wherever
 * it stands. The flag open changes at the click, while dir stays nonzero until a later Update ends
 * the slide.
 */
#include "GAME/puzzle_core/pieces/POCKET.h"

#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace GAME {

namespace {

// Anchor kinds of JSPRITE::SetAnchor.
constexpr int kTopLeft = 1, kTopRight = 2, kBottomLeft = 3, kBottomRight = 4;

}  // namespace

POCKET::POCKET(const POCKET_SHARED& shared) : shared_(shared) {
    {
        // The selection lives only in this inner block, so the pictures must be loaded before its
        // closing brace.
        const VEL::PACK_SELECTION pack(resources.packs.pocket_pack, tuning.pack_password);
        const RES_POCKET& r = resources.pocket;
        corner = std::make_unique<JST::JSPRITE>(r.p2_2.c_str(), 0);
        bottomEdge = std::make_unique<JST::JSPRITE>(r.p1_2.c_str(), 0);
        rightEdge = std::make_unique<JST::JSPRITE>(r.p2_1.c_str(), 0);
        body = std::make_unique<JST::JSPRITE>(r.p1_1.c_str(), 0);
        button = std::make_unique<JST::JBUTTONMAP4>(r.button.c_str());
    }

    VEL::ST_GAME& game = VEL::GetGame();
    // On a screen wider than 16:9 the drawer keeps the shape it has there, not a wide strip.
    const int span = std::min(game.GetWidth(), game.GetHeight() * kWidestW / kWidestH);
    // On a 2560 x 1080 screen span is 1080 * 16 / 9 = 1920, so the open drawer is 1152 x 648.
    fullSize = {static_cast<int>(kOpenShare * static_cast<float>(span)),
                static_cast<int>(kOpenShare * static_cast<float>(game.GetHeight()))};
    extent = {kClosedExtent, kClosedExtent};
    openExtent = {fullSize.x - corner->GetWidth(), fullSize.y - corner->GetHeight()};

    // Strips and body get their open size once; sliding only moves them, mostly past the screen's
    // left and top edges.
    bottomEdge->SetSize(openExtent.x, static_cast<int>(bottomEdge->QuadHeight()));
    bottomEdge->SetAnchor(kTopRight);
    bottomEdge->FitUVToSize();
    rightEdge->SetSize(static_cast<int>(rightEdge->QuadWidth()), openExtent.y);
    rightEdge->SetAnchor(kBottomLeft);
    rightEdge->FitUVToSize();
    body->SetSize(openExtent.x, openExtent.y);
    body->SetAnchor(kBottomRight);
    body->FitUVToSize();
    corner->SetAnchor(kTopLeft);
    for (JST::JSPRITE* s : {corner.get(), bottomEdge.get(), rightEdge.get(), body.get()}) {
        s->x = extent.x;
        s->y = extent.y;
    }
    button->SetPos(button->hitW / 2, button->hitH / 2);
    open = false;
    dir = 0;
}

int POCKET::Update() {
    const float openX = static_cast<float>(openExtent.x), openY = static_cast<float>(openExtent.y);
    // The axes move in proportion to fullSize, not openExtent, so one may arrive first; either
    // arrival sets both. The test precedes this frame's move, so a slide that gets there now ends
    // in the next Update.
    if (dir == 1 && (extent.x > openX - kOpenSnap || extent.y > openY - kOpenSnap)) {
        dir = 0;
        extent = {openX, openY};
    }
    if (dir == -1 && extent.x < static_cast<float>(corner->GetWidth())) {
        dir = 0;
        extent = {kClosedExtent, kClosedExtent};
    }
    const bool clicked = button->Tick() != 0;
    if (clicked) {
        if (open) {
            VEL::SoundPlay(shared_.closePocket);
            open = false;
            dir = -1;
            button->SetEnabled(true);
        } else {
            // A click during closing also lands here and reopens from the current extent.
            VEL::SoundPlay(shared_.usePocket);
            open = true;
            dir = 1;
            button->SetEnabled(false);
        }
    }
    // At 1/60 s a drawer 1152 wide moves 1152 * 2 / 60 = 38.4 pixels.
    const float step = kSlideRate * VEL::GetGame().GetDelta();
    if (dir != 0) {
        const float sign = static_cast<float>(dir);
        extent.x += sign * static_cast<float>(fullSize.x) * step;
        extent.y += sign * static_cast<float>(fullSize.y) * step;
    }
    if (clicked) return kClicked;
    return button->pressedInside ? kButtonHeld : 0;
}

void POCKET::Close() {
    open = false;
    dir = -1;
}

bool POCKET::IsOver() const {
    const VEL::INPUT& in = VEL::GetGame().input;
    return IsOver(in.x, in.y);
}

bool POCKET::IsOver(int px, int py) const {
    // The final test accepts 0 to w - 2: w = 100 takes px from 0 to 98.
    int w = 0, h = 0;
    // As open drops at the closing click, the button's area already counts while the drawer still
    // slides shut.
    if (open) {
        w = static_cast<int>(corner->QuadWidth() + extent.x);
        h = static_cast<int>(corner->QuadHeight() + extent.y);
    } else {
        w = static_cast<int>(static_cast<float>(button->hitW / 2) + button->x + kOverSlack);
        h = static_cast<int>(static_cast<float>(button->hitH / 2) + button->y + kOverSlack);
    }
    // Strict on every side, as the mouse-in-rectangle test of the input.
    return -1 < px && px < -1 + w && -1 < py && py < -1 + h;
}

// With openExtent.x = 1000 the closed drawer gives 20 - 1000 = -980, which shifts its pieces left.
POINT_F POCKET::SlideOffset() const {
    return {extent.x - static_cast<float>(openExtent.x), extent.y - static_cast<float>(openExtent.y)};
}

void POCKET::DrawBack() {
    if (JST::JSPRITE* shadow = shared_.shadow) {
        // The shadow sprite is shared, so its size and anchor are set again before each draw.
        shadow->SetSize(fullSize.x + kShadowGrow, fullSize.y + kShadowGrow);
        shadow->SetAnchor(kBottomRight);
        shadow->DrawSliced(corner->QuadWidth() + extent.x + kShadowShift, corner->QuadHeight() + extent.y + kShadowShift,
                           shadow->scaleX, shadow->scaleY, shadow->angle, shadow->pivotX, shadow->pivotY,
                           JST::WIDGET_SHARED::kPlateShadowEdge);
    }
    for (JST::JSPRITE* s : {bottomEdge.get(), rightEdge.get(), body.get(), corner.get()}) {
        s->x = extent.x;
        s->y = extent.y;
        s->Draw(0);
    }
}

void POCKET::DrawFront() { button->Draw(0); }

POINT_I POCKET::RandomPlace(int cellW) const {
    VEL::ST_GAME& game = VEL::GetGame();
    // Swapping these two draws would change the places a given random sequence yields. A cellW
    // above fullSize makes the upper bound negative.
    const int py = game.RandInt(0, fullSize.y - cellW);
    const int px = game.RandInt(0, fullSize.x - cellW);
    return {px, py};
}

void POCKET::PutAtRest(PUZZLE_PIECE& p, POINT_I place) {
    if (p.sprite) p.sprite->SetPos(place.x, place.y);
    p.target = place;
    p.velocity = {};
}

void POCKET::Receive(PUZZLE_PIECE& p, int cellW) const {
    p.inPocket = 1;
    // With the drawer open, or still opening, the piece stays where it was put.
    if (!open) PutAtRest(p, RandomPlace(cellW));
}

void POCKET::ReceiveSelection(const std::deque<PUZZLE_PIECE*>& zOrder, int flag, int cellW) const {
    for (PUZZLE_PIECE* p : zOrder) {
        if (!p->selected || p->group != 0) continue;
        // Flag 0 takes pieces out without moving them; any nonzero flag ends as 1, because Receive
        // stores that.
        p->inPocket = flag;
        if (flag) Receive(*p, cellW);
    }
}

}  // namespace GAME
