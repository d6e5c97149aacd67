#pragma once
// One row of the score board: the row number, the picture's thumbnail on a white frame, and the
// score, piece count and time of one finished puzzle.
#include "GAME/records/GAME_RESULT.h"
#include "ST/JSPRITE.h"
#include "ST/ST.h"

#include <memory>

namespace VEL { class FONT; }

namespace GAME {

class ITEM_SCORE : public JST::STO {
public:
    static constexpr int kThumbBox = 130;     // the thumbnail fits a square of this side, pixels
    static constexpr int kFramePad = 10;      // the white frame is this much larger than the thumbnail
    static constexpr int kIndexLeft = 250;    // the row number's centre, left of the board's centre
    static constexpr int kThumbLeft = 125;    // the thumbnail's centre, left of the board's centre
    static constexpr int kTextRight = 10;     // the texts' left end, right of the board's centre
    static constexpr int kLineStep = 30;      // score above, time below the piece count
    static constexpr int kTimeDigits = 2;     // minutes and seconds shown with two digits

    // texture is borrowed: the board that cached it frees it. A null texture shows the empty frame.
    // font writes the texts (not owned); index is the 1-based row number.
    ITEM_SCORE(VEL::VELTEX texture, const GAME_RESULT& record, VEL::FONT* font, int index);
    ~ITEM_SCORE() override;
    ITEM_SCORE(const ITEM_SCORE&) = delete;
    ITEM_SCORE& operator=(const ITEM_SCORE&) = delete;

    // The row with its centre line at rowY; x is the board's centre. Answers 0.
    int Draw(int rowY) override;

    // The size of a w x h picture fitted into the thumbnail box keeping its proportions: the longer
    // side kThumbBox, the other kThumbBox x short / long (truncated). 0 x 0 for an empty picture.
    static void FitThumbnail(int w, int h, int& outW, int& outH);

    std::unique_ptr<JST::JSPRITE> thumbnail;  // over the borrowed texture; null without a picture
    GAME_RESULT record;
    VEL::FONT* font;
    int index;
    int thumbW = kThumbBox, thumbH = kThumbBox;  // the empty frame keeps the box's size
};

}  // namespace GAME
