#pragma once
// What the score board and the leader board share: the gui pack's window with a title over its
// banner, an OK button that closes the board (so do Enter and Escape) and a vertical slider that scrolls
// the rows, hidden while they fit. Each board makes the parts and draws its rows.
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"
#include "ST/JVSLIDER_E.h"

#include <memory>
#include <string>

namespace VEL { class FONT; }

namespace GAME {

class BOARD_WINDOW : public JST::JSPRITE {
public:
    // Update answers.
    static constexpr int kNothing = 0;
    static constexpr int kClose = -1;  // OK, Enter or Escape: the controller deletes the board

    static constexpr float kOkOverhang = 0.25f;  // OK hangs this share of its height below the window

    VEL::FONT* font;  // writes the rows (not owned)
    std::unique_ptr<JST::JVSLIDER_E> slider;
    std::unique_ptr<JST::JBUTTONMAP4> ok;
    std::unique_ptr<JST::JSPRITE> back;  // the banner the title stands over
    int firstRow = 0;               // the row shown on top

protected:
    // The window picture from the gui pack.
    explicit BOARD_WINDOW(VEL::FONT* rowFont);

    // OK, Enter or Escape answers kClose with the button sound; otherwise the slider scrolls count rows
    // shown rows at a time.
    int UpdateWindow(int count, int rows);
    // The dimming, the window, the banner with title titleUp pixels above it, OK and the slider.
    void DrawWindow(const std::string& title, int titleUp);
};

}  // namespace GAME
