#pragma once
// A horizontal slider with a minus button before the track and a plus button after it; its value
// moves in fractions of a unit while dragged.
#include "ST/SLIDER_E.h"

namespace JST {

class JSLIDER_E : public SLIDER_E {
public:
    JSLIDER_E(const char* file, const char* minusFile, const char* plusFile)
        : SLIDER_E(file, minusFile, plusFile, kHorizontal) {}

    float GetValue() const { return value; }
};

}  // namespace JST
