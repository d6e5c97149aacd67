#pragma once
// A slider with a minus button before the track's start and a plus button after its end, which
// step it (by one step) instead of presses near the track's ends.
#include "ST/JBUTTONMAP4.h"
#include "ST/SLIDER.h"

#include <memory>

namespace JST {

class SLIDER_E : public SLIDER {
public:
    SLIDER_E(const char* file, const char* minusFile, const char* plusFile, AXIS axis);

    // The track and the buttons; answers 1.
    int Draw(int mode) override;
    void SetPos(float px, float py) override;
    void SetLength(float len) override;

    std::unique_ptr<JBUTTONMAP4> minus;
    std::unique_ptr<JBUTTONMAP4> plus;

protected:
    int StepRequest() override;

private:
    void PlaceButtons();
};

}  // namespace JST
