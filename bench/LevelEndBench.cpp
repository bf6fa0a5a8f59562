// The ending of every shipped cannon level, played headless by the autoplay bot from the start
// tap to the outcome, the way `nalo play --headless --autoplay` plays it, once per seed. Per
// level it prints the game seconds from the cannon's stop at the end line to the outcome (the
// last ball leaving play) of each run, the balls the score stack caught, and how much of the
// ending the stack stayed in the follow camera's view; then the headline figures:
//
//   level_end_seconds_max         the longest of the levels' typical endings (the median of a
//                                 level's runs), in seconds; the goal is 5 or less
//   level_end_seconds_worst       the longest single ending of all runs
//   level_end_balls_caught_max    the most balls a run brought to the stack
//   level_end_blocks_to_spare_min the fewest blocks still standing above the stack's ground at
//                                 an outcome: the room the stack has above the strongest run
//   level_end_stack_out_of_view_runs  runs in which, at some moment of the ending, no block
//                                 stood above the ground inside the camera's view
//
// Each run starts the game afresh with its seed, so the figures repeat.

#include "common/GameBoot.h"
#include "assembly/TemplateRoot.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ScoreBehaviour.h"
#include "game/StateManager.h"
#include "game/bot/AutoplayBot.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "support/TestEngine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::array<uint64_t, 3> kSeeds{7, 1, 2};
constexpr int kMaxFrames = 60 * 150;

struct Ending {
  bool reachedEnd = false;
  bool won = false;
  double seconds = 0;  // from the cannon's stop to the outcome
  int ballsCaught = 0;
  int blocksToSpare = 0;
  int frames = 0;          // frames of the ending
  int framesInView = 0;    // of which the stack showed in the camera's view
  int framesTopInView = 0; // of which its highest block's top showed
};

struct StackView {
  int blocksAbove = 0;  // blocks whose top stands above the stack's ground
  bool someInView = false;
  bool topInView = false;
};

bool InView(const engine::Camera& camera, const glm::vec3& point) {
  const glm::vec3 seen = camera.WorldToViewportPoint(point);
  return seen.z > 0.f && seen.x >= 0.f && seen.x <= 1.f && seen.y >= 0.f && seen.y <= 1.f;
}

// The score stack's blocks above the ground it stands on, as the main camera sees their fronts.
StackView LookAtStack() {
  StackView view;
  const nalo::ScoreBehaviour* stack = engine::World::Current().FindFirst<nalo::ScoreBehaviour>();
  const engine::Camera* camera = engine::Camera::main();
  if (stack == nullptr || camera == nullptr) return view;
  const float ground = stack->transform().position().y;
  float highest = ground;
  for (const auto& block : stack->scoreBlocks) {
    auto* renderer = block ? block->GetComponent<engine::Renderer>() : nullptr;
    if (renderer == nullptr) continue;
    const engine::Bounds bounds = renderer->bounds();
    if (bounds.max().y <= ground) continue;
    ++view.blocksAbove;
    const glm::vec3 front{bounds.center.x, std::max(bounds.center.y, ground), bounds.min().z};
    if (InView(*camera, front)) view.someInView = true;
    if (bounds.max().y > highest) {
      highest = bounds.max().y;
      view.topInView = InView(*camera, {bounds.center.x, highest, bounds.min().z});
    }
  }
  return view;
}

// Plays the cannon level number `index` with `seed`; `levels` receives the cannon levels' IDs.
Ending PlayEnding(size_t index, uint64_t seed, std::vector<std::string>& levels) {
  Ending ending;
  testing_support::TestEngine t;
  if (!bench_support::BootGame(t, "LevelEndBench")) return ending;
  levels = bench_support::CatalogueLevels("level_");
  if (index >= levels.size()) return ending;
  engine::Random::Seed(seed);
  nalo::NaloTemplate::Gallery()->SetActiveLevel(levels[index]);

  nalo::bot::AutoplayBot bot(t.Input(), {.levels = 1});
  bool decided = false;
  bot.onEvent = [&](const nalo::bot::BotEvent& e) {
    if (e.kind != nalo::bot::BotEvent::Kind::Outcome) return;
    decided = true;
    ending.won = e.won;
    ending.ballsCaught = e.ballsCaught;
  };
  double stoppedAt = -1;
  for (int frame = 0; frame < kMaxFrames && !decided; ++frame) {
    bot.BeforeFrame();
    t.Step();
    bot.AfterFrame();
    const nalo::StateManager* state = nalo::StateManager::Instance();
    if (stoppedAt < 0 && state != nullptr && state->_cannonStates == nalo::CannonStates::Hold) {
      stoppedAt = engine::Time::time();
    }
    if (stoppedAt < 0) continue;
    const StackView view = LookAtStack();
    ++ending.frames;
    ending.framesInView += view.someInView ? 1 : 0;
    ending.framesTopInView += view.topInView ? 1 : 0;
    ending.blocksToSpare = view.blocksAbove;
  }
  ending.reachedEnd = stoppedAt >= 0;
  if (ending.reachedEnd) ending.seconds = engine::Time::time() - stoppedAt;
  return ending;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main() {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  double typicalMax = 0;
  double worst = 0;
  int mostCaught = 0;
  int fewestToSpare = -1;
  int outOfView = 0;
  std::vector<std::string> levels;
  for (size_t i = 0; i == 0 || i < levels.size(); ++i) {
    std::vector<double> seconds;
    std::string line;
    for (const uint64_t seed : kSeeds) {
      const Ending e = PlayEnding(i, seed, levels);
      if (levels.empty()) return 1;
      if (!e.reachedEnd) {
        line += " (" + std::string(e.won ? "won" : "lost") + " before the end line)";
        continue;
      }
      seconds.push_back(e.seconds);
      worst = std::max(worst, e.seconds);
      mostCaught = std::max(mostCaught, e.ballsCaught);
      if (e.won) fewestToSpare = fewestToSpare < 0 ? e.blocksToSpare : std::min(fewestToSpare, e.blocksToSpare);
      if (e.framesInView < e.frames) ++outOfView;
      char run[160];
      std::snprintf(run, sizeof run, " %.2f s (%d balls, %d blocks to spare, stack in view %d%%, its top %d%%%s)", e.seconds,
                    e.ballsCaught, e.blocksToSpare, 100 * e.framesInView / std::max(1, e.frames),
                    100 * e.framesTopInView / std::max(1, e.frames), e.won ? "" : ", lost");
      line += run;
    }
    const double typical = Median(seconds);
    typicalMax = std::max(typicalMax, typical);
    std::printf("%s ending: typical %.2f s;%s\n", levels[i].c_str(), typical, line.c_str());
  }
  std::printf("level_end_seconds_max: %.2f\n", typicalMax);
  std::printf("level_end_seconds_worst: %.2f\n", worst);
  std::printf("level_end_balls_caught_max: %d\n", mostCaught);
  std::printf("level_end_blocks_to_spare_min: %d\n", std::max(0, fewestToSpare));
  std::printf("level_end_stack_out_of_view_runs: %d\n", outOfView);
  return 0;
}
