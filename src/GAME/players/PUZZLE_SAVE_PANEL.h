#pragma once
// The book's saves tab: the current player's saved puzzles (".pzl" files of the player folder) as
// tilted thumbnails, eight to a page, laid out and drawn like a picture category, each with its
// piece count, rotation mark and completion percentage; pick one, turn pages, delete the selected
// save. Owned by the game controller for its whole life; main thread only.
#include "ST/BOOK_PAGE_LAYOUT.h"

#include <memory>
#include <string>
#include <vector>

namespace JST {
class BUTTONACT;
class FRAME;
class JBUTTONMAP4;
}  // namespace JST

namespace GAME {

class PUZZLE_SAVE_PANEL {
public:
    static constexpr int kPerPage = JST::BOOK_PAGE_LAYOUT::kPerPage;  // saves a page, as a picture category
    static constexpr int kNoSaves = -1;       // Update and Delete: no save is left
    static constexpr int kSelectedEntry = -1; // Delete's index for the selected entry
    static constexpr int kMaxProgress = 100;  // percent; damaged counts never show more

    // Empty, with its page and delete buttons from the menu pack.
    PUZZLE_SAVE_PANEL();
    ~PUZZLE_SAVE_PANEL();
    PUZZLE_SAVE_PANEL(const PUZZLE_SAVE_PANEL&) = delete;
    PUZZLE_SAVE_PANEL& operator=(const PUZZLE_SAVE_PANEL&) = delete;

    // Appends an entry for every readable save file of folder (a '/' is put after it when missing);
    // unreadable or malformed files are logged and skipped. The selection and page are kept, brought
    // back within the entries. Answers the number of entries made.
    int Fill(const std::string& folder);
    // Deletes every entry; the files stay. Selection and page are kept.
    void Clear();
    // The frame area from the screen size and the book's tuning, then Arrange; nothing without entries.
    void Layout(int W, int H);
    // Places the entries (the same eight places on every page) and the three buttons.
    void Arrange(const JST::BOOK_PAGE_LAYOUT& area);
    // Previous-page enabled after the first page, next-page before the last; both off for one page.
    void UpdatePageButtons();
    // One frame of input: kNoSaves when no save is left (also after deleting the last), else 0.
    int Update();
    // The current page: shadow under the selected entry, mats, frames, labels, then the buttons.
    void Draw();
    // Deletes the save file of entry index (kSelectedEntry: the selected one) and its entry; the
    // selection moves to the previous entry. kNoSaves when the panel is then empty, else 0.
    int Delete(int index);
    // Delete for the entry of the save file at savePath; 0 and nothing deleted when no entry has it.
    int DeleteSave(const std::string& savePath);

    // The selected entry (its savePath is the file to load); null only when there are none.
    JST::FRAME* SelectedEntry() const;
    int EntryCount() const { return static_cast<int>(entries.size()); }

    int selected = 0;              // index of the selected entry
    int page = 0;
    std::vector<std::unique_ptr<JST::FRAME>> entries;
    std::unique_ptr<JST::JBUTTONMAP4> nextPage;
    std::unique_ptr<JST::JBUTTONMAP4> prevPage;
    std::unique_ptr<JST::BUTTONACT> deleteButton;

private:
    // Selection within the entries, page on the selection when it is out of range or away from it.
    void ClampSelection();
    // Makes the entry of one save file; null when it cannot be read as a save.
    static std::unique_ptr<JST::FRAME> ReadEntry(const std::string& path);
};

}  // namespace GAME
