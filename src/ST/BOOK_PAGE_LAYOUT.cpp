#include "ST/BOOK_PAGE_LAYOUT.h"

#include "ST/FRAME.h"
#include "data/TUNING.h"

namespace GAME {

BOOK_PAGE_LAYOUT BOOK_PAGE_LAYOUT::ForScreen(int W, int H) {
    const TUNING_BOOK& b = tuning.book;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    return {b.offset_from_page + static_cast<int>(w * b.opt_size_ULX), static_cast<int>(h * b.opt_size_ULY) + kFrameAreaInset,
            static_cast<int>(w * b.opt_size_DRX) - b.offset_from_page, static_cast<int>(h * b.opt_size_DRY) - kFrameAreaInset};
}

void BOOK_PAGE_LAYOUT::PlaceFrames(const std::vector<std::unique_ptr<FRAME>>& frames) const {
    const TUNING_BOOK& bk = tuning.book;
    const int cell = (right - left) / kColumns, half = (bottom - top) / 2;
    const float fcell = static_cast<float>(cell), fhalf = static_cast<float>(half);
    const float upperY = static_cast<float>(top + half - half / 2) + kZigzag * fhalf;
    const float lowerY = static_cast<float>(top + 2 * half - half / 2) - kZigzag * fhalf;
    const float side = fcell * bk.size_of_frames_in_percent;  // the longer side of a thumbnail
    for (std::size_t i = 0; i < frames.size(); ++i) {
        FRAME& f = *frames[i];
        const int k = static_cast<int>(i % kPerPage) + 1;
        const int column = k <= kColumns ? k : k - kColumns;
        f.x = static_cast<float>(column * cell + left - cell / 2) + (k % 2 != 0 ? kZigzag : -kZigzag) * fcell;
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
}

}  // namespace GAME
