#pragma once
// One whole frame whose scene is what draw() draws: the back buffer read back, and saved into the
// test artifacts under png.
#include "engine/GRAFIX.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

inline void SceneFrame(VEL::GRAFIX& g, const std::function<void()>& draw, const std::string& png,
                       std::vector<std::uint32_t>& pixels, int& w, int& h) {
    ASSERT_EQ(g.BeginFrame(), 0);
    draw();
    g.EndOffscreen();
    ASSERT_EQ(g.BeginBackbuffer(), 0);
    ASSERT_TRUE(g.ReadPixels(VEL::RENDER_TARGET::BackBuffer, pixels, w, h));
    const std::string dir = MOZAIKA_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(g.SaveScreenshot(dir + "/" + png));
    g.EndFrame();
}
