#pragma once
// The list of player names: newest first, numbered from 1, one selected row highlighted, and a
// vertical scroll bar when the names do not fit.
#include "ST/JSPRITE.h"
#include "ST/JVSLIDER_E.h"
#include "ST/ST.h"
#include "engine/INPUT.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VEL { class FONT; }

namespace JST {

class JLISTBOX : public JST::STO {
public:
    static constexpr float kStart = 100.0f;    // position and size before the owner sets them
    static constexpr int kNumberX = 45;        // pixels from the left: the row number
    static constexpr int kNameX = 100;         // the name
    static constexpr int kTextY = 40;          // pixels from the top of a row to its texts
    static constexpr int kStrokeX = 210;       // the selection stroke's position
    static constexpr int kStrokeY = 35;
    static constexpr std::uint32_t kSelectedColor = 0xFFBD683D;
    static constexpr std::uint32_t kPlainColor = 0xFFFFFFFF;

    struct ITEM {
        VEL::FONT* font;
        std::string text;
        bool selected;
    };

    // Pictures of the window_change_player and gui groups of the current pack.
    JLISTBOX();
    ~JLISTBOX() override;
    JLISTBOX(const JLISTBOX&) = delete;
    JLISTBOX& operator=(const JLISTBOX&) = delete;

    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    // The new item becomes the only selected one.
    void AddItem(VEL::FONT* font, const std::string& text);
    // Removes the selected item; the newest item is then selected, if any.
    void RemoveSelected();
    // Removes the first item with this text; the selection stays on its item (when that was the one
    // removed, the newest item is selected, if any).
    void Remove(const std::string& text);
    bool Contains(const std::string& text) const;
    // The selected item's text; empty when nothing is selected.
    std::string SelectedText() const;
    int Count() const { return static_cast<int>(items.size()); }
    // Top-left corner; the background follows.
    void SetPos(float px, float py);
    void SetSize(float sw, float sh);
    // The item a visible row shows (row 0 at the top), or -1 for an empty row.
    int ItemAtRow(int row) const;
    // The centre of the visible row that shows the item with this text, where a click selects it;
    // false when no visible row shows it.
    bool RowCentreOf(const std::string& text, float& cx, float& cy) const;

    float w = kStart, h = kStart;
    int visibleRows = 0;
    int lineHeight = 0;
    int selected = -1;
    int firstRow = 0;
    VEL::INPUT* input;
    std::unique_ptr<JSPRITE> background;
    std::unique_ptr<JSPRITE> stroke;
    std::unique_ptr<JVSLIDER_E> slider;
    std::vector<ITEM> items;

private:
    void Select(int index);
    void PlaceSlider();
    int StrokeHeight() const { return static_cast<int>(stroke->QuadHeight()); }
};

}  // namespace JST
