/*
 * Creates, loads, replaces and frees pictures, and brings their texels to the device. Pictures
 * made here pass through RegisterTexture, which owns them in textures_ while callers hold bare
 * handles. Loading tries denser twins first; a picture that came in light is remembered, so
 * RaiseArtDensity can later swap its texels under the same handle. Uploads are lazy: a change sets
 * dirty, and GpuName or PrepareLayers acts on it at the next use. Layer arrays are drawn through
 * views, which keep their array alive. Deletes only queue device names until FlushDeletes hands
 * them over.
 */
#include "engine/GRAFIX.h"

#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/platform/PLATFORM.h"

#include <algorithm>

namespace VEL {

namespace {
// Shown only when even the white stand-in picture is missing.
void NoDefaultTexture() { platform::MessageBox("errrrrror", "defaultTexture not exist!!!"); }

// What a load that failed answers: the white stand-in after logLine, or null (with the message
// box) when there is no stand-in.
VELTEX StandIn(VELTEX standIn, const std::string& logLine) {
    if (!standIn) {
        NoDefaultTexture();
        return nullptr;
    }
    Log(logLine);
    return standIn;
}
}  // namespace

// Takes textureMutex_ itself, and std::mutex is not recursive, so callers must not hold it. The
// raw pointer is both key and handle: it stays valid until DeleteLocked erases the entry.
VELTEX GRAFIX::RegisterTexture(std::unique_ptr<TEXTURE> texture) {
    VELTEX t = texture.get();
    std::lock_guard<std::mutex> lock(textureMutex_);
    textures_.emplace(t, std::move(texture));
    lastTexture_ = t;
    lastWidth_ = t->width;
    lastHeight_ = t->height;
    return t;
}

VELTEX GRAFIX::TextureCreate(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    auto t = std::make_unique<TEXTURE>();
    t->width = w;
    t->height = h;
    t->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    return RegisterTexture(std::move(t));
}

VELTEX GRAFIX::TextureAdopt(int w, int h, std::vector<std::uint32_t>&& pixels) {
    // The size must match exactly, because uploads later read w * h texels from this vector
    // without checking again.
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return nullptr;
    auto t = std::make_unique<TEXTURE>();
    t->width = w;
    t->height = h;
    t->pixels = std::move(pixels);
    return RegisterTexture(std::move(t));
}

VELTEX GRAFIX::TextureLayersAdopt(int w, int h, int layers, std::vector<std::uint32_t>&& pixels) {
    // A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64, so a
    // width of 96 is refused.
    const bool powers = w > 0 && h > 0 && (w & (w - 1)) == 0 && (h & (h - 1)) == 0;
    if (!powers || layers <= 0 ||
        pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(layers))
        return nullptr;
    auto t = std::make_unique<TEXTURE>();
    t->width = w;
    t->height = h;
    t->layers = layers;
    t->partLayers = std::min(layers, MaxTextureLayers());  // the device's limit when the array is made
    t->pixels = std::move(pixels);
    t->onDevice.assign(static_cast<std::size_t>(layers), 0);
    t->pendingLayers = layers;
    VELTEX handle = RegisterTexture(std::move(t));
    // Locked a second time because RegisterTexture has already released the mutex. Being in
    // arrays_ is what lets UploadPendingLayers find the array.
    std::lock_guard<std::mutex> lock(textureMutex_);
    arrays_.insert(handle);
    return handle;
}

VELTEX GRAFIX::TextureLayerView(VELTEX array, int layer, int boxW, int boxH, const LAYER_CLIP& clip) {
    if (!array || array->layers <= 0 || layer < 0 || layer >= array->layers || boxW <= 0 || boxH <= 0) return nullptr;
    auto t = std::make_unique<TEXTURE>();
    t->width = boxW;
    t->height = boxH;
    t->array = array;
    t->layer = layer;
    t->clip = clip;
    // A view owns no texels, so it has nothing to upload; LayerSource reads its array instead.
    t->dirty = false;
    {
        std::lock_guard<std::mutex> lock(textureMutex_);
        // This count holds the array in memory: TextureFree only marks an array that still has
        // views, and DeleteLocked takes the count back.
        ++array->views;
    }
    return RegisterTexture(std::move(t));
}

VELTEX GRAFIX::TextureFromMemory(const unsigned char* data, std::size_t size) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    if (!platform::DecodeImage(data, size, w, h, px)) return nullptr;
    return TextureAdopt(w, h, std::move(px));
}

std::string GRAFIX::DenseName(const std::string& name, int density) {
    if (density <= 1) return name;
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    const std::size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? name.size() : dot;
    return name.substr(0, at) + "@" + std::to_string(density) + "x" + name.substr(at);
}

VELTEX GRAFIX::DenseTexture(const std::vector<unsigned char>& bytes, int density) {
    VELTEX t = TextureFromMemory(bytes.data(), bytes.size());
    if (t) SetTextureDensity(t, density);
    return t;
}

void GRAFIX::SetTextureDensity(VELTEX t, int density) {
    if (t && !t->scene && t != defaultTexture_) t->density = std::max(1, density);
}

VELTEX GRAFIX::LoadTexture(const std::string& file) {
    // An empty pack name marks a plain file; ReadTwin chooses its source by it.
    return RememberOrigin(LoadTexture(file, ArtDensity()), ART_ORIGIN{"", file, ""});
}

VELTEX GRAFIX::RememberOrigin(VELTEX t, ART_ORIGIN origin) {
    if (!t || t == defaultTexture_ || t->density >= kDenseArt) return t;
    std::lock_guard<std::mutex> lock(textureMutex_);
    if (textures_.count(t) == 0) return t;
    lightArt_[t] = std::move(origin);
    // RaiseArtDensity works on a copy of the list, so a picture added after that copy would be
    // missed without asking for another pass.
    if (ArtDensity() > 1) raiseArt_.store(true);  // the scale rose while it loaded
    return t;
}

bool GRAFIX::ReadTwin(const ART_ORIGIN& origin, int density, std::vector<unsigned char>& out) {
    const std::string twin = DenseName(origin.name, density);
    if (origin.pack.empty()) return FILE_SYS::ReadPlainFile(twin, out);
    FILE_SYS fs;
    // The order matters: the pack is opened, the entry looked up, then read. The first step that
    // fails ends the attempt and leaves out untouched.
    if (fs.OpenPack(origin.pack) != 1 || fs.LookUpInPack(twin) != 1 || fs.ReadFromPack(origin.password) != 1) return false;
    out = fs.TakeBuffer();
    return true;
}

void GRAFIX::RaiseArtDensity() {
    const int density = ArtDensity();
    if (density <= 1) return;
    std::vector<std::pair<VELTEX, ART_ORIGIN>> light;
    {
        std::lock_guard<std::mutex> lock(textureMutex_);
        // Copied so that the slow reading and decoding below run without the lock. The handles may
        // go stale meanwhile, which is why each is looked up again before it is touched.
        light.assign(lightArt_.begin(), lightArt_.end());
    }
    std::vector<unsigned char> bytes;
    for (const auto& [t, origin] : light) {
        int w = 0, h = 0;
        std::vector<std::uint32_t> px;
        const bool twin = ReadTwin(origin, density, bytes) && platform::DecodeImage(bytes.data(), bytes.size(), w, h, px);
        std::lock_guard<std::mutex> lock(textureMutex_);
        // Gone, or locked meanwhile (its texels are someone's now): it stays as it is. Each is tried once.
        if (lightArt_.erase(t) == 0 || !twin || textures_.count(t) == 0 || t->released || t->density != 1) continue;
        // Only a twin of exactly the logical size takes the picture's place: the layout stands.
        if (w != t->width * density || h != t->height * density) continue;
        t->width = w;
        t->height = h;
        t->density = density;
        t->pixels = std::move(px);
        // The handle stays the same, so the device copy must be filled again from the new texels.
        t->dirty = true;
    }
}

VELTEX GRAFIX::LoadTexture(const std::string& file, int maxDensity) {
    std::vector<unsigned char> bytes;
    VELTEX t = nullptr;
    // A denser twin that is missing or does not decode leaves the picture itself.
    for (int density = maxDensity; density > 1 && !t; --density)
        if (FILE_SYS::ReadPlainFile(DenseName(file, density), bytes)) t = DenseTexture(bytes, density);
    if (!t && FILE_SYS::ReadPlainFile(file, bytes)) t = TextureFromMemory(bytes.data(), bytes.size());
    if (t) {
        t->name = file;
        return t;
    }
    return StandIn(defaultTexture_, "\n\nTextue not load " + file);
}

VELTEX GRAFIX::LoadTextureFromPack(const std::string& pack, const std::string& name, const std::string& password) {
    return RememberOrigin(LoadTextureFromPack(pack, name, password, ArtDensity()), ART_ORIGIN{pack, name, password});
}

VELTEX GRAFIX::LoadTextureFromPack(const std::string& pack, const std::string& name, const std::string& password,
                                   int maxDensity) {
    // The password is never written to the log: lines that named it stop before it.
    FILE_SYS fs;
    if (fs.OpenPack(pack) != 1) {
        Log("Zip open failed zip " + pack + " ! name " + name + " ! pas ");
        return StandIn(defaultTexture_, "Zip textue not load 1 " + name);
    }
    for (int density = maxDensity; density > 1; --density) {
        // A twin that is absent or cannot be read is no error; the next lower density is tried.
        if (fs.LookUpInPack(DenseName(name, density)) != 1 || fs.ReadFromPack(password) != 1) continue;
        VELTEX t = DenseTexture(fs.Buffer(), density);
        fs.FreePackBuffer();
        if (t) {
            t->name = DenseName(name, density);
            return t;
        }
    }
    if (fs.FindInPack(name) != 1) {
        Log("\n\n\nZip find fail " + pack + " " + name);
        return StandIn(defaultTexture_, "Zip textue not load 3 " + name);
    }
    if (fs.ReadFromPack(password) != 1) return defaultTexture_;
    VELTEX t = TextureFromMemory(fs.Buffer().data(), fs.Buffer().size());
    fs.FreePackBuffer();
    fs.ClosePack();
    if (t) {
        t->name = name;
        return t;
    }
    return StandIn(defaultTexture_, "Zip textue not load 2 " + name);
}

std::uint32_t* GRAFIX::TextureLock(VELTEX t) {
    if (!t || t->scene || t->pixels.empty()) return nullptr;
    {
        // Code that works on the texels counts on their size: the picture keeps its density.
        std::lock_guard<std::mutex> lock(textureMutex_);
        // RaiseArtDensity replaces the pixel vector, which would leave the pointer returned here
        // dangling. It checks this entry under the same lock, so once erased the texels stay put.
        lightArt_.erase(t);
    }
    lastWidth_ = t->width;
    lastHeight_ = t->height;
    return t->pixels.data();
}

int GRAFIX::TextureUnlock(VELTEX t) {
    if (!t || t->scene) return -1;
    // Without this call edits stay in memory: dirty brings the next upload, and clearing
    // stepsKnown has the colour steps counted again.
    t->dirty = true;
    t->stepsKnown = false;
    return 0;
}

int GRAFIX::TexelWidth(VELTEX t) const {
    if (!t) return -1;
    return t->scene ? backW : t->width;
}

int GRAFIX::TexelHeight(VELTEX t) const {
    if (!t) return -1;
    return t->scene ? backH : t->height;
}

// A picture whose texels do not divide by its density covers the nearest whole logical size.
int GRAFIX::TextureWidth(VELTEX t) const {
    if (!t) return -1;
    // Adding half the density rounds the division to nearest: 101 texels give 51 at density 2 and
    // 25 at density 4.
    return t->scene ? backW : (t->width + t->density / 2) / t->density;
}

int GRAFIX::TextureHeight(VELTEX t) const {
    if (!t) return -1;
    return t->scene ? backH : (t->height + t->density / 2) / t->density;
}

int GRAFIX::TextureFree(VELTEX t) {
    if (!t || t == defaultTexture_ || t->scene) return -1;
    std::lock_guard<std::mutex> lock(textureMutex_);
    if (textures_.count(t) == 0 || t->released) return -1;  // not ours, or freed already
    if (t->views > 0) {
        // The handle stays registered for its views, but a second TextureFree on it answers -1.
        t->released = true;  // goes with its last view
        return 0;
    }
    DeleteLocked(t);
    return 0;
}

// The caller must hold textureMutex_. Device names are only queued here, so no device call is made
// under this lock.
void GRAFIX::DeleteLocked(VELTEX t) {
    arrays_.erase(t);
    lightArt_.erase(t);
    if (t->gpu) pendingDeletes_.push_back(t->gpu);
    pendingDeletes_.insert(pendingDeletes_.end(), t->parts.begin(), t->parts.end());
    if (lastTexture_ == t) lastTexture_ = nullptr;
    // Read before the erase below, which destroys t.
    TEXTURE* array = t->array;
    textures_.erase(t);  // frees it
    // The last view of an array that was already freed takes the array with it.
    if (array && --array->views == 0 && array->released) DeleteLocked(array);
}

void GRAFIX::FlushDeletes() {
    std::vector<unsigned> names;
    {
        std::lock_guard<std::mutex> lock(textureMutex_);
        // Swapped out so the device calls run without the lock. With no device the names are
        // simply dropped.
        names.swap(pendingDeletes_);
    }
    if (device_)
        for (unsigned n : names) device_->DeleteTexture(n);
}

unsigned GRAFIX::GpuName(VELTEX t) {
    if (!t || t->layers > 0 || t->array) t = defaultTexture_;  // layers are drawn only as layer quads
    if (!t || !device_) return 0;
    if (t->scene) return device_->SceneTexture();
    if (t->gpu == 0) {
        t->gpu = device_->CreateTexture();
        // A new device texture holds no texels yet, so the upload below must run even if the
        // picture has not changed.
        t->dirty = true;
    }
    if (t->dirty) {
        device_->UploadTexture(t->gpu, t->width, t->height, t->pixels.data());
        t->dirty = false;
    }
    return t->gpu;
}

void GRAFIX::PrepareLayers(VELTEX a) {
    if (a->parts.empty()) {
        // At least one layer per device array, even if the reported limit is 0. With 10 layers and
        // a limit of 4, the loop makes arrays of 4, 4 and 2.
        a->partLayers = std::clamp(std::min(a->partLayers, MaxTextureLayers()), 1, a->layers);
        for (int first = 0; first < a->layers; first += a->partLayers) {
            a->parts.push_back(device_->CreateTextureArray());
            device_->AllocateLayers(a->parts.back(), a->width, a->height, std::min(a->partLayers, a->layers - first));
        }
        a->dirty = true;
    }
    if (a->dirty) {
        // Changed texels make every device copy stale, so all layers count as pending again; the
        // device arrays themselves are kept.
        std::fill(a->onDevice.begin(), a->onDevice.end(), std::uint8_t{0});
        a->pendingLayers = a->layers;
        a->dirty = false;
    }
}

bool GRAFIX::LayerSource(VELTEX view, LAYER_SOURCE& out) {
    VELTEX a = view->array;
    if (!device_ || a == nullptr) return false;
    PrepareLayers(a);
    const std::size_t layer = static_cast<std::size_t>(view->layer);
    // This layer is about to be drawn, so it goes up at once whatever is left of layerBudget_,
    // which may drop below zero.
    if (a->onDevice[layer] == 0) UploadLayers(a, view->layer, 1);
    // With 4 layers per part, layer 6 is found in parts[1] as its layer 2.
    out.texture = a->parts[layer / static_cast<std::size_t>(a->partLayers)];
    out.layer = view->layer % a->partLayers;
    out.boxW = static_cast<float>(view->width);
    out.boxH = static_cast<float>(view->height);
    out.layerW = static_cast<float>(a->width);
    out.layerH = static_cast<float>(a->height);
    out.clip = view->clip;
    return true;
}

// The run must lie inside one device array and hold only layers not yet on the device, or
// pendingLayers would be counted down twice.
void GRAFIX::UploadLayers(VELTEX a, int first, int count) {
    const std::size_t words = static_cast<std::size_t>(a->width) * static_cast<std::size_t>(a->height);
    device_->UploadLayers(a->parts[static_cast<std::size_t>(first / a->partLayers)], a->width, a->height,
                          first % a->partLayers, count, a->pixels.data() + words * static_cast<std::size_t>(first));
    std::fill(a->onDevice.begin() + first, a->onDevice.begin() + first + count, std::uint8_t{1});
    a->pendingLayers -= count;
    layerBudget_ -= static_cast<long long>(count) * static_cast<long long>(words * sizeof(std::uint32_t));
}

void GRAFIX::UploadPendingLayers() {
    if (!device_) return;
    std::lock_guard<std::mutex> lock(textureMutex_);
    for (VELTEX a : arrays_) {
        if (layerBudget_ <= 0) return;
        PrepareLayers(a);
        if (a->pendingLayers == 0) continue;
        const long long bytes = static_cast<long long>(a->width) * a->height * static_cast<long long>(sizeof(std::uint32_t));
        // Runs of layers not on the device yet, each inside one device array, one upload each, while
        // the share lasts.
        int k = 0;
        // A layer larger than the remaining budget waits, or goes up through LayerSource when it
        // is drawn.
        while (k < a->layers && layerBudget_ >= bytes) {
            if (a->onDevice[static_cast<std::size_t>(k)] != 0) {
                ++k;
                continue;
            }
            // The end of the device array holding k: with 10 layers in parts of 4, k = 5 gives 8,
            // and k = 9 gives 12, cut to 10.
            const int partEnd = std::min(a->layers, (k / a->partLayers + 1) * a->partLayers);
            int end = k;
            while (end < partEnd && a->onDevice[static_cast<std::size_t>(end)] == 0 &&
                   static_cast<long long>(end - k + 1) * bytes <= layerBudget_)
                ++end;
            // The run has at least one layer, since k is pending and the budget covers it, so the
            // loop always moves on.
            UploadLayers(a, k, end - k);
            k = end;
        }
    }
}

}  // namespace VEL
