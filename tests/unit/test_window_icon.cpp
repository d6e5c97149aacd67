// The icon compiled into the program for the window: a square picture the image decoder reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/PLATFORM.h"
#include "engine/platform/WINDOW_ICON.h"

namespace {

constexpr int kIconSide = 64;  // pixels; the size the build rasterises for the window

TEST(WindowIcon, IsASquarePictureWithTransparentCornersAndAnOpaqueCentre) {
    const auto png = VEL::platform::WindowIconPng();
    ASSERT_FALSE(png.empty()) << "built without rsvg-convert?";
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    ASSERT_TRUE(VEL::platform::DecodeImage(png.data(), png.size(), w, h, px));
    ASSERT_EQ(w, kIconSide);
    ASSERT_EQ(h, kIconSide);
    EXPECT_EQ(px.front() >> 24, 0u) << "a round emblem leaves the corners clear";
    EXPECT_EQ(px[static_cast<std::size_t>(w / 2 + h / 2 * w)] >> 24, 0xFFu);
}

}  // namespace
