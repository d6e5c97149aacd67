// The profile's player list window and the welcome line.
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"

namespace GAME {

namespace {
constexpr float kWelcomeY = 0.8f;  // the welcome line sits at this share of the y it is given
}  // namespace

// The pack is selected only while the window loads its pictures; the names are added after that.
// At least one name is always put in, so OK and Delete have a row to work on.
void PROFILE::OpenManager() {
    if (manager) return;
    {
        VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        manager = std::make_unique<PAZZLE_PROFILE_MANAGER>(resources.gui.window.c_str(),
                                                           resources.window_change_player.edit_box.c_str(), font);
    }
    for (const VEL::DIR_ENTRY& e : ListPlayers()) manager->AddName(e.name);
    if (manager->list->Count() == 0) manager->AddName(DefaultName());
}

int PROFILE::UpdateManager() {
    if (!manager) return kNothing;
    switch (manager->Tick()) {
        case PAZZLE_PROFILE_MANAGER::kOk: {
            VEL::Log("manager send new name");
            // Copied out before the reset below destroys the list. WriteLastPlayer then makes a
            // missing folder, and only after that can Load write a default set.bin into it.
            name = profile_names::UsableName(manager->list->SelectedText(), DefaultName());
            VEL::Log("name lengh " + std::to_string(name.size()));
            manager.reset();
            WriteLastPlayer();
            Load();
            return kPlayerChanged;
        }
        case PAZZLE_PROFILE_MANAGER::kCancel:
            manager.reset();
            return kNothing;
        case PAZZLE_PROFILE_MANAGER::kDelete:
            return ManagerDelete();
        case PAZZLE_PROFILE_MANAGER::kNameEntered:
            return ManagerNameEntered();
        default:
            return kBusy;
    }
}

// The folder goes first and the row after it, so a failed delete changes nothing in the list. The
// name selected next becomes the current player. When the last row goes, the default name is
// listed again and WriteLastPlayer makes its folder anew. The window stays open throughout.
int PROFILE::ManagerDelete() {
    const std::string selected = manager->list->SelectedText();
    VEL::Log("DELETING " + VEL::FILE_SYS::PlayerFolder(dataFolder, selected));
    if (!DeletePlayerFolder(selected)) return kBusy;  // the name stays listed
    manager->list->RemoveSelected();  // the newest name left is selected
    if (manager->list->Count() == 0) manager->AddName(DefaultName());
    name = profile_names::UsableName(manager->list->SelectedText(), DefaultName());
    WriteLastPlayer();
    Load();
    return kPlayerChanged;
}

int PROFILE::ManagerNameEntered() {
    const std::string typed = manager->EnteredName();
    // Must be worked out before firstStart is cleared, since TakesFirstName reads that flag.
    const bool takesPlace = typed != name && TakesFirstName();
    firstStart = false;  // only the first name may take the default player's place
    // The new name is only listed at this point; its folder is made when OK picks it.
    if (!takesPlace) return kBusy;
    if (!RenamePlayerFolder(name, typed)) {
        VEL::Log("First player not renamed: " + FolderOf(name) + " to " + FolderOf(typed));
        return kBusy;  // both names stay listed
    }
    VEL::Log("First player named " + typed);
    manager->list->Remove(name);
    name = typed;
    // The rename has already put the folder under the new name, so this just records the name. The
    // settings in memory are still this player's, so no Load is needed.
    WriteLastPlayer();
    return kPlayerChanged;
}

void PROFILE::DrawManager() {
    if (manager) manager->Draw(0);
}

void PROFILE::LayoutManager(int W, int H) {
    if (manager) manager->Layout(W, H);
}

void PROFILE::DrawWelcome(int x, int y) {
    if (!font) return;
    // Once the dialog is closed, the greeting appears even if the default name was kept.
    if (firstStart && manager && !manager->listMode) return;  // the default player is not greeted before it has a name
    font->align = VEL::FONT::kAlignCentre;
    font->SetColor(tuning.font_main_color);
    // A y of 600 puts the line at 480.
    font->Print(x, static_cast<int>(kWelcomeY * static_cast<float>(y)), strings.main_header, name);
}

}  // namespace GAME
