// Writes an 8-bit RGBA picture as PNG (straight, not premultiplied alpha).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class PNG_FILE {
public:
    // pixels: width × height × 4 bytes, rows top to bottom, R G B A.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);
};
