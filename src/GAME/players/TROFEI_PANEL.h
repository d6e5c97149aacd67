#pragma once
// The trophy panel opened from the menu: the seven families at the player's current levels (a
// family not yet earned shows its first icon faint), each with its description on hover.
#include "GAME/puzzle_core/win_dialog/TROFEI.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VEL { class FONT; }

namespace GAME {

struct PUZZLE_PLAYER_PROFILE;

class TROFEI_PANEL : public JST::JSPRITE {
public:
    // Update answers.
    static constexpr int kNothing = 0;
    static constexpr int kClose = -1;  // OK, Enter or Escape: the controller deletes the panel

    // Layout, pixels from the window centre unless said otherwise.
    static constexpr int kBackUp = 230;           // the title banner
    static constexpr int kTitleUp = 255;          // the title text
    static constexpr float kOkOverhang = 0.25f;   // OK hangs this share of its height below the window
    static constexpr int kMagnifierLeft = 80;
    static constexpr int kMagnifierRise = 60;     // above the window's bottom edge
    static constexpr int kRowOffset = 100;        // first row above the centre, second row below it
    static constexpr int kIconGap = 10;           // between two neighbouring icons of a row
    static constexpr std::uint32_t kFaint = 0x33FFFFFFu;  // a family not yet earned

    // The window, banner, magnifier and OK from the gui pack, the icons from the trophy pack.
    // font writes the descriptions and is not owned; settings is the player's record (not owned;
    // null shows every family faint).
    TROFEI_PANEL(VEL::FONT* font, PUZZLE_PLAYER_PROFILE* settings);
    ~TROFEI_PANEL() override;
    TROFEI_PANEL(const TROFEI_PANEL&) = delete;
    TROFEI_PANEL& operator=(const TROFEI_PANEL&) = delete;

    int Update(int mode, float dt) override;
    int Draw(int mode) override;

    PUZZLE_PLAYER_PROFILE* settings;
    std::unique_ptr<JST::JBUTTONMAP4> ok;
    std::unique_ptr<JST::JSPRITE> back;
    std::unique_ptr<JST::JSPRITE> magnifier;
    VEL::FONT* font;
    std::vector<std::unique_ptr<TROFEI>> trophies;  // the seven families in order

private:
    void PlaceIcons();
};

}  // namespace GAME
