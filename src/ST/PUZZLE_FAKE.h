#pragma once
// An empty placeholder: no texture, draws nothing.
#include "ST/JSPRITE.h"

namespace JST {

class PUZZLE_FAKE : public JSPRITE {
public:
    PUZZLE_FAKE();
    int Update(int, float) override { return 1; }
    int Draw(int) override { return 0; }
    int Query(int) override { return 0; }
};

}  // namespace JST
