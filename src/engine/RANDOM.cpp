/*
 * Draws numbers from one 32-bit linear congruential state: each draw first advances the state
 * through Step, then maps its bits to the asked range, so equal states give equal sequences. The
 * hash functions use no state and depend on their argument alone.
 */
#include "engine/RANDOM.h"

#include <cmath>

namespace VEL {

namespace {
constexpr std::uint32_t kLcgMul = 0x343FD;     // 214013
constexpr std::uint32_t kLcgAdd = 0x269EC3;    // 2531011
constexpr float kInv65535 = 1.5259022e-05f;    // 1 / 65535
constexpr std::uint32_t kHashMul = 1103515245u;
constexpr std::uint32_t kHashAdd = 12345u;

// The hash's quotient, computed without signed overflow.
int HashQuotient(int s) {
    const std::uint32_t v = static_cast<std::uint32_t>(s) * kHashMul + kHashAdd;
    // Division rounds toward zero where a shift would round down: -1 gives 0, not -1.
    return static_cast<std::int32_t>(v) / 65536;
}
}  // namespace

void RANDOM::Step(std::uint32_t seed) {
    if (seed == 0)
        state += 1;
    else
        state = seed;
    state = state * kLcgMul + kLcgAdd;
}

int RANDOM::RandInt(int min, int max, std::uint32_t seed) {
    Step(seed);
    if (max < min) return min;
    const std::uint32_t range = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min) + 1u;
    // The low bits of such a generator repeat quickly and the remainder leans on them, so higher
    // bits are folded in.
    const std::uint32_t mixed = (state >> 15) ^ state;
    // range 0 means the full 32-bit span: every value is in range.
    const std::uint32_t offset = range == 0 ? mixed : mixed % range;
    return static_cast<int>(static_cast<std::uint32_t>(min) + offset);
}

float RANDOM::RandFloat(float min, float max, std::uint32_t seed) {
    Step(seed);
    return min + (max - min) * kInv65535 * static_cast<float>(state >> 16);
}

void RANDOM::SetSeed(float f) {
    if (!std::isfinite(f)) {
        state = 0;
        return;
    }
    const double t = std::trunc(static_cast<double>(f));
    // Wrap modulo 2^32 like the integer conversion of the original clock value would.
    const double wrapped = std::fmod(t, 4294967296.0);
    // fmod keeps the sign: -1.5 truncates to -1 and becomes 4294967295.
    const double positive = wrapped < 0 ? wrapped + 4294967296.0 : wrapped;
    state = static_cast<std::uint32_t>(positive);
}

int HashValue(int s) { return HashQuotient(s) & 0x7FFF; }

bool HashBit(int s) { return (HashQuotient(s) & 1) != 0; }

}  // namespace VEL
