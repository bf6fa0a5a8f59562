#pragma once
// The library's console table, plus each benchmark's real time per iteration (in the
// benchmark's own time unit) kept by name, so that main() can print headline figures as
// "figure_name: number" lines after the table.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace bench_support {

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal: a colour code left at the start of a line would hide the
  // figure after it from the scripts that collect them.
  FigureReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // -1 when the benchmark did not run or failed.
  [[nodiscard]] double Figure(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? -1 : it->second;
  }
  [[nodiscard]] const std::map<std::string, double>& Figures() const { return times_; }

 private:
  std::map<std::string, double> times_;
};

// Runs the benchmarks the command line selects, reporting to `reporter`.
inline void RunBenchmarks(int& argc, char** argv, FigureReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

}  // namespace bench_support
