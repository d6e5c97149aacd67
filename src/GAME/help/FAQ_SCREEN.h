#pragma once
// A help window shown during play: how to turn and move pieces with the mouse, or how the pocket
// works. It appears only after the player has been playing a few seconds.
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"

#include <memory>
#include <string>
#include <vector>

namespace GAME {

class FAQ_SCREEN : public JST::JSPRITE {
public:
    static constexpr int kRotationHints = 0;  // turning and moving pieces: puzzles whose pieces turn
    static constexpr int kMoveHint = 1;       // moving pieces only: puzzles whose pieces stay upright
    static constexpr int kPocketHint = 2;
    static constexpr float kShowAfter = 3.0f;       // seconds before the window appears
    static constexpr float kHeaderShare0 = 0.4f;    // header above the centre, share of the height (mode 0)
    static constexpr float kHeaderShare = 0.25f;    // other modes
    static constexpr float kTextShare = 0.125f;     // texts start at x - width / 8
    static constexpr float kImageShare = 0.28f;     // hint images centred at x - this share of the width
    static constexpr float kImagePairDY = 95.0f;    // mode 0: images above and below the centre
    static constexpr int kPocketTextDY = -20;
    static constexpr float kOkBelow = 14.0f;

    explicit FAQ_SCREEN(int mode);
    // 1 when OK is clicked, Enter goes down (also before the window shows) or Escape goes down
    // while it shows.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    bool Shown() const { return shown; }
    // The page's hint texts, top to bottom.
    std::vector<std::string> Hints() const;

private:
    bool shown = false;
    float elapsed = 0.0f;
    int mode;
    std::unique_ptr<JST::JSPRITE> image1, image2;
    std::unique_ptr<JST::JBUTTONMAP4> ok;
};

}  // namespace GAME
