// Speed is stated as a ratio to a yardstick that is measured in the same run. A benchmark program
// defines RunBenchmarks(); main() calls it inside a fresh device folder and fails when a target
// was missed.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace orv::bench {

void RunBenchmarks();

using Workload = std::function<void(benchmark::State&)>;

// Times one iteration of each workload on the wall clock, in alternating rounds, and prints the
// medians as a row. The target is met when ours / yardstick is at most `max_ratio`.
void Compare(const std::string& name, const Workload& ours, const std::string& yardstick_name,
             const Workload& yardstick, double max_ratio);

// The seconds that one iteration of `workload` takes.
double SecondsPerIteration(const Workload& workload);

// The seconds that one run of `work` takes.
double Seconds(const std::function<void()>& work);

double Median(std::vector<double> figures);

enum class Unit { kSeconds, kBytes, kPercent };

// Prints a row for figures that were measured in another way. Less is better.
void Report(const std::string& name, double ours, const std::string& yardstick_name,
            double yardstick, Unit unit, double max_ratio);

// Prints a row for the global heap's peak since test::TakeHeapPeak(), against half of its size.
void ReportHeapPeak(const std::string& name);

}  // namespace orv::bench
