// The cut of an 800 x 600 picture: outlines alone (the preview) and the whole cut with piece images.
#include <benchmark/benchmark.h>

#include "unit/test_cut_support.h"

namespace {

constexpr int kW = 800;  // picture pixels
constexpr int kH = 600;

void BM_BuildOutlinesPreview(benchmark::State& state) {
    GAME::PUZZLE_OPTIONS options;
    options.N = static_cast<int>(state.range(0));
    options.distortion = 1.0f;
    GAME::PIXEL_IMAGE mask(kW, kH);
    GAME::PUZZLE_CUT cut;
    for (auto _ : state) {
        mask.View().Fill(GAME::PUZZLE_CUT::kPreviewClear);
        benchmark::DoNotOptimize(cut.BuildOutlines(options, GAME::PUZZLE_CUT::kPreviewLine, true, mask.View()));
    }
}

void BM_CutWithPieceImages(benchmark::State& state) {
    GAME::PUZZLE_OPTIONS options;
    options.N = static_cast<int>(state.range(0));
    options.distortion = 1.0f;
    options.rotation = true;
    GAME::PIXEL_IMAGE picture = cut_test::MakePicture(kW, kH);
    for (auto _ : state) {
        cut_test::CUT_RUN run;
        cut_test::RunCut(run, picture, options);
        benchmark::DoNotOptimize(run.result.pieces.data());
        state.counters["pieces"] = static_cast<double>(run.result.pieces.size());
    }
}

}  // namespace

BENCHMARK(BM_BuildOutlinesPreview)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutWithPieceImages)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);
