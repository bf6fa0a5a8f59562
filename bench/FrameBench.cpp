// The cost of the frame loop itself: an empty frame, and a frame with 1,000 components that
// each do a little work in their per-frame and after-update steps. Heap allocations are
// counted by replacing the global allocator; a frame that creates no objects should make none.

#include "engine/runtime/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"

#include "common/CountingAllocator.h"
#include "common/FigureReporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unistd.h>


namespace {

class Spinner : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Spinner";

 protected:
  void OnUpdate() override { transform().Rotate({0, 90 * engine::Time::deltaTime(), 0}); }
  void OnLateUpdate() override { checksum_ += transform().localRotation().y; }

 private:
  float checksum_ = 0;
};

struct FrameRun {
  testing_support::TempDir data;
  engine::ManualClock* clock = new engine::ManualClock();
  std::unique_ptr<engine::Engine> engine;

  explicit FrameRun(int components) {
    engine::EngineSettings settings;
    settings.dataFolder = data.Path();
    settings.clock.reset(clock);
    engine = std::make_unique<engine::Engine>(std::move(settings));
    for (int i = 0; i < components; ++i) engine->world().CreateObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 10; ++i) Frame();  // first-frame steps, list growth
  }
  void Frame() {
    clock->Advance(1.0 / 60.0);
    engine->RunFrame();
  }
};

double MeasureAllocationsPerFrame(int components) {
  FrameRun run(components);
  constexpr int kFrames = 1000;
  const int64_t before = bench_support::HeapAllocations();
  for (int i = 0; i < kFrames; ++i) run.Frame();
  return static_cast<double>(bench_support::HeapAllocations() - before) / kFrames;
}

void BM_EmptyFrame(benchmark::State& state) {
  FrameRun run(0);
  for (auto _ : state) run.Frame();
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame1000Components(benchmark::State& state) {
  FrameRun run(1000);
  for (auto _ : state) run.Frame();
}
BENCHMARK(BM_Frame1000Components);

// The peer: the same work on the same transforms, called straight from a plain loop, with no
// frame loop, no ordering and no lifecycle checks around it.
void BM_Bare1000Components(benchmark::State& state) {
  FrameRun run(0);
  std::vector<engine::Transform*> transforms;
  for (int i = 0; i < 1000; ++i) transforms.push_back(&run.engine->world().CreateObject("bare").transform());
  float checksum = 0;
  for (auto _ : state) {
    for (engine::Transform* t : transforms) t->Rotate({0, 90 * (1.f / 60.f), 0});
    for (engine::Transform* t : transforms) checksum += t->localRotation().y;
    benchmark::DoNotOptimize(checksum);
  }
}
BENCHMARK(BM_Bare1000Components);


}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  bench_support::FigureReporter reporter;
  bench_support::RunBenchmarks(argc, argv, reporter);
  std::printf("frame_ns_empty: %.0f\n", reporter.Figure("BM_EmptyFrame"));
  std::printf("frame_ns_1000_components: %.0f\n", reporter.Figure("BM_Frame1000Components"));
  std::printf("frame_vs_bare_loop_1000_components: %.2f\n",
              reporter.Figure("BM_Frame1000Components") / reporter.Figure("BM_Bare1000Components"));
  std::printf("allocs_per_frame_1000_components: %.2f\n", MeasureAllocationsPerFrame(1000));
  return 0;
}
