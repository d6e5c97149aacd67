/*
 * Builds a sorted set of distinct code points from a UTF-8 file: Load decodes the whole text into
 * a temporary list first, so malformed input leaves codes untouched, then passes each character to
 * Add.
 */
#include "CHARSET.h"

#include <algorithm>
#include <fstream>
#include <sstream>

bool CHARSET::Decode(const std::string& text, std::vector<char32_t>& out) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // A sequence cut short by the end of the text is refused: extra = 2 at index 8 of 10 bytes
        // would need index 10.
        if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) return false;
            // Each continuation byte brings six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 =
            // 0xE9.
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return true;
}

void CHARSET::Add(char32_t code) {
    // The lower bound is either the code itself or the place where it belongs, which keeps codes
    // sorted and drops repeats.
    auto it = std::lower_bound(codes.begin(), codes.end(), code);
    if (it == codes.end() || *it != code) codes.insert(it, code);
}

bool CHARSET::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<char32_t> all;
    if (!Decode(buffer.str(), all)) {
        error = path + " is not UTF-8";
        return false;
    }
    for (char32_t c : all)
        if (c != U'\n' && c != U'\r') Add(c);
    return true;
}
