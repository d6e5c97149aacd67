/*
 * Keeps names in the order they were added and shows them in reverse, a window of rows at a time.
 * Update works out how many rows fit, takes the scroll position from the slider and turns the
 * mouse position into a selection; Draw, ItemAtRow and RowCentreOf then rely on visibleRows and
 * firstRow from that call, so nothing is listed before the first Update. Changes of selection go
 * through Select, which keeps the index and the items' flags in step.
 */
#include "ST/JLISTBOX.h"

#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace JST {

JLISTBOX::JLISTBOX()
    : input(&VEL::GetGame().input),
      background(std::make_unique<JSPRITE>(GAME::resources.window_change_player.list_back.c_str(), 0)),
      stroke(std::make_unique<JSPRITE>(GAME::resources.window_change_player.item.c_str(), 0)),
      slider(std::make_unique<JVSLIDER_E>(GAME::resources.gui.slider.c_str(), GAME::resources.gui.slider_minus.c_str(),
                                          GAME::resources.gui.slider_plus.c_str())) {
    x = y = kStart;
    background->SetAnchor(kAnchorTopLeft);
    SetPos(x, y);
    SetSize(w, h);
    slider->SetMax(0);
}

JLISTBOX::~JLISTBOX() = default;

void JLISTBOX::SetPos(float px, float py) {
    x = px;
    y = py;
    background->x = px;
    background->y = py;
    PlaceSlider();
}

void JLISTBOX::PlaceSlider() {
    // The scroll bar runs down the list's right edge.
    slider->SetLength(h);
    // Depends on position, width and height, so both SetPos and SetSize end by calling
    // PlaceSlider.
    slider->SetPos(x + w, y);
}

void JLISTBOX::SetSize(float sw, float sh) {
    w = sw;
    h = sh;
    background->SetSize(static_cast<int>(sw), static_cast<int>(sh));
    background->SetAnchor(kAnchorTopLeft);
    PlaceSlider();
}

void JLISTBOX::AddItem(VEL::FONT* font, const std::string& text) {
    items.push_back({font, text, false});
    Select(Count() - 1);
    if (font) lineHeight = static_cast<int>(static_cast<float>(font->LineHeight()) * font->ScaleX());
    VEL::Log("Element added " + std::to_string(selected));
}

// An index out of range, such as -1 for an empty list, clears the flags and leaves nothing
// selected.
void JLISTBOX::Select(int index) {
    for (ITEM& it : items) it.selected = false;
    selected = index;
    if (index >= 0 && index < Count()) items[static_cast<std::size_t>(index)].selected = true;
}

void JLISTBOX::RemoveSelected() {
    if (selected < 0 || selected >= Count()) return;
    items.erase(items.begin() + selected);
    // Erasing the last remaining item makes this Select(-1), which means no selection.
    Select(Count() - 1);
}

void JLISTBOX::Remove(const std::string& text) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const ITEM& item) { return item.text == text; });
    if (it == items.end()) return;
    const int index = static_cast<int>(it - items.begin());
    if (index == selected) {
        RemoveSelected();
        return;
    }
    items.erase(it);
    // Items after the erased one move down by one: with 3 selected, removing 1 makes the same item
    // number 2.
    Select(index < selected ? selected - 1 : selected);
}

bool JLISTBOX::Contains(const std::string& text) const {
    for (const ITEM& it : items)
        if (it.text == text) return true;
    return false;
}

std::string JLISTBOX::SelectedText() const {
    if (selected < 0 || selected >= Count()) return {};
    return items[static_cast<std::size_t>(selected)].text;
}

// With 5 items and firstRow 0, row 0 shows item 4, the newest, and row 4 item 0. Row 5 gives -1
// and rows below it still lower numbers, so callers test for less than 0.
int JLISTBOX::ItemAtRow(int row) const { return Count() - (row + firstRow) - 1; }

bool JLISTBOX::RowCentreOf(const std::string& text, float& cx, float& cy) const {
    const int sh = StrokeHeight();
    for (int k = 0; k < visibleRows; ++k) {
        const int index = ItemAtRow(k);
        if (index < 0 || index >= Count() || items[static_cast<std::size_t>(index)].text != text) continue;
        // The middle of the rectangle Update tests for this row. With rows 40 high, row 2 has its
        // centre 80 + 20 = 100 below y.
        cx = x + stroke->QuadWidth() / 2.0f;
        cy = y + static_cast<float>(k * sh + sh / 2);
        return true;
    }
    return false;
}

int JLISTBOX::Update(int, float) {
    const int sh = StrokeHeight();
    // Whole rows only: a background 300 high with a stroke 70 high shows 4. The test keeps a
    // stroke without height from dividing by zero.
    visibleRows = sh > 0 ? static_cast<int>(background->QuadHeight()) / sh : 0;
    if (Count() > visibleRows) {
        if (!items.empty()) slider->Tick();
        // The highest scroll position puts the oldest name in the bottom row: 10 names in 4 rows
        // give 6, and row 3 is then item 10 - (3 + 6) - 1 = 0.
        slider->SetMax(Count() - visibleRows);
        firstRow = slider->GetValue();
    } else {
        firstRow = 0;
    }
    // Anything but 0 goes on, so the selection follows the mouse while the button is held, not
    // just on the press.
    if (input->left == 0) return 0;
    for (int k = 0; k < visibleRows; ++k) {
        const int index = ItemAtRow(k);
        if (index < 0 || index >= Count()) continue;  // an empty row selects nothing
        const float sw = stroke->QuadWidth();
        if (input->MouseInRect(x, y + static_cast<float>(k * sh), sw, static_cast<float>(sh))) Select(index);
    }
    return 0;
}

int JLISTBOX::Draw(int) {
    background->Draw(0);
    slider->Draw(0);
    const int sh = StrokeHeight();
    for (int k = 0; k < visibleRows; ++k) {
        const int index = ItemAtRow(k);
        if (index < 0 || index >= Count()) continue;
        const ITEM& it = items[static_cast<std::size_t>(index)];
        std::uint32_t colour = GAME::tuning.font_main_color;
        if (it.selected) {
            stroke->SetPos(static_cast<int>(x) + kStrokeX, static_cast<int>(y) + kStrokeY + k * sh);
            stroke->Draw(0);
            colour = kSelectedColor;
        }
        // An item without a font still gets its stroke, but no texts.
        if (!it.font) continue;
        const int ty = static_cast<int>(y) + kTextY + k * sh;
        it.font->SetColor(colour);
        it.font->align = VEL::FONT::kAlignLeftCentre;
        // Counts from the newest: of 5 items, index 4 is number 1 and index 0 is number 5.
        it.font->Print(static_cast<int>(x) + kNumberX, ty, "%i", Count() - index);
        it.font->SetColor(colour);
        it.font->align = VEL::FONT::kAlignLeftCentre;
        it.font->PrintText(static_cast<int>(x) + kNameX, ty, it.text);  // a name may hold '%'
    }
    // The rows leave their colour in the font; the first item's font goes back to white for
    // whoever prints with it next.
    if (!items.empty() && items.front().font) items.front().font->SetColor(kPlainColor);
    return 0;
}

}  // namespace JST
