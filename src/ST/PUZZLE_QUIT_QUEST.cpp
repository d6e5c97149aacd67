/*
 * Supplies only the icon and the text; PUZZLE_QUEST does the rest.
 */
#include "ST/PUZZLE_QUIT_QUEST.h"

#include "data/RESOURCES.h"
#include "data/STRINGS.h"

namespace JST {

PUZZLE_QUIT_QUEST::PUZZLE_QUIT_QUEST() : PUZZLE_QUEST(GAME::resources.exit_question.c_str(), GAME::strings.exit_game) {}

}  // namespace JST
