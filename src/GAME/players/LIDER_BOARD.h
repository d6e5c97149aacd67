#pragma once
// The leader board: every player who has finished a puzzle, highest score first, five rows at a time
// with a slider; the top three ranks are highlighted while on screen.
#include "GAME/players/BOARD_WINDOW.h"
#include "ST/JSPRITE.h"

#include <memory>
#include <string>
#include <vector>

namespace VEL { class FONT; }

namespace GAME {

class PROFILE;

class LIDER_BOARD : public BOARD_WINDOW {
public:
    static constexpr int kRows = 5;            // row slots shown at a time
    static constexpr int kTopRanks = 3;        // ranks drawn over the highlight
    static constexpr int kBackRight = 55;      // the banner, right of the window centre
    static constexpr float kBackUp = 0.35f;    // and this share of the window height above it
    static constexpr int kTableDown = 100;     // the first row slot below the banner
    static constexpr float kSliderRight = 1.8f;  // the slider lies a row width / this right of the centre
    static constexpr int kSliderDown = 80;     // its top below the banner
    static constexpr int kRowGap = 5;          // pixels between two row slots
    static constexpr int kTitleUp = 10;        // the title above the banner
    static constexpr int kRankLeft = 260;      // text centres from the row's centre: rank, name, score
    static constexpr int kNameLeft = 78;
    static constexpr int kScoreRight = 190;

    struct ENTRY {
        std::string name;
        int score = 0;
    };

    // The window and its parts from the gui pack. font writes the rows (not owned).
    explicit LIDER_BOARD(VEL::FONT* font);
    ~LIDER_BOARD() override;
    LIDER_BOARD(const LIDER_BOARD&) = delete;
    LIDER_BOARD& operator=(const LIDER_BOARD&) = delete;

    // Adds a player and keeps the list ordered by score, highest first (equal scores in the order added).
    void AddEntry(const std::string& name, int score);
    int Update(int mode, float dt) override;
    // Answers 1.
    int Draw(int mode) override;
    // The centre line of row slot i (0 to kRows - 1).
    int SlotY(int i) const;

    std::unique_ptr<JST::JSPRITE> table;      // one row slot
    std::unique_ptr<JST::JSPRITE> highlight;  // under the top ranks' slots
    std::vector<ENTRY> entries;
};

// The leader board filled with every player of the profile's list who has finished a puzzle and
// whose score can be read, as the menu's top button opens it.
std::unique_ptr<LIDER_BOARD> OpenLeaderBoard(VEL::FONT* font, PROFILE& profile);

}  // namespace GAME
