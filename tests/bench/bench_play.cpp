// A puzzle in play through the real renderer under the offscreen driver: a frame (update and draw)
// with 405 and 1,032 pieces beside an empty frame, the draw calls of such a frame, the largest texture
// upload of one frame after the cut, the frame that starts a puzzle, and the resident memory a
// 405-piece puzzle adds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "bench/bench_figures.h"
#include "engine/ST_GAME.h"
#include "engine/platform/PLATFORM.h"
#include "support/PIECE_SCENES.h"
#include "unit/test_cut_support.h"

namespace {

constexpr int kScreenW = 1920;  // back buffer = virtual screen, pixels
constexpr int kScreenH = 1080;
constexpr int kPictureW = 1920;  // picture pixels
constexpr int kPictureH = 1080;
constexpr float kDistortion = 1.0f;
constexpr float kStep = 1.0f / 60.0f;       // seconds per frame
constexpr int kLandingFrames = 150;         // 2.5 seconds: every flight has ended
constexpr int kFrameIterations = 30;        // timed frames per benchmark
constexpr double kDrawCallGoal = 20.0;      // draw calls of a frame in play
constexpr double kUploadGoalMb = 8.0;       // largest texture upload of one frame, megabytes
constexpr double kResidentGoalMb = 80.0;    // resident memory a 405-piece puzzle adds, megabytes
constexpr double kBytesPerMb = 1024.0 * 1024.0;
constexpr int kStartIterations = 9;         // puzzle starts timed (each cuts a whole puzzle)
constexpr int kN405 = 15;                   // the puzzle of the resident-memory and start figures: 27 x 15 = 405 pieces

using CLOCK = std::chrono::steady_clock;

// The engine's renderer on one offscreen window for the whole run; false without a GL 3.3 device.
bool OpenRenderer() {
    static VEL::platform::PLATFORM_WINDOW* window = nullptr;  // lives until the process ends
    static bool ok = false;
    if (window) {
        // Other benchmarks make windows of their own, which leave their context current.
        window->MakeCurrent();
        return ok;
    }
    window = new VEL::platform::PLATFORM_WINDOW;
    if (!window->Create("bench", kScreenW, kScreenH, true)) return false;
    auto device = window->CreateDevice();
    if (!device) return false;
    int dw = 0, dh = 0;
    window->DrawableSize(dw, dh);
    ok = VELNAME->InitWithDevice(std::move(device), dw, dh) == 0;
    VELNAME->SetVirtualSize(kScreenW, kScreenH);
    JGAMENAME.centre[0] = kScreenW / 2;
    JGAMENAME.centre[1] = kScreenH / 2;
    return ok;
}

// Opens the renderer, or marks the benchmark skipped: answers whether it may run.
bool RendererOrSkip(benchmark::State& state) {
    if (OpenRenderer()) return true;
    state.SkipWithError("no GL 3.3 device under the offscreen driver");
    return false;
}

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kBytesPerMb;
}

// One whole frame as the loop draws it, finished on the device.
void DrawFrame(GAME::PUZZLE_PIECES_SYSTEM* sys) {
    VEL::GRAFIX* g = VELNAME;
    g->BeginFrame();
    if (sys) sys->Draw(0);
    g->EndOffscreen();
    g->BeginBackbuffer();
    g->EndFrame();
    g->Device()->Finish();
}

std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> StartPuzzle(int N) {
    const GAME::PIXEL_IMAGE img = cut_test::MakePicture(kPictureW, kPictureH);
    VEL::VELTEX t = VELNAME->TextureCreate(kPictureW, kPictureH);
    std::copy(img.px.begin(), img.px.end(), VELNAME->TextureLock(t));
    VELNAME->TextureUnlock(t);
    auto sys = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    sys->InitWithPicture(std::make_unique<JST::JSPRITE>(t), "bench", N, 0, nullptr, true, kDistortion, 0);
    piece_scenes::HideStandIns(*sys);
    sys->ScheduleCut();
    return sys;
}

void Update(GAME::PUZZLE_PIECES_SYSTEM* sys) {
    JGAMENAME.timer.frameTime = kStep;
    JGAMENAME.input.x = JGAMENAME.input.y = 2;  // the mouse rests in a corner: no hover glow
    sys->Update(0, kStep);
}

// Cuts an N puzzle, lets it land and answers the largest upload of one frame in bytes; records the
// resident memory the first 405-piece puzzle of the run adds.
long long LandPuzzle(std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM>& sys, int N) {
    VEL::RENDER_DEVICE* device = VELNAME->Device();
    sys = StartPuzzle(N);
    DrawFrame(sys.get());  // the picture and the mask are on the device before the cut
    const double residentBefore = ResidentMb();

    // The cut's frame and the flights: the largest upload of one frame.
    long long largestUpload = 0;
    for (int k = 0; k < kLandingFrames; ++k) {
        const long long before = device->UploadedBytes();
        Update(sys.get());
        DrawFrame(sys.get());
        largestUpload = std::max(largestUpload, device->UploadedBytes() - before);
    }
    const double residentAdded = ResidentMb() - residentBefore;
    if (N == kN405 && !bench::residentTaken) {
        bench::Record("resident_added_" + std::to_string(sys->grid.size()) + "_pieces", residentAdded, "MB",
                      bench::GOAL::Below, kResidentGoalMb);
        bench::residentTaken = true;
    }
    return largestUpload;
}

void BM_PlayFrame(benchmark::State& state) {
    if (!RendererOrSkip(state)) return;
    VEL::RENDER_DEVICE* device = VELNAME->Device();
    std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> sys;
    const long long largestUpload = LandPuzzle(sys, static_cast<int>(state.range(0)));
    int drawCalls = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        const int callsBefore = device->DrawCalls();
        const auto t0 = CLOCK::now();
        Update(sys.get());
        DrawFrame(sys.get());
        ms.push_back(std::chrono::duration<double, std::milli>(CLOCK::now() - t0).count());
        drawCalls = device->DrawCalls() - callsBefore;
    }
    const std::string pieces = std::to_string(sys->grid.size());
    state.counters["pieces"] = static_cast<double>(sys->grid.size());
    state.counters["draw_calls"] = drawCalls;
    bench::Record("play_frame_" + pieces + "_pieces", bench::Median(ms), "ms");
    bench::Record("draw_calls_" + pieces + "_pieces", drawCalls, "calls", bench::GOAL::Below, kDrawCallGoal);
    bench::Record("largest_frame_upload_" + pieces + "_pieces", static_cast<double>(largestUpload) / kBytesPerMb, "MB",
                  bench::GOAL::Below, kUploadGoalMb);
}

// The update of the frame that cuts a 405-piece puzzle: the cut, the packing of the piece images
// into layers and the textures, all that the player waits for when a puzzle starts.
void BM_StartFrame(benchmark::State& state) {
    if (!RendererOrSkip(state)) return;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> sys = StartPuzzle(kN405);
        DrawFrame(sys.get());  // the picture and the mask are on the device before the cut
        state.ResumeTiming();
        const auto t0 = CLOCK::now();
        Update(sys.get());
        ms.push_back(std::chrono::duration<double, std::milli>(CLOCK::now() - t0).count());
        state.PauseTiming();
        sys.reset();
        state.ResumeTiming();
    }
    bench::Record("start_frame_405_pieces", bench::Median(ms), "ms");
}

void BM_EmptyFrame(benchmark::State& state) {
    if (!RendererOrSkip(state)) return;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = CLOCK::now();
        DrawFrame(nullptr);
        ms.push_back(std::chrono::duration<double, std::milli>(CLOCK::now() - t0).count());
    }
    bench::Record("empty_frame_1920x1080", bench::Median(ms), "ms");
}

}  // namespace

namespace bench {
bool residentTaken = false;

void MeasureResidentFirst() {
    if (!OpenRenderer()) return;
    std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> sys;
    LandPuzzle(sys, kN405);
}
}  // namespace bench

BENCHMARK(BM_PlayFrame)->Arg(15)->Arg(24)->Iterations(kFrameIterations)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartFrame)->Iterations(kStartIterations)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyFrame)->Iterations(kFrameIterations)->Unit(benchmark::kMillisecond)->UseRealTime();
