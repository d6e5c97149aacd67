/*
 * Turns a screen size into the book's frame area, gives every frame its centre, size and hit box
 * there, and draws one page of them with shared sprites. PlaceFrames works from the edges
 * ForScreen returns and has to run before DrawPage, which reads the places the frames hold. Pages
 * count from 0, while the selected index runs over the whole list.
 */
#include "ST/BOOK_PAGE_LAYOUT.h"

#include "ST/FRAME.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/WIDGET_SHARED.h"
#include "data/TUNING.h"

#include <algorithm>

namespace JST {

// Multiplying before dividing keeps the whole-number result exact: 2560 x 1080 gives 1080 * 16 / 9
// = 1920, and ForScreen then starts the span at (2560 - 1920) / 2 = 320.
int BOOK_PAGE_LAYOUT::SpanWidth(int W, int H) { return std::min(W, H * kWidestW / kWidestH); }

BOOK_PAGE_LAYOUT BOOK_PAGE_LAYOUT::ForScreen(int W, int H) {
    const GAME::TUNING_BOOK& b = GAME::tuning.book;
    const int span = SpanWidth(W, H), x0 = (W - span) / 2;
    const float w = static_cast<float>(span), h = static_cast<float>(H);
    return {x0 + b.offset_from_page + static_cast<int>(w * b.opt_size_ULX), static_cast<int>(h * b.opt_size_ULY) + kFrameAreaInset,
            x0 + static_cast<int>(w * b.opt_size_DRX) - b.offset_from_page, static_cast<int>(h * b.opt_size_DRY) - kFrameAreaInset, x0};
}

void BOOK_PAGE_LAYOUT::PlaceFrames(const std::vector<std::unique_ptr<FRAME>>& frames) const {
    const GAME::TUNING_BOOK& bk = GAME::tuning.book;
    const int cell = (right - left) / kColumns, half = (bottom - top) / 2;
    const float fcell = static_cast<float>(cell), fhalf = static_cast<float>(half);
    // The row centres are drawn towards each other by a tenth of a row: with top 0 and bottom 800,
    // half is 400 and the rows lie at 240 and 560, not 200 and 600.
    const float upperY = static_cast<float>(top + half - half / 2) + kZigzag * fhalf;
    const float lowerY = static_cast<float>(top + 2 * half - half / 2) - kZigzag * fhalf;
    const float side = fcell * bk.size_of_frames_in_percent;  // the longer side of a thumbnail
    for (std::size_t i = 0; i < frames.size(); ++i) {
        FRAME& f = *frames[i];
        const int k = static_cast<int>(i % kPerPage) + 1;
        const int column = k <= kColumns ? k : k - kColumns;
        // Odd columns step right and even ones left: with left 100 and cell 200 the centres are
        // 220, 380, 620 and 780.
        f.x = static_cast<float>(column * cell + left - cell / 2) + (k % 2 != 0 ? kZigzag : -kZigzag) * fcell;
        f.y = (k <= kColumns ? upperY : lowerY) + static_cast<float>(bk.count_pixel_for_frames_offset);
        const float iw = static_cast<float>(f.GetWidth()), ih = static_cast<float>(f.GetHeight());
        // The longer side becomes side and the other follows in proportion: 400 x 300 at side 160
        // gives 160 x 120. A frame with neither width nor height is skipped, since it would divide
        // by zero.
        if (f.GetWidth() > f.GetHeight())
            f.SetSize(static_cast<int>(side), static_cast<int>(ih * side / iw));
        else if (f.GetHeight() > 0)
            f.SetSize(static_cast<int>(iw * side / ih), static_cast<int>(side));
        f.SetAnchor(kAnchorCentre);
        f.hitW = static_cast<int>(static_cast<float>(f.hitW) * bk.frames_extra_boundbox);
        f.hitH = static_cast<int>(static_cast<float>(f.hitH) * bk.frames_extra_boundbox);
    }
}

void BOOK_PAGE_LAYOUT::DrawPage(const std::vector<std::unique_ptr<FRAME>>& frames, int page, int selected) {
    const int m = GAME::tuning.book.count_pixel_for_frame;
    JSPRITE* shadow = widgetShared.plateShadow;
    JSPRITE* mat = widgetShared.whitePlate;
    const int end = std::min(kPerPage * page + kPerPage, static_cast<int>(frames.size()));
    // Eleven frames at page 1 give indices 8 to 10; a page below 0 or past the end gives an empty
    // range.
    for (int i = std::max(kPerPage * page, 0); i < end; ++i) {
        FRAME& f = *frames[static_cast<std::size_t>(i)];
        const int w = static_cast<int>(f.QuadWidth() + static_cast<float>(m));
        const int h = static_cast<int>(f.QuadHeight() + static_cast<float>(m));
        if (i == selected && shadow) {
            shadow->SetSize(w, h);
            shadow->SetAnchor(kAnchorCentre);
            shadow->SetPos(static_cast<int>(f.x + kShadowOffset), static_cast<int>(f.y + kShadowOffset));
            shadow->angle = f.angle;
            shadow->DrawSliced(WIDGET_SHARED::kPlateShadowEdge);
        }
        if (mat) {
            mat->SetSize(w, h);
            mat->SetScale(1.0f, 1.0f);
            mat->SetAnchor(kAnchorCentre);
            mat->SetPos(static_cast<int>(f.x), static_cast<int>(f.y));
            mat->angle = f.angle;
            mat->DrawSliced(WIDGET_SHARED::kWhitePlateEdge);
        }
        f.Draw(0);
        if (f.label) f.label->Draw(f);
    }
    // The mat and the shadow are shared: the next user finds them upright.
    if (shadow) shadow->angle = 0.0f;
    if (mat) mat->angle = 0.0f;
}

void BOOK_PAGE_LAYOUT::EnablePageButtons(JBUTTONMAP4& prev, JBUTTONMAP4& next, int page, int count) {
    if (count < kPerPage) {
        next.SetEnabled(false);
        prev.SetEnabled(false);
        return;
    }
    prev.SetEnabled(page > 0);
    // The last page is (count - 1) / kPerPage, so 8 frames end at page 0 and 17 at page 2.
    next.SetEnabled(page < (count - 1) / kPerPage);
}

}  // namespace JST
