/*
 * Builds, lays out and draws an open book whose left edge carries clickable tabs. The constructor
 * loads two nine-tile pages and the tabs, then calls Reset, which derives the frame area from the
 * screen size and places everything in it. UpdateTabs passes a click through the tab to the book's
 * callback; it does not mark the tab as open, which is SelectTab's work. The saves tab is the last
 * in the list and is ticked and drawn only while savesShown is set.
 */
#include "GAME/book/PUZZLE_BOOK.h"

#include "GAME/GAME_GLOBALS.h"
#include "ST/BOOK_PAGE_LAYOUT.h"
#include "ST/BUTTONACT.h"
#include "ST/JTILE_MAP_9.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <array>
#include <string>

namespace GAME {

namespace {

// A tab that hands its user value to the book's callback.
class TAB : public JST::BUTTONACT {
public:
    TAB(const char* file, int value, const PUZZLE_BOOK::TAB_CALLBACK* callback)
        : JST::BUTTONACT(file, &TAB::Clicked, value), callback(callback) {}

private:
    static void Clicked(void* button) {
        // The cast goes back to BUTTONACT first, the type the pointer is taken to have had when it
        // became void*, and only then down to TAB.
        auto* tab = static_cast<TAB*>(static_cast<JST::BUTTONACT*>(button));
        // An empty callback is allowed; the click then does nothing.
        if (*tab->callback) (*tab->callback)(tab->userValue);
    }
    const PUZZLE_BOOK::TAB_CALLBACK* callback;  // the book's, which outlives its tabs
};

}  // namespace

PUZZLE_BOOK::PUZZLE_BOOK(int categories, TAB_CALLBACK callback) : onTab(std::move(callback)) {
    const RES_BOOK& b = resources.book;
    {
        VEL::PACK_SELECTION pack(resources.packs.book_pack, tuning.pack_password);
        // The names run row by row. The left page takes columns 1 to 3 and the right page 3 to 5,
        // so column 3, the spine, is in both.
        leftPage = std::make_unique<JST::JTILE_MAP_9>(
            std::array<std::string, JST::JTILE_MAP_9::kTiles>{b.b1_1, b.b2_1, b.b3_1, b.b1_2, b.b2_2, b.b3_2, b.b1_3, b.b2_3, b.b3_3});
        rightPage = std::make_unique<JST::JTILE_MAP_9>(
            std::array<std::string, JST::JTILE_MAP_9::kTiles>{b.b3_1, b.b4_1, b.b5_1, b.b3_2, b.b4_2, b.b5_2, b.b3_3, b.b4_3, b.b5_3});
    }
    // Read before the next line releases this tile's texture.
    spine = leftPage->GetTile(kSpineTile)->GetWidth();
    for (int code : kSpineTiles) leftPage->GetTile(code)->ReleaseTexture();
    {
        VEL::PACK_SELECTION pack(resources.packs.menu_pack, tuning.pack_password);
        for (int i = 0; i < std::max(0, categories); ++i)
            tabs.push_back(std::make_unique<TAB>(resources.gallery_button.c_str(), i + 1, &onTab));
        // Added even with no categories, so the list is never empty after construction; SavesTab,
        // and the division and front() in Reset, rely on that.
        tabs.push_back(std::make_unique<TAB>(resources.gallery_button.c_str(), kSavesTab, &onTab));
    }
    for (const std::unique_ptr<JST::BUTTONACT>& t : tabs) t->hoverSound = globals.sounds.button_over;
    // Needs the pages, the spine width and the tabs, so it comes after all of them.
    Reset(JGAMENAME.GetWidth(), JGAMENAME.GetHeight());
    savesShown = false;
    VEL::Log("PUZZLE_BOOK::PUZZLE_BOOK() OK");
}

PUZZLE_BOOK::~PUZZLE_BOOK() = default;

// With six categories, 1 to 6 answer entries 0 to 5, kSavesTab answers the last entry, and 0 or 7
// answers null. The book keeps ownership.
JST::BUTTONACT* PUZZLE_BOOK::Tab(int category) const {
    if (category == kSavesTab) return SavesTab();
    if (category < 1 || category > Categories()) return nullptr;
    return tabs[static_cast<std::size_t>(category - 1)].get();
}

void PUZZLE_BOOK::PlacePage(JST::JTILE_MAP_9& page, int cx, int w, int h) const {
    // Nine-tile SetPos centres the centre tile, which is off the page's middle when the outer and
    // the spine columns differ in width; the outer rectangle is placed instead.
    const int l = cx - w / 2;
    page.SetSize(w, h);
    // Width() and Height() are read after SetSize; when the page comes out larger than asked, it
    // grows to the right and downwards from the same corner.
    page.SetRect(l, top, l + std::max(w, page.Width()), top + std::max(h, page.Height()));
    const JST::JSPRITE* centre = page.tiles[JST::JTILE_MAP_9::kCentre].get();
    page.x = centre->x;  // so that a later SetSize keeps the page where it is
    page.y = centre->y;
}

void PUZZLE_BOOK::Reset(int W, int H) {
    VEL::Log("PUZZLE_BOOK::Reset()");
    const TUNING_BOOK& bk = tuning.book;
    // The book keeps to the screen's middle up to 16:9, as its frame area does.
    const int span = JST::BOOK_PAGE_LAYOUT::SpanWidth(W, H), x0 = (W - span) / 2;
    const float w = static_cast<float>(span), h = static_cast<float>(H);
    left = x0 + static_cast<int>(w * bk.opt_size_ULX);
    right = x0 + static_cast<int>(w * bk.opt_size_DRX);
    top = static_cast<int>(h * bk.opt_size_ULY);
    bottom = static_cast<int>(h * bk.opt_size_DRY);

    // The pages overlap by the spine; each is centred on its half of the frame area.
    const int pageW = W / 2 - left + spine / 2, pageH = bottom - top;
    const int quarter = (right - left) / 4;
    PlacePage(*leftPage, W / 2 - quarter + spine / 4, pageW, pageH);
    PlacePage(*rightPage, W / 2 + quarter - spine / 4 - 1, pageW, pageH);

    const unsigned n = static_cast<unsigned>(tabs.size());
    // The saves tab counts in n. A page height of 700 with 7 tabs gives a step of 100, which tabs
    // 60 high cap at 72.
    float step = static_cast<float>(static_cast<unsigned>(std::max(0, pageH)) / n);
    step = std::min(step, kTabStepCap * tabs.front()->QuadHeight());
    const int tabX = left - tabs.front()->GetWidth() / 8 + bk.offset_from_page + kTabX;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        tabs[i]->SetPos(tabX, static_cast<int>(static_cast<float>(top) + static_cast<float>(i) * step + kTabTop));
    }
    // The loop has placed the saves tab in line with the others; this moves it to the book's
    // bottom.
    SavesTab()->SetPos(left - SavesTab()->GetWidth() / 8 + bk.offset_from_page + kTabX, bottom - kTabTop);
    VEL::Log("PUZZLE_BOOK::Reset()  OK");
}

int PUZZLE_BOOK::UpdateTabs() {
    // A tab that answers non-zero ends the loop, so later categories are not ticked in that frame.
    // The callback runs inside it and so must not destroy the book.
    for (int i = 0; i < Categories(); ++i)
        if (tabs[static_cast<std::size_t>(i)]->Tick() != 0) break;
    if (savesShown) SavesTab()->Tick();
    return 1;
}

void PUZZLE_BOOK::SelectTab(int n) {
    for (const std::unique_ptr<JST::BUTTONACT>& t : tabs) t->SetEnabled(true);
    // A number without a tab leaves all of them enabled.
    if (JST::BUTTONACT* t = Tab(n)) t->SetEnabled(false);
}

int PUZZLE_BOOK::Draw() {
    leftPage->Draw(0);
    // Drawn second, so that it covers the overlap where the left page's spine tiles have no
    // texture.
    rightPage->Draw(0);
    for (int i = 0; i < Categories(); ++i) tabs[static_cast<std::size_t>(i)]->Draw(0);
    if (savesShown) SavesTab()->Draw(0);
    return 0;
}

void PUZZLE_BOOK::DrawCaptions() {
    VEL::FONT* f = JST::widgetShared.mainFont;
    if (!f) return;
    const std::vector<std::string>& table = strings.book_category;
    for (int i = 0; i < Categories(); ++i) {
        const JST::BUTTONACT& t = *tabs[static_cast<std::size_t>(i)];
        const int x = static_cast<int>(t.x), y = static_cast<int>(t.y - kCaptionUp);
        f->align = VEL::FONT::kAlignCentre;
        // Own captions are keyed from 1, the string table from 0: for i = 2 the order tried is
        // captions[3], table[2], then the number 3.
        if (const auto own = captions.find(i + 1); own != captions.end())
            f->Print(x, y, own->second);
        else if (static_cast<std::size_t>(i) < table.size())
            f->Print(x, y, table[static_cast<std::size_t>(i)]);
        else
            f->Print(x, y, "%i", i + 1);  // the catalogue has more categories than the string table captions
    }
    if (savesShown) {
        f->align = VEL::FONT::kAlignCentre;
        f->Print(static_cast<int>(SavesTab()->x), static_cast<int>(SavesTab()->y - kCaptionUp), strings.book_category_save);
    }
    // The font is shared, so it is left in its main colour for whoever prints next.
    f->SetColor(tuning.font_main_color);
}

}  // namespace GAME
