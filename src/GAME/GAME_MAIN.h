#pragma once
// The game's entry: data files, engine set-up, the loop, and the exit code.

namespace GAME {

// Answers the process exit code.
int GameMain(int argc, char** argv);
// Makes the game folder the working directory: the "game" folder beside the executable,
// the executable's own folder when it holds the data, or the installed data folder.
bool EnterGameFolder();

}  // namespace GAME
