#pragma once
// The start-up load of the three data files of the working directory.
namespace GAME {

// Reads resource.xml, config.xml and strings.xml in that order, writing each one's defaults
// first when it is missing. Main thread, before the window exists. False when resource.xml is
// damaged (LoadResources): the game has nothing to show then; the other two are read all the same.
bool LoadGameData();

}  // namespace GAME
