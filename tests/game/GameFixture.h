#pragma once
// Small cannon-game levels for tests: the game's own prefabs (systems, cannon, track, kill zone
// below) plus the objects a test adds, in a headless engine on a 720 x 1280 screen.

#include "game/BallLimiter.h"
#include "game/CannonController.h"
#include "game/ColorSelection.h"
#include "game/GameStates.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game_testing {

// A scene of the game's systems, the cannon at the origin, a track from z = -10 to `trackEnd` and a
// kill zone below it. `cannonFields` are overrides of the cannon prefab's root components
// ("CannonController": {...}, ...); `objects` are more scene objects, each a JSON object,
// comma-separated.
std::string LevelJson(std::string_view objects = "", std::string_view cannonFields = "{}", float trackEnd = 50.f);

// Whether the level runs under the game's template (NaloTemplate with its UI module, booted from
// a copy of the assets), for what shows in the HUD.
enum class Template { Without, With };

class GameLevel {
 public:
  explicit GameLevel(std::string_view objects = "", std::string_view cannonFields = "{}",
                     Template withTemplate = Template::Without, float trackEnd = 50.f);

  testing_support::TestEngine& Engine() { return *engine_; }
  void Step(int frames = 1) { engine_->Step(frames); }
  void StepSeconds(double seconds) { engine_->StepSeconds(seconds); }

  // The first release starts the game (press and release in place).
  void Tap(glm::vec2 at = {360, 300});
  // Press, drag over `frames` frames, and keep holding.
  void PressAndDrag(glm::vec2 from, glm::vec2 to, int frames = 10);
  // Play without the first tap, so that the cannon advances without firing.
  void PlayWithoutFiring();

  nalo::StateManager& State();
  nalo::CannonController& Cannon();
  nalo::ShieldController& Shield();
  nalo::ColorSelection& Balls();
  nalo::BallLimiter& Limiter();
  engine::GameObject& Object(std::string_view name);

  // A copy of the game's ball at `position` moving at `velocity`, listed and counted like a
  // fired one.
  engine::GameObject& AddBall(glm::vec3 position, glm::vec3 velocity);

 private:
  std::unique_ptr<testing_support::TempDir> assetsCopy_;
  std::unique_ptr<testing_support::TestEngine> engine_;
};

// A GameManager in the scene that has started its level and notes every outcome it reports.
class OutcomeRecorder {
 public:
  explicit OutcomeRecorder(engine::World& world);
  [[nodiscard]] const std::vector<bool>& Outcomes() const { return outcomes_; }

 private:
  std::vector<bool> outcomes_;
};

}  // namespace game_testing
