// The hardest runner level (the catalogue's last runner level), played headless by the autoplay
// bot with its runner strategy from the start tap to the outcome, as `nalo play --headless
// --autoplay` plays it:
//
//   runner_sim_speed_x_realtime     game seconds played per second of the machine's time
//   runner_allocs_per_quiet_frame   heap allocations per frame on frames that make no object
//                                   (no scene object, no component: no shot, gate member or
//                                   flying coin appears in them)

#include "common/GameBoot.h"
#include "assembly/TemplateRoot.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/scene/Object.h"
#include "game/bot/AutoplayBot.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "runner/RunnerStrategy.h"
#include "support/TestEngine.h"

#include "common/CountingAllocator.h"
#include "common/FigureReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct RunnerFigures {
  double gameSeconds = 0;
  double wallSeconds = 0;
  int64_t quietFrames = 0;
  int64_t quietAllocations = 0;
  bool won = false;
};

RunnerFigures PlayHardestRunnerLevel() {
  RunnerFigures figures;
  testing_support::TestEngine t;
  if (!bench_support::BootGame(t, "RunnerBench")) return figures;
  const std::vector<std::string> runnerLevels = bench_support::CatalogueLevels("runner_");
  if (runnerLevels.empty()) return figures;
  nalo::NaloTemplate::Gallery()->SetActiveLevel(runnerLevels.back());

  nalo::bot::AutoplayBot bot(t.Input(), {.levels = 1});
  bot.AddStrategy(std::make_unique<nalo::bot::RunnerStrategy>());
  bool playing = false;
  bool decided = false;
  bot.onEvent = [&](const nalo::bot::BotEvent& e) {
    if (e.kind == nalo::bot::BotEvent::Kind::LevelStarted) playing = true;
    if (e.kind == nalo::bot::BotEvent::Kind::Outcome) {
      decided = true;
      figures.won = e.won;
    }
  };
  auto frame = [&] {
    bot.BeforeFrame();
    t.Step();
    bot.AfterFrame();
  };
  // Up to the start tap: loading, the fade, the main menu.
  for (int i = 0; i < 60 * 20 && !playing; ++i) frame();
  const double gameStart = engine::Time::time();
  const auto wallStart = Clock::now();
  for (int i = 0; i < 60 * 60 && !decided; ++i) {
    const int64_t madeBefore = engine::ObjectTable::MadeCount();
    const int64_t allocationsBefore = bench_support::HeapAllocations();
    frame();
    if (engine::ObjectTable::MadeCount() == madeBefore) {
      ++figures.quietFrames;
      figures.quietAllocations += bench_support::HeapAllocations() - allocationsBefore;
    }
  }
  figures.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  figures.gameSeconds = engine::Time::time() - gameStart;
  return figures;
}

void BM_HardestRunnerLevel(benchmark::State& state) {
  for (auto _ : state) {
    const RunnerFigures figures = PlayHardestRunnerLevel();
    benchmark::DoNotOptimize(figures.gameSeconds);
    state.counters["game_seconds"] = figures.gameSeconds;
  }
}
BENCHMARK(BM_HardestRunnerLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  bench_support::FigureReporter reporter;
  bench_support::RunBenchmarks(argc, argv, reporter);
  const RunnerFigures figures = PlayHardestRunnerLevel();
  if (!figures.won) std::fprintf(stderr, "RunnerBench: the bot did not win the hardest runner level in this run.\n");
  std::printf("runner_sim_speed_x_realtime: %.1f\n", figures.gameSeconds / std::max(1e-9, figures.wallSeconds));
  std::printf("runner_allocs_per_quiet_frame: %.4f\n",
              static_cast<double>(figures.quietAllocations) / static_cast<double>(std::max<int64_t>(1, figures.quietFrames)));
  return 0;
}
