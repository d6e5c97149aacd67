#pragma once
// A real window, GL device and renderer under the offscreen video driver, with read-back helpers.
#include "engine/GRAFIX.h"
#include "engine/platform/PLATFORM.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class GL_FIXTURE : public ::testing::Test {
protected:
    VEL::platform::PLATFORM_WINDOW window;
    VEL::GRAFIX g;
    std::vector<std::uint32_t> pixels;
    int pw = 0, ph = 0;

    // Opens a back buffer of w x h with a virtual screen of vw x vh.
    void Open(int w, int h, int vw, int vh) {
        ASSERT_TRUE(window.Create("test", w, h, true));
        auto device = window.CreateDevice();
        ASSERT_NE(device, nullptr) << "no GL 3.3 device under the offscreen driver";
        int dw = 0, dh = 0;
        window.DrawableSize(dw, dh);
        ASSERT_EQ(g.InitWithDevice(std::move(device), dw, dh), 0);
        g.SetVirtualSize(vw, vh);
    }
    void ReadBack() { ASSERT_TRUE(g.ReadPixels(VEL::RENDER_TARGET::BackBuffer, pixels, pw, ph)); }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pw + x]; }
    static std::string ArtifactDir() {
        const std::string dir = MOZAIKA_ARTIFACT_DIR;
        std::filesystem::create_directories(dir);
        return dir;
    }
};

// Channel-wise comparison with a tolerance for rounding in blending.
inline ::testing::AssertionResult ColorNear(std::uint32_t got, std::uint32_t want, int tol = 3) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > tol) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "got %08X want %08X", got, want);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}
