/*
 * Checks that the buffer matches the picture size, then writes it with libpng's simplified API.
 */
#include "PNG_FILE.h"

#include <png.h>

#include <cstdio>

bool PNG_FILE::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Stride 0 means rows without padding, which is the layout the size check above requires.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}
