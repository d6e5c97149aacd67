#pragma once
// The renderer: frame phases, the scaled and centred virtual screen, blend modes, quads, lines,
// points and the texture service. Drawing runs on the main thread; textures may be made on any.
#include "engine/BLEND.h"
#include "engine/FRAME_FILTER.h"
#include "engine/LOGICAL_SCREEN.h"
#include "engine/platform/RENDER_DEVICE.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace VEL {

namespace platform { class PLATFORM_WINDOW; }

// A picture: a CPU copy of its pixels as 0xAARRGGBB words (rows top-down, packed) and its GPU copy.
// An array texture holds layers of width x height one after the other; a layer view is a picture
// of its own size whose texels live in one layer of an array (no pixels of its own). An array with
// more layers than the device allows in one goes to the device as several.
// A picture kept at a density of 2 (art made for scales above 1) has twice the texels of its
// logical size along each axis; width and height are always texels.
struct TEXTURE {
    int width = 0, height = 0;
    int density = 1;         // texels per logical pixel
    std::vector<std::uint32_t> pixels;
    unsigned gpu = 0;        // GL name once uploaded
    bool dirty = true;       // the CPU copy changed since the last upload
    bool scene = false;      // stands for the renderer's scene image
    // Array textures.
    int layers = 0;                        // > 0: an array texture
    std::vector<unsigned> parts;           // its device arrays, partLayers layers each (the last the rest)
    int partLayers = 0;                    // the device's limit (when made, or a later device's lower one)
    std::vector<std::uint8_t> onDevice;    // per layer: 1 once uploaded
    int pendingLayers = 0;                 // layers not uploaded yet
    int views = 0;                         // layer views using it
    bool released = false;                 // its maker let go of it: it goes with its last view
    // Layer views.
    TEXTURE* array = nullptr;
    int layer = 0;
    LAYER_CLIP clip;
    std::string name;  // the file it was loaded from (empty when made in memory); for diagnosis
    // Where the pixels do not change, so that stretching there loses nothing, found when a quad of
    // it is first drawn magnified after its pixels were given: columnSteps[x] counts the columns
    // 1..x that differ from the column before them, rowSteps[y] the rows likewise.
    bool stepsKnown = false;
    std::vector<int> columnSteps, rowSteps;
};
using VELTEX = TEXTURE*;

struct SPRITE_CORNER {
    float x, y, u, v;
};

// One textured quad: corners in the order top-left, bottom-left, bottom-right, top-right.
struct SPRITE_QUAD {
    SPRITE_CORNER corner[4] = {};
    VELTEX texture = nullptr;
    int blend = kBlendAlpha;
    int depth = 50;                  // 0..100, z = depth / 100
    std::uint32_t color = 0xFFFFFFFF;
};

// A quad of the last frame drawn with its texture magnified, for diagnosis.
struct MAGNIFIED_QUAD {
    std::string texture;    // its file, or empty
    int width = 0, height = 0;  // texels (a layer view's box, the scene image's back-buffer size)
    float factor = 0;       // device pixels per texel along the more magnified axis
};

struct PARTICLE_NODE {
    bool alive = false;
    float x = 0, y = 0, z = 0;
    std::uint32_t color = 0xFFFFFFFF;
    PARTICLE_NODE* next = nullptr;
};

struct PARTICLE_LIST {
    float sizeScale = 1.0f;
    int size = 1;                    // point diameter in virtual pixels before sizeScale
    VELTEX texture = nullptr;
    int blend = kBlendPoints;
    PARTICLE_NODE* first = nullptr;
};

class GRAFIX {
public:
    static constexpr int kNoBlend = kBlendNone;   // blend value meaning "no mode applied yet"
    static constexpr int kPointBatch = 500;       // points per draw call
    static constexpr int kDefaultTextureSize = 8; // the white stand-in picture is 8 x 8
    static constexpr float kDepthRange = 100.0f;  // quad depth 0..100 maps to z 0..1

    GRAFIX();
    ~GRAFIX();

    // Creates the device on the window; 0 on success, -2 when no device can be made.
    int InitRender(platform::PLATFORM_WINDOW* window);
    // Takes a device made elsewhere (tests, or a device without a window) with the back-buffer size.
    int InitWithDevice(std::unique_ptr<RENDER_DEVICE> device, int backW, int backH);
    bool HasDevice() const { return device_ != nullptr; }
    // The device itself (the frame filter stands in front of it).
    RENDER_DEVICE* Device() { return device_ ? device_->Inner() : nullptr; }
    // Frames that draw what the screen shows already are dropped (see FRAME_FILTER); off as a
    // renderer starts. Invalidate has the next frame presented whatever it draws.
    void SetDropUnchangedFrames(bool on) {
        if (device_) device_->SetEnabled(on);
    }
    void Invalidate() {
        if (device_) device_->Invalidate();
    }
    // Frames presented and dropped since the device was given.
    int FramesPresented() const { return device_ ? device_->Presented() : 0; }
    int FramesDropped() const { return device_ ? device_->Dropped() : 0; }

    // Frame steps: BeginFrame (0, -1, or 2 after a device reset), EndOffscreen, BeginBackbuffer, EndFrame.
    int BeginFrame();
    int EndOffscreen();
    int BeginBackbuffer();
    int EndFrame();
    int Phase() const { return phase_; }

    // Resizes the back buffer and the scene image for a new mode; false when the scene image fails.
    bool ChangeVideoMode(int w, int h, bool fullScreen);
    bool SameMode(int w, int h, bool fullScreen) const;
    void ResetCamera();
    // The virtual screen fitted into the back buffer, centred (bars where the shapes differ).
    void SetVirtualSize(int w, int h);
    // The virtual screen as the back buffer's logical screen: drawn from the top-left corner at its
    // exact scale, so it fills the back buffer edge to edge. SetVirtualSize with the same size keeps
    // that placement for as long as the back buffer keeps its size.
    void SetLogicalScreen(const LOGICAL_SCREEN& screen);
    int GetWidth() const { return virtualW ? virtualW : backW; }
    int GetHeight() const { return virtualH ? virtualH : backH; }
    int BackWidth() const { return backW; }
    int BackHeight() const { return backH; }
    void SetClearColor(std::uint32_t argb) { clearColor_ = argb; }
    std::uint32_t ClearColor() const { return clearColor_; }

    void DrawSprite(const SPRITE_QUAD& quad, float x, float y, float scaleX, float scaleY, float angle, int pivotX, int pivotY);
    // Draws the staging vertices as a quad (or one triangle).
    void DrawQuad();
    void DrawTriangle();
    void DrawLine(float x1, float y1, float x2, float y2, std::uint32_t color);
    // The box's four sides clockwise from the top-left corner, in one draw call: the same pixels as
    // four DrawLine calls along the same path.
    void DrawLoop(float left, float top, float right, float bottom, std::uint32_t color);
    void DrawRect(float x1, float y1, float x2, float y2, std::uint32_t outline, std::uint32_t fill);
    void DrawPoints(const PARTICLE_LIST& list);
    // 1 when mode is already current (nothing set), else 0. Off the drawing thread the mode is
    // only forgotten, so the drawing thread applies its next mode in full.
    int SetBlend(int mode);
    int GetBlend() const { return blend_; }
    void SetFiltering(bool smooth);
    VELTEX GetScreenTexture() { return &screenTexture_; }
    // The staging vertices of the next DrawQuad, with the texture they use.
    RENDER_VERTEX vertices[4] = {};
    VELTEX stagingTexture = nullptr;

    // Textures.
    // Pictures come at densities 1 and 2 (texels per logical pixel): the denser one is stored beside
    // the other under the same name with "@2x" before the extension. A load takes the densest that
    // exists up to ArtDensity(), which follows the UI scale: 2 while scaleX is above 1, else 1.
    static constexpr int kDenseArt = 2;
    int ArtDensity() const { return artDensity_.load(); }
    // name at density ("a/b.png" -> "a/b@2x.png"); name itself at density 1.
    static std::string DenseName(const std::string& name, int density);
    VELTEX LoadTexture(const std::string& file);
    VELTEX LoadTextureFromPack(const std::string& pack, const std::string& name, const std::string& password);
    // As above, looking for no twin denser than maxDensity (1: the name itself only).
    VELTEX LoadTexture(const std::string& file, int maxDensity);
    VELTEX LoadTextureFromPack(const std::string& pack, const std::string& name, const std::string& password,
                               int maxDensity);
    // The set is chosen as a picture loads. When the scale later rises above 1 (a mode switch, a
    // resize), the next BeginFrame gives every picture that the two plain loads above made at
    // density 1 its denser twin, in place: the same handle, the same logical size, sharper. A scale
    // that falls keeps the dense pictures (drawn smaller, they stay sharp).
    void RaiseArtDensity();
    // Decodes an image already in memory; null when it does not decode.
    VELTEX TextureFromMemory(const unsigned char* data, std::size_t size);
    VELTEX TextureCreate(int w, int h);
    // A texture that takes over w x h pixels (0xAARRGGBB, rows top-down) without copying them; null
    // when the sizes do not fit.
    VELTEX TextureAdopt(int w, int h, std::vector<std::uint32_t>&& pixels);
    // An array texture that takes over layers of w x h pixels, one after the other (w and h powers of
    // two). Layers go to the device a share per frame, and at once for a view drawn on the screen;
    // freeing the array while views use it lets it go with the last of them.
    VELTEX TextureLayersAdopt(int w, int h, int layers, std::vector<std::uint32_t>&& pixels);
    // The most layers one array texture may have on the device (no limit without one); an array
    // texture with more goes to the device as several.
    int MaxTextureLayers() const {
        return std::min(layerLimit_, device_ ? device_->MaxLayers() : std::numeric_limits<int>::max());
    }
    // Tests: a device that allows fewer layers in one array texture (arrays made afterwards follow it).
    void SetLayerLimitForTests(int layers) { layerLimit_ = layers > 0 ? layers : std::numeric_limits<int>::max(); }
    // A boxW x boxH picture kept as one layer of array (see LAYER_SOURCE); null when it does not fit.
    VELTEX TextureLayerView(VELTEX array, int layer, int boxW, int boxH, const LAYER_CLIP& clip);
    // Bytes of layers a frame uploads before any view on the screen needs them.
    static constexpr long long kFrameLayerBytes = 6LL * 1024 * 1024;
    // The texel rows (TexelWidth x TexelHeight words); LastWidth/LastHeight become its texel size. A
    // picture once locked keeps its texels: RaiseArtDensity leaves it.
    std::uint32_t* TextureLock(VELTEX t);
    int TextureUnlock(VELTEX t);
    // Logical size: what a picture covers on the virtual screen drawn 1:1, texels / density (the scene
    // image: the back buffer's pixels). Layout works with these; code that reads pixels with the texels.
    int TextureWidth(VELTEX t) const;
    int TextureHeight(VELTEX t) const;
    int TexelWidth(VELTEX t) const;
    int TexelHeight(VELTEX t) const;
    int TextureDensity(VELTEX t) const { return t ? t->density : 1; }
    // For pictures made in code at another density (at least 1).
    void SetTextureDensity(VELTEX t, int density);
    int TextureFree(VELTEX t);
    VELTEX GetDefaultTexture() const { return defaultTexture_; }
    // Texels of the texture made or locked last.
    int LastWidth() const { return lastWidth_; }
    int LastHeight() const { return lastHeight_; }
    VELTEX LastTexture() const { return lastTexture_; }

    // Quads whose texture is magnified: one texel over more than kMagnifiedLimit device pixels along
    // an axis. Counted per frame, except plain fills from the white stand-in and what is drawn while
    // an ENLARGED_DRAWS scope is open (enlargement that is the effect: a lens, a pulse, a pop-up).
    static constexpr float kMagnifiedLimit = 1.1f;
    static constexpr std::size_t kMagnifiedListed = 64;  // quads of a frame kept for diagnosis
    int MagnifiedQuads() const { return magnified_.lastCount; }
    // The last frame's magnified quads (the first kMagnifiedListed of them).
    const std::vector<MAGNIFIED_QUAD>& MagnifiedList() const { return magnified_.lastList; }
    // Opened and closed by ENLARGED_DRAWS; scopes nest.
    void BeginEnlarged() { ++magnified_.enlarged; }
    void EndEnlarged() { --magnified_.enlarged; }
    bool Enlarging() const { return magnified_.enlarged > 0; }

    // Reads what the back buffer (after the copy) or the scene image holds; for screenshots.
    bool ReadPixels(RENDER_TARGET target, std::vector<std::uint32_t>& out, int& w, int& h);
    bool SaveScreenshot(const std::string& pngPath);

    // The virtual screen's placement in the back buffer (the mouse mapping inverts it).
    int offsetX = 0, offsetY = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    int scaledW = 0, scaledH = 0;
    int virtualW = 0, virtualH = 0;
    bool fullScreenApplied = false;

    // Window pixels (of the back buffer) to virtual pixels; false while the screen has no size.
    bool WindowToVirtual(int wx, int wy, int& vx, int& vy) const;
    // The current world transform: back-buffer x = x * worldScaleX + worldOffsetX (and y alike).
    float worldScaleX = 1.0f, worldScaleY = 1.0f, worldOffsetX = 0.0f, worldOffsetY = 0.0f;

private:
    struct SEGMENT {
        float x1, y1, x2, y2;
    };
    static constexpr std::size_t kMaxSegments = 4;  // a box's sides
    // Line segments, each in its own direction, in one draw call: the same pixels as one call each.
    void DrawSegments(std::initializer_list<SEGMENT> segments, std::uint32_t color);
    void ApplyMatrix();
    unsigned GpuName(VELTEX t);
    void ResetDevice();
    // Every texture is uploaded again on its next draw.
    void ForgetGpuCopies();
    void FlushDeletes();
    // Takes the texture into the registry, which owns it; answers its handle.
    VELTEX RegisterTexture(std::unique_ptr<TEXTURE> texture);
    // The device source of a layer view, uploading its layer (from this frame's share) when it is
    // not on the device yet; false without a device.
    bool LayerSource(VELTEX view, LAYER_SOURCE& out);
    // Whether a quad of the staging form covers any of the target.
    bool OnTarget(const RENDER_VERTEX* v) const;
    // Counts the staging quad when it shows its texture magnified.
    void CountMagnified();
    // Counts where t's pixels change (TEXTURE::columnSteps, rowSteps).
    static void FindSteps(TEXTURE& t);
    // Makes the array's device textures when it has none, and forgets uploaded layers it changed.
    void PrepareLayers(VELTEX array);
    // Uploads count layers of array from first on, all in one of its device arrays.
    void UploadLayers(VELTEX array, int first, int count);
    // Uploads what this frame's share still allows of the layers not on the device yet.
    void UploadPendingLayers();
    // Frees t (the registry lock held); an array only once it is released and unused.
    void DeleteLocked(VELTEX t);

    // Decodes bytes into a texture of that density; null when they do not decode.
    VELTEX DenseTexture(const std::vector<unsigned char>& bytes, int density);
    // Where a picture loaded at density 1 came from, for RaiseArtDensity.
    struct ART_ORIGIN {
        std::string pack;      // empty: a plain file
        std::string name;
        std::string password;  // never logged
    };
    // Keeps t's origin when t is a real picture at density 1; answers t.
    VELTEX RememberOrigin(VELTEX t, ART_ORIGIN origin);
    // The bytes of a picture's denser twin; false when it has none.
    static bool ReadTwin(const ART_ORIGIN& origin, int density, std::vector<unsigned char>& out);
    struct MAGNIFIED_COUNT {
        int count = 0, lastCount = 0;  // this frame's, the last frame's
        std::vector<MAGNIFIED_QUAD> list, lastList;
        int enlarged = 0;              // ENLARGED_DRAWS scopes open
    };

    std::unique_ptr<FRAME_FILTER> device_;  // in front of the device given
    LOGICAL_SCREEN logical_;                 // the last logical screen given
    int logicalBackW_ = 0, logicalBackH_ = 0;  // the back buffer it was worked out for
    std::atomic<int> artDensity_{1};        // see ArtDensity; set with the virtual size, read by loaders
    std::atomic<bool> raiseArt_{false};     // the density rose: RaiseArtDensity at the next frame
    std::unordered_map<VELTEX, ART_ORIGIN> lightArt_;  // pictures at density 1 and where they came from (registry lock)
    int phase_ = 0;
    int blend_ = kNoBlend;
    bool smooth_ = false;
    int backW = 0, backH = 0;
    RENDER_TARGET target_ = RENDER_TARGET::BackBuffer;
    std::uint32_t clearColor_ = 0xFF000000;
    TEXTURE screenTexture_;
    VELTEX defaultTexture_ = nullptr;
    VELTEX lastTexture_ = nullptr;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::mutex textureMutex_;                 // guards the registry and the pending deletes
    std::unordered_map<VELTEX, std::unique_ptr<TEXTURE>> textures_;  // every texture made, by its handle
    std::unordered_set<VELTEX> arrays_;       // the array textures among them
    long long layerBudget_ = kFrameLayerBytes;  // layer bytes this frame may still upload
    int layerLimit_ = std::numeric_limits<int>::max();
    std::vector<unsigned> pendingDeletes_;    // GL names freed off the main thread
    std::vector<RENDER_VERTEX> pointScratch_;
    std::thread::id drawThread_;              // the thread that owns the GL context
    MAGNIFIED_COUNT magnified_;
};

}  // namespace VEL
