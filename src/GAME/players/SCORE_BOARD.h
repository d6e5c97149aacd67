#pragma once
// The score board: the current player's finished puzzles in the score file's order, three rows at a
// time with a slider, each row with its picture's thumbnail. Each picture is loaded once per board
// however many rows show it; the rows borrow the textures and the board frees each one once.
#include "GAME/players/BOARD_WINDOW.h"
#include "GAME/players/ITEM_SCORE.h"
#include "GAME/records/GAME_RESULT.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VEL { class FONT; }

namespace GAME {

class SCORE_BOARD : public BOARD_WINDOW {
public:
    static constexpr int kRows = 3;            // rows shown at a time
    static constexpr int kRowStep = 140;       // pixels between row centres
    static constexpr int kFirstRowDown = 80;   // first row's centre below the medal
    static constexpr int kBackRight = 264;     // the medal, right of the window centre
    static constexpr float kBackUp = 0.3f;     // and this share of the window height above it
    static constexpr float kSliderLength = 420.0f;
    static constexpr int kSliderRight = 320;   // the slider's track, right of the window centre
    static constexpr int kSliderDown = 40;     // its top below the medal
    static constexpr int kTitleUp = 30;        // the title above the medal

    // The window and its parts from the gui pack. font writes the rows (not owned).
    explicit SCORE_BOARD(VEL::FONT* font);
    ~SCORE_BOARD() override;
    SCORE_BOARD(const SCORE_BOARD&) = delete;
    SCORE_BOARD& operator=(const SCORE_BOARD&) = delete;

    // Appends a row for record with the thumbnail of the picture named face; the board does not sort.
    void AddItem(const GAME_RESULT& record, const std::string& face);
    int Update(int mode, float dt) override;
    // Answers 1.
    int Draw(int mode) override;

    // The thumbnail texture of face from the thumbnail pack, loaded on first use and kept;
    // null when it cannot be had (the row then shows the empty frame).
    VEL::VELTEX Thumbnail(const std::string& face);
    int ItemCount() const { return static_cast<int>(items.size()); }
    // The row centre of the k-th visible row (k from 0).
    int RowY(int k) const;

    std::vector<std::unique_ptr<ITEM_SCORE>> items;
    std::map<std::string, VEL::VELTEX> thumbnails;  // picture name -> texture (owned), null when missing
};

// The score board filled from the score file of the player folder playerDir (empty: no records),
// as the menu's score button opens it.
std::unique_ptr<SCORE_BOARD> OpenScoreBoard(VEL::FONT* font, const std::string& playerDir);

}  // namespace GAME
