/*
 * Runs a window that is in one of two modes, the name list or the new-player dialog on top of it,
 * with listMode telling which. Update passes the frame to the active mode alone and returns an
 * answer code for the owner, who then reads the selected or the entered name. OK and Cancel also
 * hide the window, while Delete and a new name leave it open. Layout places every part from the
 * window's own position and size, so it can run again for another screen size.
 */
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"

#include "GAME/records/PROFILE_NAMES.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

namespace GAME {

// The pack holding the pictures must be selected by the caller before this runs. The window and
// the dialog share windowFile, and one font serves the title, the names and the dialog. Layout
// comes last because it reads the sizes of the finished parts.
PAZZLE_PROFILE_MANAGER::PAZZLE_PROFILE_MANAGER(const char* windowFile, const char* editBoxFile, VEL::FONT* font)
    : window(std::make_unique<JST::JSPRITE>(windowFile, 0)),
      titleFont(font),
      listFont(font),
      ok(std::make_unique<JST::JBUTTONMAP4>(resources.gui.ok_button.c_str())),
      cancel(std::make_unique<JST::JBUTTONMAP4>(resources.gui.cancel_button.c_str())),
      add(std::make_unique<JST::JBUTTONMAP4>(resources.gui.flat.c_str())),
      del(std::make_unique<JST::JBUTTONMAP4>(resources.gui.flat.c_str())),
      list(std::make_unique<JST::JLISTBOX>()),
      back(std::make_unique<JST::JSPRITE>(resources.window_change_player.back.c_str(), 0)),
      dialog(std::make_unique<JST::JDIALOGEDIT>(windowFile, nullptr, editBoxFile, font)) {
    // A name is a folder's name too: one that cannot be a player's folder (the own pictures' one) is refused.
    dialog->check = [](const std::string& name) {
        // An empty answer stands for an accepted name; otherwise the answer is the text of the
        // refusal.
        return profile_names::IsUsableName(name) ? std::string() : strings.new_player_refused;
    };
    const VEL::ST_GAME& game = VEL::GetGame();
    Layout(game.GetWidth(), game.GetHeight());
}

PAZZLE_PROFILE_MANAGER::~PAZZLE_PROFILE_MANAGER() = default;

void PAZZLE_PROFILE_MANAGER::Layout(int W, int H) {
    const int cx = W / 2, cy = H / 2;
    window->SetPos(cx, cy);
    const float wx = window->x, wy = window->y;
    const float w = static_cast<float>(window->GetWidth()), h = static_cast<float>(window->GetHeight());
    // With a window 400 high and a button 40 high, y lands 200 - 10 = 190 below the window's
    // centre. Cancel copies this y, so OK has to be placed first.
    ok->SetPos(static_cast<int>(wx - ok->QuadWidth() / kOkShift),
               static_cast<int>(wy + h / 2 - static_cast<float>(ok->GetHeight()) / kOkOverhang));
    cancel->SetPos(static_cast<int>(wx + cancel->QuadWidth() / kOkShift), static_cast<int>(ok->y));
    add->SetPos(static_cast<int>(wx + kSideButtonsX * w), static_cast<int>(wy + kAddY * h));
    del->SetPos(static_cast<int>(wx + kSideButtonsX * w), static_cast<int>(wy + kDeleteY * h));
    back->SetPos(static_cast<int>(wx + kBackX * w), static_cast<int>(wy));
    const float T = w, U = h;  // the window picture's own size
    const int left = static_cast<int>(static_cast<float>(cx) - T / 2);
    const int top = static_cast<int>(static_cast<float>(cy) - U / 2);
    const int side = static_cast<int>(kListSide * T);
    // Both offsets scale with the width T, the vertical one too. On an 800 x 600 screen with a 500
    // x 400 window, left is 150 and top is 100, so the list starts at (175, 200) with a side of
    // 250.
    list->SetPos(static_cast<float>(static_cast<int>(static_cast<float>(left) + kListLeft * T)),
                 static_cast<float>(static_cast<int>(static_cast<float>(top) + kListTop * T)));
    list->SetSize(static_cast<float>(side), static_cast<float>(side));
    list->Tick();  // works out the visible rows for the new size
    dialog->Layout();
}

void PAZZLE_PROFILE_MANAGER::OpenDialog() {
    listMode = false;
    dialog->box->focused = true;
}

void PAZZLE_PROFILE_MANAGER::AddName(const std::string& name) {
    if (!list->Contains(name)) list->AddItem(listFont, name);
}

// Only one mode sees the input: while the dialog is open, the Enter and Escape checks of the list
// do not run, so finishing a name cannot also close the window.
int PAZZLE_PROFILE_MANAGER::Update(int, float) { return listMode ? UpdateList() : UpdateDialog(); }

// The list ticks before the buttons, so a selection it changes in this frame is the one an OK or
// Delete answer refers to. When OK and Cancel come in the same frame, OK wins.
int PAZZLE_PROFILE_MANAGER::UpdateList() {
    list->Tick();
    const VEL::INPUT& in = VEL::GetGame().input;
    if (ok->Tick() != 0 || in.GetKey(VEL::VK::Enter) == 1) {
        VEL::SoundPlay(JST::widgetShared.buttonPress);
        visible = false;
        return kOk;
    }
    if (cancel->Tick() != 0 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(JST::widgetShared.buttonPress);
        visible = false;
        return kCancel;
    }
    if (add->Tick() != 0) {
        VEL::SoundPlay(JST::widgetShared.buttonPress);
        OpenDialog();  // Delete is still looked at in this frame
    }
    if (del->Tick() != 0) {
        VEL::SoundPlay(JST::widgetShared.buttonPress);
        // The row stays in the list here; the owner removes it once the player's folder is gone.
        return kDelete;
    }
    return kNothing;
}

int PAZZLE_PROFILE_MANAGER::UpdateDialog() {
    const int c = dialog->Tick();
    if (c == JST::JDIALOGEDIT::kEntered) {
        // Listed before the answer goes out, so the owner finds the new name beside the old ones.
        AddName(dialog->result);
        listMode = true;
        return kNameEntered;
    }
    // A negative answer closes the dialog without a name; any other answer keeps it open for the
    // next frame.
    if (c < 0) listMode = true;
    return kNothing;
}

int PAZZLE_PROFILE_MANAGER::Draw(int) {
    if (!visible) return 0;
    JST::widgetShared.DrawDimming();
    window->Draw(0);
    back->Draw(0);
    if (titleFont) {
        titleFont->align = VEL::FONT::kAlignCentre;
        titleFont->SetColor(tuning.font_main_color);
        const float h = static_cast<float>(window->GetHeight());
        // A window 400 high puts the title at -160 + 35, so 125 above the window's centre.
        titleFont->Print(static_cast<int>(window->x), static_cast<int>(window->y + kTitleY * h + kTitleDrop),
                         strings.profile_manager_header);
    }
    list->Draw(0);
    ok->Draw(0);
    cancel->Draw(0);
    add->Draw(0);
    del->Draw(0);
    // The captions use the shared main font, or the list's font when there is none; with neither,
    // the buttons are drawn without text.
    if (VEL::FONT* font = JST::widgetShared.mainFont ? JST::widgetShared.mainFont : listFont) {
        for (const auto& [button, caption] : {std::pair{add.get(), &strings.player_selection_add},
                                              std::pair{del.get(), &strings.player_selection_del}}) {
            font->align = VEL::FONT::kAlignCentre;
            font->SetColor(tuning.font_main_color);
            font->Print(static_cast<int>(button->x), static_cast<int>(button->y), *caption);
        }
    }
    // Drawn last to lie over the list and its buttons, which stay on screen behind it.
    if (!listMode) dialog->Draw(0);
    return 0;
}

}  // namespace GAME
