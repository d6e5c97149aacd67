/*
 * Carries a frame through fixed phases on one device: the picture is drawn into a scene image,
 * which is then copied to the back buffer, where more may be drawn before it is presented. phase_
 * runs 0, 1, 2, 3 and back to 0, and a frame step called out of turn returns -1 and changes
 * nothing. The virtual screen's scale and offset, worked out from the back-buffer size, become the
 * world transform and then the device matrix, and the mouse mapping inverts the same numbers. When
 * a device is replaced or reset, GPU names and the remembered blend mode are dropped and pictures
 * go up again from their CPU copies.
 */
#include "engine/GRAFIX.h"

#include "engine/LOG.h"
#include "engine/platform/PLATFORM.h"

#include <algorithm>
#include <cmath>

namespace VEL {

GRAFIX::GRAFIX() {
    screenTexture_.scene = true;
    Log("Grafix init... ");
    Log("========================================");
    Log("About hardware:");
    Log("D3D Driver:    OpenGL 3.3 core");
    Log("Description:   SDL2 window, libepoxy");
    Log("========================================");
}

GRAFIX::~GRAFIX() {
    // GL names die with the context; only the CPU copies are ours to free.
    std::lock_guard<std::mutex> lock(textureMutex_);
    textures_.clear();
}

int GRAFIX::InitRender(platform::PLATFORM_WINDOW* window) {
    if (!window) return -2;
    auto device = window->CreateDevice();
    if (!device) return -2;
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    return InitWithDevice(std::move(device), w, h);
}

// A null device is accepted: the CPU side is still set up and the result is 0. The back-buffer
// size must be stored before ResetCamera, because ApplyMatrix divides by it.
int GRAFIX::InitWithDevice(std::unique_ptr<RENDER_DEVICE> device, int w, int h) {
    device_ = device ? std::make_unique<FRAME_FILTER>(std::move(device)) : nullptr;
    drawThread_ = std::this_thread::get_id();
    ForgetGpuCopies();  // names of an earlier device mean nothing to this one
    backW = w;
    backH = h;
    if (device_ && !device_->ResizeTargets(w, h)) {
        Log("Scene image could not be created");
        return -2;
    }
    ResetCamera();
    Log("D3DSAMP_MAXANISOTROPY: 1");
    // Made once. A later device keeps the same handle, which ForgetGpuCopies has already marked
    // for a new upload.
    if (!defaultTexture_) {
        defaultTexture_ = TextureCreate(kDefaultTextureSize, kDefaultTextureSize);
        std::uint32_t* px = TextureLock(defaultTexture_);
        std::fill_n(px, kDefaultTextureSize * kDefaultTextureSize, 0xFFFFFFFFu);
        TextureUnlock(defaultTexture_);
    }
    phase_ = 0;
    blend_ = kNoBlend;
    Log("Grafix ok");
    return 0;
}

bool GRAFIX::SameMode(int w, int h, bool fullScreen) const {
    return w == backW && h == backH && fullScreen == fullScreenApplied;
}

// The virtual screen is not refitted here. SetVirtualSize does that from the new backW and backH,
// at the latest when BeginBackbuffer calls it in the next frame.
bool GRAFIX::ChangeVideoMode(int w, int h, bool fullScreen) {
    if (SameMode(w, h, fullScreen)) return true;
    Log("ChangeVideoMode...");
    for (int step : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) Log("ChangeVideoMode..." + std::to_string(step));
    backW = w;
    backH = h;
    fullScreenApplied = fullScreen;
    Log("ChangeVideoMode...11.5");
    bool ok = true;
    if (device_) ok = device_->ResizeTargets(w, h);
    for (const char* step : {"12", "12.3", "12.6", "13", "17", "18", "19", "20", "21", "22", "23"})
        Log(std::string("ChangeVideoMode...") + step);
    blend_ = kNoBlend;  // a reset device forgets its states
    ResetCamera();
    Log("change video mode ok");
    return ok;
}

void GRAFIX::ResetCamera() {
    worldScaleX = worldScaleY = 1.0f;
    worldOffsetX = worldOffsetY = 0.0f;
    ApplyMatrix();
}

void GRAFIX::SetVirtualSize(int w, int h) {
    virtualW = w;
    virtualH = h;
    // Without a size the screen is placed 1:1. scaledW and scaledH of 0 are what make
    // WindowToVirtual answer false.
    if (w <= 0 || h <= 0) {
        scaleX = scaleY = 1.0f;
        artDensity_.store(1);
        scaledW = scaledH = 0;
        offsetX = offsetY = 0;
        ResetCamera();
        return;
    }
    if (w == logical_.w && h == logical_.h && backW == logicalBackW_ && backH == logicalBackH_) {
        // The logical screen: its own scale from the corner; its last partial pixel runs off the edge.
        scaleX = scaleY = logical_.scale;
        scaledW = static_cast<int>(std::lround(scaleX * static_cast<float>(w)));
        scaledH = static_cast<int>(std::lround(scaleY * static_cast<float>(h)));
        offsetX = offsetY = 0;
    } else {
        // The smaller scale wins, so the whole virtual screen fits and the rest is split into
        // bars. For 640 x 480 in 1920 x 1080 the scales are 3 and 2.25; 2.25 is used, giving 1440
        // x 1080 with offsetX = (1920 - 1440) / 2 = 240 and offsetY = 0.
        scaleX = static_cast<float>(backW - w) / static_cast<float>(w) + 1.0f;
        scaleY = static_cast<float>(backH - h) / static_cast<float>(h) + 1.0f;
        if (scaleX != 1.0f || scaleY != 1.0f) scaleX = scaleY = std::min(scaleX, scaleY);
        scaledW = static_cast<int>(scaleX * static_cast<float>(w));
        scaledH = static_cast<int>(scaleY * static_cast<float>(h));
        offsetX = std::max(0, backW - scaledW) >> 1;
        offsetY = std::max(0, backH - scaledH) >> 1;
    }
    const int density = scaleX > 1.0f ? kDenseArt : 1;
    // Only a rise from 1 to kDenseArt raises the flag, which the next BeginFrame takes and clears.
    // The art is not changed here.
    if (artDensity_.exchange(density) < density) raiseArt_.store(true);
    ResetCamera();
    worldScaleX = scaleX;
    worldScaleY = scaleY;
    worldOffsetX = static_cast<float>(offsetX);
    worldOffsetY = static_cast<float>(offsetY);
    ApplyMatrix();
}

// The back-buffer size is recorded before SetVirtualSize, which compares against it. Once the back
// buffer changes size the comparison fails and the centred fit applies until a new logical screen
// is given.
void GRAFIX::SetLogicalScreen(const LOGICAL_SCREEN& screen) {
    logical_ = screen;
    logicalBackW_ = backW;
    logicalBackH_ = backH;
    SetVirtualSize(screen.w, screen.h);
}

// Each line reduces to ax * virtualW / scaledW. With 640 x 480 shown at 2.25 and offsetX 240, wx =
// 960 gives 720 - 800 * 0.5 = 320. Points in the bars also answer true: wx = 0 gives -106, so
// callers must check the range themselves.
bool GRAFIX::WindowToVirtual(int wx, int wy, int& vx, int& vy) const {
    if (scaledW <= 0 || scaledH <= 0) return false;
    const double ax = wx - offsetX, ay = wy - offsetY;
    vx = static_cast<int>(ax - (scaledW - virtualW) * (ax / scaledW));
    vy = static_cast<int>(ay - (scaledH - virtualH) * (ay / scaledH));
    return true;
}

void GRAFIX::ApplyMatrix() {
    if (!device_ || backW <= 0 || backH <= 0) return;
    // Virtual pixels -> back-buffer pixels (world) -> clip space. The scene image keeps its top row
    // first in memory, so it is drawn with y pointing up in clip space; the window with y down.
    const float bw = static_cast<float>(backW), bh = static_cast<float>(backH);
    // The sign depends on target_, so the matrix has to be applied again after each change of
    // target.
    const float ySign = target_ == RENDER_TARGET::Scene ? 1.0f : -1.0f;
    float m[16] = {};
    m[0] = 2.0f * worldScaleX / bw;
    m[5] = ySign * 2.0f * worldScaleY / bh;
    m[10] = 1.0f;
    // With scale 2.25, offset 240 and a width of 1920, virtual x = 0 lands at 480 / 1920 - 1 =
    // -0.75 and x = 640 at 0.75, leaving equal bars on both sides.
    m[12] = 2.0f * worldOffsetX / bw - 1.0f;
    m[13] = ySign * (2.0f * worldOffsetY / bh - 1.0f);
    m[15] = 1.0f;
    device_->SetMatrix(m);
}

int GRAFIX::BeginFrame() {
    if (phase_ != 0 || !device_) return -1;
    FlushDeletes();
    if (raiseArt_.exchange(false)) RaiseArtDensity();
    layerBudget_ = kFrameLayerBytes;
    // After a reset phase_ stays 0, so the other steps refuse and nothing is drawn; the caller has
    // to begin the frame again.
    if (device_->WasReset()) {
        ResetDevice();
        return 2;
    }
    device_->BeginFrame();
    magnified_.count = 0;
    magnified_.list.clear();
    target_ = RENDER_TARGET::Scene;
    device_->BeginTarget(target_, clearColor_);
    ApplyMatrix();
    phase_ = 1;
    return 0;
}

// Phase 2 only separates the two targets: quads, lines and points asked for now are dropped until
// BeginBackbuffer.
int GRAFIX::EndOffscreen() {
    if (phase_ != 1) return -1;
    phase_ = 2;
    return 0;
}

int GRAFIX::BeginBackbuffer() {
    if (phase_ != 2) return -1;
    target_ = RENDER_TARGET::BackBuffer;
    device_->BeginTarget(target_, clearColor_);
    // Set before the copy below, since DrawQuad draws nothing in phase 2.
    phase_ = 3;
    const float bw = static_cast<float>(backW), bh = static_cast<float>(backH);
    vertices[0] = {0, 0, 0, 0xFFFFFFFF, 0, 0};
    vertices[1] = {0, bh, 0, 0xFFFFFFFF, 0, 1};
    vertices[2] = {bw, bh, 0, 0xFFFFFFFF, 1, 1};
    vertices[3] = {bw, 0, 0, 0xFFFFFFFF, 1, 0};
    stagingTexture = &screenTexture_;
    SetBlend(kBlendAlpha);
    // The copy is given in back-buffer pixels, so it needs the identity camera. SetVirtualSize
    // afterwards brings back the virtual placement, which the next frame's scene also starts with.
    ResetCamera();
    DrawQuad();
    SetVirtualSize(virtualW, virtualH);
    return 0;
}

int GRAFIX::EndFrame() {
    if (phase_ != 3) return -1;
    device_->Present();
    magnified_.lastCount = magnified_.count;
    magnified_.lastList.swap(magnified_.list);
    UploadPendingLayers();  // what the frame's share still allows, for the frames to come
    phase_ = 0;
    return 0;
}

void GRAFIX::ForgetGpuCopies() {
    std::lock_guard<std::mutex> lock(textureMutex_);
    for (auto& entry : textures_) {
        entry.second->gpu = 0;
        entry.second->parts.clear();
        entry.second->dirty = true;
    }
    // Dropped rather than deleted: in a new context the same numbers may name other textures.
    pendingDeletes_.clear();
}

void GRAFIX::ResetDevice() {
    ForgetGpuCopies();  // names died with the old context
    if (device_) device_->ResizeTargets(backW, backH);
    blend_ = kNoBlend;
    ResetCamera();
}

int GRAFIX::SetBlend(int mode) {
    if (std::this_thread::get_id() != drawThread_) {
        blend_ = kNoBlend;
        return 0;
    }
    // This shortcut trusts blend_, so code that makes the device lose its states must set blend_
    // to kNoBlend, or the next mode would be skipped.
    if (mode == blend_) return 1;
    if (device_) device_->SetBlend(mode);
    blend_ = mode;
    return 0;
}

// Smoothing is forced on only when both width and height differ from the back buffer's. The sizes
// are compared at the time of the call, so a later resize does not update the choice.
void GRAFIX::SetFiltering(bool smooth) {
    const bool scaled = virtualW != backW && virtualH != backH;
    smooth_ = smooth || scaled;
    if (device_) device_->SetSmooth(smooth_);
}

bool GRAFIX::ReadPixels(RENDER_TARGET target, std::vector<std::uint32_t>& out, int& w, int& h) {
    if (!device_) return false;
    return device_->ReadPixels(target, out, w, h);
}

bool GRAFIX::SaveScreenshot(const std::string& pngPath) {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(RENDER_TARGET::BackBuffer, px, w, h)) return false;
    return platform::SavePng(pngPath, w, h, px.data());
}

}  // namespace VEL
