#pragma once
// Asked when the player leaves the game: quit? Answers 1 for OK, -1 for Cancel.
#include "ST/PUZZLE_QUEST.h"

namespace JST {

class PUZZLE_QUIT_QUEST : public PUZZLE_QUEST {
public:
    PUZZLE_QUIT_QUEST();
};

}  // namespace JST
