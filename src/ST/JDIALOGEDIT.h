#pragma once
// The new-player dialog: a small window with a name field, OK and Cancel.
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"
#include "ST/JTEXTBOX.h"

#include <functional>
#include <memory>
#include <string>

namespace VEL { class FONT; }

namespace JST {

class JDIALOGEDIT : public JSPRITE {
public:
    static constexpr int kOpen = 0, kEntered = 1, kClosed = -1;
    static constexpr int kBoxWidth = 400;       // pixels of the name field
    static constexpr float kBoxDrop = 50.0f;    // pixels the field lies below the window centre
    static constexpr float kButtonRise = 20.0f; // pixels the buttons lie above the window's bottom
    static constexpr float kTitleAt = -0.33f;   // title line, window heights from the centre
    static constexpr float kPromptAt = -0.12f;  // prompt line
    static constexpr float kTextDrop = 50.0f;   // pixels both lines are moved down

    // The window is the gui window_mini picture of the current pack; the two first arguments are
    // not used. The font draws the typed name and is not owned.
    JDIALOGEDIT(const char* unused1, const char* unused2, const char* boxFile, VEL::FONT* font);
    ~JDIALOGEDIT() override;

    // 1 when a name was entered (result holds it, the field is cleared); -1 to close without one.
    // A name the check refuses is not entered: the dialog stays open with the name in the field and
    // the check's answer in place of the prompt until the name is edited.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    int Query(int) override { return 1; }
    // Centres the window on the screen and places the buttons and the field.
    void Layout();

    VEL::FONT* font;
    std::unique_ptr<JBUTTONMAP4> ok;
    std::unique_ptr<JBUTTONMAP4> cancel;
    std::unique_ptr<JTEXTBOX> box;
    std::string result;  // the entered name, UTF-8; empty when none
    // Asked on OK with the name: empty takes it, anything else is the message that refuses it.
    // Unset: every name not empty is taken.
    std::function<std::string(const std::string& name)> check;
    std::string refusal;  // the message shown for the refused name; empty when none
};

}  // namespace JST
