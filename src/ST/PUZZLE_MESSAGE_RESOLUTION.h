#pragma once
// Asked before continuing a puzzle saved at another screen resolution: 1 OK (or Enter), -1 Cancel
// (or Escape).
#include "ST/BUTTONACT.h"
#include "ST/JSPRITE.h"

#include <memory>

namespace JST {

class PUZZLE_MESSAGE_RESOLUTION : public JSPRITE {
public:
    PUZZLE_MESSAGE_RESOLUTION();
    ~PUZZLE_MESSAGE_RESOLUTION() override;

    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    std::unique_ptr<BUTTONACT> ok;
    std::unique_ptr<BUTTONACT> cancel;
};

}  // namespace JST
