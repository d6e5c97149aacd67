#pragma once
// Where the book's open pages put their eight tilted frames, and how a page of them is drawn:
// shared by the picture categories and the saves panel, which show their frames the same way.
#include <memory>
#include <vector>

namespace JST {

class FRAME;
class JBUTTONMAP4;

struct BOOK_PAGE_LAYOUT {
    static constexpr int kPerPage = 8;          // frames a page
    static constexpr int kColumns = 4;          // frames a row; two rows a page
    static constexpr int kFrameAreaInset = 40;  // pixels the frame area keeps from the book's top and bottom
    static constexpr float kZigzag = 0.1f;      // share of a cell frames step left and right, and of a row up and down
    static constexpr int kShadowOffset = 10;    // pixels the selected frame's shadow lies down and right
    static constexpr int kWidestW = 16, kWidestH = 9;  // the widest shape the book's tuned shares are taken of

    int left = 0, top = 0, right = 0, bottom = 0;  // the frame area
    int originX = 0;  // left edge of the screen's middle part the book is laid out in

    // The width of the screen's middle part the book is laid out in: the whole width up to 16:9,
    // so a wider screen shows the book in its middle with the table cloth either side.
    static int SpanWidth(int W, int H);
    // The frame area of the open book on a W x H screen, from the book's tuning.
    static BOOK_PAGE_LAYOUT ForScreen(int W, int H);
    // A point share of the way from the book's part's left edge to the frame area's right.
    int AlongRight(float share) const { return originX + static_cast<int>(static_cast<float>(right - originX) * share); }
    // A point share of the way from the screen's top to the frame area's bottom.
    int AlongBottom(float share) const { return static_cast<int>(static_cast<float>(bottom) * share); }
    // Places and sizes every frame; each page repeats the same eight places.
    void PlaceFrames(const std::vector<std::unique_ptr<FRAME>>& frames) const;
    // Draws the frames of a page, each on the shared white mat tilted with it, the selected one
    // over the shared shadow; the caller turns smoothing on around it.
    static void DrawPage(const std::vector<std::unique_ptr<FRAME>>& frames, int page, int selected);
    // The page buttons for count frames shown at page: both off while they fit one page, else
    // each on where there is a page to turn to.
    static void EnablePageButtons(JBUTTONMAP4& prev, JBUTTONMAP4& next, int page, int count);
};

}  // namespace JST
