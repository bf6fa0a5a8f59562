/*
 * Checks where balls come from and how they move: the fire animation, direct FireInput calls, ball
 * doors and the bounce off the shield. Tests that count balls compare the list in Balls with the
 * counter in Limiter, which must agree after a shot or a release. Speeds are read either straight
 * after creation, when they are exact, or after some stepping, when looser bounds leave room for
 * physics.
 */
#include "GameFixture.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "game/AnimationController.h"
#include "game/BallLimiter.h"
#include "game/CPIBallSpawn.h"
#include "game/CannonController.h"
#include "game/ShieldController.h"
#include "game/ColorSelection.h"
#include "game/FireSystem.h"
#include "game/StateManager.h"

#include <gtest/gtest.h>

namespace {

using game_testing::GameLevel;
using nalo::States;

TEST(Firing, TheFireClipFiresAtASteadyRateFromTheFirstTapUntilTheAnimatorStops) {
  GameLevel level;
  level.StepSeconds(1.0);
  ASSERT_TRUE(level.Balls().balls.empty()) << "the idle animation fires nothing";

  level.Tap();
  level.StepSeconds(2.0);  // the fire clip passes its event every 0.2 s
  const auto fired = static_cast<int>(level.Balls().balls.size());
  // Two seconds at one event per 0.2 s make 10 shots; an eleventh fits when an event falls on the
  // edge of the interval.
  EXPECT_GE(fired, 10);
  EXPECT_LE(fired, 11);
  EXPECT_EQ(level.Limiter().ballCount, fired);

  nalo::AnimationController::Instance()->StopAnimations();
  level.StepSeconds(1.0);
  EXPECT_EQ(level.Limiter().ballCount, fired) << "a disabled animator fires no events";
}

TEST(Firing, ABallFliesStraightForwardFromTheShootPoint) {
  GameLevel level;
  level.Step();
  auto& cannon = level.Object("Cannon");
  cannon.GetComponent<nalo::FireSystem>()->FireInput();

  ASSERT_EQ(level.Balls().balls.size(), 1u);
  EXPECT_EQ(level.Limiter().ballCount, 1);
  engine::GameObject& ball = *level.Balls().balls.front();
  EXPECT_EQ(ball.transform().position(), level.Object("Shoot Point").transform().position());
  const glm::vec3 v = ball.GetComponent<engine::Rigidbody>()->velocity();
  // The launch speed scales with the last frame's duration: a frame of 0.02 s would give 25
  // units/s. Both this and the position are checked before another step can move the ball.
  EXPECT_FLOAT_EQ(v.z, 1250.f * engine::Time::deltaTime());
  EXPECT_FLOAT_EQ(v.x, 0.f);
}

TEST(Firing, ABallGateReleasesFiveBallsOnceWhenTheCannonPassesItsBallDoor) {
  GameLevel level(R"({ "prefab": "prefabs/game/BallGate.prefab.json", "name": "Gate", "position": [0, 0, 4] })",
                  R"({"CannonController": {"swerveSmoothness": 1000}})");
  level.Cannon().transform().SetPosition({-2.f, 0.f, 0.f});  // in front of the ball door
  // Keeps the fire animation from adding balls, so that all five in the list come from the gate.
  level.PlayWithoutFiring();
  level.StepSeconds(2.0);

  ASSERT_EQ(level.Balls().balls.size(), 5u);
  EXPECT_EQ(level.Limiter().ballCount, 5);
  for (const auto& ball : level.Balls().balls) {
    const float vz = ball->GetComponent<engine::Rigidbody>()->velocity().z;
    EXPECT_GT(vz, 15.f) << "released balls roll forward (20 to 25 units/s, less what the track takes)";
  }
  EXPECT_EQ(level.Shield().shieldValue, 40) << "the ball door is also an upgrade door";
}

TEST(Firing, SpawnBallsGivesEachBallAForwardSpeedOfTwentyToTwentyFive) {
  GameLevel level(R"({ "prefab": "prefabs/game/BallDoor.prefab.json", "name": "Door", "position": [0, 3, 10] })");
  // Called without stepping afterwards, so neither gravity nor the track has changed the speeds
  // and the full range of 20 to 25 can be required.
  level.Object("Door").GetComponent<nalo::CPIBallSpawn>()->SpawnBalls();
  ASSERT_EQ(level.Balls().balls.size(), 5u);
  EXPECT_EQ(level.Limiter().ballCount, 5);
  for (const auto& ball : level.Balls().balls) {
    const float vz = ball->GetComponent<engine::Rigidbody>()->velocity().z;
    EXPECT_GE(vz, 20.f);
    EXPECT_LE(vz, 25.f);
  }
}

TEST(Firing, ABallThatBouncesOffTheShieldKeepsItsSidewaysSpeedAndFliesForwardAgain) {
  GameLevel level;
  engine::GameObject& ball = level.AddBall({0.f, 0.55f, 5.f}, {1.5f, 0.f, -15.f});
  // Unhindered, the ball would travel 7.5 units, from z = 5 to -2.5, so it must meet the shield on
  // the way. A positive z speed afterwards proves the bounce.
  level.StepSeconds(0.5);
  ASSERT_TRUE(ball.GetComponent<engine::Rigidbody>() != nullptr);
  const glm::vec3 v = ball.GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_GT(v.z, 15.f);
  EXPECT_NEAR(v.x, 1.5f, 0.5f);
  EXPECT_EQ(level.Balls().balls.size(), 1u) << "a bounce off the shield keeps the ball in play";
}

TEST(Firing, ACannonWithoutABallTemplateSaysSoOnceAndFiresNothing) {
  GameLevel level("", R"({"FireSystem": {"_fireData": null}})");
  level.Tap();
  // The fire clip passes its event about five times in this second, yet the error may be logged
  // only once.
  level.StepSeconds(1.0);
  EXPECT_TRUE(level.Balls().balls.empty());
  EXPECT_EQ(level.Engine().Log().Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(level.Engine().Log().Contains("no ball to create"));
}

}  // namespace
