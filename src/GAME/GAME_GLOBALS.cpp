/*
 * Defines the one shared globals object, and fills a texture through a lock, leaving it untouched
 * when the lock fails.
 */
#include "GAME/GAME_GLOBALS.h"

#include "engine/ST_GAME.h"

#include <algorithm>

namespace GAME {

GAME_GLOBALS globals;

void FillTexture(VEL::VELTEX texture, std::uint32_t argb) {
    VEL::GRAFIX* r = VELNAME;
    std::uint32_t* px = r->TextureLock(texture);
    if (!px) return;
    std::fill_n(px, static_cast<std::size_t>(r->TexelWidth(texture)) * r->TexelHeight(texture), argb);
    r->TextureUnlock(texture);
}

}  // namespace GAME
