#pragma once
// A vertical slider with a minus button above the track and a plus button below it; hidden
// while its maximum is not above 0 (a list that fits needs no scroll bar).
#include "ST/JBUTTONMAP4.h"
#include "ST/JVSLIDER.h"

#include <memory>

class JVSLIDER_E : public VEL::JVSLIDER {
public:
    JVSLIDER_E(const char* file, const char* minusFile, const char* plusFile);
    ~JVSLIDER_E() override;

    int Update(int mode, float dt) override;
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
