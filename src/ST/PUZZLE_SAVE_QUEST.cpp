/*
 * Supplies the save icon and text; the base does the rest.
 */
#include "ST/PUZZLE_SAVE_QUEST.h"

#include "data/RESOURCES.h"
#include "data/STRINGS.h"

PUZZLE_SAVE_QUEST::PUZZLE_SAVE_QUEST() : PUZZLE_QUEST(GAME::resources.save_question.c_str(), GAME::strings.save_puzzle) {}
