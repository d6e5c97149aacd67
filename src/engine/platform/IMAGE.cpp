#include "engine/platform/PLATFORM.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace VEL::platform {

bool DecodeImage(const unsigned char* data, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& out) {
    w = h = 0;
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* img = IMG_Load_RW(rw, 1);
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
