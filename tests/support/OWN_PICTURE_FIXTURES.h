#pragma once
// Small picture files made in the tests: JPEGs (optionally with an EXIF orientation), PNGs, and a
// JPEG cut off in the middle of its image data. Left half and right half get their own colours, so
// a turned picture can be told from an upright one.
#include "engine/PICTURE_FILE.h"
#include "engine/platform/PLATFORM.h"

#include <libexif/exif-data.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace own_fixtures {

constexpr std::uint32_t kLeft = 0xFFE02020;   // red: the stored picture's left half
constexpr std::uint32_t kRight = 0xFF2040E0;  // blue: its right half
constexpr int kQuality = 95;                  // JPEG quality of the fixtures: colours stay near what was drawn
constexpr unsigned char kApp1 = 0xE1;         // the JPEG marker of an EXIF block

inline std::vector<std::uint32_t> Halves(int w, int h) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = x < w / 2 ? kLeft : kRight;
    return px;
}

inline std::vector<unsigned char> Jpeg(int w, int h) {
    std::vector<unsigned char> out;
    const std::vector<std::uint32_t> px = Halves(w, h);
    VEL::EncodeJpeg(w, h, px.data(), kQuality, out);
    return out;
}

// jpeg with an EXIF block holding orientation o right after its start marker.
inline std::vector<unsigned char> WithOrientation(const std::vector<unsigned char>& jpeg, int o) {
    ExifData* ed = exif_data_new();
    exif_data_set_byte_order(ed, EXIF_BYTE_ORDER_INTEL);
    ExifEntry* e = exif_entry_new();
    exif_content_add_entry(ed->ifd[EXIF_IFD_0], e);
    exif_entry_initialize(e, EXIF_TAG_ORIENTATION);
    exif_set_short(e->data, EXIF_BYTE_ORDER_INTEL, static_cast<ExifShort>(o));
    unsigned char* block = nullptr;
    unsigned int size = 0;
    exif_data_save_data(ed, &block, &size);
    exif_entry_unref(e);
    exif_data_unref(ed);
    const unsigned len = size + 2;  // the block's length counts its own two bytes
    std::vector<unsigned char> out;
    out.reserve(jpeg.size() + size + 4);
    for (const unsigned char c : {jpeg[0], jpeg[1], static_cast<unsigned char>(0xFF), kApp1, static_cast<unsigned char>(len >> 8),
                                  static_cast<unsigned char>(len & 0xFF)})
        out.push_back(c);
    for (unsigned int i = 0; i < size; ++i) out.push_back(block[i]);
    for (std::size_t i = 2; i < jpeg.size(); ++i) out.push_back(jpeg[i]);
    std::free(block);
    return out;
}

// The first half of a JPEG: its markers are whole, its image data is not.
inline std::vector<unsigned char> CutOff(const std::vector<unsigned char>& jpeg) {
    return std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
}

inline void Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline bool WritePng(const std::string& path, int w, int h) { return VEL::platform::SavePng(path, w, h, Halves(w, h).data()); }

// Near enough to c in each channel for a JPEG round trip.
inline bool Near(std::uint32_t a, std::uint32_t c) {
    constexpr int kTolerance = 40;  // per channel, out of 255
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((c >> shift) & 0xFF)) > kTolerance) return false;
    return true;
}

}  // namespace own_fixtures
