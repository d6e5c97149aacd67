/*
 * Supplies only the icon and the text; PUZZLE_QUEST does the rest.
 */
#include "ST/PUZZLE_SAVE_QUEST.h"

#include "data/RESOURCES.h"
#include "data/STRINGS.h"

namespace JST {

PUZZLE_SAVE_QUEST::PUZZLE_SAVE_QUEST() : PUZZLE_QUEST(GAME::resources.save_question.c_str(), GAME::strings.save_puzzle) {}

}  // namespace JST
