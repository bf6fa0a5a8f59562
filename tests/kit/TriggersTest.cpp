// The kit's trigger volumes without the template: who they react to and how often.

#include "core/NaloBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "kit/ApplyMultiplier.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Hears the end of the level as every level-aware component does.
class OutcomeProbe final : public nalo::NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "OutcomeProbe";
  int finished = 0;
  // Empty until a level end is heard, which keeps "not finished" apart from "failed"; each later
  // end replaces it.
  std::optional<bool> outcome;

 protected:
  void OnLevelFinished(bool success) override {
    ++finished;
    outcome = success;
  }
};

// `mover` runs through a finish line, a damage obstacle and a gate at z = 3, 6 and 9.
std::string Course(const char* moverTag, const char* moverComponents) {
  // The tag and the extra components are pasted into the JSON as they are. `moverComponents`
  // follows the last entry of the component list, so it has to begin with a comma. The mover's
  // body is kinematic and without gravity, so it stays where RunThrough puts it.
  return std::string(R"({"objects": [
    {"id": "finish", "position": [0, 0, 3], "components": [{"type": "BoxCollider", "fields": {"size": [4, 2, 0.5], "isTrigger": true}}, {"type": "EndGameOnCollision"}]},
    {"id": "hazard", "position": [0, 0, 6], "components": [{"type": "BoxCollider", "fields": {"size": [4, 2, 0.5], "isTrigger": true}}, {"type": "DamageOnCollision"}]},
    {"id": "gate", "position": [0, 0, 9], "components": [{"type": "BoxCollider", "fields": {"size": [4, 2, 0.5], "isTrigger": true}},
      {"type": "Multiplier", "fields": {"operation": "Add", "value": 3}}, {"type": "ApplyMultiplier"}]},
    {"id": "mover", "tag": ")") +
         moverTag + R"(", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
      {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
      {"type": "Animator", "fields": {"controller": "animations/runner/RunnerAnimator.asset.json"}},
      {"type": "RunnerAnimator", "fields": {"animator": {"ref": "mover"}}})" +
         moverComponents + R"(]}
  ]})";
}

// Steps of 0.2 are shorter than the triggers' depth of 0.5, so the mover cannot jump over one, and
// z = 12 lies beyond the gate at 9.
void RunThrough(testing_support::TestEngine& t, engine::GameObject& mover) {
  for (float z = 0; z <= 12.f; z += 0.2f) {
    mover.transform().SetPosition({0, 0, z});
    t.Step();
  }
}

TEST(KitTriggers, AnUntaggedObjectWinsNothingAndChangesNoGateButIsStillHurt) {
  testing_support::TestEngine t;
  ASSERT_NE(t.LoadSceneJson(Course("Untagged", R"(, {"type": "DamageableUnit"})")), nullptr);
  // The probe sits on the finish object but hears the broadcast whichever object ends the level.
  auto* probe = t.World().activeScene().FindObject("finish")->AddComponent<OutcomeProbe>();
  engine::GameObject& mover = *t.World().activeScene().FindObject("mover");
  RunThrough(t, mover);
  EXPECT_EQ(probe->finished, 0) << "the finish reacts to the player only";
  EXPECT_FALSE(t.World().FindFirst<nalo::ApplyMultiplier>()->executed());
  // DamageOnCollision hurts anything that can be hurt: the unit's death trigger is pending or taken.
  const engine::Animator& animator = *mover.GetComponent<engine::Animator>();
  // Checks the animator's current state on layer 0, so the trigger has led to the death animation
  // by the end of the run.
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Die"));
}

TEST(KitTriggers, ThePlayerWinsOnceDiesOfDamageAndAGateWithoutAnythingToChangeWaits) {
  testing_support::TestEngine t;
  ASSERT_NE(t.LoadSceneJson(Course("Player", R"(, {"type": "DamageablePlayer"})")), nullptr);
  auto* probe = t.World().activeScene().FindObject("finish")->AddComponent<OutcomeProbe>();
  engine::GameObject& mover = *t.World().activeScene().FindObject("mover");
  // Stops past the finish at 3 but before the hazard at 6, so the win is seen alone, before the
  // damage replaces the outcome.
  for (float z = 0; z <= 4.f; z += 0.2f) {
    mover.transform().SetPosition({0, 0, z});
    t.Step();
  }
  EXPECT_EQ(probe->outcome, std::optional<bool>(true));
  // Back to the start, so the second run enters the finish again. A finish that worked twice would
  // bring the count to 3.
  mover.transform().SetPosition({0, 0, 0});
  t.Step();
  RunThrough(t, mover);
  EXPECT_EQ(probe->finished, 2) << "the finish once, then the damage";
  EXPECT_EQ(probe->outcome, std::optional<bool>(false)) << "damage fails the level";
  EXPECT_FALSE(t.World().FindFirst<nalo::ApplyMultiplier>()->executed()) << "no IMultipliable on the player: nothing";
}

}  // namespace
