#pragma once
// The drawing device on OpenGL 3.3 core: one shader program, one dynamic vertex buffer, a scene framebuffer.
#include "engine/platform/RENDER_DEVICE.h"

#include <functional>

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
    unsigned SceneTexture() const override { return sceneTexture; }
    void BeginTarget(RENDER_TARGET target, std::uint32_t clearArgb) override;
    void SetMatrix(const float* m) override;
    void SetBlend(int mode) override;
    void SetSmooth(bool smooth) override;
    void DrawQuad(const RENDER_VERTEX* v, unsigned texture) override;
    void DrawTriangle(const RENDER_VERTEX* v, unsigned texture) override;
    void DrawLines(const RENDER_VERTEX* v, int count, unsigned texture) override;
    void DrawPoints(const RENDER_VERTEX* v, int count, unsigned texture, float size) override;
    void Present() override;
    bool ReadPixels(RENDER_TARGET target, std::vector<std::uint32_t>& out, int& w, int& h) override;
    bool WasReset() override;
    void Finish() override;

private:
    void Upload(const RENDER_VERTEX* v, int count);
    void Bind(unsigned texture, bool points);

    std::function<void()> swap;
    unsigned program = 0, vao = 0, vbo = 0, quadIndices = 0;
    unsigned framebuffer = 0, sceneTexture = 0;
    int backW = 0, backH = 0;
    int vboCapacity = 0;  // vertices
    RENDER_TARGET current = RENDER_TARGET::BackBuffer;
    int locMatrix = -1, locPointSize = -1, locColorOp = -1, locPoints = -1, locTex = -1;
    int colorOp = 0;
    unsigned samplerNearest = 0, samplerLinear = 0;
};

}  // namespace VEL::platform
