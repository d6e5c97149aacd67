/*
 * Holds one textured quad with position, scale, angle and pivot, and hands it to the renderer. The
 * constructors obtain a texture and Shape sets the quad to its size; SetSize, SetUV and SetAnchor
 * then change size, picture part and pivot independently of one another. The plain draw calls end
 * in DrawTransformed, while DrawSliced cuts the quad into nine. The sprite owns its texture and
 * frees it when destroyed.
 */
#include "ST/JSPRITE.h"

#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace JST {

JSPRITE::JSPRITE(const char* file, int) : renderer(VELNAME) {
    const VEL::CURRENT_PACK pack = VEL::FILE_SYS::GetCurrentPack();
    const std::string name = file ? file : "";
    // With no current pack the name is loaded directly; otherwise it is looked up inside the pack.
    quad.texture = pack.path.empty() ? renderer->LoadTexture(name)
                                     : renderer->LoadTextureFromPack(pack.path, name, pack.password);
    // The size of the texture handed back: a picture that failed to load gets the stand-in's.
    Shape(TextureW(), TextureH(), 1.0f, 1.0f);
}

// Takes ownership of the texture: the destructor frees it, so the caller must not free it too.
JSPRITE::JSPRITE(VEL::VELTEX texture) : renderer(VELNAME) {
    quad.texture = texture;
    Shape(TextureW(), TextureH(), 1.0f - kFarUVInset, 1.0f - kFarUVInset);
}

// No texture, or a negative answer from the renderer, counts as size 0.
int JSPRITE::TextureW() const { return quad.texture ? std::max(0, renderer->TextureWidth(quad.texture)) : 0; }
int JSPRITE::TextureH() const { return quad.texture ? std::max(0, renderer->TextureHeight(quad.texture)) : 0; }

JSPRITE::JSPRITE() : renderer(VELNAME) {
    VEL::Log("FAKE_____FAKE");
    Shape(0, 0, 1.0f, 1.0f);
}

JSPRITE::~JSPRITE() { ReleaseTexture(); }

void JSPRITE::Shape(int w, int h, float farU, float farV) {
    imageW = textureW = w;
    imageH = textureH = h;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Corners run top left, bottom left, bottom right, top right. SetSize, SetUV and DrawSliced
    // rely on this order.
    quad.corner[0] = {0, 0, 0, 0};
    quad.corner[1] = {0, fh, 0, farV};
    quad.corner[2] = {fw, fh, farU, farV};
    quad.corner[3] = {fw, 0, farU, 0};
    quad.blend = 1;
    quad.depth = kDefaultDepth;
    quad.color = 0xFFFFFFFF;
    pivotX = w / 2;
    pivotY = h / 2;
}

int JSPRITE::Draw(int) {
    DrawTransformed(x, y, scaleX, scaleY, angle, pivotX, pivotY);
    return 0;
}

void JSPRITE::SetSize(int w, int h) {
    // Corner 0 stays put and the others move. UVs and pivot keep their old values, so a centred
    // sprite needs SetAnchor again after this.
    quad.corner[2].x = quad.corner[3].x = quad.corner[0].x + static_cast<float>(w);
    quad.corner[1].y = quad.corner[2].y = quad.corner[0].y + static_cast<float>(h);
}

void JSPRITE::SetUV(float leftU, float topV, float rightU, float bottomV) {
    quad.corner[0].u = leftU;
    quad.corner[0].v = topV;
    quad.corner[1].u = leftU;
    quad.corner[1].v = bottomV;
    quad.corner[2].u = rightU;
    quad.corner[2].v = bottomV;
    quad.corner[3].u = rightU;
    quad.corner[3].v = topV;
}

void JSPRITE::SetAnchor(int kind) {
    // Uses the size at the time of the call, in whole pixels; an unknown kind leaves the pivot
    // alone.
    const int w = static_cast<int>(QuadWidth()), h = static_cast<int>(QuadHeight());
    switch (kind) {
    case kAnchorCentre: SetPivot(w / 2, h / 2); break;
    case kAnchorTopLeft: SetPivot(0, 0); break;
    case kAnchorTopRight: SetPivot(w, 0); break;
    case kAnchorBottomLeft: SetPivot(0, h); break;
    case kAnchorBottomRight: SetPivot(w, h); break;
    case kAnchorTopCentre: SetPivot(w / 2, 0); break;
    case kAnchorLeftCentre: SetPivot(0, h / 2); break;
    case kAnchorRightCentre: SetPivot(w, h / 2); break;
    default: break;
    }
}

void JSPRITE::FitUVToSize() {
    if (imageW <= 0 || imageH <= 0) return;
    // Shows the image at its own scale instead of stretching it: a quad 32 wide on an image 64
    // wide gets 0.5, the left half, and one 256 wide gets 4, which repeats the image if the
    // texture wraps.
    const float ru = static_cast<float>(static_cast<int>(QuadWidth())) / static_cast<float>(imageW);
    const float bv = static_cast<float>(static_cast<int>(QuadHeight())) / static_cast<float>(imageH);
    SetUV(0.0f, 0.0f, ru, bv);
}

void JSPRITE::InsetUV() {
    constexpr float kLow = 0.005f, kHigh = 0.995f;  // half a percent in from either edge
    // Only exact 0 and 1 are moved, so borders inside the image, such as 0.25, stay as they are
    // and a second call changes nothing.
    for (auto& c : quad.corner) {
        if (c.u == 0.0f) c.u = kLow;
        else if (c.u == 1.0f) c.u = kHigh;
        if (c.v == 0.0f) c.v = kLow;
        else if (c.v == 1.0f) c.v = kHigh;
    }
}

void JSPRITE::DrawAt(float px, float py) { DrawTransformed(px, py, scaleX, scaleY, angle, pivotX, pivotY); }

// The angle holds for this draw only; the stored one is not touched.
void JSPRITE::DrawRotatedAt(float px, float py, float a) { DrawTransformed(px, py, scaleX, scaleY, a, pivotX, pivotY); }

void JSPRITE::DrawTransformed(float px, float py, float sx, float sy, float a, int pvx, int pvy) {
    renderer->DrawSprite(quad, px, py, sx, sy, a, pvx, pvy);
}

void JSPRITE::DrawSliced(float px, float py, float sx, float sy, float a, int pvx, int pvy, int edge) {
    const int w = static_cast<int>(QuadWidth()), h = static_cast<int>(QuadHeight());
    // Falls back to a plain stretched quad when the edges would overlap in the quad or leave no
    // middle in the texture.
    if (edge <= 0 || textureW <= 2 * edge || textureH <= 2 * edge || w < 2 * edge || h < 2 * edge) {
        DrawTransformed(px, py, sx, sy, a, pvx, pvy);
        return;
    }
    const float e = static_cast<float>(edge);
    // Cuts for edge 10 and width 200 are 0, 10, 190, 200. On a texture 50 wide the us are 0, 0.2,
    // 0.8, 1, so the corners keep their size and the middle 30 texels stretch over 180 pixels.
    const int xs[4] = {0, edge, w - edge, w}, ys[4] = {0, edge, h - edge, h};
    const float us[4] = {0.0f, e / static_cast<float>(textureW), 1.0f - e / static_cast<float>(textureW), 1.0f};
    const float vs[4] = {0.0f, e / static_cast<float>(textureH), 1.0f - e / static_cast<float>(textureH), 1.0f};
    // The copy brings texture, blend, depth and colour along. Its corners are replaced for each
    // slice, so UVs set earlier have no effect here.
    VEL::SPRITE_QUAD slice = quad;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const float sw = static_cast<float>(xs[c + 1] - xs[c]), sh = static_cast<float>(ys[r + 1] - ys[r]);
            // A quad exactly two edges wide or high has no middle, and those slices are skipped.
            if (sw <= 0.0f || sh <= 0.0f) continue;
            slice.corner[0] = {0, 0, us[c], vs[r]};
            slice.corner[1] = {0, sh, us[c], vs[r + 1]};
            slice.corner[2] = {sw, sh, us[c + 1], vs[r + 1]};
            slice.corner[3] = {sw, 0, us[c + 1], vs[r]};
            // Each slice turns and scales about the same point as the whole quad.
            renderer->DrawSprite(slice, px, py, sx, sy, a, pvx - xs[c], pvy - ys[r]);
        }
}

void JSPRITE::ReleaseTexture() {
    if (!quad.texture) return;
    renderer->TextureFree(quad.texture);
    // Clearing the pointer lets the destructor run after an explicit release without freeing
    // twice.
    quad.texture = nullptr;
}

}  // namespace JST
