#pragma once
// The open picture book of the menu: two page panels meeting at the spine and, down the left
// edge, one tab per category plus the saves tab. Built on the start-up thread, used by the main
// thread after.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace JST {
class BUTTONACT;
class JTILE_MAP_9;
}  // namespace JST

namespace GAME {

class PUZZLE_BOOK {
public:
    // The category a tab opens: 1..categories in catalogue order, kSavesTab for the saved puzzles.
    using TAB_CALLBACK = std::function<void(int category)>;

private:
    TAB_CALLBACK onTab;  // the tabs point at it: declared before them, so it outlives them

public:
    static constexpr int kSavesTab = 10;
    static constexpr int kTabTop = 100;         // pixels: first tab below the book's top, saves tab above its bottom
    static constexpr int kTabX = 47;            // pixels right of the book's left (plus the page offset)
    static constexpr float kTabStepCap = 1.2f;  // tab pitch: at most this many tab heights
    static constexpr int kCaptionUp = 5;        // pixels a caption sits above its tab's centre
    static constexpr int kSpineTile = 13;       // the left page's top-right tile: the spine's width
    static constexpr int kSpineTiles[3] = {13, 23, 33};  // the left page's spine column, drawn by the right page

    // Pages from the book pack, tabs from the menu pack; lays itself out for the engine's screen.
    // onTab runs inside UpdateTabs with the clicked tab's category.
    PUZZLE_BOOK(int categories, TAB_CALLBACK onTab);
    ~PUZZLE_BOOK();
    PUZZLE_BOOK(const PUZZLE_BOOK&) = delete;
    PUZZLE_BOOK& operator=(const PUZZLE_BOOK&) = delete;

    // Pages and tabs for a W x H screen.
    void Reset(int W, int H);
    // One frame of the tabs: category tabs until one is clicked, then the saves tab when shown; 1.
    int UpdateTabs();
    // Shows tab n (a category, or kSavesTab) as the open one: disabled, every other enabled.
    void SelectTab(int n);
    // Pages, category tabs, then the saves tab when shown; 0.
    int Draw();
    // The tab captions from the string table; a category without a caption shows its number.
    void DrawCaptions();
    // Tab category shows text instead of the string table's caption at its place.
    void SetCaption(int category, std::string text) { captions[category] = std::move(text); }
    void ShowSavesTab(bool on) { savesShown = on; }
    bool SavesTabShown() const { return savesShown; }
    int Categories() const { return static_cast<int>(tabs.size()) - 1; }
    JST::BUTTONACT* Tab(int category) const;
    JST::BUTTONACT* SavesTab() const { return tabs.back().get(); }

    int left = 0, top = 0, right = 0, bottom = 0;  // the book's frame area on the screen
    int spine = 0;                                 // pixels: width of the spine column
    bool savesShown = false;
    std::vector<std::unique_ptr<JST::BUTTONACT>> tabs;  // the categories in order, then the saves tab
    std::unique_ptr<JST::JTILE_MAP_9> leftPage;
    std::unique_ptr<JST::JTILE_MAP_9> rightPage;

private:
    // The page's outer rectangle w x h centred at cx, from the frame area's top.
    void PlacePage(JST::JTILE_MAP_9& page, int cx, int w, int h) const;

    std::map<int, std::string> captions;  // by category: captions that are not the string table's
};

}  // namespace GAME
