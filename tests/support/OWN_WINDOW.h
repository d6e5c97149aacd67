#pragma once
// The engine renderer on a window of its own size for one test (a screen size the shared test
// window does not have); the shared window is handed back when the object goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/platform/GL_RENDER_DEVICE.h"
#include "support/ENGINE_RENDERER.h"

class OWN_WINDOW {
public:
    OWN_WINDOW() = default;
    OWN_WINDOW(const OWN_WINDOW&) = delete;
    OWN_WINDOW& operator=(const OWN_WINDOW&) = delete;
    ~OWN_WINDOW() { Restore(); }

    bool Open(int w, int h) {
        if (!OpenEngineRenderer()) return false;
        window = std::make_unique<VEL::platform::PLATFORM_WINDOW>();
        if (!window->Create("own", w, h, true)) return false;
        auto device = window->CreateDevice();
        if (!device) return false;
        int dw = 0, dh = 0;
        window->DrawableSize(dw, dh);
        taken = true;
        if (VELNAME->InitWithDevice(std::move(device), dw, dh) != 0) return false;
        VELNAME->SetVirtualSize(w, h);
        return VELNAME->GetWidth() == w && VELNAME->GetHeight() == h;
    }
    void Restore() {
        if (!taken) return;
        taken = false;
        MakeEngineWindowCurrent();  // VELNAME still draws on this window's device until it gets the new one
        auto device = std::make_unique<VEL::platform::GL_RENDER_DEVICE>(std::function<void()>{});
        EXPECT_TRUE(device->Init());
        EXPECT_EQ(VELNAME->InitWithDevice(std::move(device), kEngineTestW, kEngineTestH), 0);
        window.reset();
        EXPECT_TRUE(OpenEngineRenderer());
    }

private:
    std::unique_ptr<VEL::platform::PLATFORM_WINDOW> window;
    bool taken = false;
};
