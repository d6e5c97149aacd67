// The process entry: everything lives in the game library.
#include "GAME/GAME_MAIN.h"

int main(int argc, char** argv) { return GAME::GameMain(argc, argv); }
