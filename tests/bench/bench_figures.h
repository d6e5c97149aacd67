#pragma once
// The figures of a bench run: each benchmark records what it measured beside its goal, and the
// run ends with one line per figure, "FIGURE <name> <value> <unit> goal <goal> <meets|misses>".
#include <string>
#include <vector>

namespace bench {

enum class GOAL { Below, None };  // Below: the figure meets its goal when it is under it

void Record(const std::string& name, double value, const std::string& unit, GOAL kind = GOAL::None, double goal = 0.0);
// Prints every recorded figure in the order of recording (a figure recorded twice keeps its last value).
void PrintFigures();

// Median of the times (any unit) collected over a benchmark's iterations.
double Median(std::vector<double> v);

// Measures the real game's play screen in a child process (see bench_screen.cpp); run before anything
// opens a window.
void MeasurePlayScreen();

// Measures the real game's menu idling under Xvfb in a child process (see bench_idle.cpp); run before
// anything opens a window.
void MeasureIdleMenu();

// Lands a 405-piece puzzle and records the resident memory it adds; run first, on a fresh heap.
void MeasureResidentFirst();
extern bool residentTaken;  // the resident-memory figure has been recorded

}  // namespace bench
