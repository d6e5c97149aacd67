#pragma once
// A vertical slider with a minus button above the track and a plus button below it, scrolling a
// list by whole rows; hidden while its maximum is not above 0 (a list that fits needs no scroll bar).
#include "ST/SLIDER_E.h"

namespace JST {

class JVSLIDER_E : public SLIDER_E {
public:
    JVSLIDER_E(const char* file, const char* minusFile, const char* plusFile);

    int Update(int mode, float dt) override;
    int Draw(int mode) override;

    int GetValue() const { return static_cast<int>(value); }
};

}  // namespace JST
