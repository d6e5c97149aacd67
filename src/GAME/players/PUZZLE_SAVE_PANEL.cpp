#include "GAME/players/PUZZLE_SAVE_PANEL.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/puzzle_core/PUZZLE_OPTIONS.h"
#include "GAME/puzzle_core/PUZZLE_SAVE.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTONMAP4.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace GAME {

namespace {
// The frame area and the eight places of a page are a picture category's.
constexpr int kColumns = 4;                // entries a row; two rows a page
constexpr int kFrameAreaInset = 40;        // pixels the frame area keeps from the book's top and bottom
constexpr float kZigzag = 0.1f;            // share of a cell the thumbnails step left and right, and of a row up and down
constexpr int kShadowOffset = 10;          // pixels the selected entry's shadow lies down and right
// The buttons: shares of the frame area's right and bottom.
constexpr float kNextPageX = 0.65f;
constexpr float kPrevPageX = 0.51f;
constexpr float kPageButtonsY = 0.98f;
constexpr float kDeleteX = 0.95f;
constexpr float kDeleteY = kPageButtonsY;  // on the page buttons' row: higher up it covers the last entry's plate
constexpr double kRound = 0.5;             // the percentage is rounded half up
constexpr double kPercent = 100.0;
}  // namespace

PUZZLE_SAVE_PANEL::PUZZLE_SAVE_PANEL() {
    VEL::PACK_SELECTION pack(resources.packs.menu_pack, tuning.pack_password);
    nextPage = new JBUTTONMAP4(resources.main_screen.next_page.c_str());
    prevPage = new JBUTTONMAP4(resources.main_screen.prev_page.c_str());
    deleteButton = new BUTTONACT(resources.main_screen.save_delete.c_str(), static_cast<BUTTONACT::PLAIN_CALLBACK>(nullptr));
    UpdatePageButtons();
    VEL::Log("SavePanel created");
}

PUZZLE_SAVE_PANEL::~PUZZLE_SAVE_PANEL() {
    for (FRAME* f : entries) delete f;
    delete nextPage;
    delete prevPage;
    delete deleteButton;
}

FRAME* PUZZLE_SAVE_PANEL::ReadEntry(const std::string& path) {
    std::vector<unsigned char> bytes;
    PUZZLE_SAVE_DATA d;
    if (!VEL::FILE_SYS::ReadPlainFile(path, bytes) || !ParseSave(bytes.data(), bytes.size(), d)) return nullptr;
    FRAME* f = nullptr;
    {
        VEL::PACK_SELECTION pack(resources.packs.pre_pack, tuning.pack_password);
        // A count the cut never makes cannot be loaded, but the entry stays so it can be deleted.
        f = new FRAME(d.smallPicture.c_str(), d.rotation, std::clamp(d.N, 0, PUZZLE_OPTIONS::kMaxN));
    }
    f->fullName = d.picture;
    f->savePath = path;
    // The share of the count - 1 joins that complete the picture; none for a count that needs no join.
    const int count = f->label->count;
    if (count > 1) {
        const double p = static_cast<double>(d.joins) / static_cast<double>(count - 1) * kPercent + kRound;
        f->label->SetProgress(static_cast<int>(std::clamp(p, 0.0, static_cast<double>(kMaxProgress))));
    }
    return f;
}

int PUZZLE_SAVE_PANEL::Fill(const std::string& folder) {
    VEL::Log("Adr in fill" + folder);
    if (folder.empty()) return 0;  // no player folder
    const std::string dir = folder.back() == '/' ? folder : folder + "/";
    int n = 0;
    for (const VEL::DIR_ENTRY& e : VEL::FILE_SYS::ListDirectory(dir, std::string("*") + PUZZLE_SAVE_DATA::kExtension, 0)) {
        VEL::Log("detected save " + e.name);
        const std::string path = dir + e.name;
        FRAME* f = ReadEntry(path);
        if (f == nullptr) {
            VEL::Log("File not opened " + path);
            continue;
        }
        entries.push_back(f);
        ++n;
    }
    ClampSelection();
    UpdatePageButtons();
    return n;
}

void PUZZLE_SAVE_PANEL::Clear() {
    VEL::Log("Clear start... ");
    if (entries.empty()) return;
    VEL::Log("Clearing..." + std::to_string(entries.size()));
    while (!entries.empty()) {
        VEL::Log("Deleting..." + entries.back()->savePath);
        delete entries.back();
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
    selected = std::clamp(selected, 0, EntryCount() - 1);
    if (selected / kPerPage != page) page = selected / kPerPage;
}

FRAME* PUZZLE_SAVE_PANEL::SelectedEntry() const {
    if (entries.empty()) return nullptr;
    return entries[static_cast<std::size_t>(std::clamp(selected, 0, EntryCount() - 1))];
}

void PUZZLE_SAVE_PANEL::UpdatePageButtons() {
    if (EntryCount() < kPerPage) {
        nextPage->SetEnabled(false);
        prevPage->SetEnabled(false);
        return;
    }
    prevPage->SetEnabled(page > 0);
    nextPage->SetEnabled(page < (EntryCount() - 1) / kPerPage);
}

void PUZZLE_SAVE_PANEL::Layout(int W, int H) {
    if (entries.empty()) return;
    const TUNING_BOOK& b = tuning.book;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    Arrange(b.offset_from_page + static_cast<int>(w * b.opt_size_ULX), static_cast<int>(h * b.opt_size_ULY) + kFrameAreaInset,
            static_cast<int>(w * b.opt_size_DRX) - b.offset_from_page, static_cast<int>(h * b.opt_size_DRY) - kFrameAreaInset);
}

void PUZZLE_SAVE_PANEL::Arrange(int l, int t, int r, int b) {
    VEL::Log("Saves reset...");
    const TUNING_BOOK& bk = tuning.book;
    const int cell = (r - l) / kColumns, half = (b - t) / 2;
    const float fcell = static_cast<float>(cell), fhalf = static_cast<float>(half);
    const float upperY = static_cast<float>(t + half - half / 2) + kZigzag * fhalf;
    const float lowerY = static_cast<float>(t + 2 * half - half / 2) - kZigzag * fhalf;
    const float side = fcell * bk.size_of_frames_in_percent;  // the longer side of a thumbnail
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FRAME& f = *entries[i];
        const int k = static_cast<int>(i % kPerPage) + 1;  // every page repeats the same eight places
        const int column = k <= kColumns ? k : k - kColumns;
        f.x = static_cast<float>(column * cell + l - cell / 2) + (k % 2 != 0 ? kZigzag : -kZigzag) * fcell;
        f.y = (k <= kColumns ? upperY : lowerY) + static_cast<float>(bk.count_pixel_for_frames_offset);
        const float iw = static_cast<float>(f.GetWidth()), ih = static_cast<float>(f.GetHeight());
        if (f.GetWidth() > f.GetHeight())
            f.SetSize(static_cast<int>(side), static_cast<int>(ih * side / iw));
        else if (f.GetHeight() > 0)
            f.SetSize(static_cast<int>(iw * side / ih), static_cast<int>(side));
        f.SetAnchor(kAnchorCentre);
        f.hitW = static_cast<int>(static_cast<float>(f.hitW) * bk.frames_extra_boundbox);
        f.hitH = static_cast<int>(static_cast<float>(f.hitH) * bk.frames_extra_boundbox);
    }
    const float fr = static_cast<float>(r), fb = static_cast<float>(b);
    nextPage->SetPos(static_cast<int>(fr * kNextPageX), static_cast<int>(fb * kPageButtonsY));
    prevPage->SetPos(static_cast<int>(fr * kPrevPageX), static_cast<int>(fb * kPageButtonsY));
    deleteButton->SetPos(static_cast<int>(fr * kDeleteX), static_cast<int>(fb * kDeleteY));
}

int PUZZLE_SAVE_PANEL::Update() {
    if (entries.empty()) return kNoSaves;
    // Every entry of the page is updated each frame; a press or a double-click only selects.
    const int end = std::min(kPerPage * page + kPerPage, EntryCount());
    for (int i = std::max(kPerPage * page, 0); i < end; ++i)
        if (entries[static_cast<std::size_t>(i)]->Update(0, 0.0f) != 0) selected = i;
    if (nextPage->Update(0, 0.0f) != 0 && nextPage->IsEnabled()) {
        ++page;
        selected = kPerPage * page;
        UpdatePageButtons();
    }
    if (prevPage->Update(0, 0.0f) != 0 && prevPage->IsEnabled()) {
        --page;
        selected = kPerPage * page;
        UpdatePageButtons();
    }
    if (deleteButton->Update(0, 0.0f) != 0 && Delete(kSelectedEntry) == kNoSaves) return kNoSaves;
    return 0;
}

int PUZZLE_SAVE_PANEL::Delete(int index) {
    if (index == kSelectedEntry) index = selected;
    if (index < 0 || index >= EntryCount()) return entries.empty() ? kNoSaves : 0;
    FRAME* e = entries[static_cast<std::size_t>(index)];
    VEL::Log("Deleting..." + e->savePath);
    VEL::FILE_SYS::DeleteFile(e->savePath);
    if (VEL::FILE_SYS::FileExists(e->savePath)) VEL::Log("Save not deleted " + e->savePath);
    delete e;
    VEL::Log("Erasing...");
    entries.erase(entries.begin() + index);
    --selected;
    if (selected < 0) {
        selected = 0;
        if (entries.empty()) return kNoSaves;
    }
    if (selected < kPerPage * page) --page;
    ClampSelection();
    Layout(JGAMENAME.GetWidth(), JGAMENAME.GetHeight());
    UpdatePageButtons();
    return 0;
}

void PUZZLE_SAVE_PANEL::Draw() {
    if (entries.empty()) return;
    VEL::GRAFIX* g = VELNAME;
    const int m = tuning.book.count_pixel_for_frame;
    JSPRITE* shadow = globals.shadowSplain;
    JSPRITE* mat = globals.whiteSplain;
    g->SetFiltering(true);
    const int end = std::min(kPerPage * page + kPerPage, EntryCount());
    for (int i = std::max(kPerPage * page, 0); i < end; ++i) {
        FRAME& f = *entries[static_cast<std::size_t>(i)];
        const int w = static_cast<int>(f.QuadWidth() + static_cast<float>(m));
        const int h = static_cast<int>(f.QuadHeight() + static_cast<float>(m));
        if (i == selected && shadow) {
            shadow->SetSize(w, h);
            shadow->SetAnchor(kAnchorCentre);
            shadow->SetPos(static_cast<int>(f.x + kShadowOffset), static_cast<int>(f.y + kShadowOffset));
            shadow->angle = f.angle;
            shadow->Draw(0);
        }
        if (mat) {
            mat->SetSize(w, h);
            mat->SetScale(1.0f, 1.0f);
            mat->SetAnchor(kAnchorCentre);
            mat->SetPos(static_cast<int>(f.x), static_cast<int>(f.y));
            mat->angle = f.angle;
            mat->Draw(0);
        }
        f.Draw(0);
        if (f.label) f.label->Draw(f);
    }
    nextPage->Draw(0);
    prevPage->Draw(0);
    deleteButton->Draw(0);
    g->SetFiltering(false);
    if (shadow) shadow->angle = 0.0f;
    if (mat) mat->angle = 0.0f;
}

}  // namespace GAME
