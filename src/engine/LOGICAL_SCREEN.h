#pragma once
// The logical screen: the size the game lays itself out in, worked out from the device's pixels so
// that any screen is filled edge to edge and the interface keeps its size in inches. Up to the
// reference height one logical pixel is one device pixel; taller screens scale the interface up in
// proportion (1.33 at 1440 lines, 2 at 2160), and a screen below the smallest layout scales it down.

namespace VEL {

struct LOGICAL_SCREEN {
    int w = 0, h = 0;    // logical pixels
    float scale = 1.0f;  // device pixels per logical pixel, the same along both axes
};

class LOGICAL_SCREEN_RULE {
public:
    static constexpr int kReferenceLines = 1080;  // logical height at which the interface stops growing
    static constexpr int kMinW = 1024;            // the smallest layout, logical pixels
    static constexpr int kMinH = 768;

    // The logical screen of a device of deviceW x deviceH pixels whose interface should be at most
    // lines logical pixels tall (kReferenceLines for the screen's own choice; clamped to kMinH ..
    // kReferenceLines). The logical size covers the device exactly up to the last partial pixel
    // (rounded up), so nothing is left unpainted. A device without pixels gives a zero size.
    static LOGICAL_SCREEN For(int deviceW, int deviceH, int lines = kReferenceLines);
};

}  // namespace VEL
