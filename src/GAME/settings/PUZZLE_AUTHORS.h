#pragma once
// The credits window of the settings menu, centred on the screen.
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"

#include <memory>

namespace GAME {

class PUZZLE_AUTHORS : public JST::JSPRITE {
public:
    static constexpr int kHeaderDY = -255;       // header above the window centre
    static constexpr int kCompany1DY = -200;     // first company block
    static constexpr int kCompany2DY = -80;      // second company block
    static constexpr int kRoleDY = 40;           // role caption below its company
    static constexpr int kNameDY = 65;           // person below the company
    static constexpr int kManagerDY = 160;       // manager caption below the second company
    static constexpr int kManagerNameDY = 185;
    static constexpr float kColumnShare = 0.2f;  // text column at x + window width / 5
    static constexpr float kArtShare = -0.25f;   // decoration left of the centre, share of the width
    static constexpr float kOkBelow = 14.0f;     // OK centre above the window's bottom edge

    PUZZLE_AUTHORS();
    // 1 when OK is clicked or Enter or Escape goes down.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;

private:
    std::unique_ptr<JST::JSPRITE> art;
    std::unique_ptr<JST::JBUTTONMAP4> ok;
};

}  // namespace GAME
