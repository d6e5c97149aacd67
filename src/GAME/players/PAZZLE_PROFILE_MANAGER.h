#pragma once
// The player list window: the names of the players, OK to play as the selected one, Cancel, Add
// (opens the new-player dialog) and Delete. It only reports; the profile acts on its answers.
#include "ST/JBUTTONMAP4.h"
#include "ST/JDIALOGEDIT.h"
#include "ST/JLISTBOX.h"
#include "ST/JSPRITE.h"
#include "ST/ST.h"

#include <memory>
#include <string>

namespace VEL { class FONT; }

namespace GAME {

class PAZZLE_PROFILE_MANAGER : public JST::ST {
public:
    // Update answers.
    static constexpr int kNothing = 0;
    static constexpr int kOk = 1;       // OK or Enter: play as the selected name
    static constexpr int kCancel = -1;  // Cancel or Escape
    static constexpr int kDelete = -4;  // delete the selected name
    static constexpr int kNameEntered = 2;  // the new-player dialog gave EnteredName(), now listed and selected

    // Layout, in shares of the window's drawn width w and height h from its centre.
    static constexpr float kSideButtonsX = 0.28f;  // Add and Delete
    static constexpr float kAddY = -0.2f;
    static constexpr float kDeleteY = -0.07f;
    static constexpr float kBackX = -0.35f;        // the picture beside the names
    static constexpr float kTitleY = -0.4f;        // the title line, plus kTitleDrop pixels
    static constexpr int kTitleDrop = 35;
    // The name list, in shares of the window picture's width T: left edge T / 20 in from the
    // window's left, top 0.2 T below the window's top, a square of T / 2.
    static constexpr float kListLeft = 0.05f;
    static constexpr float kListTop = 0.2f;
    static constexpr float kListSide = 0.5f;
    static constexpr int kOkShift = 8;      // OK and Cancel lie a quad width / 8 either side of the centre, meeting there
    static constexpr int kOkOverhang = 4;   // and hang a quarter of their height below the window

    // Pictures from the current pack: the window, the name field of the new-player dialog, and the
    // gui and window_change_player pictures of the catalogue. font writes the title and the names
    // and is not owned.
    PAZZLE_PROFILE_MANAGER(const char* windowFile, const char* editBoxFile, VEL::FONT* font);
    ~PAZZLE_PROFILE_MANAGER() override;
    PAZZLE_PROFILE_MANAGER(const PAZZLE_PROFILE_MANAGER&) = delete;
    PAZZLE_PROFILE_MANAGER& operator=(const PAZZLE_PROFILE_MANAGER&) = delete;

    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    // Centres the window on a W x H screen and places everything on it.
    void Layout(int W, int H);
    // Shows the new-player dialog with its name field focused.
    void OpenDialog();
    // Adds name to the list (it becomes the selected one) unless the very same bytes are there.
    void AddName(const std::string& name);
    // The name the new-player dialog gave last.
    const std::string& EnteredName() const { return dialog->result; }

    bool visible = true;
    bool listMode = true;  // false while the new-player dialog is open
    std::unique_ptr<JST::JSPRITE> window;
    VEL::FONT* titleFont;
    VEL::FONT* listFont;
    std::unique_ptr<JST::JBUTTONMAP4> ok, cancel, add, del;
    std::unique_ptr<JST::JLISTBOX> list;
    std::unique_ptr<JST::JSPRITE> back;
    std::unique_ptr<JST::JDIALOGEDIT> dialog;

private:
    int UpdateList();
    int UpdateDialog();
};

}  // namespace GAME
