// The cost of running tweens: 10,000 value tweens and 10,000 transform tweens advanced once per
// frame by the tween manager, against a plain loop in the same run that does the same arithmetic
// (same ease, same loop wrap, same writes) on plain structs with no pool, handles, target checks
// or callbacks. Heap allocations are counted by replacing the global allocator: once warm, a
// frame of running tweens makes none, and neither does a frame in which finished tweens are
// replaced by new ones (they reuse the pool).

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include "common/CountingAllocator.h"
#include "common/FigureReporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>


namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;

// 10,000 endless there-and-back float tweens of different lengths, written through setters.
struct ValueRun {
  engine::TweenManager manager;
  std::vector<float> values = std::vector<float>(kTweens, 0.f);

  ValueRun() {
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[static_cast<size_t>(i)];
      Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.5f + 0.0001f * static_cast<float>(i))
          .SetEase(Ease::OutQuad)
          .SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) Frame();
  }
  void Frame() { manager.Update(kFrame, kFrame); }
};

// The peer: the same tweens as plain structs, advanced by a loop that knows their layout.
struct PlainTween {
  float start, change, duration;
  double time;
  float* target;
};

struct PlainRun {
  std::vector<float> values = std::vector<float>(kTweens, 0.f);
  std::vector<PlainTween> tweens;

  PlainRun() {
    for (int i = 0; i < kTweens; ++i) {
      tweens.push_back({0.f, 1.f, 0.5f + 0.0001f * static_cast<float>(i), 0.0, &values[static_cast<size_t>(i)]});
    }
  }
  void Frame() {
    for (PlainTween& t : tweens) {
      t.time += kFrame;
      const double loop = std::floor(t.time / t.duration);
      double position = t.time - loop * t.duration;
      if (static_cast<int64_t>(loop) % 2 == 1) position = t.duration - position;
      *t.target = t.start + t.change * engine::Evaluate(Ease::OutQuad, static_cast<float>(position / t.duration));
    }
  }
};

// 10,000 endless local-position tweens on scene objects.
struct TransformRun {
  engine::World world;
  engine::TweenManager manager;
  std::vector<engine::Transform*> transforms;

  TransformRun() {
    for (int i = 0; i < kTweens; ++i) {
      engine::Transform& t = world.CreateObject("tweened").transform();
      transforms.push_back(&t);
      Tweens::LocalMove(t, {1, 2, 3}, 0.5f + 0.0001f * static_cast<float>(i))
          .SetEase(Ease::InOutSine)
          .SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) Frame();
  }
  void Frame() { manager.Update(kFrame, kFrame); }
};

struct PlainTransformRun {
  engine::World world;
  struct Entry {
    engine::Transform* transform;
    float duration;
    double time;
  };
  std::vector<Entry> entries;

  PlainTransformRun() {
    for (int i = 0; i < kTweens; ++i) {
      entries.push_back({&world.CreateObject("plain").transform(), 0.5f + 0.0001f * static_cast<float>(i), 0.0});
    }
  }
  void Frame() {
    const glm::vec3 to(1, 2, 3);
    for (Entry& e : entries) {
      e.time += kFrame;
      const double loop = std::floor(e.time / e.duration);
      double position = e.time - loop * e.duration;
      if (static_cast<int64_t>(loop) % 2 == 1) position = e.duration - position;
      const float k = engine::Evaluate(Ease::InOutSine, static_cast<float>(position / e.duration));
      e.transform->SetLocalPosition(to * k);
    }
  }
};

// 10,000 short tweens, each replaced by a new one (with a completion callback) when it ends:
// the churn of pulses and button feedback.
struct ChurnRun {
  engine::TweenManager manager;
  std::vector<float> values = std::vector<float>(kTweens, 0.f);
  int64_t completed = 0;

  ChurnRun() {
    for (int i = 0; i < kTweens; ++i) Start(i);
    for (int i = 0; i < 60; ++i) Frame();
  }
  void Start(int i) {
    float* v = &values[static_cast<size_t>(i)];
    const float duration = 0.05f + 0.00001f * static_cast<float>(i);
    Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f - *v, duration)
        .SetId("Pulse")
        .OnComplete([this, i] {
          ++completed;
          Start(i);
        });
  }
  void Frame() { manager.Update(kFrame, kFrame); }
};

template <class Run>
double AllocationsPerFrame() {
  Run run;
  constexpr int kFrames = 600;
  const int64_t before = bench_support::HeapAllocations();
  for (int i = 0; i < kFrames; ++i) run.Frame();
  return static_cast<double>(bench_support::HeapAllocations() - before) / kFrames;
}

void BM_ValueTweens10k(benchmark::State& state) {
  ValueRun run;
  for (auto _ : state) run.Frame();
  benchmark::DoNotOptimize(run.values.data());
}
BENCHMARK(BM_ValueTweens10k);

void BM_PlainValues10k(benchmark::State& state) {
  PlainRun run;
  for (auto _ : state) run.Frame();
  benchmark::DoNotOptimize(run.values.data());
}
BENCHMARK(BM_PlainValues10k);

void BM_TransformTweens10k(benchmark::State& state) {
  TransformRun run;
  for (auto _ : state) run.Frame();
}
BENCHMARK(BM_TransformTweens10k);

void BM_PlainTransforms10k(benchmark::State& state) {
  PlainTransformRun run;
  for (auto _ : state) run.Frame();
}
BENCHMARK(BM_PlainTransforms10k);

void BM_ChurningTweens10k(benchmark::State& state) {
  ChurnRun run;
  for (auto _ : state) run.Frame();
  state.counters["completed"] = static_cast<double>(run.completed);
}
BENCHMARK(BM_ChurningTweens10k);


}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  bench_support::FigureReporter reporter;
  bench_support::RunBenchmarks(argc, argv, reporter);
  const double value = reporter.Figure("BM_ValueTweens10k") / kTweens;
  const double plain = reporter.Figure("BM_PlainValues10k") / kTweens;
  const double transform = reporter.Figure("BM_TransformTweens10k") / kTweens;
  const double plainTransform = reporter.Figure("BM_PlainTransforms10k") / kTweens;
  std::printf("tween_ns_per_update: %.2f\n", value);
  std::printf("tween_plain_loop_ns_per_update: %.2f\n", plain);
  std::printf("tween_vs_plain_loop: %.2f\n", value / plain);
  std::printf("tween_transform_ns_per_update: %.2f\n", transform);
  std::printf("tween_transform_vs_plain_loop: %.2f\n", transform / plainTransform);
  std::printf("tween_churn_ns_per_update: %.2f\n", reporter.Figure("BM_ChurningTweens10k") / kTweens);
  std::printf("tween_allocs_per_frame: %.2f\n", AllocationsPerFrame<ValueRun>());
  std::printf("tween_churn_allocs_per_frame: %.2f\n", AllocationsPerFrame<ChurnRun>());
  return 0;
}
