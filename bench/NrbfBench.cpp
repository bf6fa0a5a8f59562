// The save codec against the standard formatter on the same streams: reading a progress file
// into its record and writing the record back, in memory. The formatter is timed in the same
// run by the Mono helper of the interop tests, one process warmed up once (start-up and the
// JIT are not counted).
//
// The library's table times our side alone. The headline figures come from batches taken in
// turns: a batch of our reads and writes of a stream, then a batch of the formatter's on the
// same stream, fifteen times over, so that a change in the machine's load falls on both alike.
// Both processes run on the one processor this benchmark starts on (each waits while the other
// works), so that a busier core cannot slow one side only.
// Each figure is the median of its batches:
// nrbf_{levels,shop}_{read,write}_ns, standard_{levels,shop}_{read,write}_ns, and
// nrbf_speedup_vs_standard = the formatter's total time over ours for the same reads and writes,
// the median of that ratio over the batches.

#include "progression/GallerySaveData.h"
#include "shop/ShopSaveData.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string FixturePath(const char* stem) { return std::string(NALO_NRBF_FIXTURES_DIR) + "/" + stem + ".dat"; }

std::string Fixture(const char* stem) {
  std::ifstream in(FixturePath(stem), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

// Streams with shared strings and padded lists: every feature the formatter uses for them.
struct Stream {
  const char* kind;
  const char* stem;
};
constexpr std::array<Stream, 2> kStreams{{{"levels", "levels_wrapped_shared_id"}, {"shop", "shop_typical"}}};

constexpr int kBatches = 15;
constexpr int kOurIterations = 20000;       // a few milliseconds a batch
constexpr int kStandardIterations = 2000;   // some tens of milliseconds a batch

// Nanoseconds per read and per write of `bytes` as `Record`, over `iterations` of each.
template <class Record>
std::optional<std::array<double, 2>> TimeOurs(const std::string& bytes, int iterations) {
  using Clock = std::chrono::steady_clock;
  std::string error;
  const std::optional<Record> record = Record::Deserialize(bytes, error);
  if (!record) {
    std::fprintf(stderr, "nrbf bench: %s\n", error.c_str());
    return std::nullopt;
  }
  const auto readStart = Clock::now();
  for (int i = 0; i < iterations; ++i) {
    std::optional<Record> read = Record::Deserialize(bytes, error);
    benchmark::DoNotOptimize(read);
  }
  const auto writeStart = Clock::now();
  std::string out;
  for (int i = 0; i < iterations; ++i) {
    out.clear();
    const bool written = record->Serialize(out, error);
    benchmark::DoNotOptimize(written);
    benchmark::DoNotOptimize(out.data());
  }
  const auto end = Clock::now();
  auto perIteration = [iterations](Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count() / iterations;
  };
  return std::array<double, 2>{perIteration(writeStart - readStart), perIteration(end - writeStart)};
}

// The formatter in one Mono process for the whole run (NrbfInterop.exe bench): it warms up on
// every stream, then times one batch of a stream each time it is asked.
class StandardFormatter {
 public:
  StandardFormatter() {
#ifdef NALO_NRBF_INTEROP_EXE
    std::vector<std::string> args{NALO_MONO, NALO_NRBF_INTEROP_EXE, "bench"};
    for (const Stream& stream : kStreams) args.push_back(FixturePath(stream.stem));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0) return;
    if (::pipe(fromChild) != 0) {
      ::close(toChild[0]);
      ::close(toChild[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const bool spawned = ::posix_spawn(&child_, NALO_MONO, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (!spawned) {
      ::close(toChild[1]);
      ::close(fromChild[0]);
      return;
    }
    requests_ = ::fdopen(toChild[1], "w");
    answers_ = ::fdopen(fromChild[0], "r");
    char ready[16] = {};
    ready_ = requests_ != nullptr && answers_ != nullptr && std::fscanf(answers_, "%15s", ready) == 1 &&
             std::string(ready) == "ready";
#endif
  }
  ~StandardFormatter() {
    if (requests_ != nullptr) std::fclose(requests_);  // the helper ends at the end of its input
    if (answers_ != nullptr) std::fclose(answers_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  StandardFormatter(const StandardFormatter&) = delete;
  StandardFormatter& operator=(const StandardFormatter&) = delete;

  // Nanoseconds per read and per write of the stream-th of kStreams, or nothing without Mono.
  std::optional<std::array<double, 2>> Time(std::size_t stream, int iterations) {
    std::array<double, 2> ns{};
    if (!ready_ || std::fprintf(requests_, "%zu %d\n", stream, iterations) < 0 || std::fflush(requests_) != 0 ||
        std::fscanf(answers_, " read_ns: %lf write_ns: %lf", &ns[0], &ns[1]) != 2) {
      ready_ = false;
      return std::nullopt;
    }
    return ns;
  }

 private:
  pid_t child_ = 0;
  std::FILE* requests_ = nullptr;
  std::FILE* answers_ = nullptr;
  bool ready_ = false;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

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

// Keeps this process, and the formatter's process it starts, on the processor it runs on now
// (where the system lets a process choose: Linux).
void StayOnThisProcessor() {
#ifdef __linux__
  const int cpu = ::sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t only;
  CPU_ZERO(&only);
  CPU_SET(cpu, &only);
  (void)::sched_setaffinity(0, sizeof only, &only);
#endif
}

// The batches in turns. Without the formatter only our side's figures are printed; false when
// our side could not be timed.
bool MeasureInTurns() {
  StayOnThisProcessor();
  StandardFormatter standard;
  const std::array<std::string, kStreams.size()> bytes{Fixture(kStreams[0].stem), Fixture(kStreams[1].stem)};
  std::map<std::string, std::vector<double>> figures;
  std::vector<double> speedups;
  for (int batch = 0; batch < kBatches; ++batch) {
    double ours = 0, theirs = 0;
    bool bothSides = true;
    for (std::size_t s = 0; s < kStreams.size(); ++s) {
      const auto our = s == 0 ? TimeOurs<nalo::GallerySaveData>(bytes[s], kOurIterations)
                              : TimeOurs<nalo::ShopSaveData>(bytes[s], kOurIterations);
      if (!our) return false;
      const auto their = standard.Time(s, kStandardIterations);
      bothSides = bothSides && their.has_value();
      for (int step = 0; step < 2; ++step) {
        const std::string suffix = std::string(kStreams[s].kind) + (step == 0 ? "_read_ns" : "_write_ns");
        figures["nrbf_" + suffix].push_back((*our)[step]);
        ours += (*our)[step];
        if (their) {
          figures["standard_" + suffix].push_back((*their)[step]);
          theirs += (*their)[step];
        }
      }
    }
    if (bothSides) speedups.push_back(theirs / ours);
  }
  for (const auto& [name, values] : figures) std::printf("%s: %.1f\n", name.c_str(), Median(values));
  if (speedups.size() == kBatches) {
    std::printf("nrbf_speedup_vs_standard: %.1f\n", Median(speedups));
  } else {
    std::fprintf(stderr, "nrbf_speedup_vs_standard: not measured (the formatter did not run)\n");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("nrbf_levels_read", Read<nalo::GallerySaveData>, kStreams[0].stem);
  benchmark::RegisterBenchmark("nrbf_levels_write", Write<nalo::GallerySaveData>, kStreams[0].stem);
  benchmark::RegisterBenchmark("nrbf_shop_read", Read<nalo::ShopSaveData>, kStreams[1].stem);
  benchmark::RegisterBenchmark("nrbf_shop_write", Write<nalo::ShopSaveData>, kStreams[1].stem);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return MeasureInTurns() ? 0 : 1;
}
