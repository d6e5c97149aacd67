/*
 * Lists the save files of a player folder as framed thumbnails, page by page, and handles picking,
 * page turning and deletion. Fill turns files into entries through ReadEntry but does not place
 * them, so Layout or Arrange has to follow before they are drawn. Update and Draw then work on the
 * current page each frame. The fields selected and page both refer to positions in entries; Fill
 * and Delete change that list and bring them back in range with ClampSelection.
 */
#include "GAME/players/PUZZLE_SAVE_PANEL.h"

#include "GAME/puzzle_core/PUZZLE_OPTIONS.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/records/OWN_PICTURE_NAMES.h"
#include "ST/BOOK_PAGE_LAYOUT.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace GAME {

namespace {
// The frame area, the eight places of a page and their drawing are a picture category's.
// The buttons: shares of the frame area's right and bottom.
constexpr float kNextPageX = 0.65f;
constexpr float kPrevPageX = 0.51f;
constexpr float kPageButtonsY = 0.98f;
constexpr float kDeleteX = 0.95f;
constexpr float kDeleteY = kPageButtonsY;  // on the page buttons' row: higher up it covers the last entry's plate
constexpr double kRound = 0.5;             // the percentage is rounded half up
constexpr double kPercent = 100.0;
}  // namespace

// The menu pack stays selected until the constructor returns, so it covers the loading of all
// three buttons.
PUZZLE_SAVE_PANEL::PUZZLE_SAVE_PANEL() {
    VEL::PACK_SELECTION pack(resources.packs.menu_pack, tuning.pack_password);
    nextPage = std::make_unique<JST::JBUTTONMAP4>(resources.main_screen.next_page.c_str());
    prevPage = std::make_unique<JST::JBUTTONMAP4>(resources.main_screen.prev_page.c_str());
    deleteButton = std::make_unique<JST::BUTTONACT>(resources.main_screen.save_delete.c_str(), static_cast<JST::BUTTONACT::PLAIN_CALLBACK>(nullptr));
    UpdatePageButtons();
    VEL::Log("SavePanel created");
}

// Defined here because the header only forward-declares FRAME and the button classes, and
// unique_ptr needs the complete types to delete them.
PUZZLE_SAVE_PANEL::~PUZZLE_SAVE_PANEL() = default;

std::unique_ptr<JST::FRAME> PUZZLE_SAVE_PANEL::ReadEntry(const std::string& path) {
    PUZZLE_SAVE_DATA d;
    if (!ReadSave(path, d)) return nullptr;
    std::unique_ptr<JST::FRAME> f;
    {
        // A player's own picture has its thumbnail in the own-pictures folder, the catalogue's in the pack.
        const std::string own = d.pack.empty() ? OwnPicturePath(d.smallPicture) : std::string();
        // Has to outlive the FRAME constructor call below, which is given the thumbnail's name.
        // The pack name is empty for a player's own picture, whose path is a plain file.
        VEL::PACK_SELECTION pack(own.empty() ? resources.packs.pre_pack : std::string(), tuning.pack_password);
        // A count the cut never makes cannot be loaded, but the entry stays so it can be deleted.
        f = std::make_unique<JST::FRAME>((own.empty() ? d.smallPicture : own).c_str(), d.rotation, std::clamp(d.N, 0, PUZZLE_OPTIONS::kMaxN));
    }
    f->fullName = d.picture;
    f->savePath = path;
    // The share of the count - 1 joins that complete the picture; none for a count that needs no join.
    const int count = f->label->count;
    if (count > 1) {
        // Example: 9 pieces need 8 joins, so 1 join gives 12.5 + 0.5 = 13 percent. A damaged count
        // of 20 joins would give 250.5 and is held at 100.
        const double p = static_cast<double>(d.joins) / static_cast<double>(count - 1) * kPercent + kRound;
        f->label->SetProgress(static_cast<int>(std::clamp(p, 0.0, static_cast<double>(kMaxProgress))));
    }
    return f;
}

// Adds to the entries already present, so filling twice from one folder lists its saves twice
// unless Clear runs in between.
int PUZZLE_SAVE_PANEL::Fill(const std::string& folder) {
    VEL::Log("Adr in fill" + folder);
    if (folder.empty()) return 0;  // no player folder
    const std::string dir = folder.back() == '/' ? folder : folder + "/";
    int n = 0;
    for (const VEL::DIR_ENTRY& e : VEL::FILE_SYS::ListDirectory(dir, std::string("*") + PUZZLE_SAVE_DATA::kExtension, 0)) {
        VEL::Log("detected save " + e.name);
        const std::string path = dir + e.name;
        std::unique_ptr<JST::FRAME> f = ReadEntry(path);
        if (f == nullptr) {
            VEL::Log("File not opened " + path);
            continue;
        }
        entries.push_back(std::move(f));
        ++n;
    }
    ClampSelection();
    UpdatePageButtons();
    return n;
}

// Leaves selected and page alone, so a following Fill can return to the same spot. Until then they
// may point past the end, which is why the other methods test for an empty list first.
void PUZZLE_SAVE_PANEL::Clear() {
    VEL::Log("Clear start... ");
    if (entries.empty()) return;
    VEL::Log("Clearing..." + std::to_string(entries.size()));
    while (!entries.empty()) {
        VEL::Log("Deleting..." + entries.back()->savePath);
        VEL::Log("Erasing...");
        entries.pop_back();
    }
    VEL::Log("Clear ok");
}

void PUZZLE_SAVE_PANEL::ClampSelection() {
    if (entries.empty()) {
        selected = page = 0;
        return;
    }
    // Example with eight to a page: entry 19 was selected on page 2 and a refill finds 15 saves;
    // selected becomes 14 and page 14 / 8 = 1.
    selected = std::clamp(selected, 0, EntryCount() - 1);
    if (selected / kPerPage != page) page = selected / kPerPage;
}

// Clamps for itself, since selected is a public field that may be out of range here. The panel
// keeps ownership, so the pointer is valid only until the entry is deleted or cleared.
JST::FRAME* PUZZLE_SAVE_PANEL::SelectedEntry() const {
    if (entries.empty()) return nullptr;
    return entries[static_cast<std::size_t>(std::clamp(selected, 0, EntryCount() - 1))].get();
}

void PUZZLE_SAVE_PANEL::UpdatePageButtons() { JST::BOOK_PAGE_LAYOUT::EnablePageButtons(*prevPage, *nextPage, page, EntryCount()); }

void PUZZLE_SAVE_PANEL::Layout(int W, int H) {
    if (entries.empty()) return;
    const JST::BOOK_PAGE_LAYOUT area = JST::BOOK_PAGE_LAYOUT::ForScreen(W, H);
    Arrange(area);
}

void PUZZLE_SAVE_PANEL::Arrange(const JST::BOOK_PAGE_LAYOUT& area) {
    VEL::Log("Saves reset...");
    area.PlaceFrames(entries);
    nextPage->SetPos(area.AlongRight(kNextPageX), area.AlongBottom(kPageButtonsY));
    prevPage->SetPos(area.AlongRight(kPrevPageX), area.AlongBottom(kPageButtonsY));
    deleteButton->SetPos(area.AlongRight(kDeleteX), area.AlongBottom(kDeleteY));
}

int PUZZLE_SAVE_PANEL::Update() {
    if (entries.empty()) return kNoSaves;
    // Every entry of the page is updated each frame; a press or a double-click only selects.
    const int end = std::min(kPerPage * page + kPerPage, EntryCount());
    for (int i = std::max(kPerPage * page, 0); i < end; ++i)
        if (entries[static_cast<std::size_t>(i)]->Tick() != 0) selected = i;
    // Tick comes before IsEnabled so that the button is updated each frame even while disabled.
    // The enabled state is the only bound on page here, so UpdatePageButtons must run after each
    // turn.
    if (nextPage->Tick() != 0 && nextPage->IsEnabled()) {
        ++page;
        // A page turn selects the first entry of the new page, such as entry 16 on page 2, so the
        // selection stays on the visible page.
        selected = kPerPage * page;
        UpdatePageButtons();
    }
    if (prevPage->Tick() != 0 && prevPage->IsEnabled()) {
        --page;
        selected = kPerPage * page;
        UpdatePageButtons();
    }
    if (deleteButton->Tick() != 0 && Delete(kSelectedEntry) == kNoSaves) return kNoSaves;
    return 0;
}

int PUZZLE_SAVE_PANEL::Delete(int index) {
    if (index == kSelectedEntry) index = selected;
    // An index outside the list deletes nothing, but an empty panel is still reported as kNoSaves.
    if (index < 0 || index >= EntryCount()) return entries.empty() ? kNoSaves : 0;
    // A reference into the entry itself, so it must not be used after the erase below.
    const std::string& path = entries[static_cast<std::size_t>(index)]->savePath;
    VEL::Log("Deleting..." + path);
    VEL::FILE_SYS::DeleteFile(path);
    if (VEL::FILE_SYS::FileExists(path)) VEL::Log("Save not deleted " + path);
    VEL::Log("Erasing...");
    entries.erase(entries.begin() + index);
    --selected;
    // Deleting entry 0 takes selected to -1; it goes back to 0, which is now the entry that
    // followed, if there is one.
    if (selected < 0) {
        selected = 0;
        if (entries.empty()) return kNoSaves;
    }
    // Deleting entry 8, the first of page 1, selects entry 7; 7 is below 8 * 1, so the page goes
    // back to 0.
    if (selected < kPerPage * page) --page;
    ClampSelection();
    // The remaining entries have moved up in the list, so they are placed again for their new
    // positions.
    Layout(JGAMENAME.GetWidth(), JGAMENAME.GetHeight());
    UpdatePageButtons();
    return 0;
}

int PUZZLE_SAVE_PANEL::DeleteSave(const std::string& savePath) {
    const auto e = std::find_if(entries.begin(), entries.end(), [&](const auto& f) { return f->savePath == savePath; });
    return e == entries.end() ? 0 : Delete(static_cast<int>(e - entries.begin()));
}

void PUZZLE_SAVE_PANEL::Draw() {
    if (entries.empty()) return;
    VEL::GRAFIX* g = VELNAME;
    // Filtering is switched on after the early return and off at the end, so each path leaves this
    // method with the two calls balanced.
    g->SetFiltering(true);
    JST::BOOK_PAGE_LAYOUT::DrawPage(entries, page, selected);
    nextPage->Draw(0);
    prevPage->Draw(0);
    deleteButton->Draw(0);
    g->SetFiltering(false);
}

}  // namespace GAME
