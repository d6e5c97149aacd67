#pragma once
// The tests' direct entry: plays the catalogue's pictures one after another with the play panel and
// without the menus. The panel gets the input first, then the piece system; the panel's codes switch
// the tools, and after a puzzle's finale the next picture of the catalogue starts.
#include "GAME/GAME_ROOT.h"
#include "GAME/controller/PLAY_STATE.h"
#include "GAME/controller/PUZZLE_HOST_GAME.h"
#include "GAME/puzzle_core/PUZZLE_OPTIONS.h"
#include "GAME/puzzle_core/pieces/QUICK_PUZZLE.h"
#include "GAME/records/GAME_RESULT.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GAME {

class PLAY_PANEL;

class DIRECT_PUZZLE : public GAME_ROOT {
public:
    static constexpr int kN = 6;                   // pieces along the shorter side
    static constexpr float kDistortion = 0.3f;
    static constexpr bool kRotation = true;
    static constexpr float kPanelHeightPart = 0.97f;   // the panel's y as a share of the screen height
    static constexpr std::uint32_t kTableColour = 0xFFFFFFFFu;  // the table picture's own colours

    // pictures: full-picture names in the low-resolution picture pack, played in this order.
    // Builds the play panel (the widgets' main font must exist); the first puzzle starts with
    // the first Update, on the main thread.
    DIRECT_PUZZLE(std::vector<std::string> pictures, const PUZZLE_OPTIONS& options);
    ~DIRECT_PUZZLE() override;
    DIRECT_PUZZLE(const DIRECT_PUZZLE&) = delete;
    DIRECT_PUZZLE& operator=(const DIRECT_PUZZLE&) = delete;

    // One frame; answers the play panel's code when it had one, else the piece system's code.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    // The panel's hint boxes, then the piece system's overlay (the magnifier).
    void DrawOverlay() override;
    void Reset(int pixelCount) override;

    // The full pictures of every category in file order; empty when the file cannot be read.
    static std::vector<std::string> ReadCatalogue(const std::string& file);

    PUZZLE_PIECES_SYSTEM* System() { return quick.System(); }
    PLAY_PANEL* Panel() { return panel; }
    std::size_t PictureIndex() const { return current; }
    // Puzzles whose finale has ended, and the result record of the last of them.
    int Finished() const { return finished; }
    const GAME_RESULT& LastResult() const { return lastResult; }

protected:
    // The exit button and Escape: the program ends (the quit question comes with the controller).
    virtual void AskQuit();

private:
    void StartPicture(std::size_t index);
    void PlacePanel();

    std::vector<std::string> pictures;
    PUZZLE_OPTIONS options;
    PUZZLE_HOST_GAME host;
    QUICK_PUZZLE quick;
    PLAY_STATE play;
    PLAY_PANEL* panel = nullptr;
    std::size_t current = 0;
    bool started = false;
    int finished = 0;
    GAME_RESULT lastResult;
};

// Made by the start-up (on its thread, under the load lock) as the game's root.
std::unique_ptr<GAME_ROOT> MakeDirectPuzzle();

}  // namespace GAME
