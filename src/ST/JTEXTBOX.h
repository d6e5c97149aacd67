#pragma once
// A one-line field for typing a player name: the letters set as the font sets any text, a blinking
// caret, and a refusal of the characters a folder name cannot safely hold. The font's line height
// (the cell width) gives the field's height and its length limit.
#include "ST/JSPRITE.h"
#include "ST/ST.h"
#include "engine/INPUT.h"

#include <memory>
#include <string>

namespace VEL { class FONT; }

namespace JST {

class JTEXTBOX : public JST::ST {
public:
    // Update answers.
    static constexpr int kNothing = 0, kTyped = 1, kBackspace = 2, kDelete = 3;
    static constexpr float kStartWidth = 200.0f;    // pixels
    static constexpr float kHeightCells = 1.7f;     // field height in cell widths
    static constexpr int kStartMaxLength = 15;      // characters before the size is known
    static constexpr int kLeftMargin = 20;          // pixels before the first cell
    static constexpr int kMinCellWidth = 1;         // pixels; a font without line height still gets cells
    static constexpr float kBlinkOn = 0.5f;         // seconds the caret shows
    static constexpr float kBlinkPeriod = 1.0f;     // seconds of a blink cycle

    JTEXTBOX(const char* backgroundFile, VEL::FONT* font);
    ~JTEXTBOX() override;
    JTEXTBOX(const JTEXTBOX&) = delete;
    JTEXTBOX& operator=(const JTEXTBOX&) = delete;

    int Update(int mode, float dt) override;
    int Draw(int mode) override;

    // Width in pixels; the maximum length follows: width / cell width - 1.
    void SetWidth(int w);
    // Pixels from the first letter's left edge to letter i's (i = the length: the text's end).
    int Offset(int i) const;
    // Top-left corner of the field.
    void SetPos(float px, float py);
    // Trailing spaces removed, as UTF-8; empty when nothing is left.
    std::string GetText();
    void Clear();
    // True for characters a name may hold: no control characters, no space, none of the refused marks.
    static bool Accepts(char32_t c);
    const std::u32string& Text() const { return text; }

    float x = 0.0f, y = 0.0f;
    float w = kStartWidth, h = 0.0f;
    int maxLength = kStartMaxLength;
    bool focused = true;
    int cellWidth = 0;
    int leftMargin = kLeftMargin;
    std::u32string text;
    char32_t pending = 0;  // the last typed character, accepted or not
    VEL::INPUT* input;
    std::unique_ptr<JSPRITE> background;
    VEL::FONT* font;
    bool caretVisible = true;
    int caret = 0;
    float blinkTimer = 0.0f;  // seconds

private:
    // One letter's advance, pixels; never negative, so letters never step back over each other.
    int Advance(char32_t c) const;
    void PlaceCaret();
    int Type(char32_t c);
};

}  // namespace JST
