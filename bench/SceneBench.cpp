// Loading and unloading a large scene: 100,000 top-level objects, each with one component,
// made live as a scene load does, then replaced by an empty scene and freed at the frame's end.
// The peer is making those objects in the same run: unloading should cost no more than a small
// multiple of it, however many objects there are.

#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include "common/FigureReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kObjects = 100000;

class Marker : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Marker";

 protected:
  void OnDisable() override { ++disabled_; }
  void OnDestroy() override { ++destroyed_; }

 private:
  int disabled_ = 0;
  int destroyed_ = 0;
};

std::unique_ptr<engine::Scene> BuildScene() {
  auto scene = std::make_unique<engine::Scene>("Big", -1);
  for (int i = 0; i < kObjects; ++i) scene->CreateObject("object").AddComponent<Marker>();
  return scene;
}

void BM_CreateScene100k(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    std::unique_ptr<engine::Scene> scene = BuildScene();
    world.ReplaceActiveScene(std::move(scene));
    state.PauseTiming();
    world.ReplaceActiveScene(std::make_unique<engine::Scene>("Empty", -1));
    world.FlushDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateScene100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Makes the 100,000-object scene the active one, outside the timed part of an iteration.
void LoadUntimed(benchmark::State& state, engine::World& world) {
  state.PauseTiming();
  world.ReplaceActiveScene(BuildScene());
  world.FlushDestroyed();
  state.ResumeTiming();
}

void BM_UnloadScene100k(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    LoadUntimed(state, world);
    world.ReplaceActiveScene(std::make_unique<engine::Scene>("Empty", -1));
    world.FlushDestroyed();
  }
}
BENCHMARK(BM_UnloadScene100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Destroy at the frame's end of every other top-level object: the queue, not a scene load.
void BM_DestroyHalf100k(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    LoadUntimed(state, world);
    const auto roots = world.activeScene().rootTransforms();
    for (size_t i = 0; i < roots.size(); i += 2) world.Destroy(roots[i]->gameObject());
    world.FlushDestroyed();
  }
}
BENCHMARK(BM_DestroyHalf100k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  bench_support::FigureReporter reporter;
  bench_support::RunBenchmarks(argc, argv, reporter);
  std::printf("scene_create_ms_100k: %.1f\n", reporter.Figure("BM_CreateScene100k/iterations:5"));
  std::printf("scene_unload_ms_100k: %.1f\n", reporter.Figure("BM_UnloadScene100k/iterations:5"));
  std::printf("scene_destroy_half_ms_100k: %.1f\n", reporter.Figure("BM_DestroyHalf100k/iterations:5"));
  std::printf("scene_unload_vs_create_100k: %.2f\n",
              reporter.Figure("BM_UnloadScene100k/iterations:5") / reporter.Figure("BM_CreateScene100k/iterations:5"));
  return 0;
}
