/*
 * Turns sprites, boxes, lines and points given in virtual pixels into device draw calls, leaving
 * their placement to the current matrix. Sprites and box fills pass through the shared vertices
 * and stagingTexture, which DrawQuad reads and which keep their last contents afterwards; lines
 * and points gather vertices of their own. Nothing is drawn in phases 0 and 2 or without a device.
 */
#include "engine/GRAFIX.h"

#include <algorithm>
#include <cmath>

namespace VEL {

void GRAFIX::DrawSprite(const SPRITE_QUAD& quad, float x, float y, float sx, float sy, float angle, int pivotX, int pivotY) {
    const float z = std::clamp(static_cast<float>(quad.depth), 0.0f, kDepthRange) / kDepthRange;
    // A vertical scale of 0 means the same as the horizontal one.
    if (sy == 0.0f) sy = sx;
    const float w = quad.corner[3].x - quad.corner[0].x;
    const float h = quad.corner[1].y - quad.corner[0].y;
    // Offsets are measured from the pivot, which lands on (x, y). A width of 64 with pivotX 32 and
    // sx 2 spans -64 to 64. The corners give only width and height here, not a position.
    const float left = -static_cast<float>(pivotX) * sx;
    const float top = -static_cast<float>(pivotY) * sy;
    const float right = (w - static_cast<float>(pivotX)) * sx;
    const float bottom = (h - static_cast<float>(pivotY)) * sy;
    const float ox[4] = {left, left, right, right};
    const float oy[4] = {top, bottom, bottom, top};
    float c = 1.0f, s = 0.0f;
    if (angle != 0.0f) {
        c = std::cos(angle);
        s = std::sin(angle);
    }
    for (int i = 0; i < 4; ++i) {
        float a = ox[i], b = oy[i];
        if (angle != 0.0f) {
            // The angle is in radians and, as y grows downwards, a positive one turns clockwise.
            const float ra = a * c - b * s;
            const float rb = b * c + a * s;
            a = ra;
            b = rb;
        }
        vertices[i] = {x + a, y + b, z, quad.color, quad.corner[i].u, quad.corner[i].v};
    }
    stagingTexture = quad.texture;
    SetBlend(quad.blend);
    DrawQuad();
}

void GRAFIX::DrawQuad() {
    if (!device_ || phase_ == 0 || phase_ == 2) return;
    CountMagnified();
    if (stagingTexture && stagingTexture->array) {
        if (!OnTarget(vertices)) return;  // nothing of it would show: its layer need not be there
        LAYER_SOURCE source;
        if (LayerSource(stagingTexture, source)) device_->DrawLayerQuad(vertices, source);
        return;
    }
    device_->DrawQuad(vertices, GpuName(stagingTexture));
}

// Tests the quad's bounding box, so a turned quad may pass although none of it shows, and touching
// an edge counts. With scale 2.25 and offset 240, a right edge at -110 lands at -7.5 and fails,
// while -100 lands at 15, in the bar, and passes.
bool GRAFIX::OnTarget(const RENDER_VERTEX* v) const {
    float left = v[0].x, right = v[0].x, top = v[0].y, bottom = v[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, v[i].x);
        right = std::max(right, v[i].x);
        top = std::min(top, v[i].y);
        bottom = std::max(bottom, v[i].y);
    }
    // Back-buffer pixels, as the matrix places them.
    const float l = left * worldScaleX + worldOffsetX, r = right * worldScaleX + worldOffsetX;
    const float t = top * worldScaleY + worldOffsetY, b = bottom * worldScaleY + worldOffsetY;
    return r >= 0.0f && b >= 0.0f && l <= static_cast<float>(backW) && t <= static_cast<float>(backH);
}

void GRAFIX::DrawTriangle() {
    if (!device_ || phase_ == 0 || phase_ == 2) return;
    device_->DrawTriangle(vertices, GpuName(stagingTexture));
}

void GRAFIX::DrawSegments(std::initializer_list<SEGMENT> segments, std::uint32_t color) {
    // v has room for kMaxSegments segments, so a longer list is dropped whole.
    if (!device_ || phase_ == 0 || phase_ == 2 || segments.size() > kMaxSegments) return;
    RENDER_VERTEX v[2 * kMaxSegments];
    int n = 0;
    for (const SEGMENT& s : segments) {
        v[n++] = {s.x1, s.y1, 1.0f, color, 0, 0};
        v[n++] = {s.x2, s.y2, 1.0f, color, 0, 0};
    }
    device_->DrawLines(v, n, GpuName(defaultTexture_));
}

void GRAFIX::DrawLine(float x1, float y1, float x2, float y2, std::uint32_t color) {
    DrawSegments({{x1, y1, x2, y2}}, color);
}

void GRAFIX::DrawLoop(float l, float t, float r, float b, std::uint32_t color) {
    // Each side starts where the one before ended. OpenGL may leave out a line's last pixel, and
    // the next side's start then covers that corner.
    DrawSegments({{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}}, color);
}

// No blend mode is set here, so fill and outline use the one already current.
void GRAFIX::DrawRect(float x1, float y1, float x2, float y2, std::uint32_t outline, std::uint32_t fill) {
    vertices[0] = {x1, y1, 0, fill, 0, 0};
    vertices[1] = {x1, y2, 0, fill, 0, 1};
    vertices[2] = {x2, y2, 0, fill, 1, 1};
    vertices[3] = {x2, y1, 0, fill, 1, 0};
    stagingTexture = defaultTexture_;
    DrawQuad();
    DrawSegments({{x1, y1, x1, y2}, {x1, y1, x2, y1}, {x1, y2, x2, y2}, {x2, y1, x2, y2}}, outline);
}

void GRAFIX::DrawPoints(const PARTICLE_LIST& list) {
    if (!device_ || phase_ == 0 || phase_ == 2) return;
    const unsigned tex = GpuName(list.texture);
    // Point sizes are virtual pixels, so they grow with the screen's scale like everything else.
    const float size = static_cast<float>(list.size) * list.sizeScale * worldScaleX;
    SetBlend(list.blend);
    pointScratch_.clear();
    for (const PARTICLE_NODE* n = list.first; n; n = n->next) {
        if (!n->alive) continue;
        pointScratch_.push_back({n->x, n->y, n->z, n->color, 0, 0});
        // Full batches go out as they fill: 1200 living points make calls of 500, 500 and 200, and
        // exactly 1000 leave nothing for the last call.
        if (static_cast<int>(pointScratch_.size()) == kPointBatch) {
            device_->DrawPoints(pointScratch_.data(), kPointBatch, tex, size);
            pointScratch_.clear();
        }
    }
    if (!pointScratch_.empty()) device_->DrawPoints(pointScratch_.data(), static_cast<int>(pointScratch_.size()), tex, size);
}

}  // namespace VEL
