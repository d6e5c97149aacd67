#pragma once
// A textured scene object: one quad placed at its pivot, scaled and turned about it.
#include "ST/ANCHOR.h"
#include "ST/ST.h"
#include "engine/GRAFIX.h"

#include <string>

namespace JST {

class JSPRITE : public JST::STO {
public:
    static constexpr int kDefaultDepth = 50;
    static constexpr float kFarUVInset = 0.01f;  // a wrapped texture never samples its last row and column

    // Loads file from the current pack, or as a plain file when no pack is selected.
    JSPRITE(const char* file, int unused);
    // Takes over a texture; sizes are the texture's own.
    explicit JSPRITE(VEL::VELTEX texture);
    // No texture at all (placeholders).
    JSPRITE();
    ~JSPRITE() override;
    JSPRITE(const JSPRITE&) = delete;
    JSPRITE& operator=(const JSPRITE&) = delete;

    int Update(int, float) override { return 0; }
    int Draw(int) override;
    int Query(int) override { return 0; }

    void SetPos(int px, int py) {
        x = static_cast<float>(px);
        y = static_cast<float>(py);
    }
    void SetSize(int w, int h);
    void SetUV(float leftU, float topV, float rightU, float bottomV);
    // 0 centre, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right, 5 top-centre,
    // 7 left-centre, 8 right-centre; other kinds leave the pivot.
    void SetAnchor(int kind);
    void SetPivot(int px, int py) {
        pivotX = px;
        pivotY = py;
    }
    void FitUVToSize();
    void InsetUV();
    void DrawAt(float px, float py);
    void DrawRotatedAt(float px, float py, float a);
    void DrawTransformed(float px, float py, float sx, float sy, float a, int pvx, int pvy);
    // Draws the quad stretched as nine slices of the whole texture: the corners, edge texels
    // square, at the texture's own scale, the sides stretched along their length only and the
    // centre both ways; for a picture that does not change along its sides and in its middle (a
    // mat), which then keeps its edge sharp at any size. Too small for the slices, it draws whole.
    void DrawSliced(float px, float py, float sx, float sy, float a, int pvx, int pvy, int edge);
    void DrawSliced(int edge) { DrawSliced(x, y, scaleX, scaleY, angle, pivotX, pivotY, edge); }
    void SetColor(std::uint32_t argb) { quad.color = argb; }
    std::uint32_t GetColor() const { return quad.color; }
    void SetBlend(int mode) { quad.blend = mode; }
    void SetDepth(int d) { quad.depth = d; }
    int GetWidth() const { return imageW; }
    int GetHeight() const { return imageH; }
    float QuadWidth() const { return quad.corner[3].x - quad.corner[0].x; }
    float QuadHeight() const { return quad.corner[1].y - quad.corner[0].y; }
    VEL::VELTEX GetTexture() const { return quad.texture; }
    void SetTexture(VEL::VELTEX t) { quad.texture = t; }
    void ReleaseTexture();

    VEL::GRAFIX* renderer;
    VEL::SPRITE_QUAD quad;
    int pivotX = 0, pivotY = 0;
    int imageW = 0, imageH = 0;
    int textureW = 0, textureH = 0;

private:
    void Shape(int w, int h, float farU, float farV);
    // The texture's size in pixels; 0 without a texture.
    int TextureW() const;
    int TextureH() const;
};

}  // namespace JST
