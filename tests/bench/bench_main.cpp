// The bench runner: every benchmark, then the figure lines a script reads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_figures.h"

namespace bench {

namespace {
// Gathers named measurements in one process-wide list and prints them once the last benchmark has
// run. Record adds or replaces entries by name, and PrintFigures judges those with a goal. main
// chooses the standalone measurements from the filter argument and runs them ahead of the
// registered benchmarks.
struct FIGURE {
    std::string name;
    double value;
    std::string unit;
    GOAL kind;
    double goal;
};
std::vector<FIGURE>& Figures() {
    static std::vector<FIGURE> figures;
    return figures;
}
}  // namespace

void Record(const std::string& name, double value, const std::string& unit, GOAL kind, double goal) {
    auto& all = Figures();
    const auto it = std::find_if(all.begin(), all.end(), [&](const FIGURE& f) { return f.name == name; });
    // A repeated name overwrites its entry in place, so a rerun still gives one line.
    if (it != all.end()) {
        *it = FIGURE{name, value, unit, kind, goal};
        return;
    }
    all.push_back(FIGURE{name, value, unit, kind, goal});
}

void PrintFigures() {
    for (const FIGURE& f : Figures()) {
        // The goal test below is strict: 20 calls against a goal of 20 print "misses".
        if (f.kind == GOAL::None)
            std::printf("FIGURE %s %.3f %s goal none info\n", f.name.c_str(), f.value, f.unit.c_str());
        else
            std::printf("FIGURE %s %.3f %s goal %g %s\n", f.name.c_str(), f.value, f.unit.c_str(), f.goal,
                        f.value < f.goal ? "meets" : "misses");
    }
    std::fflush(stdout);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    // An even count gives the upper middle value: 30 samples take index 15, the 16th smallest.
    return v[v.size() / 2];
}

}  // namespace bench

int main(int argc, char** argv) {
    // A run filtered to other benchmarks skips the resident-memory puzzle, the play screen and the idle menu.
    bool resident = true, screen = true, idle = true;
    // Must precede Initialize, which strips the flags it recognises from argv.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_filter=", 0) != 0) continue;
        resident = arg.find("Play") != std::string::npos;
        screen = arg.find("Screen") != std::string::npos;
        idle = arg.find("Idle") != std::string::npos;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (idle) bench::MeasureIdleMenu();
    if (screen) bench::MeasurePlayScreen();
    // Runs before the registered benchmarks because only the first 405-piece puzzle's memory is
    // recorded, and memory kept from earlier puzzles could hide growth.
    if (resident) bench::MeasureResidentFirst();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::PrintFigures();
    return 0;
}
