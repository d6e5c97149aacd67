// The cut: outlines alone (the change screen's preview) and the whole cut with piece images, at
// 800 x 600 and at the large cases (1920 x 1080, N = 15 and 24) beside a memory pass over the same bytes,
// and the board's largest picture (800 x 600 screen pixels) at twice the density, as a 2x screen cuts it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "engine/ZERO_BLOCK.h"
#include "unit/test_cut_support.h"

namespace {

constexpr int kSmallW = 800;  // picture pixels of the small cases
constexpr int kSmallH = 600;
constexpr int kLargeW = 1920;  // picture pixels of the large cases
constexpr int kLargeH = 1080;
constexpr int kPreviewN = 15;  // the change screen's largest piece count
constexpr int kDenseTexels = 2;  // texels per screen pixel of the dense cases
constexpr int kManyN = 24;       // the large cases' most pieces along the short side
constexpr double kCutGoalMs = 150.0;         // a whole large cut, milliseconds
constexpr double kCutPerPassGoal = 10.0;     // a whole large cut, in memory passes over its bytes
constexpr double kPreviewGoalMs = 5.0;       // the preview outlines, milliseconds
constexpr double kDistortionTenths = 10.0;   // benchmark arguments carry the distortion in tenths
constexpr int kRatioRounds = 9;              // rounds of one cut and one memory pass the ratio's median is taken over

using CLOCK = std::chrono::steady_clock;
double MsSince(CLOCK::time_point t0) {
    return std::chrono::duration<double, std::milli>(CLOCK::now() - t0).count();
}

GAME::PUZZLE_OPTIONS Options(int N, double distortion) {
    GAME::PUZZLE_OPTIONS options;
    options.N = N;
    options.distortion = static_cast<float>(distortion);
    options.rotation = true;
    return options;
}

void BM_BuildOutlinesPreview(benchmark::State& state) {
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    const GAME::PUZZLE_OPTIONS options = Options(static_cast<int>(state.range(0)), 1.0);
    GAME::PIXEL_IMAGE mask(w, h);
    GAME::PUZZLE_CUT cut;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = CLOCK::now();
        // As the piece system previews: the mask cleared, then the thick lines.
        mask.View().Fill(GAME::PUZZLE_CUT::kPreviewClear);
        benchmark::DoNotOptimize(cut.BuildOutlines(options, GAME::PUZZLE_CUT::kPreviewLine, true, mask.View()));
        ms.push_back(MsSince(t0));
    }
    if (w == kLargeW && state.range(0) == kPreviewN)
        bench::Record("preview_outlines_1920x1080_n15", bench::Median(ms), "ms", bench::GOAL::Below, kPreviewGoalMs);
}

// One copy of bytes through memory, between buffers made (and their pages touched) beforehand.
struct MEMORY_PASS {
    explicit MEMORY_PASS(std::size_t bytes) : from(bytes, 1), to(bytes, 0) {}
    double Ms() {
        const auto t0 = CLOCK::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        return MsSince(t0);
    }
    std::vector<unsigned char> from, to;
};

// One whole cut as the game makes it: the mask is made with the picture, before the cut, and the
// images go into one zero-filled block that the layers of the array texture are packed from.
struct TIMED_CUT {
    double ms = 0.0;
    std::size_t imageBytes = 0, pieces = 0;
};
TIMED_CUT CutOnce(GAME::PIXEL_IMAGE& picture, GAME::PIXEL_IMAGE& mask, const GAME::PUZZLE_OPTIONS& options,
                  int gridW = 0, int gridH = 0) {
    TIMED_CUT out;
    cut_test::CUT_RUN run;
    GAME::CUT_INPUT in = cut_test::Input(run, options);
    in.gridW = gridW;
    in.gridH = gridH;
    VEL::ZERO_BLOCK store;
    in.imageStore = [&](int count, int iw, int ih) {
        out.imageBytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(iw) * static_cast<std::size_t>(ih) *
                         sizeof(std::uint32_t);
        store = VEL::ZERO_BLOCK(out.imageBytes);
        return store.As<std::uint32_t>();
    };
    const auto t0 = CLOCK::now();
    run.answer = run.cut.Cut(in, picture.View(), mask.View(), run.result);
    out.ms = MsSince(t0);
    benchmark::DoNotOptimize(store.Data());
    out.pieces = run.result.pieces.size();
    return out;
}

void BM_CutWithPieceImages(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    const GAME::PUZZLE_OPTIONS options = Options(N, static_cast<double>(state.range(1)) / kDistortionTenths);
    const int w = static_cast<int>(state.range(2)), h = static_cast<int>(state.range(3));
    GAME::PIXEL_IMAGE picture = cut_test::MakePicture(w, h);
    GAME::PIXEL_IMAGE mask(w, h);
    std::vector<double> ms;
    TIMED_CUT last;
    for (auto _ : state) {
        last = CutOnce(picture, mask, options);
        ms.push_back(last.ms);
    }
    state.counters["pieces"] = static_cast<double>(last.pieces);
    if (w != kLargeW) return;
    const std::string name = "cut_1920x1080_n" + std::to_string(N) + "_d" + std::to_string(state.range(1) / 10) + "." +
                             std::to_string(state.range(1) % 10);
    bench::Record(name, bench::Median(ms), "ms", bench::GOAL::Below, kCutGoalMs);
    if (N != kPreviewN || state.range(1) != 10) return;
    // The cut against a memory pass over its bytes (the picture and the images), taken in turns so
    // that a change of the machine's load weighs on both alike; the verdict goes by the median ratio.
    MEMORY_PASS pass(picture.px.size() * sizeof(std::uint32_t) + last.imageBytes);
    std::vector<double> passes, ratios;
    for (int round = 0; round < kRatioRounds; ++round) {
        const double cutMs = CutOnce(picture, mask, options).ms;
        const double passMs = pass.Ms();
        passes.push_back(passMs);
        ratios.push_back(cutMs / passMs);
    }
    bench::Record("memory_pass_picture_and_images_n15", bench::Median(passes), "ms");
    bench::Record(name + "_in_memory_passes", bench::Median(ratios), "x", bench::GOAL::Below, kCutPerPassGoal);
}

// The board's picture on a screen of twice the density: the grid of 800 x 600 screen pixels, the
// picture, the mask and the images of twice the texels each way.
void BM_CutAtTwiceTheDensity(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    const GAME::PUZZLE_OPTIONS options = Options(N, 1.0);
    GAME::PIXEL_IMAGE picture = cut_test::MakePicture(kSmallW * kDenseTexels, kSmallH * kDenseTexels);
    GAME::PIXEL_IMAGE mask(picture.width, picture.height);
    std::vector<double> ms;
    TIMED_CUT last;
    for (auto _ : state) {
        last = CutOnce(picture, mask, options, kSmallW, kSmallH);
        ms.push_back(last.ms);
    }
    state.counters["pieces"] = static_cast<double>(last.pieces);
    state.counters["image_MiB"] = static_cast<double>(last.imageBytes) / (1024.0 * 1024.0);
    bench::Record("cut_800x600_at_2x_n" + std::to_string(N) + "_d1.0", bench::Median(ms), "ms", bench::GOAL::Below,
                  kCutGoalMs);
}

void BM_PreviewAtTwiceTheDensity(benchmark::State& state) {
    const GAME::PUZZLE_OPTIONS options = Options(kPreviewN, 1.0);
    GAME::PIXEL_IMAGE mask(kSmallW * kDenseTexels, kSmallH * kDenseTexels);
    GAME::PUZZLE_CUT cut;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = CLOCK::now();
        mask.View().Fill(GAME::PUZZLE_CUT::kPreviewClear);
        benchmark::DoNotOptimize(
            cut.BuildOutlines(options, GAME::PUZZLE_CUT::kPreviewLine, true, mask.View(), kSmallW, kSmallH));
        ms.push_back(MsSince(t0));
    }
    bench::Record("preview_outlines_800x600_at_2x_n15", bench::Median(ms), "ms", bench::GOAL::Below, kPreviewGoalMs);
}

}  // namespace

BENCHMARK(BM_CutAtTwiceTheDensity)->Arg(kPreviewN)->Arg(kManyN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewAtTwiceTheDensity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildOutlinesPreview)
    ->Args({6, kSmallW, kSmallH})
    ->Args({12, kSmallW, kSmallH})
    ->Args({kPreviewN, kLargeW, kLargeH})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutWithPieceImages)
    ->Args({6, 10, kSmallW, kSmallH})
    ->Args({12, 10, kSmallW, kSmallH})
    ->Args({15, 10, kLargeW, kLargeH})
    ->Args({15, 3, kLargeW, kLargeH})
    ->Args({24, 10, kLargeW, kLargeH})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
