#pragma once
// The catalogue's piece count ("amount", the picture's total) turned into N, the pieces along the
// picture's shorter side: the rule of the book's picture frames, which the game can use as well.
#include <algorithm>
#include <cmath>

namespace JST {

inline constexpr int kRandomShortSide = 0;  // ShortSideCount's answer for "pick a random size"
inline constexpr int kMinShortSide = 2;     // no cut has fewer pieces along a side

// N for a total of amount pieces on a w x h picture: 0 (random) for an amount of 0 or less,
// otherwise the count whose grid comes closest to amount, and never below 2.
inline int ShortSideCount(int amount, int w, int h) {
    constexpr float kFour = 4.0f;  // from the grid equation: short x long = amount with long = short / r
    constexpr float kTwo = 2.0f;
    if (amount <= 0) return kRandomShortSide;
    // r: short side over long side, at most 1; 1 for a picture without size.
    const float r = w > 0 && h > 0 ? static_cast<float>(std::min(w, h)) / static_cast<float>(std::max(w, h)) : 1.0f;
    const float x = kFour * r * static_cast<float>(amount);
    const int a = std::max(1, static_cast<int>(std::sqrt(x) / (kTwo * r)));
    const int b = amount / a;
    return std::max(kMinShortSide, std::min(a, b));
}

}  // namespace JST
