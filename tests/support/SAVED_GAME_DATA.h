#pragma once
// The game's data globals (resources, tuning, strings) as a test found them, put back when the
// copy goes: a fixture that loads the game folder or makes up its own pictures holds one.
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"

class SAVED_GAME_DATA {
public:
    SAVED_GAME_DATA() : resources(GAME::resources), tuning(GAME::tuning), strings(GAME::strings) {}
    ~SAVED_GAME_DATA() {
        GAME::resources = resources;
        GAME::tuning = tuning;
        GAME::strings = strings;
    }
    SAVED_GAME_DATA(const SAVED_GAME_DATA&) = delete;
    SAVED_GAME_DATA& operator=(const SAVED_GAME_DATA&) = delete;

private:
    GAME::RESOURCES resources;
    GAME::TUNING tuning;
    GAME::STRINGS strings;
};
