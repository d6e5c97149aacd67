#pragma once
// One tab of the picture book: its pictures as tilted thumbnail frames, eight to a page, with
// page buttons and a page counter. Built on the start-up thread, used by the main thread after.
#include "ST/BOOK_PAGE_LAYOUT.h"
#include "data/CATALOGUE.h"

#include <memory>
#include <string>
#include <vector>

namespace JST {
class FRAME;
class JBUTTONMAP4;
}  // namespace JST

namespace GAME {

class PUZZLE_CATEGORY {
public:
    static constexpr int kPerPage = JST::BOOK_PAGE_LAYOUT::kPerPage;
    static constexpr int kColumns = JST::BOOK_PAGE_LAYOUT::kColumns;
    static constexpr int kFirstSelected = 1;    // the book opens on a page's second picture
    static constexpr int kDoubleClick = 999;    // Update's answer for a double-click
    static constexpr int kMaxPictures = kDoubleClick;  // so that a press answers an index below kDoubleClick
    static constexpr int kFrameAreaInset = JST::BOOK_PAGE_LAYOUT::kFrameAreaInset;

    // Thumbnails from the thumbnail pack, page buttons from the menu pack.
    explicit PUZZLE_CATEGORY(const CATALOGUE_CATEGORY& category);
    virtual ~PUZZLE_CATEGORY();
    PUZZLE_CATEGORY(const PUZZLE_CATEGORY&) = delete;
    PUZZLE_CATEGORY& operator=(const PUZZLE_CATEGORY&) = delete;

    // One frame of input: the index of a picture pressed (left or right), kDoubleClick for a
    // double-click, 0 otherwise (also after a page turn). Index 0 and "nothing" share the answer,
    // so owners that need the difference compare SelectedIndex before and after.
    virtual int Update();
    // The current page: mats, shadow under the selected picture, frames, labels, page buttons, counter.
    virtual void Draw();
    // Frame area from the screen size and the book's tuning, then Arrange; nothing without pictures.
    virtual void Layout(int W, int H);
    // Places every picture, the page buttons and the counter inside the frame area.
    void Arrange(const JST::BOOK_PAGE_LAYOUT& area);
    // Previous-page enabled after the first page, next-page before the last; both off for one page.
    void UpdatePageButtons();

    // False for a category without pictures: there is nothing to start.
    bool HasPicture() const { return !pictures.empty(); }
    // The selected picture, always one of this category's; null only when it has none.
    JST::FRAME* SelectedPicture() const;
    int SelectedIndex() const { return selected; }
    int Page() const { return page; }
    int PageCount() const { return pageCount; }
    int PictureCount() const { return static_cast<int>(pictures.size()); }
    // Index into the string table's tab captions.
    int Caption() const { return caption; }

    int selected = kFirstSelected;  // index in the whole category, kept within the pictures
    int page = 0;
    int pageCount = 0;
    int counterX = 0, counterY = 0;  // where the "page/pages" counter is printed
    std::vector<std::unique_ptr<JST::FRAME>> pictures;  // in catalogue order
    std::unique_ptr<JST::JBUTTONMAP4> nextPage;
    std::unique_ptr<JST::JBUTTONMAP4> prevPage;
    int caption = 0;
    std::string picturePack;  // the data pack of the full pictures; empty for plain files

protected:
    // Selects picture i, kept within the pictures.
    void Select(int i);
    void TurnPage(int by);
};

}  // namespace GAME
