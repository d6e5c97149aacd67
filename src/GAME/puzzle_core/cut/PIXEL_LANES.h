#pragma once
// Four pixel words side by side, for passes that test many pixels and change few: a group whose
// test finds nothing is skipped whole, the rest take the pixel-by-pixel path.
#include <cstdint>
#include <cstring>

namespace GAME {

using PIXEL_LANES = std::uint32_t __attribute__((vector_size(16)));
using LANE_FLAGS = std::int32_t __attribute__((vector_size(16)));  // a lane test: -1 true, 0 false
constexpr int kLanes = 4;                                          // pixel words per group

inline PIXEL_LANES LoadLanes(const std::uint32_t* p) {
    PIXEL_LANES v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreLanes(std::uint32_t* p, PIXEL_LANES v) { std::memcpy(p, &v, sizeof v); }

// True when any lane's test is true.
inline bool AnyLane(LANE_FLAGS f) {
    std::uint64_t half[2];
    std::memcpy(half, &f, sizeof half);
    return (half[0] | half[1]) != 0;
}

// True when every lane's test is true.
inline bool AllLanes(LANE_FLAGS f) { return !AnyLane(~f); }

// One bit per lane, lane k at bit k, set where the test is true.
inline unsigned LaneBits(LANE_FLAGS f) {
    return static_cast<unsigned>((f[0] & 1) | (f[1] & 2) | (f[2] & 4) | (f[3] & 8));
}

}  // namespace GAME
