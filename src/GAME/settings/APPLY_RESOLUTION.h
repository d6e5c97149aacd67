#pragma once
// Asked right after a display mode change: keep the new mode (OK) or go back (Cancel). Unanswered,
// it goes back by itself when its countdown runs out, so a mode the screen cannot show never sticks.
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"

#include <memory>

namespace GAME {

class APPLY_RESOLUTION : public JST::JSPRITE {
public:
    static constexpr int kNothing = 0;
    static constexpr int kKeep = 1;         // OK: the new mode stays
    static constexpr int kRevert = -15;     // Cancel or time out: switch back to the old mode
    static constexpr float kDefaultSeconds = 15.0f;  // when the tuning value is unusable
    static constexpr float kSecondsLineDown = 1.2f;  // the countdown, in line heights below the question
    static constexpr float kOkOverhang = 0.25f;      // buttons hang this share of their height below the window
    static constexpr float kRoundHalf = 0.5f;

    // The small window of the gui pack, centred; the countdown starts at time_for_reset_video_mode.
    APPLY_RESOLUTION();
    ~APPLY_RESOLUTION() override;

    // Counts the engine's frame time down; kRevert at 0 or below, kKeep on OK or Enter,
    // kRevert on Cancel or Escape.
    int Update(int mode, float dt) override;
    // Dimming, window, question, whole seconds left, OK, Cancel.
    int Draw(int mode) override;
    int Query(int) override { return 1; }
    void Layout();
    // Whole seconds shown: the remaining time rounded.
    int SecondsShown() const;

    std::unique_ptr<JST::JBUTTONMAP4> ok, cancel;
    float remaining;  // seconds
};

}  // namespace GAME
