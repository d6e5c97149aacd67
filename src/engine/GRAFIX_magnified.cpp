#include "engine/GRAFIX.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

// Whether the pixels change anywhere between texel coordinates a and b (0..1 of size texels),
// given the running count of steps; a range reaching past the picture (tiled) changes when it
// changes at all.
bool Changes(const std::vector<int>& steps, float a, float b, float size) {
    if (steps.empty()) return true;
    const int last = static_cast<int>(steps.size()) - 1;
    if (std::min(a, b) < 0.0f || std::max(a, b) > 1.0f) return steps[static_cast<std::size_t>(last)] > 0;
    // The texels the range covers (a filter's half texel beyond its ends is let be).
    const int lo = std::clamp(static_cast<int>(std::floor(std::min(a, b) * size)), 0, last);
    const int hi = std::clamp(static_cast<int>(std::ceil(std::max(a, b) * size)) - 1, lo, last);
    return steps[static_cast<std::size_t>(hi)] != steps[static_cast<std::size_t>(lo)];
}

bool Magnified(const EDGE& e) {
    return e.device > GRAFIX::kMagnifiedLimit * GRAFIX::kMagnifiedLimit * e.texels && e.device > 0.0f;
}

// Device pixels per texel along the edge; a texel stretched over a whole edge counts as its length.
float Factor(const EDGE& e) { return e.texels > 0.0f ? std::sqrt(e.device / e.texels) : std::sqrt(e.device); }
}  // namespace

void GRAFIX::FindSteps(TEXTURE& t) {
    t.stepsKnown = true;
    const std::size_t w = static_cast<std::size_t>(t.width), h = static_cast<std::size_t>(t.height);
    t.columnSteps.assign(w, 0);
    t.rowSteps.assign(h, 0);
    if (t.pixels.size() != w * h) return;
    const std::uint32_t* px = t.pixels.data();
    std::vector<std::uint8_t> columnDiffers(w, 0);
    for (std::size_t y = 0; y < h; ++y) {
        bool rowDiffers = false;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t c = px[y * w + x];
            if (x > 0 && c != px[y * w + x - 1]) columnDiffers[x] = 1;
            if (y > 0 && c != px[(y - 1) * w + x]) rowDiffers = true;
        }
        t.rowSteps[y] = (y > 0 ? t.rowSteps[y - 1] : 0) + (rowDiffers ? 1 : 0);
    }
    for (std::size_t x = 1; x < w; ++x) t.columnSteps[x] = t.columnSteps[x - 1] + columnDiffers[x];
}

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
    if (top.device == 0.0f || left.device == 0.0f) return;  // no area: nothing drawn
    bool alongTop = Magnified(top), alongLeft = Magnified(left);
    if (!(alongTop || alongLeft) || !OnTarget(vertices)) return;
    // Stretched where its pixels do not change (a plain fill, a strip along its length), a picture
    // loses nothing: only the sampled columns (u) and rows (v) are looked at.
    if (!t->scene && !t->array) {
        if (!t->stepsKnown) FindSteps(*t);
        float u0 = vertices[0].u, u1 = u0, v0 = vertices[0].v, v1 = v0;
        for (int i = 1; i < 4; ++i) {
            u0 = std::min(u0, vertices[i].u);
            u1 = std::max(u1, vertices[i].u);
            v0 = std::min(v0, vertices[i].v);
            v1 = std::max(v1, vertices[i].v);
        }
        const bool changesU = Changes(t->columnSteps, u0, u1, texW), changesV = Changes(t->rowSteps, v0, v1, texH);
        if (!changesU && !changesV) return;
        // An edge that runs along one texture axis only loses nothing where that axis does not change.
        auto lossless = [&](const RENDER_VERTEX& b) {
            return (!changesU && b.v == vertices[0].v) || (!changesV && b.u == vertices[0].u);
        };
        alongTop = alongTop && !lossless(vertices[3]);
        alongLeft = alongLeft && !lossless(vertices[1]);
        if (!(alongTop || alongLeft)) return;
    }
    ++magnified_.count;
    if (magnified_.list.size() >= kMagnifiedListed) return;
    const float factor = std::max(alongTop ? Factor(top) : 0.0f, alongLeft ? Factor(left) : 0.0f);
    magnified_.list.push_back({t->name, static_cast<int>(texW), static_cast<int>(texH), factor});
}

}  // namespace VEL
