// The process entry: everything lives in the game library.
#include "GAME/app/GAME_MAIN.h"

int main(int argc, char** argv) { return GAME::GameMain(argc, argv); }
