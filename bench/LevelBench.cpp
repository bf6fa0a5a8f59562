// The hardest cannon level (the catalogue's last cannon level), played headless by the autoplay bot from
// the start tap to the outcome, the way `nalo play --headless --autoplay` plays it:
//
//   level_sim_speed_x_realtime         game seconds played per second of the machine's time
//   level_frame_share_outside_physics  the part of each frame (bot included) spent outside the
//                                      physics step: game components, contacts' game code
//                                      excepted, animation, tweens, UI, the bot
//   level_allocs_per_quiet_frame       heap allocations per frame on frames that make no
//                                      object (no scene object, no component)
//
// The physics step is timed between a mark component that runs last among the fixed-step
// hooks and a subsystem added after the engine's own, whose fixed step runs right after it.

#include "common/GameBoot.h"
#include "assembly/TemplateRoot.h"
#include "engine/runtime/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/base/Subsystem.h"
#include "engine/base/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/bot/AutoplayBot.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "support/TestEngine.h"

#include "common/CountingAllocator.h"
#include "common/FigureReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point physicsStart;
double physicsSeconds = 0;

class PhysicsStartMark : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "PhysicsStartMark";
  static constexpr int ExecutionOrder = INT_MAX;

 protected:
  void OnFixedUpdate() override { physicsStart = Clock::now(); }
};

class PhysicsEndMark final : public engine::Subsystem {
 public:
  void FixedStep(float /*seconds*/) override {
    physicsSeconds += std::chrono::duration<double>(Clock::now() - physicsStart).count();
  }
};

struct LevelFigures {
  double gameSeconds = 0;
  double wallSeconds = 0;
  double physicsSeconds = 0;
  int64_t quietFrames = 0;
  int64_t quietAllocations = 0;
  bool won = false;
};

// Boots the game, makes the hardest level the active one, lets the bot tap start, and plays
// until the outcome.
LevelFigures PlayHardestLevel() {
  LevelFigures figures;
  testing_support::TestEngine t;
  const auto markPhysicsEnd = [](engine::Engine& e) { e.AddSubsystem(std::make_unique<PhysicsEndMark>()); };
  if (!bench_support::BootGame(t, "LevelBench", markPhysicsEnd)) return figures;
  // The cannon levels come first in the catalogue; the runner levels after them have a benchmark
  // of their own (RunnerBench.cpp).
  const std::vector<std::string> cannonLevels = bench_support::CatalogueLevels("level_");
  if (cannonLevels.empty()) return figures;
  const std::string& hardest = cannonLevels.back();
  nalo::NaloTemplate::Gallery()->SetActiveLevel(hardest);

  nalo::bot::AutoplayBot bot(t.Input(), {.levels = 1});
  bool playing = false;
  bool decided = false;
  bot.onEvent = [&](const nalo::bot::BotEvent& e) {
    if (e.kind == nalo::bot::BotEvent::Kind::LevelLoaded && e.level == hardest) {
      engine::World::Current().CreateObject("Physics start mark").AddComponent<PhysicsStartMark>();
    }
    if (e.kind == nalo::bot::BotEvent::Kind::LevelStarted) playing = true;
    if (e.kind == nalo::bot::BotEvent::Kind::Outcome) {
      decided = true;
      figures.won = e.won;
    }
  };
  // Up to the start tap: loading, the fade, the main menu.
  for (int frame = 0; frame < 60 * 20 && !playing; ++frame) {
    bot.BeforeFrame();
    t.Step();
    bot.AfterFrame();
  }
  const double gameStart = engine::Time::time();
  physicsSeconds = 0;
  const auto wallStart = Clock::now();
  for (int frame = 0; frame < 60 * 120 && !decided; ++frame) {
    const int64_t madeBefore = engine::ObjectTable::MadeCount();
    const int64_t allocationsBefore = bench_support::HeapAllocations();
    bot.BeforeFrame();
    t.Step();
    bot.AfterFrame();
    if (engine::ObjectTable::MadeCount() == madeBefore) {
      ++figures.quietFrames;
      figures.quietAllocations += bench_support::HeapAllocations() - allocationsBefore;
    }
  }
  figures.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  figures.gameSeconds = engine::Time::time() - gameStart;
  figures.physicsSeconds = physicsSeconds;
  return figures;
}

void BM_HardestLevel(benchmark::State& state) {
  for (auto _ : state) {
    const LevelFigures figures = PlayHardestLevel();
    benchmark::DoNotOptimize(figures.gameSeconds);
    state.counters["game_seconds"] = figures.gameSeconds;
  }
}
BENCHMARK(BM_HardestLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  bench_support::FigureReporter reporter;
  bench_support::RunBenchmarks(argc, argv, reporter);
  const LevelFigures figures = PlayHardestLevel();
  if (!figures.won) std::fprintf(stderr, "LevelBench: the bot did not win the hardest level in this run.\n");
  std::printf("level_sim_speed_x_realtime: %.1f\n", figures.gameSeconds / std::max(1e-9, figures.wallSeconds));
  std::printf("level_frame_share_outside_physics: %.3f\n",
              1.0 - figures.physicsSeconds / std::max(1e-9, figures.wallSeconds));
  std::printf("level_allocs_per_quiet_frame: %.4f\n",
              static_cast<double>(figures.quietAllocations) / static_cast<double>(std::max<int64_t>(1, figures.quietFrames)));
  return 0;
}
