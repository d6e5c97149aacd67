#pragma once
// The piece system's host in the real game: the start-up's sounds, sprites and fonts, the
// process-wide effect slots, the current player's settings and the play panel in use.
#include "GAME/puzzle_core/PUZZLE_HOST.h"

#include <string>

namespace GAME {

class PLAY_PANEL;
class PUZZLE_PIECES_SYSTEM;
struct PUZZLE_PLAYER_PROFILE;

class PUZZLE_HOST_GAME : public PUZZLE_HOST {
public:
    // Neither is owned; either may be null (no settings: assist and help off).
    void SetSettings(PUZZLE_PLAYER_PROFILE* s) { settings = s; }
    void SetPanel(PLAY_PANEL* p) { panel = p; }
    // Writes the puzzle into the player's folder; true when a complete file was written.
    bool SavePuzzle(PUZZLE_PIECES_SYSTEM& pieces, const std::string& playerDir, int pixelCount);
    // The result of the last finished puzzle, until the next one.
    const GAME_RESULT& LastResult() const { return lastResult; }
    int FinishedCount() const { return finished; }

    PUZZLE_SHARED Shared() const override;
    void PlaySound(PIECE_SOUND sound) override;
    void SwitchMusic(bool inGame) override;
    void SetEffect(int slot, JST::ST* effect) override;
    void ReleaseEffect(int slot, const JST::ST* effect) override;
    bool AssistOn() const override;
    bool HelpPagesDue() const override;
    void BorderComplete() override;
    void Finished(const GAME_RESULT& result) override;

private:
    PUZZLE_PLAYER_PROFILE* settings = nullptr;
    PLAY_PANEL* panel = nullptr;
    GAME_RESULT lastResult;
    int finished = 0;
};

}  // namespace GAME
