// Sprites per millisecond through the renderer on a real GL device (offscreen driver).
#include "engine/GRAFIX.h"
#include "engine/platform/PLATFORM.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kSpritesPerFrame = 2000;
constexpr int kScreenW = 1024, kScreenH = 768;

void BM_Draw2000Sprites(benchmark::State& state) {
    // Declared before g, so it is destroyed after it: the renderer goes while its window still
    // exists.
    VEL::platform::PLATFORM_WINDOW window;
    if (!window.Create("bench", kScreenW, kScreenH, true)) {
        state.SkipWithError("no window");
        return;
    }
    auto device = window.CreateDevice();
    if (!device) {
        state.SkipWithError("no GL device");
        return;
    }
    VEL::GRAFIX g;
    g.InitWithDevice(std::move(device), kScreenW, kScreenH);
    g.SetVirtualSize(kScreenW, kScreenH);
    VEL::VELTEX tex = g.TextureCreate(64, 64);
    std::fill_n(g.TextureLock(tex), 64 * 64, 0xC0FFA040u);
    g.TextureUnlock(tex);
    VEL::SPRITE_QUAD q;
    q.corner[0] = {0, 0, 0, 0};
    q.corner[1] = {0, 64, 0, 1};
    q.corner[2] = {64, 64, 1, 1};
    q.corner[3] = {64, 0, 1, 0};
    q.texture = tex;
    float t = 0.0f;
    for (auto _ : state) {
        g.BeginFrame();
        for (int i = 0; i < kSpritesPerFrame; ++i) {
            // Even sprites get blend 1 and odd ones 2, so two neighbours never have equal states
            // with which to share a draw call.
            q.blend = 1 + (i & 1);
            // The strides scatter the sprites over the screen the same way each frame: i = 28
            // gives x = 1036 % 1024 = 12 and y = 1484 % 768 = 716.
            g.DrawSprite(q, static_cast<float>((i * 37) % kScreenW), static_cast<float>((i * 53) % kScreenH), 1.0f, 0.0f,
                         t + static_cast<float>(i) * 0.01f, 32, 32);
        }
        g.EndOffscreen();
        g.BeginBackbuffer();
        g.EndFrame();
        t += 0.01f;
    }
    // The rate divides by elapsed seconds, so thousands of sprites become sprites per millisecond:
    // one 4 ms frame gives 2 / 0.004 = 500.
    state.counters["sprites_per_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSpritesPerFrame / 1000.0, benchmark::Counter::kIsRate);
}
// Real time also makes the rate above use wall-clock seconds instead of CPU time.
BENCHMARK(BM_Draw2000Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
