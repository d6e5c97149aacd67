#pragma once
// The game's icon as a PNG compiled into the program (made at build time from the icon art), for the
// window manager. Empty when the build had no SVG rasteriser.
#include <cstddef>
#include <span>

namespace VEL::platform {

std::span<const unsigned char> WindowIconPng();

}  // namespace VEL::platform
