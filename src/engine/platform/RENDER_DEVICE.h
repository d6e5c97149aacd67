#pragma once
// The drawing device the renderer talks to: an interface so the renderer's logic runs without a window.
#include <cstdint>
#include <limits>
#include <vector>

namespace VEL {

// One vertex: virtual-screen position, depth, ARGB colour, texture coordinates.
struct RENDER_VERTEX {
    float x, y, z;
    std::uint32_t color;
    float u, v;
};

enum class RENDER_TARGET { Scene, BackBuffer };

// The box texel coordinates (u x box width, v x box height) inside which a layer quad is drawn.
struct LAYER_CLIP {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Where a quad's texels come from when its picture is one layer of an array texture. The quad's
// u, v span a box of boxW x boxH texels as a picture of its own would (wrapping the same way); the
// layer holds box texel (x, y) at (x mod layerW, y mod layerH), and only fragments whose box texel
// coordinate lies inside clip are drawn: sampled anywhere else the box gives full transparency.
struct LAYER_SOURCE {
    unsigned texture = 0;  // the array texture
    int layer = 0;
    float boxW = 0, boxH = 0;      // texels
    float layerW = 0, layerH = 0;  // texels, powers of two so box texel coordinates map exactly
    LAYER_CLIP clip;
};

class RENDER_DEVICE {
public:
    virtual ~RENDER_DEVICE() = default;
    // Compiles shaders and makes buffers; needs a current GL context. False: no usable device.
    virtual bool Init() = 0;
    // (Re)creates the off-screen scene image at the back-buffer size; false when it cannot.
    virtual bool ResizeTargets(int backW, int backH) = 0;
    virtual unsigned CreateTexture() = 0;
    // Pixels are 32-bit words 0xAARRGGBB, rows top-down, packed.
    virtual void UploadTexture(unsigned id, int w, int h, const std::uint32_t* argb) = 0;
    virtual void DeleteTexture(unsigned id) = 0;
    // An array texture: AllocateLayers gives it layers of w x h (contents undefined until uploaded),
    // UploadLayers fills count layers from first on, each w x h words after the other.
    virtual unsigned CreateTextureArray() = 0;
    virtual void AllocateLayers(unsigned id, int w, int h, int layers) = 0;
    virtual void UploadLayers(unsigned id, int w, int h, int first, int count, const std::uint32_t* argb) = 0;
    // The most layers one array texture may have on this device (drivers differ: 256 up to thousands).
    virtual int MaxLayers() const { return std::numeric_limits<int>::max(); }
    // The texture that holds the scene image; its name may change when targets are recreated.
    virtual unsigned SceneTexture() const = 0;
    virtual void BeginTarget(RENDER_TARGET target, std::uint32_t clearArgb) = 0;
    // Column-major 4x4 matrix from virtual pixels to clip space.
    virtual void SetMatrix(const float* m) = 0;
    virtual void SetBlend(int mode) = 0;
    virtual void SetSmooth(bool smooth) = 0;
    virtual void DrawQuad(const RENDER_VERTEX* v, unsigned texture) = 0;
    // A quad whose texels come from one layer of an array texture.
    virtual void DrawLayerQuad(const RENDER_VERTEX* v, const LAYER_SOURCE& source) = 0;
    virtual void DrawTriangle(const RENDER_VERTEX* v, unsigned texture) = 0;
    virtual void DrawLines(const RENDER_VERTEX* v, int count, unsigned texture) = 0;
    // size: point diameter in back-buffer pixels.
    virtual void DrawPoints(const RENDER_VERTEX* v, int count, unsigned texture, float size) = 0;
    virtual void Present() = 0;
    // Reads the target's pixels as 0xAARRGGBB words, rows top-down.
    virtual bool ReadPixels(RENDER_TARGET target, std::vector<std::uint32_t>& out, int& w, int& h) = 0;
    // True when the context reports a reset (device lost); the renderer then rebuilds its resources.
    virtual bool WasReset() = 0;

    // Waits until every drawing command given so far has been carried out (benchmarks time frames with it).
    virtual void Finish() {}

    // Draw calls issued since the device was made (every glDraw* counts one; quads drawn one after the
    // other with the same texture and states may share one); for benchmarks and tests.
    int DrawCalls() const { return drawCalls; }
    // Bytes of texture pixels uploaded since the device was made.
    long long UploadedBytes() const { return uploadedBytes; }

protected:
    int drawCalls = 0;
    long long uploadedBytes = 0;
};

}  // namespace VEL
