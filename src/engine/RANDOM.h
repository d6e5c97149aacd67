#pragma once
// The engine's pseudo-random generator and the stateless hash helpers used by the cut.
#include <cstdint>

namespace VEL {

class RANDOM {
public:
    std::uint32_t state = 0;

    // Draw in [min, max]; seed 0 steps the state by one first, any other seed replaces it.
    // max < min steps the state as usual and answers min.
    int RandInt(int min, int max, std::uint32_t seed = 0);
    // Draw in [min, max] from the top 16 bits of the stepped state, single precision.
    float RandFloat(float min, float max, std::uint32_t seed = 0);
    // state = f truncated to an integer; NaN and values outside 32 bits are brought into range.
    void SetSeed(float f);

private:
    void Step(std::uint32_t seed);
};

// v = s * 1103515245 + 12345 (32-bit wrap), q = v / 65536 toward zero; answers q & 0x7FFF.
int HashValue(int s);
// Lowest bit of the same q.
bool HashBit(int s);

}  // namespace VEL
