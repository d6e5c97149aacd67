#pragma once
// Pictures from outside the game (a player's photos): any format the image library reads, told
// apart from files that are no picture at all, sized from the header before anything is decoded,
// and JPEG written into memory. Safe to call from any thread once PrepareImageCodecs has run.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VEL::platform {

struct PICTURE_PROBE {
    bool picture = false;    // the first bytes are those of a format the image library reads
    bool jpeg = false;       // the format is JPEG (its EXIF orientation may apply)
    bool sizeKnown = false;  // the header told the size (PNG, JPEG, GIF, BMP)
    std::int64_t w = 0, h = 0;
};

// Loads the image library's codecs once, on the calling thread, so decoders running on other threads
// later never start them lazily at the same time.
void PrepareImageCodecs();
// The format and, where the header holds it, the size of the picture in data; nothing is decoded.
PICTURE_PROBE ProbePicture(const unsigned char* data, std::size_t size);
// Decodes data into 0xAARRGGBB words, rows top-down. False for data the library cannot read to its
// end: a JPEG without its end marker after the image data counts as damaged, not as a grey picture.
bool DecodePicture(const unsigned char* data, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& out);
// The picture as JPEG bytes at quality (1..100; alpha is dropped). False when encoding failed.
bool EncodeJpeg(int w, int h, const std::uint32_t* argb, int quality, std::vector<unsigned char>& out);

}  // namespace VEL::platform
