#pragma once
// Asked when the player leaves a puzzle: save it? Answers 1 for OK, -1 for Cancel.
#include "ST/PUZZLE_QUEST.h"

namespace JST {

class PUZZLE_SAVE_QUEST : public PUZZLE_QUEST {
public:
    PUZZLE_SAVE_QUEST();
};

}  // namespace JST
