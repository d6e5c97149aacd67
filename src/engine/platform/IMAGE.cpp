#include "engine/platform/PLATFORM.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace VEL::platform {

namespace {

constexpr int kMaxImageSide = 8192;  // pixels; the game's largest picture is far below this
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kPngChunkOverhead = 12;  // length, type and checksum around the data

std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int Be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

bool SideOk(std::uint32_t w, std::uint32_t h) { return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide; }

// Every chunk lies inside the data, the first is a sane IHDR and an IEND closes them: the image
// library's reader would otherwise spin on stale bytes after a short read.
bool PngWellFormed(const unsigned char* d, std::size_t n) {
    if (n < sizeof kPngSignature || std::memcmp(d, kPngSignature, sizeof kPngSignature) != 0) return false;
    std::size_t pos = sizeof kPngSignature;
    bool first = true;
    while (pos + kPngChunkOverhead <= n) {
        const std::uint32_t len = Be32(d + pos);
        if (len > n - pos - kPngChunkOverhead) return false;
        const unsigned char* type = d + pos + 4;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || len < 8 || !SideOk(Be32(d + pos + 8), Be32(d + pos + 12))) return false;
            first = false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        pos += kPngChunkOverhead + len;
    }
    return false;
}

// Walks the markers up to the frame header and checks the picture's size.
bool JpegWellFormed(const unsigned char* d, std::size_t n) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    std::size_t pos = 2;
    while (pos + 4 <= n) {
        if (d[pos] != 0xFF) return false;
        const int marker = d[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const int len = Be16(d + pos + 2);
        if (len < 2 || pos + 2 + static_cast<std::size_t>(len) > n) return false;
        const bool frame = (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return len >= 7 && SideOk(static_cast<std::uint32_t>(Be16(d + pos + 7)), static_cast<std::uint32_t>(Be16(d + pos + 5)));
        if (marker == 0xDA || marker == 0xD9) return false;  // scan data or end before any frame header
        pos += 2 + static_cast<std::size_t>(len);
    }
    return false;
}

}  // namespace

bool DecodeImage(const unsigned char* data, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& out) {
    w = h = 0;
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    // The game's pictures are PNG and JPEG; other formats and damaged or huge ones are refused up front.
    // The header's format decodes it, with that format's own loader: the library's general loader tries
    // its format tests one by one, so a JPEG its own test refuses would go on to the next ones (SVG's
    // test looks for "<svg" anywhere in the first bytes).
    using LOADER = SDL_Surface* (*)(SDL_RWops*);
    const LOADER load = PngWellFormed(data, size) ? IMG_LoadPNG_RW : JpegWellFormed(data, size) ? IMG_LoadJPG_RW : nullptr;
    if (!load) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* img = load(rw);
    SDL_RWclose(rw);
    if (!img) return false;
    // ARGB8888 is exactly the 0xAARRGGBB word layout the engine keeps.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(img);
    if (!conv) return false;
    w = conv->w;
    h = conv->h;
    out.resize(static_cast<std::size_t>(w) * h);
    SDL_LockSurface(conv);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * w, static_cast<const unsigned char*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return w > 0 && h > 0;
}

bool SavePng(const std::string& path, int w, int h, const std::uint32_t* argb) {
    if (w <= 0 || h <= 0 || !argb) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32, w * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace VEL::platform
