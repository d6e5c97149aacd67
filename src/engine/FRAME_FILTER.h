#pragma once
// Stands between the renderer and its device and holds each frame's drawing back until the frame is
// presented: a frame that draws exactly what the frame on the screen drew (the same commands from the
// same states, with no texture made, changed or freed since) is dropped instead of being drawn and
// presented again, so a scene that does not move costs the device nothing. Whatever reads or changes
// what the device holds (a texture upload, a read of the pixels, a new size) first sends the frame's
// drawing so far and lets the rest of the frame through as it comes. Switched off, every call goes
// straight through.
#include "engine/platform/RENDER_DEVICE.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace VEL {

class FRAME_FILTER : public RENDER_DEVICE {
public:
    explicit FRAME_FILTER(std::unique_ptr<RENDER_DEVICE> device);

    RENDER_DEVICE* Inner() { return device.get(); }
    // Off: nothing is held back or dropped (as the filter starts).
    void SetEnabled(bool on);
    bool Enabled() const { return enabled; }
    // The next frame is presented whatever it draws (the window lost what it showed).
    void Invalidate() { changed = true; }
    // Starts a frame; it ends with Present.
    void BeginFrame();
    // Frames presented and frames dropped since the filter was made.
    int Presented() const { return presented; }
    int Dropped() const { return dropped; }

    bool Init() override;
    bool ResizeTargets(int backW, int backH) override;
    unsigned CreateTexture() override;
    void UploadTexture(unsigned id, int w, int h, const std::uint32_t* argb) override;
    void DeleteTexture(unsigned id) override;
    unsigned CreateTextureArray() override;
    void AllocateLayers(unsigned id, int w, int h, int layers) override;
    void UploadLayers(unsigned id, int w, int h, int first, int count, const std::uint32_t* argb) override;
    int MaxLayers() const override { return device->MaxLayers(); }
    unsigned SceneTexture() const override { return device->SceneTexture(); }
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
    bool WasReset() override { return device->WasReset(); }
    void Finish() override;

private:
    static constexpr int kMatrixFloats = 16;
    enum OP : std::uint8_t { kTarget, kMatrix, kBlend, kSmooth, kQuad, kLayerQuad, kTriangle, kLines, kPoints };

    // True while drawing is held back: a frame runs and nothing has let it through yet.
    bool Holding() const { return enabled && inFrame && !passing; }
    // Writes one command with its data to the frame's record.
    void Record(OP op, std::initializer_list<std::pair<const void*, std::size_t>> parts);
    // Something reads or changes what the device holds: the drawing held so far goes first and the
    // rest of the frame goes through.
    void LetThrough();
    // Sends the recorded commands from the frame's start (after its states) to the device.
    void Replay();
    // Gives the device the states the frame's record ends on (a dropped frame leaves them as the
    // renderer expects them).
    void ApplyEndStates();

    std::unique_ptr<RENDER_DEVICE> device;
    bool enabled = false;
    bool inFrame = false;
    bool passing = false;  // this frame's commands go straight to the device
    bool changed = true;   // the device's textures or targets changed since the last frame presented
    std::vector<std::uint8_t> frame;  // this frame's states at its start, then its commands
    std::vector<std::uint8_t> shown;  // the same of the frame on the screen
    std::size_t commandsFrom = 0;     // where the commands start in frame
    // The states the device is left with by what it was given (or would have been by the frame).
    float matrix[kMatrixFloats] = {};
    int blend = -1;
    int smooth = -1;
    int presented = 0, dropped = 0;
};

}  // namespace VEL
