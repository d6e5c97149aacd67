#pragma once
// The drawing device on OpenGL 3.3 core: four shader programs, one dynamic vertex buffer, a scene framebuffer.
// Quads are gathered while every state stays the same, drawing from up to twelve plain textures at once,
// each smoothed or not (or from up to four array textures; a large quad only with its own texture's), and
// drawn with one call when anything else happens, so the order of what is drawn never changes.
#include "engine/platform/RENDER_DEVICE.h"

#include <functional>
#include <vector>

namespace VEL::platform {

class GL_RENDER_DEVICE : public RENDER_DEVICE {
public:
    explicit GL_RENDER_DEVICE(std::function<void()> swap);
    ~GL_RENDER_DEVICE() override;

    bool Init() override;
    bool ResizeTargets(int backW, int backH) override;
    unsigned CreateTexture() override;
    void UploadTexture(unsigned id, int w, int h, const std::uint32_t* argb) override;
    void DeleteTexture(unsigned id) override;
    unsigned CreateTextureArray() override;
    void AllocateLayers(unsigned id, int w, int h, int layers) override;
    void UploadLayers(unsigned id, int w, int h, int first, int count, const std::uint32_t* argb) override;
    int MaxLayers() const override { return maxLayers; }
    unsigned SceneTexture() const override { return sceneTexture; }
    void BeginTarget(RENDER_TARGET target, std::uint32_t clearArgb) override;
    void SetMatrix(const float* m) override;
    void SetBlend(int mode) override;
    void SetSmooth(bool smooth) override;
    void DrawQuad(const RENDER_VERTEX* v, unsigned texture) override;
    void DrawLayerQuad(const RENDER_VERTEX* v, const LAYER_SOURCE& source) override;
    void DrawTriangle(const RENDER_VERTEX* v, unsigned texture) override;
    void DrawLines(const RENDER_VERTEX* v, int count, unsigned texture) override;
    void DrawPoints(const RENDER_VERTEX* v, int count, unsigned texture, float size) override;
    void Present() override;
    bool ReadPixels(RENDER_TARGET target, std::vector<std::uint32_t>& out, int& w, int& h) override;
    bool WasReset() override;
    void Finish() override;

    // Plain textures (with their smoothing) one draw call may sample, units 0 to 11; GL 3.3 gives a
    // fragment shader at least 16 units, and the array textures take the next four.
    static constexpr int kTextureSlots = 12;
    static constexpr int kArraySlots = 4;

    // The vertex the shader reads: a RENDER_VERTEX and where its texels come from.
    struct GL_VERTEX {
        float x, y, z;
        std::uint32_t color;
        float u, v;
        float layer;       // the layer of an array texture, or the slot of a plain one
        float box[4];      // box texels wide and high, 1 / layer width and height
        float clip[4];     // box texel coordinates: left, top, right, bottom
        float array;       // the slot of a layer's array texture
    };

private:
    void Upload(const GL_VERTEX* v, int count);
    // Copies plain-texture vertices into scratch.
    const GL_VERTEX* Convert(const RENDER_VERTEX* v, int count);
    // How texels are taken: nearest, or linear (kLinear) with each axis wrapping or holding its edge
    // texels (kEdgeS across, kEdgeT down); the value indexes samplers.
    static constexpr int kNearest = 0, kLinear = 1, kEdgeS = 2, kEdgeT = 4, kSamplings = 8;
    // Binds a plain texture to unit 0 or an array texture to its unit, with the sampler of sampling,
    // and makes its program current.
    void Bind(unsigned texture, bool array, bool points, int sampling);
    // The sampling of the current smoothing, and of a plain quad under it.
    int SmoothSampling() const { return smooth == 1 ? kLinear : kNearest; }
    int QuadSampling(const RENDER_VERTEX* v) const;
    void Queue(const RENDER_VERTEX* v, unsigned texture, const LAYER_SOURCE* source);
    // The slot the gathered quads already draw the plain texture from with that sampling, or -1.
    int SlotOf(unsigned texture, int sampling) const;
    // The slot of the gathered layer quads' array texture, or -1.
    int ArraySlotOf(unsigned texture) const;
    // True for a quad that covers more than kLargeQuadShare of the target.
    bool LargeQuad(const RENDER_VERTEX* v) const;
    // Draws the gathered quads.
    void Flush();
    void GrowIndices(int quads);

    // Makes program k current with the matrix and colour operation last given.
    void Use(int k);

    // A shader program and its uniforms; version is the state version its uniforms hold.
    struct PROGRAM {
        unsigned id = 0;
        int locMatrix = -1, locColorOp = -1, locPointSize = -1, locPoints = -1;
        int version = -1;
    };
    static constexpr int kPlainProgram = 0;  // plain textures and point sprites
    static constexpr int kLayerProgram = 1;  // layers of array textures
    static constexpr int kSlotsProgram = 2;  // quads from several plain textures
    static constexpr int kArraysProgram = 3; // layer quads from several array textures
    static constexpr int kPrograms = 4;
    static constexpr int kMatrixFloats = 16;

    std::function<void()> swap;
    PROGRAM programs[kPrograms];
    int currentProgram = -1;            // none until Init
    float matrix[kMatrixFloats] = {};
    int stateVersion = 0;  // grows with every change of the matrix or the colour operation
    unsigned vao = 0, vbo = 0, quadIndices = 0;
    unsigned framebuffer = 0, sceneTexture = 0;
    int backW = 0, backH = 0;
    int vboCapacity = 0;  // vertices
    int maxLayers = 0;    // the driver's GL_MAX_ARRAY_TEXTURE_LAYERS, read by Init
    RENDER_TARGET current = RENDER_TARGET::BackBuffer;
    int colorOp = 0;
    unsigned samplers[kSamplings] = {};  // by sampling; the unused nearest-with-edges ones are made too
    int smooth = -1;                      // the smoothing in force: 1 linear, 0 nearest, -1 before Init
    std::vector<GL_VERTEX> batch;         // quads waiting to be drawn, four vertices each
    bool batchArray = false;              // the gathered quads are layer quads
    unsigned batchArrays[kArraySlots] = {};  // their array textures, by slot
    int batchArrayCount = 0;
    unsigned batchSlots[kTextureSlots] = {};  // the plain textures of a plain batch, by slot (unit)
    int batchSlotSampling[kTextureSlots] = {};  // each slot's sampling (kNearest ...)
    int batchSlotCount = 0;
    bool batchSingle = false;             // a large quad keeps the batch to its one texture
    // Per layer x kArraySlots + slot of the batch's array textures: 1 when drawn from.
    std::vector<std::uint8_t> batchUses;
    std::vector<int> batchLayers;         // the entries marked in batchUses
    int indexQuads = 0;                   // quads the index buffer covers
    std::vector<GL_VERTEX> scratch;
};

}  // namespace VEL::platform
