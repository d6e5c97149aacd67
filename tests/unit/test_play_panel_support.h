#pragma once
// Helpers of the play-screen tool tests: plain-file pictures of the real sizes, the engine's
// renderer on the recording device, and mouse, key and frame-time control.
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"
#include "support/RECORDING_DEVICE.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tools_test {

constexpr int kScreenW = 1024, kScreenH = 768;  // virtual screen of these tests

// Writes a w x h opaque picture into the test folder once and answers its path.
inline std::string Picture(const std::string& name, int w, int h) {
    const std::string dir = ::testing::TempDir() + "tools_pictures";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    if (!std::filesystem::exists(path)) {
        const std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF808080u);
        VEL::platform::SavePng(path, w, h, px.data());
    }
    return path;
}

// The engine's renderer on a recording device (made once per process) with a 1024 x 768 screen.
inline RECORDING_DEVICE* Renderer() {
    VEL::GRAFIX* r = VELNAME;
    if (!r->HasDevice()) r->InitWithDevice(std::make_unique<RECORDING_DEVICE>(), kScreenW, kScreenH);
    r->SetVirtualSize(kScreenW, kScreenH);
    return dynamic_cast<RECORDING_DEVICE*>(r->Device());
}

// A clean input state with the mouse at (x, y) and the frame time dt.
inline void Input(int x, int y, int left = 0, float dt = 0.02f) {
    VEL::ST_GAME& game = VEL::GetGame();
    game.input.keys.fill(0);
    game.input.x = x;
    game.input.y = y;
    game.input.left = left;
    game.timer.frameTime = dt;
}

}  // namespace tools_test
