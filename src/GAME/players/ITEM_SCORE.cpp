/*
 * Draws one finished puzzle as a row around a centre line, with positions counted from x. The
 * constructor copies the result and sizes a sprite over a texture it does not own, so the texture
 * must stay alive while the row is drawn; the destructor detaches it before the sprite goes.
 * Without a usable texture the thumbnail stays null and Draw leaves the white frame empty.
 */
#include "GAME/players/ITEM_SCORE.h"

#include "ST/ANCHOR.h"
#include "ST/WIDGET_SHARED.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/ST_GAME.h"

namespace GAME {

ITEM_SCORE::ITEM_SCORE(VEL::VELTEX texture, const GAME_RESULT& result, VEL::FONT* itemFont, int row)
    : record(result), font(itemFont), index(row) {
    if (!texture) return;
    VEL::GRAFIX* g = VELNAME;
    // The size of this picture's own texture, whatever was loaded last.
    int w = 0, h = 0;
    // A very flat picture can end with a side of 0, as 1000 x 5 gives 130 * 5 / 1000 = 0, and then
    // counts as having no thumbnail.
    FitThumbnail(g->TextureWidth(texture), g->TextureHeight(texture), w, h);
    if (w <= 0 || h <= 0) return;
    thumbW = w;
    thumbH = h;
    thumbnail = std::make_unique<JST::JSPRITE>(texture);
    thumbnail->SetSize(thumbW, thumbH);
    thumbnail->SetAnchor(JST::kAnchorCentre);
}

ITEM_SCORE::~ITEM_SCORE() {
    // The texture is the board's; the sprite must not free it.
    if (thumbnail) thumbnail->SetTexture(nullptr);
}

void ITEM_SCORE::FitThumbnail(int w, int h, int& outW, int& outH) {
    outW = outH = 0;
    if (w <= 0 || h <= 0) return;
    // long long keeps the products below from overflowing int. A 400 x 300 picture becomes 130 x
    // 97, as 39000 / 400 = 97.5 is truncated.
    const long long box = kThumbBox;
    if (w >= h) {
        outW = kThumbBox;
        outH = static_cast<int>(box * h / w);
    } else {
        outH = kThumbBox;
        outW = static_cast<int>(box * w / h);
    }
}

int ITEM_SCORE::Draw(int rowY) {
    const int cx = static_cast<int>(x);
    if (VEL::FONT* big = JST::widgetShared.bigFont) {
        big->align = VEL::FONT::kAlignCentre;
        big->SetColor(tuning.font_main_color);
        // With x at 400 the number is centred at 150, the thumbnail at 275, and the texts start at
        // 410.
        big->Print(cx - kIndexLeft, rowY, "%i.", index);
    }
    VEL::GRAFIX* g = VELNAME;
    const float tx = static_cast<float>(cx - kThumbLeft), ty = static_cast<float>(rowY);
    g->SetFiltering(true);  // the thumbnail is scaled
    if (JST::JSPRITE* frame = JST::widgetShared.whitePlate) {
        // The plate is shared with other widgets, so its size is set on each draw: a 130 x 97
        // thumbnail gets 140 x 107, 5 pixels more on each side.
        frame->SetSize(thumbW + kFramePad, thumbH + kFramePad);
        frame->SetAnchor(JST::kAnchorCentre);
        frame->DrawSliced(tx, ty, 1.0f, 1.0f, 0.0f, frame->pivotX, frame->pivotY, JST::WIDGET_SHARED::kWhitePlateEdge);
    }
    if (thumbnail) thumbnail->DrawTransformed(tx, ty, 1.0f, 1.0f, 0.0f, thumbnail->pivotX, thumbnail->pivotY);
    g->SetFiltering(false);
    if (font) {
        const int left = cx + kTextRight;
        font->SetColor(tuning.font_main_color);
        font->align = VEL::FONT::kAlignLeftCentre;
        font->Print(left, rowY - kLineStep, strings.score_board_item_score, record.score);
        font->align = VEL::FONT::kAlignLeftCentre;
        font->Print(left, rowY, strings.score_board_item_piece, record.pieces);
        font->align = VEL::FONT::kAlignLeftCentre;
        if (record.hours == 0)
            font->Print(left, rowY + kLineStep, strings.score_board_item_time, kTimeDigits, record.minutes, kTimeDigits,
                        record.seconds);
        else
            font->Print(left, rowY + kLineStep, strings.score_board_item_time, kTimeDigits, record.hours, kTimeDigits,
                        record.minutes, kTimeDigits, record.seconds);
    }
    return 0;
}

}  // namespace GAME
