#pragma once
// The game's entry: data files, engine set-up, the loop, and the exit code.

namespace GAME {

// Answers the process exit code.
int GameMain(int argc, char** argv);
// Makes the game folder the working directory: the "game" folder beside the executable, the
// executable's own folder, the working directory or the installed data folder, the first that
// holds the data. False when none does; the working directory is then left alone.
bool EnterGameFolder();

}  // namespace GAME
