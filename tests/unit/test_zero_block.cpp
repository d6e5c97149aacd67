// The kernel-backed zero block and the page prefault that hands a block's faults to another thread.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ZERO_BLOCK.h"

namespace {

TEST(ZeroBlock, StartsZeroAndPrefaultKeepsWhatPagesHold) {
    constexpr std::size_t kBytes = (std::size_t{3} << 20) + 123;  // more than a huge page, not a whole page
    VEL::ZERO_BLOCK block(kBytes);
    ASSERT_NE(block.Data(), nullptr);
    auto* const b = block.As<unsigned char>();
    VEL::PrefaultPages(b, kBytes);
    for (std::size_t i = 0; i < kBytes; i += 997) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(b[kBytes - 1], 0);

    // Memory that already holds data, at a start and a length that are not page-aligned.
    std::vector<unsigned char> held(3 * 4096 + 777);
    for (std::size_t i = 0; i < held.size(); ++i) held[i] = static_cast<unsigned char>(i * 31 + 7);
    const std::vector<unsigned char> before = held;
    VEL::PrefaultPages(held.data() + 5, held.size() - 9);
    VEL::PrefaultPages(held.data(), 1);
    VEL::PrefaultPages(nullptr, 100);
    EXPECT_EQ(held, before);
}

}  // namespace
