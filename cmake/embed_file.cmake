# Writes the bytes of the file IN as the window icon's data into the C++ source OUT (cmake -P).
# Without IN the icon is empty and the window keeps the desktop's default.
set(bytes "")
set(size 0)
if(DEFINED IN AND EXISTS "${IN}")
  file(READ "${IN}" hex HEX)
  string(LENGTH "${hex}" hex_len)
  math(EXPR size "${hex_len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line.
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
endif()
file(WRITE "${OUT}.tmp" "// Made at build time from the game's icon; not edited by hand.
#include \"engine/platform/WINDOW_ICON.h\"

namespace VEL::platform {

namespace {
const unsigned char kIconPng[] = {
    ${bytes}0x00};
constexpr std::size_t kIconPngSize = ${size};  // bytes of the PNG; the array has one more, a terminator
}  // namespace

std::span<const unsigned char> WindowIconPng() { return {kIconPng, kIconPngSize}; }

}  // namespace VEL::platform
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
