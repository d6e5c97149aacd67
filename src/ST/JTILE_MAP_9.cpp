/*
 * Lays nine sprites out as one panel: the corners keep their size, and the edges and centre are
 * reshaped to fill what lies between them. SetRect does that layout; SetSize runs it and then lets
 * SetPos centre the result. No rectangle is stored: Left, Top, Width and Height read it back from
 * two corner tiles.
 */
#include "ST/JTILE_MAP_9.h"

#include <algorithm>

namespace JST {

namespace {
constexpr int kRowsCols = 3;    // tiles per row and per column
constexpr int kCodeBase = 10;   // code = row x 10 + column
}  // namespace

JTILE_MAP_9::JTILE_MAP_9(const std::array<std::string, kTiles>& files) {
    for (int i = 0; i < kTiles; ++i) tiles[i] = std::make_unique<JSPRITE>(files[static_cast<std::size_t>(i)].c_str(), 0);
}

JTILE_MAP_9::~JTILE_MAP_9() = default;

JSPRITE* JTILE_MAP_9::GetTile(int code) const {
    const int row = code / kCodeBase, col = code % kCodeBase;
    // The digits are checked one by one, so 20 and 14 give null although they lie between 11 and
    // 33; 23 gives index 5, the right edge.
    if (row < 1 || row > kRowsCols || col < 1 || col > kRowsCols) return nullptr;
    return tiles[(row - 1) * kRowsCols + (col - 1)].get();
}

// Takes off the same integer half that SetRect added: a 15-pixel corner with its left edge at 0
// sits at 7, and 7 - 7 gives 0 again.
int JTILE_MAP_9::Left() const { return static_cast<int>(tiles[kTopLeft]->x) - QW(kTopLeft) / 2; }
int JTILE_MAP_9::Top() const { return static_cast<int>(tiles[kTopLeft]->y) - QH(kTopLeft) / 2; }
int JTILE_MAP_9::Width() const {
    return static_cast<int>(tiles[kBottomRight]->x) + QW(kBottomRight) / 2 - Left();
}
int JTILE_MAP_9::Height() const {
    return static_cast<int>(tiles[kBottomRight]->y) + QH(kBottomRight) / 2 - Top();
}

void JTILE_MAP_9::SetRect(int l, int t, int r, int b) {
    for (const std::unique_ptr<JSPRITE>& s : tiles) s->SetAnchor(kAnchorCentre);
    const float fl = static_cast<float>(l), ft = static_cast<float>(t);
    Place(kTopLeft, fl + static_cast<float>(QW(kTopLeft) / 2), ft + static_cast<float>(QH(kTopLeft) / 2));
    Place(kBottomRight, static_cast<float>(r - QW(kBottomRight) / 2), static_cast<float>(b - QH(kBottomRight) / 2));
    Place(kTopRight, tiles[kBottomRight]->x, tiles[kTopLeft]->y);
    Place(kBottomLeft, tiles[kTopLeft]->x, tiles[kBottomRight]->y);

    // The middle spans the inner edges of the corners; a panel smaller than its corners has none.
    const float innerLeft = fl + static_cast<float>(QW(kTopLeft));
    const float innerTop = ft + static_cast<float>(QH(kTopLeft));
    const float innerRight = tiles[kTopRight]->x - static_cast<float>(QW(kTopRight) / 2);
    const float innerBottom = tiles[kBottomLeft]->y - static_cast<float>(QH(kBottomLeft) / 2);
    // From 0 to 100 with 16-pixel corners, the inner edges are 16 and 84, so cw is 68 and cx is
    // 50. Without the clamp, overlapping corners would give a negative size.
    const int cw = std::max(0, static_cast<int>(innerRight - innerLeft));
    const int ch = std::max(0, static_cast<int>(innerBottom - innerTop));
    // Whole pixels from the inner edges: a half-pixel centre would leave a seam beside odd sizes.
    const float cx = innerLeft + static_cast<float>(cw / 2), cy = innerTop + static_cast<float>(ch / 2);

    auto shape = [this](int i, int w, int h) {
        // The anchor is set again after each resize because a centre pivot depends on the size.
        tiles[i]->SetSize(w, h);
        tiles[i]->SetAnchor(kAnchorCentre);
        tiles[i]->FitUVToSize();
    };
    shape(kCentre, cw, ch);
    Place(kCentre, cx, cy);
    shape(kTop, cw, QH(kTop));
    Place(kTop, cx, tiles[kTopLeft]->y);
    shape(kBottom, cw, QH(kBottom));
    Place(kBottom, cx, tiles[kBottomLeft]->y);
    shape(kLeft, QW(kLeft), ch);
    Place(kLeft, tiles[kTopLeft]->x, cy);
    shape(kRight, QW(kRight), ch);
    Place(kRight, tiles[kTopRight]->x, cy);
    for (const std::unique_ptr<JSPRITE>& s : tiles) s->InsetUV();
}

void JTILE_MAP_9::SetSize(int w, int h) {
    w = std::max(w, QW(kTopLeft) + QW(kTopRight));
    h = std::max(h, QH(kTopLeft) + QH(kBottomLeft));
    const int l = Left(), t = Top();
    // SetRect grows the panel from its old left and top, which shifts its centre; SetPos brings it
    // back. Widened from 100 to 140 at x 200, the centre goes to 220 and returns.
    SetRect(l, t, l + w, t + h);
    SetPos(static_cast<int>(x), static_cast<int>(y));
}

void JTILE_MAP_9::SetPos(int px, int py) {
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    // With a 69-pixel centre and 16-pixel corners, leftX is -34 - 8 = -42 and rightX is 35 + 8 =
    // 43: the odd pixel falls on the right, as in SetRect, so a move opens no seam.
    const int cw2 = QW(kCentre) / 2, ch2 = QH(kCentre) / 2;
    const int cw = QW(kCentre), ch = QH(kCentre);
    // Each tile keeps its offset from the centre tile; offsets from the corner and centre sizes.
    const int leftX = -cw2 - (QW(kTopLeft) - QW(kTopLeft) / 2), rightX = (cw - cw2) + QW(kTopRight) / 2;
    const int topY = -ch2 - (QH(kTopLeft) - QH(kTopLeft) / 2), bottomY = (ch - ch2) + QH(kBottomLeft) / 2;
    const int offsets[kTiles][2] = {{leftX, topY},    {0, topY},    {rightX, topY},
                                    {leftX, 0},       {0, 0},       {rightX, 0},
                                    {leftX, bottomY}, {0, bottomY}, {rightX, bottomY}};
    for (int i = 0; i < kTiles; ++i) Place(i, static_cast<float>(px + offsets[i][0]), static_cast<float>(py + offsets[i][1]));
}

void JTILE_MAP_9::SetColor(std::uint32_t argb) {
    color = argb;
    for (const std::unique_ptr<JSPRITE>& s : tiles) s->SetColor(argb);
}

int JTILE_MAP_9::Draw(int) {
    static constexpr int kOrder[kTiles] = {kBottomLeft, kBottom, kBottomRight, kTopLeft, kTop,
                                           kTopRight,   kLeft,   kCentre,      kRight};
    // A tile without a texture is skipped here, yet its quad still counts in the layout.
    for (int i : kOrder)
        if (tiles[i]->GetTexture()) tiles[i]->Draw(0);
    return 0;
}

}  // namespace JST
