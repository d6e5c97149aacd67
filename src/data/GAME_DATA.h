#pragma once
// The start-up load of the three data files of the working directory.
namespace GAME {

// Reads resource.xml, config.xml and strings.xml in that order, writing each one's defaults
// first when it is missing. Main thread, before the window exists.
void LoadGameData();

}  // namespace GAME
