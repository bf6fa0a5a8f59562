// The save codec against the standard formatter on the same streams: reading a progress file
// into its record and writing the record back, in memory. The formatter is timed in the same
// run by the Mono helper of the interop tests (warmed up first, timed in its own process, so
// that start-up is not counted).
//
// Figures: nrbf_{levels,shop}_{read,write}_ns, standard_{levels,shop}_{read,write}_ns, and
// nrbf_speedup_vs_standard = the formatter's total time over ours for the same reads and writes.

#include "progression/GallerySaveData.h"
#include "shop/ShopSaveData.h"

#include "common/FigureReporter.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string Fixture(const char* stem) {
  std::ifstream in(std::string(NALO_NRBF_FIXTURES_DIR) + "/" + stem + ".dat", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

// Streams with shared strings and padded lists: every feature the formatter uses for them.
constexpr const char* kLevelsStream = "levels_wrapped_shared_id";
constexpr const char* kShopStream = "shop_typical";

template <class Record>
void Read(benchmark::State& state, const char* stem) {
  const std::string bytes = Fixture(stem);
  std::string error;
  for (auto _ : state) {
    std::optional<Record> record = Record::Deserialize(bytes, error);
    if (!record) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(record);
  }
}

template <class Record>
void Write(benchmark::State& state, const char* stem) {
  std::string error;
  const std::optional<Record> record = Record::Deserialize(Fixture(stem), error);
  if (!record) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::string out;
  for (auto _ : state) {
    out.clear();
    if (!record->Serialize(out, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.data());
  }
}


// The formatter's read_ns and write_ns for one stream, or nothing without Mono.
std::map<std::string, double> StandardFormatter(const char* stem) {
  std::map<std::string, double> figures;
#ifdef NALO_NRBF_INTEROP_EXE
  std::string command = std::string("'") + NALO_MONO + "' '" + NALO_NRBF_INTEROP_EXE + "' bench '" +
                        NALO_NRBF_FIXTURES_DIR + "/" + stem + ".dat' 20000";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char name[64];
    double value;
    while (std::fscanf(pipe, "%63[a-z_]: %lf\n", name, &value) == 2) figures[name] = value;
    ::pclose(pipe);
  }
#else
  (void)stem;
#endif
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("nrbf_levels_read", Read<nalo::GallerySaveData>, kLevelsStream);
  benchmark::RegisterBenchmark("nrbf_levels_write", Write<nalo::GallerySaveData>, kLevelsStream);
  benchmark::RegisterBenchmark("nrbf_shop_read", Read<nalo::ShopSaveData>, kShopStream);
  benchmark::RegisterBenchmark("nrbf_shop_write", Write<nalo::ShopSaveData>, kShopStream);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_support::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::map<std::string, double> figures;
  for (const auto& [name, ns] : reporter.Figures()) figures[name + "_ns"] = ns;
  for (const auto& [kind, stem] : {std::pair{"levels", kLevelsStream}, std::pair{"shop", kShopStream}}) {
    for (const auto& [name, ns] : StandardFormatter(stem)) figures[std::string("standard_") + kind + "_" + name] = ns;
  }

  double ours = 0, theirs = 0;
  bool complete = true;
  for (const char* kind : {"levels", "shop"}) {
    for (const char* step : {"read", "write"}) {
      std::string suffix = std::string(kind) + "_" + step + "_ns";
      complete = complete && figures.contains("nrbf_" + suffix) && figures.contains("standard_" + suffix);
      if (complete) {
        ours += figures["nrbf_" + suffix];
        theirs += figures["standard_" + suffix];
      }
    }
  }
  for (const auto& [name, value] : figures) std::printf("%s: %.1f\n", name.c_str(), value);
  if (complete && ours > 0) {
    std::printf("nrbf_speedup_vs_standard: %.1f\n", theirs / ours);
  } else {
    std::fprintf(stderr, "nrbf_speedup_vs_standard: not measured (the formatter or a benchmark did not run)\n");
  }
  return 0;
}
