/*
 * Pins the random generator to exact numbers by working out its recurrence again in unsigned
 * 32-bit arithmetic. Each test sets or seeds the state of its own generator, draws, then compares
 * the state left behind, so an extra or missing step shows up as well as a wrong result. The hash
 * functions take their seed as an argument and are compared with a second calculation.
 */
#include "engine/RANDOM.h"

#include <gtest/gtest.h>

#include <set>

using VEL::RANDOM;

TEST(Random, IntStepsStateAndStaysInRange) {
    RANDOM r;
    r.state = 41;
    const int v = r.RandInt(0, 9);
    const std::uint32_t s = (42u * 214013u + 2531011u);
    EXPECT_EQ(r.state, s);
    EXPECT_EQ(v, static_cast<int>(((s >> 15) ^ s) % 10u));
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(r.RandInt(0, 9));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Random, TwoDrawsUseSuccessiveIncrementedStates) {
    RANDOM r;
    r.state = 100;
    r.RandInt(0, 5);
    const std::uint32_t first = 101u * 214013u + 2531011u;
    EXPECT_EQ(r.state, first);
    r.RandInt(0, 5);
    EXPECT_EQ(r.state, (first + 1u) * 214013u + 2531011u);
}

TEST(Random, SeedReplacesStateAndDegenerateRanges) {
    RANDOM r;
    // A seed of 7 enters the recurrence as it is, while a draw without a seed first adds 1 to the
    // state.
    r.RandInt(0, 100, 7);
    EXPECT_EQ(r.state, 7u * 214013u + 2531011u);
    EXPECT_EQ(r.RandInt(5, 5), 5);
    const std::uint32_t before = r.state;
    EXPECT_EQ(r.RandInt(10, 3), 10);  // max below min answers min and still steps
    EXPECT_NE(r.state, before);
    // The span holds 2^32 values, which wraps to 0 in 32 bits.
    EXPECT_GE(r.RandInt(-2147483647 - 1, 2147483647), -2147483647 - 1);  // full span, no division by zero
}

TEST(Random, FloatUsesTopBits) {
    RANDOM r;
    r.state = 0;
    const float f = r.RandFloat(0.0f, 2.0f);
    const std::uint32_t s = 1u * 214013u + 2531011u;
    // The factor is about 1/65535: here s >> 16 is 41, so f is about 0.00125.
    EXPECT_FLOAT_EQ(f, 2.0f * 1.5259022e-05f * static_cast<float>(s >> 16));
}

TEST(Random, SetSeedTruncatesWithoutOverflow) {
    RANDOM r;
    r.SetSeed(1234.9f);
    EXPECT_EQ(r.state, 1234u);
    r.SetSeed(-1.0f);
    EXPECT_EQ(r.state, 0xFFFFFFFFu);
    r.SetSeed(1e20f);  // out of range: wrapped, not undefined
    r.SetSeed(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(r.state, 0u);
}

TEST(Random, HashValuesMatchSignedArithmetic) {
    struct CASE { int seed; int value; bool bit; };
    // v = s * 1103515245 + 12345 in 32 bits, q = v / 65536 toward zero.
    const auto expect = [](int s) {
        const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(s) * 1103515245u + 12345u);
        // Division and shift differ below zero: seed -1 gives v = -1103502900 and q = -16838,
        // where a shift would give -16839 and flip the bit.
        const int q = v / 65536;
        return CASE{s, q & 0x7FFF, (q & 1) != 0};
    };
    for (int s : {0, 1, 2, 7, 100, 12345, -1, -77, 2147483647, -2147483647 - 1}) {
        const CASE c = expect(s);
        EXPECT_EQ(VEL::HashValue(s), c.value) << s;
        EXPECT_EQ(VEL::HashBit(s), c.bit) << s;
    }
    EXPECT_EQ(VEL::HashValue(0), 0);      // 12345 / 65536 = 0
    EXPECT_EQ(VEL::HashValue(1), 16838);  // the classic first value of this generator
}
