#pragma once
// A horizontal slider with a minus button before the track and a plus button after it.
#include "ST/JBUTTONMAP4.h"
#include "ST/JSLIDER.h"

#include <memory>

namespace VEL {

class JSLIDER_E : public JSLIDER {
public:
    JSLIDER_E(const char* file, const char* minusFile, const char* plusFile);
    ~JSLIDER_E() override;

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

}  // namespace VEL
