/*
 * Keeps a frame and an entry in own for each picture on the tab, in step index for index, and lets
 * the player delete the selected one. The constructor and later imports both go through Add, while
 * Remove deletes the files before it touches either list. Both end in Refresh, which settles page
 * count, page, selection and layout. A failed deletion is held as a flag until TakeRemoveFailure
 * fetches it. With no picture left, Draw shows the text plate in place of the page.
 */
#include "GAME/own_pictures/OWN_PICTURES_CATEGORY.h"

#include "GAME/GAME_GLOBALS.h"
#include "ST/BOOK_PAGE_LAYOUT.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace GAME {

namespace {
constexpr float kRemoveX = 0.95f;      // the remove button: shares of the frame area's right and bottom,
constexpr float kRemoveY = 0.98f;      // where the saves panel has its delete button
constexpr int kPlatePad = 24;          // pixels around the empty page's text
}  // namespace

// The remove button must exist before the first Add: Add calls Refresh, whose Layout places the
// button.
OWN_PICTURES_CATEGORY::OWN_PICTURES_CATEGORY(const OWN_PICTURE_STORE& s) : PUZZLE_CATEGORY(CATALOGUE_CATEGORY{}), store(s) {
    picturePack.clear();  // the copies are plain files
    {
        const VEL::PACK_SELECTION pack(resources.packs.menu_pack, tuning.pack_password);
        removeButton = std::make_unique<JST::BUTTONACT>(resources.main_screen.save_delete.c_str(), static_cast<JST::BUTTONACT::PLAIN_CALLBACK>(nullptr));
    }
    for (const OWN_PICTURE& p : store.List()) Add(p);
    // Each Add selected its own picture, so selection and page go back to the start.
    selected = kFirstSelected;
    page = 0;
    Refresh();
    VEL::Log("Own pictures: " + std::to_string(PictureCount()));
}

OWN_PICTURES_CATEGORY::~OWN_PICTURES_CATEGORY() = default;

void OWN_PICTURES_CATEGORY::Add(const OWN_PICTURE& p) {
    // Pictures past kMaxPictures keep their files but enter neither list. The store is listed only
    // in the constructor, so a later Remove does not bring them in.
    if (PictureCount() == kMaxPictures) {
        VEL::Log("Own pictures: the tab is full, " + p.picture + " is not shown");
        return;
    }
    std::unique_ptr<JST::FRAME> f;
    {
        const VEL::PACK_SELECTION plain("", "");
        f = std::make_unique<JST::FRAME>(p.thumbnail.c_str(), kPieces, false);
    }
    f->fullName = p.picture;
    pictures.push_back(std::move(f));
    own.push_back(p);
    selected = PictureCount() - 1;
    page = selected / kPerPage;
    Refresh();
}

bool OWN_PICTURES_CATEGORY::Remove(int i) {
    if (i < 0 || i >= PictureCount()) return false;
    const auto at = static_cast<std::size_t>(i);
    // The files go first: if that fails, frame and entry stay as they are, and the flag lets the
    // shelf show a message.
    if (!store.Remove(own[at])) {
        removeFailed = true;
        return false;
    }
    pictures.erase(pictures.begin() + i);
    own.erase(own.begin() + i);
    // The selection moves to the picture before, as the saves panel's delete does.
    selected = std::max(0, i - 1);
    // Removing picture kPerPage, the first of page 1, selects kPerPage - 1 and so turns back to
    // page 0.
    page = std::min(page, selected / kPerPage);
    Refresh();
    return true;
}

bool OWN_PICTURES_CATEGORY::TakeRemoveFailure() { return std::exchange(removeFailed, false); }

void OWN_PICTURES_CATEGORY::Refresh() {
    // Rounded up: kPerPage + 1 pictures give 1 + 1 = 2 pages. None give 0, and the max below then
    // keeps page at 0.
    pageCount = PictureCount() / kPerPage + (PictureCount() % kPerPage != 0 ? 1 : 0);
    page = std::clamp(page, 0, std::max(0, pageCount - 1));
    Select(selected);
    UpdatePageButtons();
    const VEL::ST_GAME& game = JGAMENAME;
    // Until a layout has stored a screen size, the game's own size is used.
    Layout(screenW > 0 ? screenW : game.GetWidth(), screenH > 0 ? screenH : game.GetHeight());
}

int OWN_PICTURES_CATEGORY::Update() {
    const int r = PUZZLE_CATEGORY::Update();
    if (r != 0 || !HasPicture()) return r;
    if (removeButton->Tick() != 0) {
        VEL::SoundPlay(globals.sounds.button_press);
        // The result is not needed here, since a failed deletion is reported through removeFailed.
        Remove(selected);
    }
    return 0;
}

void OWN_PICTURES_CATEGORY::Layout(int W, int H) {
    screenW = W;
    screenH = H;
    PUZZLE_CATEGORY::Layout(W, H);
    const JST::BOOK_PAGE_LAYOUT area = JST::BOOK_PAGE_LAYOUT::ForScreen(W, H);
    removeButton->SetPos(area.AlongRight(kRemoveX), area.AlongBottom(kRemoveY));
}

void OWN_PICTURES_CATEGORY::Draw() {
    if (HasPicture()) {
        PUZZLE_CATEGORY::Draw();
        removeButton->Draw(0);
        return;
    }
    VEL::FONT* f = JST::widgetShared.mainFont;
    const JST::BOOK_PAGE_LAYOUT area = JST::BOOK_PAGE_LAYOUT::ForScreen(screenW, screenH);
    const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
    std::vector<std::string> lines;
    std::istringstream text(strings.own_pictures_how);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    if (f == nullptr || lines.empty()) return;
    const int lineH = f->TextHeight("");
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, f->TextWidth(l));
    const int h = lineH * static_cast<int>(lines.size());
    if (JST::JSPRITE* plate = JST::widgetShared.whitePlate) {
        plate->SetSize(widest + 2 * kPlatePad, h + 2 * kPlatePad);
        plate->SetScale(1.0f, 1.0f);
        plate->SetAnchor(JST::kAnchorCentre);
        plate->SetPos(cx, cy);
        plate->DrawSliced(JST::WIDGET_SHARED::kWhitePlateEdge);
    }
    f->SetColor(tuning.font_main_color);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        f->align = VEL::FONT::kAlignCentre;
        // Two lines of height 20 give h = 40 and line centres at cy - 10 and cy + 10.
        f->PrintText(cx, cy - h / 2 + lineH / 2 + static_cast<int>(i) * lineH, lines[i]);
    }
}

}  // namespace GAME
