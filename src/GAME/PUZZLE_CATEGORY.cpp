/*
 * Shows one category of pictures as pages of thumbnails in two rows, with a selected picture, page
 * buttons and a counter. The members page and selected carry the state: Update changes them from
 * clicks, and Draw shows the thumbnails of that page with a shadow under the selected one. Layout
 * turns shares of the screen into a pixel area and Arrange places everything in it, so Layout has
 * to run before the first Draw. For an empty category Update, Layout and Draw do nothing.
 */
#include "GAME/PUZZLE_CATEGORY.h"

#include "GAME/GAME_GLOBALS.h"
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
constexpr float kZigzag = 0.1f;               // share of a cell the thumbnails step left and right, and of a row up and down
constexpr float kNextPageX = 0.78f;           // page buttons: shares of the frame area's right and bottom
constexpr float kPrevPageX = 0.38f;
constexpr float kPageButtonsY = 0.98f;
constexpr float kCounterX = 0.565f;           // page counter: share of the frame area's right
constexpr int kCounterUp = 32;                // pixels above the frame area's bottom
constexpr int kShadowOffset = 10;             // pixels the selected picture's shadow lies down and right
}  // namespace

PUZZLE_CATEGORY::PUZZLE_CATEGORY(const CATALOGUE_CATEGORY& category) : caption(category.caption) {
    {
        VEL::PACK_SELECTION pack(resources.packs.menu_pack, tuning.pack_password);
        nextPage = new JBUTTONMAP4(resources.main_screen.next_page.c_str());
        prevPage = new JBUTTONMAP4(resources.main_screen.prev_page.c_str());
    }
    {
        VEL::PACK_SELECTION pack(resources.packs.pre_pack, tuning.pack_password);
        pictures.reserve(category.pictures.size());
        for (const CATALOGUE_PICTURE& p : category.pictures) {
            auto* f = new FRAME(p.thumbnail.c_str(), p.amount, p.rotation);
            f->fullName = p.picture;
            pictures.push_back(f);
        }
    }
    // A category of one picture opens on it; one of none has nothing to select.
    Select(kFirstSelected);
    UpdatePageButtons();
    // Rounds up: at eight to a page, 16 pictures make 2 pages and 17 make 3.
    pageCount = PictureCount() / kPerPage + (PictureCount() % kPerPage != 0 ? 1 : 0);
}

PUZZLE_CATEGORY::~PUZZLE_CATEGORY() {
    for (FRAME* f : pictures) delete f;
    delete nextPage;
    delete prevPage;
}

// The inner max keeps the upper limit from becoming -1 for an empty category; selected is then 0.
void PUZZLE_CATEGORY::Select(int i) { selected = std::clamp(i, 0, std::max(0, PictureCount() - 1)); }

FRAME* PUZZLE_CATEGORY::SelectedPicture() const {
    if (pictures.empty()) return nullptr;
    return pictures[static_cast<std::size_t>(std::clamp(selected, 0, PictureCount() - 1))];
}

void PUZZLE_CATEGORY::UpdatePageButtons() {
    if (PictureCount() < kPerPage) {
        nextPage->SetEnabled(false);
        prevPage->SetEnabled(false);
        return;
    }
    prevPage->SetEnabled(page > 0);
    // The last page is (count - 1) / kPerPage: at eight to a page, 17 pictures end on page 2 and
    // 16 on page 1, so a full page is not followed by an empty one.
    nextPage->SetEnabled(page < (PictureCount() - 1) / kPerPage);
}

// Does not check the range itself; Update calls it only for an enabled button. The selection moves
// to the new page's first picture, and the buttons are refreshed last because they depend on page.
void PUZZLE_CATEGORY::TurnPage(int by) {
    page += by;
    Select(kPerPage * page);
    UpdatePageButtons();
}

int PUZZLE_CATEGORY::Update() {
    if (pictures.empty()) return 0;
    const int end = std::min(kPerPage * page + kPerPage, PictureCount());
    // Only the thumbnails of the open page get input, and the first one clicked ends the call, so
    // the page buttons are not updated in that frame.
    for (int i = kPerPage * page; i < end; ++i) {
        const int r = pictures[static_cast<std::size_t>(i)]->Update(0, 0.0f);
        if (r == JBUTTON::kLeftPress || r == JBUTTON::kRightPress) {
            Select(i);
            VEL::SoundPlay(globals.sounds.puzzle_selection);
            return i;
        }
        if (r == JBUTTON::kDoubleClick) {
            Select(i);
            return kDoubleClick;
        }
    }
    // Update comes before the IsEnabled test, so a disabled button is still updated but cannot
    // turn the page.
    if (nextPage->Update(0, 0.0f) != 0 && nextPage->IsEnabled()) TurnPage(1);
    if (prevPage->Update(0, 0.0f) != 0 && prevPage->IsEnabled()) TurnPage(-1);
    return 0;
}

void PUZZLE_CATEGORY::Layout(int W, int H) {
    if (pictures.empty()) return;
    const TUNING_BOOK& b = tuning.book;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    Arrange(b.offset_from_page + static_cast<int>(w * b.opt_size_ULX), static_cast<int>(h * b.opt_size_ULY) + kFrameAreaInset,
            static_cast<int>(w * b.opt_size_DRX) - b.offset_from_page, static_cast<int>(h * b.opt_size_DRY) - kFrameAreaInset);
}

void PUZZLE_CATEGORY::Arrange(int l, int t, int r, int b) {
    VEL::Log("Saves reset...");
    const TUNING_BOOK& bk = tuning.book;
    const int cell = (r - l) / kColumns, half = (b - t) / 2;
    const float fcell = static_cast<float>(cell), fhalf = static_cast<float>(half);
    // Each row starts from the middle of its half and moves a tenth of that half's height towards
    // the other: t = 100 and b = 500 give half = 200 and rows at 220 and 380, before the tuning
    // offset is added.
    const float upperY = static_cast<float>(t + half - half / 2) + kZigzag * fhalf;
    const float lowerY = static_cast<float>(t + 2 * half - half / 2) - kZigzag * fhalf;
    const float side = fcell * bk.size_of_frames_in_percent;  // the longer side of a thumbnail
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        FRAME& f = *pictures[i];
        const int k = static_cast<int>(i % kPerPage) + 1;  // every page repeats the same eight places
        const int column = k <= kColumns ? k : k - kColumns;
        // Odd places step right and even ones left: in the upper row, with l = 0 and cell = 200,
        // column 1 lands at 120 and column 2 at 280.
        f.x = static_cast<float>(column * cell + l - cell / 2) + (k % 2 != 0 ? kZigzag : -kZigzag) * fcell;
        f.y = (k <= kColumns ? upperY : lowerY) + static_cast<float>(bk.count_pixel_for_frames_offset);
        const float iw = static_cast<float>(f.GetWidth()), ih = static_cast<float>(f.GetHeight());
        // The longer side becomes side and the other keeps the proportion: 400 x 300 with side 200
        // gives 200 x 150. The height test keeps a thumbnail of size zero from dividing by zero.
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
    counterX = static_cast<int>(fr * kCounterX);
    counterY = b - kCounterUp;
}

void PUZZLE_CATEGORY::Draw() {
    if (pictures.empty()) return;
    VEL::GRAFIX* g = VELNAME;
    const int m = tuning.book.count_pixel_for_frame;
    JSPRITE* shadow = globals.shadowSplain;
    JSPRITE* mat = globals.whiteSplain;
    g->SetFiltering(true);
    const int end = std::min(kPerPage * page + kPerPage, PictureCount());
    for (int i = kPerPage * page; i < end; ++i) {
        FRAME& f = *pictures[static_cast<std::size_t>(i)];
        // The margin m is split over both sides: with m = 20 a thumbnail 200 wide gets a mat of
        // 220, showing 10 left and right.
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
            // The start-up gives this shared mat a scale of 1.1; at scale 1 it is drawn exactly w
            // by h.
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
    if (pageCount > 1 && widgetShared.mainFont) widgetShared.mainFont->Print(counterX, counterY, "%i/%i", page + 1, pageCount);
    g->SetFiltering(false);
    // Shadow and mat are shared sprites, so the tilt taken from the last thumbnail is removed
    // again.
    if (shadow) shadow->angle = 0.0f;
    if (mat) mat->angle = 0.0f;
}

}  // namespace GAME
