#pragma once
// How readable a text is on what it is drawn over: the contrast ratio of two colours as the web's
// accessibility guidelines define it (relative luminance of sRGB, (lighter + 0.05) / (darker + 0.05),
// from 1 to 21; 4.5 is the least for ordinary text), with the renderer's blending of a translucent
// plate over whatever lies under it.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace contrast {

constexpr double kReadable = 4.5;  // the least ratio for ordinary text

inline double Channel(std::uint32_t argb, int shift) { return static_cast<double>((argb >> shift) & 0xFFu) / 255.0; }

// Relative luminance of a colour's red, green and blue (alpha ignored).
inline double Luminance(std::uint32_t argb) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(Channel(argb, 16)) + 0.7152 * linear(Channel(argb, 8)) + 0.0722 * linear(Channel(argb, 0));
}

inline double Ratio(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }
inline double Ratio(std::uint32_t a, std::uint32_t b) { return Ratio(Luminance(a), Luminance(b)); }

// A texel drawn with a vertex colour: every channel multiplied, as the renderer's sprites do.
inline std::uint32_t Modulate(std::uint32_t texel, std::uint32_t tint) {
    std::uint32_t out = 0;
    for (const int shift : {24, 16, 8, 0}) {
        const auto c = static_cast<std::uint32_t>(std::lround(Channel(texel, shift) * Channel(tint, shift) * 255.0));
        out |= c << shift;
    }
    return out;
}

// top blended over an opaque bottom by top's alpha, channel by channel (the renderer's alpha blend).
inline std::uint32_t Over(std::uint32_t top, std::uint32_t bottom) {
    const double a = Channel(top, 24);
    std::uint32_t out = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const double c = a * Channel(top, shift) + (1.0 - a) * Channel(bottom, shift);
        out |= static_cast<std::uint32_t>(std::lround(c * 255.0)) << shift;
    }
    return out;
}

// The least ratio of an opaque text colour on a plate, whatever lies under the plate: the plate over
// black and over white bound every blend, and a text as light as some blend reads not at all.
inline double WorstOnPlate(std::uint32_t text, std::uint32_t plate) {
    const double lt = Luminance(text);
    const double lo = Luminance(Over(plate, 0xFF000000u)), hi = Luminance(Over(plate, 0xFFFFFFFFu));
    if (lt >= lo && lt <= hi) return 1.0;
    return std::min(Ratio(lt, lo), Ratio(lt, hi));
}

}  // namespace contrast
