/*
 * Checks how doors, obstacles and gates change the shield, and when such a change loses the level.
 * Most tests call a door's or obstacle's interaction directly through Apply, then step the level
 * so that the timed width change can finish before the shield is read. The gate tests drive the
 * cannon through real colliders instead. One interaction moves several things together: the shield
 * value by 20, the blend value and collider width, and a size step kept in a clamp asset that
 * outlives the scene.
 */
#include "GameFixture.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/ClampData.h"
#include "game/DoorDowngrade.h"
#include "game/DoorInteraction.h"
#include "game/ObstacleInteraction.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"

#include <gtest/gtest.h>

namespace {

using game_testing::GameLevel;
using nalo::States;

// The names are the keys by which Apply finds each object, so a level given to Apply must be built
// from this list. The objects stand 30 units or more ahead, which leaves the direct call as the
// thing that changes the shield.
constexpr std::string_view kDoors = R"(
  { "prefab": "prefabs/game/UpgradeDoor.prefab.json", "name": "Up", "position": [0, 5, 30] },
  { "prefab": "prefabs/game/DowngradeDoor.prefab.json", "name": "Down", "position": [0, 5, 34] },
  { "prefab": "prefabs/game/Obstacle.prefab.json", "name": "Obstacle", "position": [0, 5, 38] })";

enum class Change { Upgrade, Downgrade, Obstacle };

void Apply(GameLevel& level, Change change) {
  switch (change) {
    case Change::Upgrade: level.Object("Up").GetComponent<nalo::DoorInteraction>()->UpgradeInteract(); break;
    case Change::Downgrade: level.Object("Down").GetComponent<nalo::DoorDowngrade>()->DowngradeInteract(); break;
    case Change::Obstacle: level.Object("Obstacle").GetComponent<nalo::ObstacleInteraction>()->ObstacleInteract(); break;
  }
}

struct ShieldCase {
  const char* name;
  Change change;
  int blendValue;
  int clampValue;
  // The blend value once the animation is over. In the cases below it differs from the start by 20
  // or not at all, while clampAfter can move even when the width does not.
  int settledBlend;
  int clampAfter;
  // Signed change of the collider's x size, zero where the width is kept.
  float colliderChange;
};

class ShieldChange : public ::testing::TestWithParam<ShieldCase> {};

TEST_P(ShieldChange, MovesValueWidthColliderAndSizeStepTogether) {
  const ShieldCase c = GetParam();
  GameLevel level(kDoors);
  level.PlayWithoutFiring();
  nalo::ShieldController& shield = level.Shield();
  shield.blendValue = c.blendValue;
  shield.shieldValue = 40;
  shield._clampData->clampValue = c.clampValue;
  // Taken before the change, because only the difference in width is compared.
  const float colliderX = shield.ShieldCollider()->size().x;

  Apply(level, c.change);
  // Half a second outlasts the overshoot that a widening passes through, so the settled values are
  // read.
  level.StepSeconds(0.5);

  EXPECT_EQ(shield.shieldValue, c.change == Change::Upgrade ? 60 : 20);
  EXPECT_EQ(shield.blendValue, c.settledBlend);
  EXPECT_EQ(shield._clampData->clampValue, c.clampAfter);
  EXPECT_NEAR(shield.ShieldCollider()->size().x - colliderX, c.colliderChange, 1e-5);
  EXPECT_FLOAT_EQ(level.Object("Shield").GetComponent<engine::SkinnedMeshRenderer>()->GetBlendShapeWeight(0),
                  static_cast<float>(std::clamp(c.settledBlend, 0, 100)));
  EXPECT_EQ(level.State()._state, States::Play);
}

// The cases sit on both sides of each limit. A blend of 80 still widens to 100 but 90 stays at 90,
// and 20 still narrows to 0 but 10 stays at 10. The size step has limits of its own, 5 and 0: with
// the blend at 90 it still goes from 2 to 3, and with the step at 5 the width still grows.
INSTANTIATE_TEST_SUITE_P(
    Limits, ShieldChange,
    ::testing::Values(ShieldCase{"UpgradeWidens", Change::Upgrade, 20, 0, 40, 1, 0.12f},
                      ShieldCase{"UpgradeAtEightyStillWidens", Change::Upgrade, 80, 3, 100, 4, 0.12f},
                      ShieldCase{"UpgradeAboveEightyKeepsTheWidth", Change::Upgrade, 90, 2, 90, 3, 0.f},
                      ShieldCase{"UpgradeAtTheTopStepStaysThere", Change::Upgrade, 20, 5, 40, 5, 0.12f},
                      ShieldCase{"DowngradeNarrows", Change::Downgrade, 40, 2, 20, 1, -0.12f},
                      ShieldCase{"DowngradeAtTwentyStillNarrows", Change::Downgrade, 20, 1, 0, 0, -0.12f},
                      ShieldCase{"DowngradeBelowTwentyKeepsTheWidth", Change::Downgrade, 10, 1, 10, 0, 0.f},
                      ShieldCase{"DowngradeAtTheBottomStepStaysThere", Change::Downgrade, 40, 0, 20, 0, -0.12f},
                      ShieldCase{"ObstacleNarrowsLikeADowngrade", Change::Obstacle, 40, 2, 20, 1, -0.12f}),
    [](const auto& info) { return std::string(info.param.name); });

// The overshoot is counted from the starting blend: 20 rises to 20 + 100 = 120 by 0.2 s, then
// comes back to 20 + 20 = 40 by 0.5 s.
TEST(Shield, WideningOvershootsByAHundredBeforeItSettles) {
  GameLevel level(kDoors);
  nalo::ShieldController& shield = level.Shield();
  shield.blendValue = 20;
  Apply(level, Change::Upgrade);
  level.StepSeconds(0.2);
  EXPECT_EQ(shield.blendValue, 120);
  level.StepSeconds(0.3);
  EXPECT_EQ(shield.blendValue, 40);
}

struct LossCase {
  int shieldValue;
  int narrowings;
  States expected;
};

class ShieldLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(ShieldLoss, TheLevelIsLostWhenTheShieldValueFallsBelowZero) {
  const LossCase c = GetParam();
  GameLevel level(kDoors);
  level.Tap();
  level.Shield().shieldValue = c.shieldValue;
  // Even turns use the door and odd turns the obstacle, so in the case with two narrowings the
  // obstacle causes the loss.
  for (int i = 0; i < c.narrowings; ++i) {
    Apply(level, i % 2 == 0 ? Change::Downgrade : Change::Obstacle);
    level.Step();
  }
  EXPECT_EQ(level.State()._state, c.expected);
  const bool lost = c.expected == States::Lose;
  EXPECT_EQ(level.Shield().ShieldCollider()->enabled(), !lost);
  EXPECT_EQ(level.Object("Cannon").GetComponent<engine::Animator>()->enabled(), !lost);
}

// Zero itself is not a loss: 20 - 20 = 0 plays on, while 0 - 20 and 20 - 20 - 20 both give -20 and
// lose.
INSTANTIATE_TEST_SUITE_P(Values, ShieldLoss,
                         ::testing::Values(LossCase{0, 1, States::Lose}, LossCase{20, 1, States::Play},
                                           LossCase{20, 2, States::Lose}));

TEST(Shield, AnUpgradeNeverRunsTheLossTest) {
  GameLevel level(kDoors);
  level.PlayWithoutFiring();
  // The upgrade only lifts this to -80, still below zero, so play goes on only because widening
  // does not run the check that narrowing runs.
  level.Shield().shieldValue = -100;
  Apply(level, Change::Upgrade);
  level.Step();
  EXPECT_EQ(level.State()._state, States::Play);
}

TEST(Shield, EveryLevelStartsAtTheNarrowestSizeStep) {
  GameLevel level;
  level.Shield()._clampData->clampValue = 4;  // the asset keeps it across scene loads
  // The same engine loads the second scene, so the 4 is still in the asset and the zero has to
  // come from the new shield's start.
  level.Engine().LoadSceneJson(game_testing::LevelJson(), "Next");
  level.Step();
  EXPECT_EQ(level.Shield()._clampData->clampValue, 0);
}

TEST(Gate, ActsOnceEvenWhenTheCannonTouchesBothDoors) {
  GameLevel level(R"({ "prefab": "prefabs/game/Gate.prefab.json", "name": "Gate", "position": [0, 0, 4] })");
  level.PlayWithoutFiring();  // the cannon's centre runs along the line between the doors
  level.StepSeconds(2.0);

  const int shieldValue = level.Shield().shieldValue;
  // The shield starts at 20, so one door gives 40 or 0. Both doors, or neither, would leave 20 and
  // fail here.
  EXPECT_TRUE(shieldValue == 40 || shieldValue == 0) << "one door acted, not both: " << shieldValue;
  EXPECT_FALSE(level.Object("Left Door").GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(level.Object("Right Door").GetComponent<engine::Collider>()->enabled());
}

TEST(Gate, PassingOneDoorClosesTheOtherForGood) {
  GameLevel level(R"({ "prefab": "prefabs/game/Gate.prefab.json", "name": "Gate", "position": [0, 0, 4] })",
                  R"({"CannonController": {"swerveSmoothness": 1000}})");
  // An x of -2 lines the cannon up with the upgrade door, and +2 further down with the other one.
  level.Cannon().transform().SetPosition({-2.f, 0.f, 0.f});
  level.PlayWithoutFiring();
  level.StepSeconds(1.5);
  ASSERT_EQ(level.Shield().shieldValue, 40) << "the upgrade door acted";

  // Back in front of the gate and through the other door: nothing more happens.
  level.Cannon().transform().SetPosition({2.f, 0.f, 0.f});
  // The move above also put z back to 0, so the cannon drives through the gate at z 4 a second
  // time. A downgrade on this pass would bring 40 down to 20.
  level.StepSeconds(1.5);
  EXPECT_EQ(level.Shield().shieldValue, 40);
}

}  // namespace
