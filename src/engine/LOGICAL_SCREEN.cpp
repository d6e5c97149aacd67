#include "engine/LOGICAL_SCREEN.h"

#include <algorithm>
#include <cmath>

namespace VEL {

LOGICAL_SCREEN LOGICAL_SCREEN_RULE::For(int deviceW, int deviceH, int lines) {
    if (deviceW <= 0 || deviceH <= 0) return {};
    const float w = static_cast<float>(deviceW), h = static_cast<float>(deviceH);
    const float minW = static_cast<float>(kMinW), minH = static_cast<float>(kMinH);
    float scale = 1.0f;
    if (deviceW < kMinW || deviceH < kMinH) {
        scale = std::min(w / minW, h / minH);  // the smallest layout, shrunk to fit
    } else {
        const float tall = static_cast<float>(std::clamp(lines, kMinH, kReferenceLines));
        // Never narrower than the smallest layout: a 5:4 screen asked for few lines grows less.
        scale = std::max(1.0f, std::min(h / tall, w / minW));
    }
    // A hair under the exact quotient first, so 1440 / (4 / 3) stays 1080 and does not round up to 1081.
    constexpr float kSlack = 1e-3f;  // logical pixels
    const auto cover = [&](float device) { return static_cast<int>(std::ceil(device / scale - kSlack)); };
    return LOGICAL_SCREEN{cover(w), cover(h), scale};
}

}  // namespace VEL
