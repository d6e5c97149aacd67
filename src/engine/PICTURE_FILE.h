#pragma once
// Pictures from outside the game (a player's photos) for the layers above the engine: the platform's
// reader of every format the image library knows, its header probe and the JPEG writer.
#include "engine/platform/PICTURE_FILE.h"

namespace VEL {

using platform::PICTURE_PROBE;

inline void PrepareImageCodecs() { platform::PrepareImageCodecs(); }
inline PICTURE_PROBE ProbePicture(const unsigned char* data, std::size_t size) { return platform::ProbePicture(data, size); }
inline bool DecodePicture(const unsigned char* data, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& out) {
    return platform::DecodePicture(data, size, w, h, out);
}
inline bool EncodeJpeg(int w, int h, const std::uint32_t* argb, int quality, std::vector<unsigned char>& out) {
    return platform::EncodeJpeg(w, h, argb, quality, out);
}

}  // namespace VEL
