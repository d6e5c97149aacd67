#pragma once
// Widget test helpers: made-up pictures of given sizes, input driven by writing the engine's
// counters, and a recording renderer for what widgets draw.
#include "engine/FILE_SYS.h"
#include "engine/GRAFIX.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"
#include "support/RECORDING_DEVICE.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace widgettest {

// A w x h PNG of one colour in a scratch folder; answers its path.
inline std::string Png(int w, int h, std::uint32_t argb = 0xFFFFFFFF) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mozaika_widget_tests";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(argb) + ".png")).string();
    if (!std::filesystem::exists(path)) {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), argb);
        VEL::platform::SavePng(path, w, h, px.data());
    }
    return path;
}

class WIDGETS : public ::testing::Test {
protected:
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::INPUT& in = VEL::GetGame().input;

    void SetUp() override {
        VEL::GRAFIX* r = VELNAME;
        if (!r->HasDevice()) r->InitWithDevice(std::make_unique<RECORDING_DEVICE>(), 1024, 768);
        VEL::FILE_SYS::ClearCurrentPack();
        in.Clear();
        game.timer.frameTime = kFrame;
    }
    void TearDown() override { in.Clear(); }

    static constexpr float kFrame = 0.02f;  // seconds per test frame

    void Mouse(int x, int y) {
        in.x = x;
        in.y = y;
    }
    // End of a frame: counters advance as the loop ages them.
    void Next() { in.Age(); }
    void PressLeft() { in.ButtonDown(1); }
    void ReleaseLeft() { in.ButtonUp(1); }
    void Key(int k) { in.KeyDown(k); }
    void Type(const char* utf8) { in.TextInput(utf8); }

    // What draw() sends to the device inside one frame.
    std::vector<RECORDING_DEVICE::DRAW> Draws(const std::function<void()>& draw) {
        VEL::GRAFIX* g = VELNAME;
        auto* dev = dynamic_cast<RECORDING_DEVICE*>(g->Device());
        if (!dev || g->BeginFrame() != 0) return {};
        dev->draws.clear();
        draw();
        std::vector<RECORDING_DEVICE::DRAW> out = dev->draws;
        g->EndOffscreen();
        g->BeginBackbuffer();
        g->EndFrame();
        return out;
    }
};

// Left and top edge of a recorded quad, and its size.
struct BOX {
    float left, top, right, bottom;
};
inline BOX BoxOf(const RECORDING_DEVICE::DRAW& d) {
    BOX b{d.v[0].x, d.v[0].y, d.v[0].x, d.v[0].y};
    for (const auto& v : d.v) {
        b.left = std::min(b.left, v.x);
        b.top = std::min(b.top, v.y);
        b.right = std::max(b.right, v.x);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

}  // namespace widgettest
