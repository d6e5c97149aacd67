#include "engine/GRAFIX.h"

#include <cmath>

namespace VEL {

namespace {
// Squared device pixels and squared texels along one edge of a quad (a -> b).
struct EDGE {
    float device, texels;
};

EDGE Edge(const RENDER_VERTEX& a, const RENDER_VERTEX& b, float scaleX, float scaleY, float texW, float texH) {
    const float dx = (b.x - a.x) * scaleX, dy = (b.y - a.y) * scaleY;
    const float du = (b.u - a.u) * texW, dv = (b.v - a.v) * texH;
    return {dx * dx + dy * dy, du * du + dv * dv};
}

bool Magnified(const EDGE& e) {
    return e.device > GRAFIX::kMagnifiedLimit * GRAFIX::kMagnifiedLimit * e.texels && e.device > 0.0f;
}

// Device pixels per texel along the edge; a texel stretched over a whole edge counts as its length.
float Factor(const EDGE& e) { return e.texels > 0.0f ? std::sqrt(e.device / e.texels) : std::sqrt(e.device); }
}  // namespace

void GRAFIX::CountMagnified() {
    const VELTEX t = stagingTexture;
    // Plain fills from the stand-in have no texels to lose; an array texture drawn whole draws it.
    if (magnified_.enlarged > 0 || t == nullptr || t == defaultTexture_ || t->layers > 0) return;
    const float texW = static_cast<float>(t->scene ? backW : t->width);
    const float texH = static_cast<float>(t->scene ? backH : t->height);
    // Corners run top-left, bottom-left, bottom-right, top-right: the top edge follows u and the
    // left edge v, whatever the quad's turn or mirroring.
    const EDGE top = Edge(vertices[0], vertices[3], worldScaleX, worldScaleY, texW, texH);
    const EDGE left = Edge(vertices[0], vertices[1], worldScaleX, worldScaleY, texW, texH);
    const bool alongTop = Magnified(top), alongLeft = Magnified(left);
    if (!(alongTop || alongLeft) || !OnTarget(vertices)) return;
    ++magnified_.count;
    if (magnified_.list.size() >= kMagnifiedListed) return;
    const float factor = std::max(alongTop ? Factor(top) : 0.0f, alongLeft ? Factor(left) : 0.0f);
    magnified_.list.push_back({t->name, static_cast<int>(texW), static_cast<int>(texH), factor});
}

}  // namespace VEL
