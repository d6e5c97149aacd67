#pragma once
// The game's start-up on its own thread and the engine callbacks that run the game afterwards.
#include "GAME/GAME_ROOT.h"

#include <memory>
#include <vector>

namespace GAME {

// Makes the object the game runs after start-up (called on the start-up thread under the load lock);
// the start-up keeps it for the rest of the process.
using ROOT_FACTORY = std::unique_ptr<GAME_ROOT> (*)();
void SetRootFactory(ROOT_FACTORY factory);

// The start-up thread's body: fonts, shared sprites, cursor, sounds, the game, hand-over.
void GameInit();
// The progress values the loading screen was given, in order (for checks).
std::vector<int> StartupProgress();

// Engine callbacks.
void GameUpdate();
void GameRender();
void GameOverlay();
void GameFocusLost();
void GameFocusGained();
// Registers all of the above and the device-reset hook on the engine.
void RegisterCallbacks();

}  // namespace GAME
