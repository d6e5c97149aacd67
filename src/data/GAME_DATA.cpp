#include "data/GAME_DATA.h"

#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/LOG.h"

namespace GAME {

bool LoadGameData() {
    // Both copyright texts absent and error_resolution empty even if the string step fails.
    strings.copyright1.reset();
    strings.copyright_title.reset();
    strings.error_resolution.clear();
    VEL::Log("RESOURCE LOADING...");
    const RESOURCE_FILE catalogue = LoadResources();
    LoadTuning();
    LoadStrings();
    VEL::Log("RESOURCE LOADING   OK");
    return catalogue == RESOURCE_FILE::Read;
}

}  // namespace GAME
