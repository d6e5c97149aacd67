#pragma once
// The start-up screen: up to two logo pages of two seconds each, then the loading picture with
// the percentage reached. Updated and drawn by the engine under the load lock while loading.
#include "ST/JSPRITE.h"

#include <atomic>
#include <memory>

namespace GAME {

class LOADING_SCREEN : public JST::ST {
public:
    static constexpr float kLogoSeconds = 2.0f;  // each logo page shows this long
    static constexpr int kPercentDX = -10;       // percentage position from the screen centre
    static constexpr int kPercentDY = 130;

    LOADING_SCREEN();
    ~LOADING_SCREEN() override;
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    // Seconds of logo pages left; below 0 once the loading picture shows.
    float Remaining() const { return remaining; }
    void SetProgress(int percent) { progress = percent; }
    int Progress() const { return progress; }

private:
    float remaining = 0.0f;
    std::unique_ptr<JST::JSPRITE> logo2, logo1, background, picture;
    std::atomic<int> progress{0};
    float cx = 0, cy = 0;  // screen centre, virtual pixels
};

}  // namespace GAME
