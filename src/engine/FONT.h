#pragma once
// A bitmap font: one page picture holding every glyph and a description file (.fnt, XML) that
// says where each glyph lies. Prints UTF-8 or UTF-16 text glyph by glyph at a point, with an
// alignment kind, as one textured quad per character.
// Fonts are made on the start-up thread under the load lock and used by the main thread only.
#include "engine/GRAFIX.h"

#include <fmt/printf.h>
#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace VEL {

// One glyph of the page picture.
struct GLYPH {
    int code = 0;                                      // Unicode code point
    float leftU = 0, topV = 0, rightU = 0, bottomV = 0;  // fractions of the page size
    int width = 0, height = 0;                         // pixels; width is also the advance
    int xOffset = 0, yOffset = 0;                      // pixels; only the y offset is used
    // The quad drawn at the pen: its size and its top below the pen, logical pixels. The description's
    // own box on a page of density 1; a denser page's box over its density, at the same pen.
    float boxW = 0, boxH = 0, boxTop = 0;
};

// One `char` element of a description, as written.
struct FONT_CHAR {
    int id = 0, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0;
};

// What a description file says, read without touching the renderer. Missing values read as 0.
struct FONT_DESCRIPTION {
    int size = 0;                 // nominal size and line height, pixels
    std::string pageFile;         // page picture, a pack member name or a plain path
    int declaredCount = 0;        // the `count` attribute of `chars`
    std::vector<FONT_CHAR> chars; // file order
};

// A font's page comes at the density the renderer's pictures load at (GRAFIX::ArtDensity): a denser
// page is baked from the same face at that many times the pixel size, with a description of its own
// beside the first ("big@2x.fnt" beside "big.fnt"). Text is measured and laid out with the first
// description's metrics at any density, so it takes the same room; only the glyph pictures are sharper.

// Where one character of a laid-out text goes.
struct GLYPH_PLACE {
    char32_t code = 0;
    int x = 0, y = 0;             // pen position, virtual pixels; the glyph's top is y + yOffset
    const GLYPH* glyph = nullptr; // null: the font has no such glyph and nothing is drawn
};

// What an alignment kind subtracts from the print position, virtual pixels.
struct ALIGN_OFFSET {
    int x = 0, y = 0;
};

class FONT {
public:
    static constexpr int kNarrowBytes = 596;       // narrow print buffer, terminator included
    static constexpr int kWideUnits = 600;         // wide print buffer in UTF-16 units, terminator included
    static constexpr int kSpacingBeforeLoad = 5;   // extra advance until a description sets it
    static constexpr int kSpacingDivisor = 4;      // loaded spacing = line height / 4
    static constexpr int kPageBlend = kBlendAlpha;  // ordinary transparency
    static constexpr int kPageDepth = 100;         // text lies on top of everything else
    static constexpr char32_t kNewline = 10;
    static constexpr char32_t kReplacement = 0xFFFD;  // stands for malformed UTF-8 or UTF-16

    // Alignment kinds: the sprite anchor numbers; every other number is top-left.
    static constexpr int kAlignCentre = 0;
    static constexpr int kAlignTopLeft = 1;
    static constexpr int kAlignTopRight = 2;
    static constexpr int kAlignBottomRight = 4;
    static constexpr int kAlignLeftCentre = 7;
    static constexpr int kAlignRightCentre = 8;

    // Reads the description at path (plain file) and its page picture (from the current pack when
    // one is selected). A null renderer means the engine's. The int has no effect.
    explicit FONT(const std::string& path, int unused = 0, GRAFIX* renderer = nullptr);
    ~FONT();
    FONT(const FONT&) = delete;
    FONT& operator=(const FONT&) = delete;

    // ---- Printing (main thread). Every print leaves align at top-left. ----

    // format is a printf format (a text of the data files) filled with args; when its conversions
    // do not fit the args it is printed as it stands. The result is cut to 595 bytes.
    template <class... ARGS>
    void Print(int x, int y, std::string_view format, const ARGS&... args) {
        PrintArgs(x, y, format, fmt::make_printf_args(FormatArg(args)...));
    }
    // Prints text as it stands, never as a format (player names may hold '%').
    void PrintText(int x, int y, std::string_view text);
    // UTF-16 forms: the result is cut to 599 units. UTF-16 string arguments are accepted too.
    template <class... ARGS>
    void PrintW(int x, int y, std::u16string_view format, const ARGS&... args) {
        PrintArgsW(x, y, format, fmt::make_printf_args(FormatArg(args)...));
    }
    void PrintTextW(int x, int y, std::u16string_view text);
    // Draws one glyph with its top-left pen position at (gx, gy); answers the advance without
    // spacing: the glyph's width, or the width of the file's last glyph when there is no such glyph.
    int DrawGlyph(char32_t code, int gx, int gy);

    // The text a Print with these arguments shows: the filled format, or format itself when it does not fit.
    template <class... ARGS>
    static std::string Format(std::string_view format, const ARGS&... args) {
        return FormatArgs(format, fmt::make_printf_args(FormatArg(args)...));
    }

    // ---- Measuring ----

    // Advance of the first line (up to the first newline): glyph width + spacing per character,
    // a character without glyph counting spacing only.
    int TextWidth(std::string_view utf8) const;
    int TextWidth(std::u32string_view codes) const;
    // Line height x (1 + newline bytes).
    int TextHeight(std::string_view utf8) const;
    // The glyph's width; 0 when the font has none for code.
    int GlyphWidth(int code) const;
    const GLYPH* FindGlyph(char32_t code) const;
    // What alignment kind subtracts from the position of a text whose first line is lineWidth wide.
    static ALIGN_OFFSET AlignOffset(int kind, int lineWidth, float scaleX, float scaleY, int lineHeight);
    // Pen positions of every character of text but newlines, printed at (x, y) with alignment kind.
    std::vector<GLYPH_PLACE> Layout(std::u32string_view text, int x, int y, int kind) const;

    // ---- The page: colour, scale, blend and depth of all text ----

    void SetColor(std::uint32_t argb) { quad_.color = argb; }
    std::uint32_t GetColor() const { return quad_.color; }
    void SetScale(float s) { SetScale(s, s); }
    void SetScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    float ScaleX() const { return scaleX_; }
    // A y scale of 0 means the x scale, as for sprites.
    float ScaleY() const { return scaleY_ == 0.0f ? scaleX_ : scaleY_; }
    void SetBlend(int mode) { quad_.blend = mode; }
    int GetBlend() const { return quad_.blend; }
    void SetDepth(int d) { quad_.depth = d; }
    int GetDepth() const { return quad_.depth; }

    int Size() const { return size_; }
    int LineHeight() const { return lineHeight_; }
    int GlyphCount() const { return glyphCount_; }
    VELTEX PageTexture() const { return page_; }
    GRAFIX* Renderer() const { return renderer_; }
    // The last narrow and wide print results.
    const char* NarrowBuffer() const { return narrow_.data(); }
    const char16_t* WideBuffer() const { return wide_.data(); }

    // Callers set align right before a print; the game sets spacing after loading.
    int align = kAlignTopLeft;
    int spacing = kSpacingBeforeLoad;

    // ---- Text helpers (pure) ----

    static FONT_DESCRIPTION ReadDescription(const pugi::xml_document& doc);
    static GLYPH MakeGlyph(const FONT_CHAR& c, int pageW, int pageH);
    // Gives g the picture of dense, a glyph of a page of pageW x pageH texels at density.
    static void TakeDenseBox(GLYPH& g, const FONT_CHAR& dense, int pageW, int pageH, int density);
    // Texels per logical pixel of the page.
    int PageDensity() const { return renderer_ ? renderer_->TextureDensity(page_) : 1; }
    // Decoding stops at a NUL; malformed sequences become kReplacement.
    static std::u32string DecodeUtf8(std::string_view s);
    static std::u32string DecodeUtf16(std::u16string_view s);
    static std::string EncodeUtf8(std::u32string_view codes);
    static std::u16string EncodeUtf16(std::u32string_view codes);
    // The longest start of s of at most maxBytes bytes that splits no character.
    static std::string_view CutUtf8(std::string_view s, std::size_t maxBytes);
    static std::u16string_view CutUtf16(std::u16string_view s, std::size_t maxUnits);

private:
    // UTF-16 string arguments are handed to the formatter as UTF-8.
    template <class T>
    static decltype(auto) FormatArg(const T& v) {
        if constexpr (std::is_convertible_v<const T&, std::u16string_view>)
            return EncodeUtf8(DecodeUtf16(std::u16string_view(v)));
        else
            return (v);
    }
    static std::string FormatArgs(std::string_view format, fmt::printf_args args);
    // False when a conversion's width or precision exceeds the print buffer.
    static bool FieldsFit(std::string_view format);
    void PrintArgs(int x, int y, std::string_view format, fmt::printf_args args);
    void PrintArgsW(int x, int y, std::u16string_view format, fmt::printf_args args);
    void StoreNarrow(std::string_view text);
    void StoreWide(std::u16string_view text);
    // Lays out and draws codes with the current align, then resets align.
    void DrawCodes(std::u32string_view codes, int x, int y);
    void DrawPlaced(const GLYPH& g, int gx, int gy);
    // The page from the font's pack (or a plain file) at the densest the renderer asks for, and d's
    // glyphs in file order with the boxes of a denser page; the first description's page alone when
    // the denser description is not whole.
    VELTEX LoadPage(const FONT_DESCRIPTION& d, std::vector<GLYPH>& glyphs) const;
    // Once the renderer asks for denser art than the page has (the scale rose), the denser page
    // takes the page's place; the glyphs keep their places and metrics.
    void FollowArtDensity();
    // Advance of a missing glyph: the width of the file's last glyph.
    int MissingAdvance() const { return glyphs_.empty() ? 0 : glyphs_.back().width; }

    GRAFIX* renderer_ = nullptr;
    std::string path_;                                // the description
    std::string packPath_, packPassword_;             // the pack the page came from; empty: a plain file
    bool raised_ = false;                             // FollowArtDensity looked for a denser page
    int size_ = 0;
    int lineHeight_ = 0;
    int glyphCount_ = 0;
    VELTEX page_ = nullptr;
    SPRITE_QUAD quad_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    std::vector<GLYPH> glyphs_;                       // file order
    std::unordered_map<char32_t, std::size_t> index_; // code -> glyph; a repeated code keeps the last
    std::array<char, kNarrowBytes> narrow_{};
    std::array<char16_t, kWideUnits> wide_{};
};

}  // namespace VEL
