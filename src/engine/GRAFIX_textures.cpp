#include "engine/GRAFIX.h"

#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/platform/PLATFORM.h"

namespace VEL {

namespace {
// Shown only when even the white stand-in picture is missing.
void NoDefaultTexture() { platform::MessageBox("errrrrror", "defaultTexture not exist!!!"); }
}  // namespace

void GRAFIX::RegisterTexture(VELTEX t) {
    std::lock_guard<std::mutex> lock(textureMutex_);
    textures_.insert(t);
    lastTexture_ = t;
    lastWidth_ = t->width;
    lastHeight_ = t->height;
}

VELTEX GRAFIX::TextureCreate(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    auto* t = new TEXTURE;
    t->width = w;
    t->height = h;
    t->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    RegisterTexture(t);
    return t;
}

VELTEX GRAFIX::TextureAdopt(int w, int h, std::vector<std::uint32_t>&& pixels) {
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return nullptr;
    auto* t = new TEXTURE;
    t->width = w;
    t->height = h;
    t->pixels = std::move(pixels);
    RegisterTexture(t);
    return t;
}

VELTEX GRAFIX::TextureFromMemory(const unsigned char* data, std::size_t size) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    if (!platform::DecodeImage(data, size, w, h, px)) return nullptr;
    auto* t = new TEXTURE;
    t->width = w;
    t->height = h;
    t->pixels = std::move(px);
    RegisterTexture(t);
    return t;
}

VELTEX GRAFIX::LoadTexture(const std::string& file) {
    std::vector<unsigned char> bytes;
    VELTEX t = nullptr;
    if (FILE_SYS::ReadPlainFile(file, bytes)) t = TextureFromMemory(bytes.data(), bytes.size());
    if (t) return t;
    if (!defaultTexture_) {
        NoDefaultTexture();
        return nullptr;
    }
    Log("\n\nTextue not load " + file);
    return defaultTexture_;
}

VELTEX GRAFIX::LoadTextureFromPack(const std::string& pack, const std::string& name, const std::string& password) {
    // The password is never written to the log: lines that named it stop before it.
    FILE_SYS fs;
    if (fs.OpenPack(pack) != 1) {
        Log("Zip open failed zip " + pack + " ! name " + name + " ! pas ");
        if (!defaultTexture_) {
            NoDefaultTexture();
            return nullptr;
        }
        Log("Zip textue not load 1 " + name);
        return defaultTexture_;
    }
    if (fs.FindInPack(name) != 1) {
        Log("\n\n\nZip find fail " + pack + " " + name);
        if (!defaultTexture_) {
            NoDefaultTexture();
            return nullptr;
        }
        Log("Zip textue not load 3 " + name);
        return defaultTexture_;
    }
    if (fs.ReadFromPack(password) != 1) return defaultTexture_;
    VELTEX t = TextureFromMemory(fs.Buffer().data(), fs.Buffer().size());
    fs.FreePackBuffer();
    fs.ClosePack();
    if (t) return t;
    if (!defaultTexture_) {
        NoDefaultTexture();
        return nullptr;
    }
    Log("Zip textue not load 2 " + name);
    return defaultTexture_;
}

std::uint32_t* GRAFIX::TextureLock(VELTEX t) {
    if (!t || t->scene || t->pixels.empty()) return nullptr;
    lastWidth_ = t->width;
    lastHeight_ = t->height;
    return t->pixels.data();
}

int GRAFIX::TextureUnlock(VELTEX t) {
    if (!t || t->scene) return -1;
    t->dirty = true;
    return 0;
}

int GRAFIX::TextureWidth(VELTEX t) const {
    if (!t) return -1;
    return t->scene ? backW : t->width;
}

int GRAFIX::TextureHeight(VELTEX t) const {
    if (!t) return -1;
    return t->scene ? backH : t->height;
}

int GRAFIX::TextureFree(VELTEX t) {
    if (!t || t == defaultTexture_ || t->scene) return -1;
    {
        std::lock_guard<std::mutex> lock(textureMutex_);
        if (textures_.erase(t) == 0) return -1;  // not ours, or freed already
        if (t->gpu) pendingDeletes_.push_back(t->gpu);
        if (lastTexture_ == t) lastTexture_ = nullptr;
    }
    delete t;
    return 0;
}

void GRAFIX::FlushDeletes() {
    std::vector<unsigned> names;
    {
        std::lock_guard<std::mutex> lock(textureMutex_);
        names.swap(pendingDeletes_);
    }
    if (device_)
        for (unsigned n : names) device_->DeleteTexture(n);
}

unsigned GRAFIX::GpuName(VELTEX t) {
    if (!t) t = defaultTexture_;
    if (!t || !device_) return 0;
    if (t->scene) return device_->SceneTexture();
    if (t->gpu == 0) {
        t->gpu = device_->CreateTexture();
        t->dirty = true;
    }
    if (t->dirty) {
        device_->UploadTexture(t->gpu, t->width, t->height, t->pixels.data());
        t->dirty = false;
    }
    return t->gpu;
}

}  // namespace VEL
