#pragma once
// The renderer's blend modes. Every mode takes the source colour by its alpha.

namespace VEL {

enum BLEND : int {
    kBlendOpaque = 0,        // no blending
    kBlendAlpha = 1,         // ordinary transparency
    kBlendAdd = 2,           // additive: texture x colour added to what lies below
    kBlendAddColour = 3,     // additive: texture + colour added to what lies below
    kBlendPoints = 4,        // point sprites, ordinary transparency
    kBlendPointsAdd = 5,     // point sprites, additive
    kBlendNone = 8,          // no mode applied yet (the renderer's cache after a reset)
};

}  // namespace VEL
