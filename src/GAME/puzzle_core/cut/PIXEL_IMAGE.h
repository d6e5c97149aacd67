#pragma once
// CPU pixel buffers of 32-bit words 0xAARRGGBB (alpha in the top byte), addressed x + y * width.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace GAME {

// A non-owning window on pixels, e.g. a locked texture's CPU copy.
struct PIXEL_VIEW {
    std::uint32_t* px = nullptr;
    int width = 0;
    int height = 0;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t& At(int x, int y) const { return px[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width]; }
    std::size_t Count() const { return width > 0 && height > 0 ? static_cast<std::size_t>(width) * height : 0; }
    void Fill(std::uint32_t value) const {
        for (std::size_t i = 0, n = Count(); i < n; ++i) px[i] = value;
    }
};

// An owning pixel buffer; a piece image, the picture copy or a test picture.
struct PIXEL_IMAGE {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> px;

    PIXEL_IMAGE() = default;
    PIXEL_IMAGE(int w, int h, std::uint32_t fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
          px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    PIXEL_VIEW View() { return PIXEL_VIEW{px.data(), width, height}; }
};

constexpr std::uint32_t kAlphaMask = 0xFF000000u;  // alpha byte of a pixel word
constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;    // colour bytes of a pixel word
constexpr int kAlphaShift = 24;                    // bit position of the alpha byte

inline std::uint32_t AlphaOf(std::uint32_t p) { return p >> kAlphaShift; }
inline std::uint32_t WithAlpha(std::uint32_t p, std::uint32_t alpha) { return (p & kRgbMask) | (alpha << kAlphaShift); }

}  // namespace GAME
