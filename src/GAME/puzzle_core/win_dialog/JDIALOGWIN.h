#pragma once
// The window that closes a finished puzzle: pieces and rotation, score, time played and one icon
// per trophy level reached in this game. Its only control is OK (or Enter, or Escape); closing it ends the
// puzzle. Made by the piece system when the finale is over.
#include "GAME/records/GAME_RESULT.h"
#include "ST/JSPRITE.h"

#include <memory>
#include <string>
#include <vector>

namespace JST { class BUTTONACT; }
namespace VEL { class FONT; }

namespace GAME {

class TROFEI;

class JDIALOGWIN : public JST::JSPRITE {
public:
    // Update answers.
    static constexpr int kNothing = 0;
    static constexpr int kClose = -1;  // OK clicked, Enter or Escape pressed

    // Layout, pixels from the window centre (x, y) or the tablet's top-centre (tx, ty).
    static constexpr int kTabletUpShare = 4;        // tablet top at a quarter of the window height above the centre
    static constexpr int kTabletUpShareIcons = 3;   // at a third when there are icons to show
    static constexpr float kOkOverhang = 0.25f;     // OK hangs this share of its height below the window
    static constexpr int kFigureDX = 130;           // the piece and score columns, left and right of tx
    static constexpr int kCaptionDY = 20;           // the captions of the two columns
    static constexpr int kCountDX = 110;            // right edge of "48x", left edge of the rotation mark
    static constexpr int kFigureDY = 85;            // the big figures
    static constexpr int kMarkDY = 90;              // the rotation mark's centre line
    static constexpr int kTimeCaptionDY = 230;
    static constexpr int kTimeDY = 175;
    static constexpr int kHeaderDY = -35;           // the title above the tablet
    static constexpr int kIconRow1DY = 105;         // icon rows below the window centre
    static constexpr int kIconRow2DY = 170;
    static constexpr int kIconStep = 95;            // half the distance between two icons of a row
    static constexpr int kTimeWidth = 2;            // digits of each time field

    // title, font and the four layout numbers are accepted as the piece system passes them and have
    // no effect. The window image comes from the gui pack, which the caller makes current.
    JDIALOGWIN(const char* windowFile, const std::string& title, VEL::FONT* font, const GAME_RESULT& result,
               int layout1, int layout2, int layout3, int layout4);
    ~JDIALOGWIN() override;
    JDIALOGWIN(const JDIALOGWIN&) = delete;
    JDIALOGWIN& operator=(const JDIALOGWIN&) = delete;

    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    // The time as the dialog prints it: "12:05", or "01:02:03" from an hour on.
    static std::string TimeText(const GAME_RESULT& result);
    // Where the n-th of count icons stands, relative to the window centre (count 1..7).
    static void IconOffset(int index, int count, int& dx, int& dy);

    std::unique_ptr<JST::BUTTONACT> okButton;
    std::unique_ptr<JST::JSPRITE> tablet;
    GAME_RESULT result;
    std::vector<std::unique_ptr<TROFEI>> icons;  // the levels just reached, in family order
};

}  // namespace GAME
