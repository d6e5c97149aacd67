#pragma once
// The resolution dialog: full screen and one of the window sizes the desktop can hold, or the
// desktop's own size. It edits the record's display choice in place; OK with a change asks for a
// mode switch and opens the confirmation, which switches back unless it is answered in time. The
// new choice is written only once the confirmation keeps it.
#include "GAME/settings/APPLY_RESOLUTION.h"
#include "ST/BUTTONACT.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VEL {
class FONT;
class ST_GAME;
}  // namespace VEL

namespace GAME {

struct PUZZLE_PLAYER_PROFILE;

// A video mode to hand to the engine's SystemReset.
struct VIDEO_MODE {
    int w = 0, h = 0;
    bool full = false;
    bool operator==(const VIDEO_MODE&) const = default;
};

class PUZZLE_RESOLUTION : public JST::JSPRITE {
public:
    static constexpr int kNothing = 0;
    static constexpr int kOk = 1;                 // closed; the mode in force is kept
    static constexpr int kCancel = -1;            // closed; the record's choice is as it was at opening
    static constexpr int kModeKept = 2;           // closed; the confirmation kept the new mode: write it now
    static constexpr int kFullScreenChanged = 3;
    static constexpr int kSwitchMode = -15;       // switch to the record's display choice now (on trial: not written)

    // Layout, pixels from the window centre.
    static constexpr int kTitleDY = -142;
    static constexpr int kFirstRowDY = -100;
    static constexpr int kRowStep = 46;           // a box is 40 pixels tall
    static constexpr int kBoxDX = -110;
    static constexpr int kLabelGap = 30;          // label start right of its box's centre
    static constexpr float kOkOverhang = 0.25f;   // OK and Cancel hang this share of their height below the window

    // One labelled check box; code is the display choice it stands for.
    struct ITEM {
        std::unique_ptr<JST::JBUTTONCHK> box;
        std::string label;
        int code = 0;
        // The label as drawn: its first printed line level with the box, so leading line breaks go.
        std::string_view Shown() const;
    };

    // Items for the engine's desktop size; the record's choice is checked. Pictures from the gui pack.
    PUZZLE_RESOLUTION(VEL::FONT* font, PUZZLE_PLAYER_PROFILE* settings);
    ~PUZZLE_RESOLUTION() override;
    PUZZLE_RESOLUTION(const PUZZLE_RESOLUTION&) = delete;
    PUZZLE_RESOLUTION& operator=(const PUZZLE_RESOLUTION&) = delete;

    int Update(int mode, float dt) override;
    // The dialog, or only the confirmation while it is open.
    int Draw(int mode) override;
    int Query(int) override { return 1; }
    // Centres the dialog and the open confirmation on the current screen.
    void Layout();

    // The item standing for a display choice among the offered sizes; null when it is not offered.
    ITEM* ItemFor(int code);
    bool ConfirmationOpen() const { return confirm != nullptr; }

    PUZZLE_PLAYER_PROFILE* settings;  // not owned; its screen and full fields are edited
    int openScreen = 0;               // the choice at opening, put back on Cancel and on revert
    bool openFull = false;
    VEL::FONT* font;
    ITEM fullScreen;
    std::vector<ITEM> sizes;          // offered sizes in order, the desktop's own size last
    std::unique_ptr<JST::BUTTONACT> ok;
    std::unique_ptr<JST::JBUTTONMAP4> cancel;
    std::unique_ptr<APPLY_RESOLUTION> confirm;

private:
    // Checks the items that show the record's choice.
    void CheckItems();
    void PutOpeningBack();
    int UpdateConfirmation();
    int Screen() const;
    bool Full() const;
};

// The mode a display choice stands for on this engine: the three sizes with full as given, 0 the
// desktop size with full as given, any other code the engine's configured size and full-screen flag.
VIDEO_MODE VideoModeFor(int screen, bool full, const VEL::ST_GAME& game);
// Switches the engine to the record's display choice (SystemReset).
void ApplyDisplayChoice(const PUZZLE_PLAYER_PROFILE& settings);

}  // namespace GAME
