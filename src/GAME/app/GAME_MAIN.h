#pragma once
// The game's entry: data files, engine set-up, the loop, and the exit code.

#include <string>
#include <vector>

namespace GAME {

// Answers the process exit code.
int GameMain(int argc, char** argv);
// Makes the game folder the working directory: the "game" folder beside the executable, the
// executable's own folder, share/mozaika of the prefix it is installed in (share/games/mozaika when a
// Debian package put it in games/), the working directory or the system's installed data folder, the
// first that holds the data. False when none does; the working directory is then left alone.
bool EnterGameFolder();
// The pictures named on the command line, as absolute paths (the working directory changes later);
// arguments starting with '-' are options, none of which is known, and are left out.
std::vector<std::string> CommandLinePictures(int argc, char** argv);

}  // namespace GAME
