// A runner level's flow with the template: damage and death fail it, the finish wins it, gold
// goes into the stored coins, gates change the crowd once each, power-ups shield, and taps shoot
// a wall down. Each case is a short road of its own.

#include "assembly/TemplateRoot.h"
#include "engine/base/Screen.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "core/NaloBehaviour.h"
#include "kit/Ragdoll.h"
#include "lifecycle/GameManager.h"
#include "runner/RunnerCrowd.h"
#include "runner/RunnerPlayer.h"
#include "runner/ShotTarget.h"
#include "shop/ShopModule.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// A road with the runner at z = 0 and the finish at z = 24; `things` are more scene objects.
std::string Road(const std::string& things, const std::string& runnerFields = "") {
  // runnerFields is spliced in directly after the RunnerController entry, so it has to be empty or
  // begin with a comma. The extra objects go after the finish line, with the comma before them
  // added here; several objects in one string need their own commas between them.
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"prefab": "prefabs/game/GameCamera.prefab.json", "id": "camera", "fields": {"FollowCamera": {"target": {"ref": "runner"}}}},
    {"id": "swipes", "components": [{"type": "BasicSwipeDetector"}, {"type": "TapDetector"}, {"type": "InputManager", "fields": {"InputType": "Swipe"}}]},
    {"prefab": "prefabs/game/Track.prefab.json", "position": [0, -0.5, 12], "scale": [6, 1, 40]},
    {"prefab": "prefabs/runner/Runner.prefab.json", "id": "runner",
     "fields": {"RunnerController": {"inputManager": {"ref": "swipes"}})" +
         runnerFields + R"(}},
    {"prefab": "prefabs/runner/FinishLine.prefab.json", "position": [0, 0, 24]})" +
         (things.empty() ? "" : ",\n" + things) + "]}";
}

// Hears the end of the level as every level-aware component does.
class OutcomeProbe final : public nalo::NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "OutcomeProbe";
  std::optional<bool> outcome;

 protected:
  void OnLevelFinished(bool success) override {
    if (!outcome) outcome = success;
  }
};

// Boots the template, loads one road as the active level and starts it. A test then steps the
// level itself through t, or calls PlayFor and reads outcome, which stays unset while nothing was
// decided.
class RunnerLevel {
 public:
  explicit RunnerLevel(const std::string& json) {
    engine::Screen::SetSize(720, 1280);
    nalo::InstallTemplate(t.Engine());
    std::string error;
    EXPECT_TRUE(t.Engine().Boot(error)) << error;
    // Named as the active level, so that its lifecycle plays it instead of fading away.
    EXPECT_NE(t.LoadSceneJson(json, "level_01"), nullptr);
    t.Step(2);
    // The probe goes on before StartLevel, so it is listening before the level can end. The
    // manager comes from the road's own JSON, which is why Instance is read only after the scene
    // has loaded.
    probe_ = t.World().activeScene().FindObject("GameManager")->AddComponent<OutcomeProbe>();
    nalo::GameManager* manager = nalo::GameManager::Instance();
    EXPECT_NE(manager, nullptr);
    if (manager != nullptr) manager->StartLevel();
  }
  nalo::RunnerPlayer& Player() { return *t.World().FindFirst<nalo::RunnerPlayer>(); }
  nalo::RunnerCrowd& Crowd() { return *t.World().FindFirst<nalo::RunnerCrowd>(); }
  // Runs until the level has an outcome, or `seconds` have passed.
  void PlayFor(double seconds) {
    // Counts simulated time, one frame's length per step, and not real time. If the time runs out
    // first, outcome stays empty, so a test can tell an undecided level from a lost one.
    for (double s = 0; s < seconds && !probe_->outcome; s += testing_support::TestEngine::kFrameSeconds) t.Step();
    outcome = probe_->outcome;
  }

  testing_support::TestEngine t;
  std::optional<bool> outcome;

 private:
  OutcomeProbe* probe_ = nullptr;
};

TEST(RunnerLevel, DamageKillsTheRunnerAndFailsTheLevelUnlessItCanTakeAHitOrIsShielded) {
  const std::string hazard = R"({"prefab": "prefabs/runner/Hazard.prefab.json", "position": [0, 0, 6]})";
  // The shield at z = 3 comes before the hazard at z = 6, so the runner already has it when the
  // hit comes.
  const std::string shield = R"({"prefab": "prefabs/runner/PowerUpShield.prefab.json", "position": [0, 0, 3]})";
  struct Case {
    const char* what;
    std::string things;
    std::string runnerFields;
    bool wins;
  };
  const Case cases[] = {
      {"no hits to spare", hazard, "", false},
      {"one hit to spare", hazard, R"(, "RunnerPlayer": {"hitsSurvived": 1})", true},
      {"shielded", shield + ",\n" + hazard, "", true},
  };
  for (const Case& c : cases) {
    RunnerLevel level(Road(c.things, c.runnerFields));
    level.PlayFor(6);
    ASSERT_TRUE(level.outcome.has_value()) << c.what;
    EXPECT_EQ(*level.outcome, c.wins) << c.what;
    EXPECT_EQ(level.Player().dead(), !c.wins) << c.what;
    if (!c.wins) {
      const float stoppedAt = level.Player().transform().position().z;
      level.t.StepSeconds(0.5);
      EXPECT_FLOAT_EQ(level.Player().transform().position().z, stoppedAt) << "a dead runner runs no more";
      EXPECT_TRUE(level.Player().GetComponent<nalo::Ragdoll>()->isOpen()) << "the ragdoll took over";
    }
  }
}

TEST(RunnerLevel, GoldGoesIntoTheStoredCoinsOnceAndThePickUpGoes) {
  RunnerLevel level(Road(R"({"prefab": "prefabs/runner/Gold.prefab.json", "id": "gold", "position": [0, 0, 5],
                             "fields": {"AddGoldOnCollision": {"amount": 25}}})"));
  // The balance is read first because only the difference counts: exactly 25 more means the
  // pick-up paid once and the win added nothing in that time.
  const int64_t before = nalo::NaloTemplate::Shop()->Coins();
  level.PlayFor(6);
  ASSERT_EQ(level.outcome, std::optional<bool>(true));
  EXPECT_EQ(nalo::NaloTemplate::Shop()->Coins(), before + 25);
  EXPECT_TRUE(std::filesystem::exists(level.t.DataFolder() / "configuration.dat")) << "saved";
  EXPECT_EQ(level.t.World().activeScene().FindObject("Gold"), nullptr);
}

TEST(RunnerLevel, GatesChangeTheCrowdOnceEachAndShowTheirArithmetic) {
  // The order of the gates decides the number: the empty crowd gains 5 and is then doubled to 10.
  // Doubling first would give 0 * 2 + 5 = 5.
  RunnerLevel level(Road(R"({"prefab": "prefabs/runner/GateGain.prefab.json", "position": [0, 0, 4],
                             "fields": {"Multiplier": {"operation": "Add", "value": 5}}},
                            {"prefab": "prefabs/runner/GateGain.prefab.json", "id": "double", "position": [0, 0, 8],
                             "fields": {"Multiplier": {"operation": "Multiply", "value": 2}}})"));
  level.t.StepSeconds(1.5);
  EXPECT_EQ(level.Crowd().Size(), 10);
  EXPECT_EQ(level.Crowd().members.size(), 10u);
  std::vector<engine::WorldText*> labels;
  level.t.World().FindAll(labels);
  bool shown = false;
  for (const engine::WorldText* label : labels) shown = shown || label->text == "2x";
  EXPECT_TRUE(shown) << "the gate's label says what it does";
  // Back through both gates: neither acts again.
  level.Player().transform().SetPosition({0, 0, 0});
  level.t.StepSeconds(1.5);
  // A second pass that counted would give (10 + 5) * 2 = 30.
  EXPECT_EQ(level.Crowd().Size(), 10);
}

TEST(RunnerLevel, TapsShootTheWallDownWithTheCrowdsStrength) {
  // The gate at z = 2 comes well before the wall at z = 18, so the crowd is 4 strong when the
  // shots start. Each shot then takes 5, leaving 4 of the wall's 9 health after the first and none
  // after the second; the runner alone would take only 1 a shot.
  RunnerLevel level(Road(R"({"prefab": "prefabs/runner/GateGain.prefab.json", "position": [0, 0, 2],
                             "fields": {"Multiplier": {"operation": "Add", "value": 4}}},
                            {"prefab": "prefabs/runner/ShotTarget.prefab.json", "position": [0, 0, 18],
                             "fields": {"ShotTarget": {"health": 9}}})"));
  level.t.StepSeconds(0.5);
  ASSERT_EQ(level.Crowd().Size(), 4);
  const auto* wall = level.t.World().FindFirst<nalo::ShotTarget>();
  for (int shot = 0; shot < 2; ++shot) {
    // Press and release at the same point, ten frames apart, make a tap and not a swipe. The 0.4
    // seconds after it let the level run on before the next shot.
    level.t.Press({360, 500});
    level.t.Step(10);
    level.t.Release({360, 500});
    level.t.StepSeconds(0.4);
  }
  EXPECT_TRUE(wall->broken()) << "two shots of 5 (the runner and its crowd of 4) break 9";
  level.PlayFor(4);
  // Winning means that the runner got past the wall's place at z = 18 to the finish at z = 24.
  EXPECT_EQ(level.outcome, std::optional<bool>(true));
}

}  // namespace
