#pragma once
// Packs many pictures of one box size, mostly transparent, into the layers of one array texture so
// they can be drawn together. Each layer keeps only the part of its picture that has alpha, with a
// margin, at its box position modulo the layer size: sampled at the same box texel coordinates and
// with the same wrapping, a layer gives exactly the texels its picture gave.
#include <cstdint>
#include <vector>

#include "engine/platform/RENDER_DEVICE.h"

namespace VEL {

class TEXTURE_LAYERS {
public:
    static constexpr int kMargin = 2;  // texels kept on each side of the part with alpha (filtering reads one)

    // Packs count pictures of boxW x boxH words (0xAARRGGBB), picture i at i x boxW x boxH.
    void Build(const std::uint32_t* pictures, int count, int boxW, int boxH);

    int boxW = 0, boxH = 0;
    int layerW = 0, layerH = 0;          // powers of two
    int count = 0;
    std::vector<std::uint32_t> pixels;   // count layers of layerW x layerH, one after the other
    std::vector<LAYER_CLIP> clips;       // per picture: where in its box it is drawn at all

private:
    // The span with alpha of one picture along one axis, in box texels; first > last when none.
    struct SPAN {
        int first, last;
    };
    // Widens a span touching the box's edge to the whole box, so wrapped samples stay exact.
    static SPAN Kept(SPAN s, int box);
};

}  // namespace VEL
