#include "support/comparison.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "support/scoped_runtime.h"
#include "support/temp_device.h"

namespace orv::bench {
namespace {

constexpr int kRounds = 7;
constexpr double kSecondsPerRound = 0.1;

bool any_target_missed = false;

// Keeps the time of the last run in place of printing it.
class Stopwatch : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    seconds = runs.back().real_accumulated_time / static_cast<double>(runs.back().iterations);
  }

  double seconds = 0;
};

std::string Format(double figure, Unit unit) {
  struct Scale {
    Unit unit;
    double size;
    const char* name;
  };
  // From the largest to the smallest of each unit.
  constexpr Scale kScales[] = {{Unit::kSeconds, 1, "s"},     {Unit::kSeconds, 1e-3, "ms"},
                               {Unit::kSeconds, 1e-6, "us"}, {Unit::kSeconds, 1e-9, "ns"},
                               {Unit::kBytes, 1024, "KiB"},  {Unit::kPercent, 1, "%"}};
  char text[32] = {};
  for (const Scale& scale : kScales) {
    if (scale.unit != unit) continue;
    snprintf(text, sizeof text, "%.2f %s", figure / scale.size, scale.name);
    if (figure >= scale.size) break;
  }
  return text;
}

}  // namespace

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> figures) {
  std::sort(figures.begin(), figures.end());
  return figures[figures.size() / 2];
}

double SecondsPerIteration(const Workload& workload) {
  benchmark::RegisterBenchmark("workload", workload)->MinTime(kSecondsPerRound)->UseRealTime();
  Stopwatch stopwatch;
  benchmark::RunSpecifiedBenchmarks(&stopwatch);
  benchmark::ClearRegisteredBenchmarks();
  return stopwatch.seconds;
}

void Compare(const std::string& name, const Workload& ours, const std::string& yardstick_name,
             const Workload& yardstick, double max_ratio) {
  std::vector<double> our_times;
  std::vector<double> yardstick_times;
  for (int round = 0; round < kRounds; ++round) {
    our_times.push_back(SecondsPerIteration(ours));
    yardstick_times.push_back(SecondsPerIteration(yardstick));
  }
  Report(name, Median(our_times), yardstick_name, Median(yardstick_times), Unit::kSeconds,
         max_ratio);
}

void Report(const std::string& name, double ours, const std::string& yardstick_name,
            double yardstick, Unit unit, double max_ratio) {
  const double ratio = ours / yardstick;
  const bool met = ratio <= max_ratio;
  any_target_missed = any_target_missed || !met;
  printf("%-48s %11s | %-28s %11s | ratio %5.2f, target %5.2f  %s\n", name.c_str(),
         Format(ours, unit).c_str(), yardstick_name.c_str(), Format(yardstick, unit).c_str(), ratio,
         max_ratio, met ? "met" : "MISSED");
  fflush(stdout);
}

void ReportHeapPeak(const std::string& name) {
  Report(name, static_cast<double>(test::TakeHeapPeak()), "1 MiB", 1 << 20, Unit::kBytes, 1);
}

}  // namespace orv::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const orv::test::TempDevice device;
  orv::bench::RunBenchmarks();
  return orv::bench::any_target_missed ? 1 : 0;
}
