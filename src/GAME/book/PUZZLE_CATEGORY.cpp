/*
 * Holds one category's pictures as clickable frames and shows them a page at a time. The
 * constructor loads the thumbnails and page buttons; Layout or Arrange then has to place them
 * before they are drawn. Update turns clicks into a selection or a page turn, and Draw shows the
 * current page with its counter. The page and the selection move together: turning a page selects
 * its first picture.
 */
#include "GAME/book/PUZZLE_CATEGORY.h"

#include "GAME/GAME_GLOBALS.h"
#include "ST/BOOK_PAGE_LAYOUT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace GAME {

namespace {
constexpr float kNextPageX = 0.78f;           // page buttons: shares of the frame area's right and bottom
constexpr float kPrevPageX = 0.38f;
constexpr float kPageButtonsY = 0.98f;
constexpr float kCounterX = 0.565f;           // page counter: share of the frame area's right
constexpr int kCounterUp = 32;                // pixels above the frame area's bottom
// Stops the build if the catalogue may hold more pictures in a category than a tab can show.
static_assert(CATALOGUE::kMaxPictures <= static_cast<std::size_t>(PUZZLE_CATEGORY::kMaxPictures));
}  // namespace

PUZZLE_CATEGORY::PUZZLE_CATEGORY(const CATALOGUE_CATEGORY& category)
    : caption(category.caption), picturePack(resources.packs.low_pack) {
    {
        VEL::PACK_SELECTION pack(resources.packs.menu_pack, tuning.pack_password);
        nextPage = std::make_unique<JST::JBUTTONMAP4>(resources.main_screen.next_page.c_str());
        prevPage = std::make_unique<JST::JBUTTONMAP4>(resources.main_screen.prev_page.c_str());
    }
    {
        VEL::PACK_SELECTION pack(resources.packs.pre_pack, tuning.pack_password);
        const std::size_t shown = std::min(category.pictures.size(), static_cast<std::size_t>(kMaxPictures));
        if (shown < category.pictures.size())
            VEL::Log("A tab shows " + std::to_string(kMaxPictures) + " pictures at most: " +
                     std::to_string(category.pictures.size() - shown) + " are left out");
        pictures.reserve(shown);
        for (std::size_t i = 0; i < shown; ++i) {
            const CATALOGUE_PICTURE& p = category.pictures[i];
            auto f = std::make_unique<JST::FRAME>(p.thumbnail.c_str(), p.amount, p.rotation);
            // The frame shows the thumbnail; the full picture is kept by name only.
            f->fullName = p.picture;
            pictures.push_back(std::move(f));
        }
    }
    // A category of one picture opens on it; one of none has nothing to select.
    Select(kFirstSelected);
    UpdatePageButtons();
    // Rounds up: if a page held 6 pictures, 13 of them would give 2 full pages and 1 more.
    pageCount = PictureCount() / kPerPage + (PictureCount() % kPerPage != 0 ? 1 : 0);
}

PUZZLE_CATEGORY::~PUZZLE_CATEGORY() = default;

// The inner max keeps the upper bound from falling to -1 on an empty category, as std::clamp
// requires low <= high; the selection is then 0.
void PUZZLE_CATEGORY::Select(int i) { selected = std::clamp(i, 0, std::max(0, PictureCount() - 1)); }

// Null for an empty category; otherwise the frame still belongs to the category.
JST::FRAME* PUZZLE_CATEGORY::SelectedPicture() const {
    if (pictures.empty()) return nullptr;
    return pictures[static_cast<std::size_t>(std::clamp(selected, 0, PictureCount() - 1))].get();
}

void PUZZLE_CATEGORY::UpdatePageButtons() { JST::BOOK_PAGE_LAYOUT::EnablePageButtons(*prevPage, *nextPage, page, PictureCount()); }

// The page number is not checked here. Update calls this only for an enabled button, and
// UpdatePageButtons has to run after each change to keep that test right.
void PUZZLE_CATEGORY::TurnPage(int by) {
    page += by;
    Select(kPerPage * page);
    UpdatePageButtons();
}

int PUZZLE_CATEGORY::Update() {
    if (pictures.empty()) return 0;
    // The last page may be short: with 6 to a page and 13 pictures, page 2 covers index 12 alone.
    const int end = std::min(kPerPage * page + kPerPage, PictureCount());
    for (int i = kPerPage * page; i < end; ++i) {
        const int r = pictures[static_cast<std::size_t>(i)]->Tick();
        // A press or a double click returns at once, so the remaining frames and the page buttons
        // are not ticked in that frame.
        if (r == JST::JBUTTON::kLeftPress || r == JST::JBUTTON::kRightPress) {
            Select(i);
            VEL::SoundPlay(globals.sounds.puzzle_selection);
            return i;
        }
        if (r == JST::JBUTTON::kDoubleClick) {
            Select(i);
            return kDoubleClick;
        }
    }
    // Tested as well as the tick, because TurnPage relies on a disabled button never turning the
    // page.
    if (nextPage->Tick() != 0 && nextPage->IsEnabled()) TurnPage(1);
    if (prevPage->Tick() != 0 && prevPage->IsEnabled()) TurnPage(-1);
    return 0;
}

void PUZZLE_CATEGORY::Layout(int W, int H) {
    if (pictures.empty()) return;
    const JST::BOOK_PAGE_LAYOUT area = JST::BOOK_PAGE_LAYOUT::ForScreen(W, H);
    Arrange(area);
}

void PUZZLE_CATEGORY::Arrange(const JST::BOOK_PAGE_LAYOUT& area) {
    VEL::Log("Saves reset...");
    // Places the frames of all pages at once, which is why TurnPage needs no new layout.
    area.PlaceFrames(pictures);
    nextPage->SetPos(area.AlongRight(kNextPageX), area.AlongBottom(kPageButtonsY));
    prevPage->SetPos(area.AlongRight(kPrevPageX), area.AlongBottom(kPageButtonsY));
    counterX = area.AlongRight(kCounterX);
    counterY = area.bottom - kCounterUp;
}

void PUZZLE_CATEGORY::Draw() {
    if (pictures.empty()) return;
    VEL::GRAFIX* g = VELNAME;
    // Switched on for the thumbnails, buttons and counter, and off again at the end, so the early
    // return has to stay above this line.
    g->SetFiltering(true);
    JST::BOOK_PAGE_LAYOUT::DrawPage(pictures, page, selected);
    nextPage->Draw(0);
    prevPage->Draw(0);
    // Pages count from 0 inside and from 1 on the screen; a single page shows no counter.
    if (pageCount > 1 && JST::widgetShared.mainFont) JST::widgetShared.mainFont->Print(counterX, counterY, "%i/%i", page + 1, pageCount);
    g->SetFiltering(false);
}

}  // namespace GAME
