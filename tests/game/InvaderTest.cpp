/*
 * Follows an invader from its first hit to its death, and the ways it ends a level. Hits are made
 * either by calling InvaderInteract directly, which gives exact control over their number, or by a
 * moving ball or the cannon itself, which tests the colliders as well. Each hit recolours, pulses
 * or kills depending on the damage so far, and a kill may throw a new ball into the shared ball
 * list and counter. The steps between hits let one animation end before the next is measured.
 */
#include "GameFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/BallLimiter.h"
#include "game/ColorSelection.h"
#include "game/InvaderBehaviour.h"
#include "game/InvaderCollision.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game_testing::GameLevel;
using game_testing::OutcomeRecorder;
using nalo::InvaderBehaviour;
using nalo::States;

// An invader far ahead of the cannon, with three hits to take and two hit colours.
std::string InvaderAt(float z, int health = 3) {
  // std::to_string writes a float with six decimals, so 30 becomes 30.000000, which is still a
  // valid JSON number.
  return R"({ "prefab": "prefabs/game/Invader.prefab.json", "name": "Invader", "position": [0, 0, )" +
         std::to_string(z) + R"(], "fields": { "InvaderBehaviour": { "invaderHealth": )" + std::to_string(health) +
         R"(, "invaderColors": ["materials/game/InvaderHit1.asset.json", "materials/game/InvaderHit2.asset.json"] } } })";
}

// Returns the shared material itself, so that comparing it with an entry of invaderColors compares
// pointers and shows that the very same asset is in use.
std::shared_ptr<engine::Material> BodyMaterial(GameLevel& level) {
  return level.Object("Invader Body").GetComponent<engine::MeshRenderer>()->sharedMaterial();
}

TEST(Invader, HitsRecolourItUntilTheColoursRunOutAndTheLastHitKillsIt) {
  GameLevel level(InvaderAt(30));
  auto& invader = *level.Object("Invader").GetComponent<InvaderBehaviour>();
  const auto firstColour = invader.invaderColors[0];
  const auto secondColour = invader.invaderColors[1];
  // Read before the first hit, since the pulse and the later return to normal size are both
  // measured against it.
  const float scale = invader.transform().localScale().x;

  invader.InvaderInteract();
  EXPECT_EQ(BodyMaterial(level), firstColour);
  // The pulse is near its peak of 1.2 times the scale at 0.1 s. The further 0.2 s let it end, so
  // that the second hit starts from rest.
  level.StepSeconds(0.1);
  EXPECT_NEAR(invader.transform().localScale().x, 1.2f * scale, 0.02f) << "a hit that does not kill pulses";
  level.StepSeconds(0.2);
  invader.InvaderInteract();
  EXPECT_EQ(BodyMaterial(level), secondColour);
  EXPECT_TRUE(invader.IsAlive());
  level.StepSeconds(0.3);

  invader.InvaderInteract();
  EXPECT_EQ(BodyMaterial(level), secondColour) << "the colours are used up";
  EXPECT_FALSE(invader.IsAlive());
  for (const auto& collider : invader.invaderColliders) EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(invader.invaderDeathText->activeSelf());
  // Measured from the killing hit, the body still has its full scale at 0.1 s and is gone by 0.6
  // s, and the death text has shrunk to nothing by 1.1 s.
  level.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(invader.transform().localScale().x, scale) << "the killing hit does not pulse";
  level.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(invader.transform().localScale().x, 0.f) << "a dead invader shrinks away";
  level.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(invader.invaderDeathText->transform().localScale().x, 0.f);
}

struct CounterBallCase {
  int ballCount;
  int maxBallCount;
  bool thrown;
};

class CounterBall : public ::testing::TestWithParam<CounterBallCase> {};

TEST_P(CounterBall, AKilledInvaderThrowsABallBackOnlyUnderTheLimit) {
  const CounterBallCase c = GetParam();
  // With a health of 1 the single hit below kills, which is what can throw the ball.
  GameLevel level(InvaderAt(30, 1));
  // Only the counter is set here and no balls are made, so the list starts empty and holds just
  // the thrown ball, whatever ballCount says.
  level.Limiter().ballCount = c.ballCount;
  level.Limiter().maxBallCount = c.maxBallCount;
  level.Object("Invader").GetComponent<InvaderBehaviour>()->InvaderInteract();

  EXPECT_EQ(level.Balls().balls.size(), c.thrown ? 1u : 0u);
  EXPECT_EQ(level.Limiter().ballCount, c.ballCount + (c.thrown ? 1 : 0));
  if (c.thrown) {
    engine::GameObject& ball = *level.Balls().balls.front();
    // No step runs after the kill, so the ball has not yet left the point where it was created.
    EXPECT_EQ(ball.transform().position(), level.Object("Shoot Position").transform().position());
    EXPECT_LT(ball.GetComponent<engine::Rigidbody>()->velocity().z, -15.f) << "it flies back at the cannon";
  }
}

// The limit is strict: 4 of 5 still allows a throw, which fills the count to 5, while 5 of 5 does
// not.
INSTANTIATE_TEST_SUITE_P(Limits, CounterBall,
                         ::testing::Values(CounterBallCase{0, 5, true}, CounterBallCase{4, 5, true},
                                           CounterBallCase{5, 5, false}, CounterBallCase{9, 5, false}));

TEST(Invader, ABallThatHitsAnInvaderBouncesOffAndStaysInPlay) {
  // A health of 10 keeps the invader alive, so its collider is still there to bounce the ball
  // back.
  GameLevel level(InvaderAt(8, 10));
  level.AddBall({0.f, 0.4f, 4.f}, {0.f, 0.f, 20.f});
  // At 20 units a second the ball needs at most 0.2 s for the 4 units to the invader, which leaves
  // time to see it flying back. A damageCount of 1 shows that the one contact counted once.
  level.StepSeconds(0.4);
  EXPECT_EQ(level.Object("Invader").GetComponent<InvaderBehaviour>()->damageCount, 1);
  ASSERT_EQ(level.Balls().balls.size(), 1u);
  EXPECT_LT(level.Balls().balls.front()->GetComponent<engine::Rigidbody>()->velocity().z, 0.f);
}

TEST(Invader, TouchingItLosesTheLevelATenthOfASecondLater) {
  GameLevel level(InvaderAt(30));
  // Created before play starts, so that it is listening when the outcome is raised.
  OutcomeRecorder outcome(level.Engine().World());
  level.Step();
  level.PlayWithoutFiring();
  level.Object("Contact").GetComponent<nalo::InvaderCollision>()->CollisionFail();

  // The two reads at 0.05 s and 0.15 s lie on either side of the tenth of a second between contact
  // and loss.
  level.StepSeconds(0.05);
  EXPECT_EQ(level.State()._state, States::Play) << "the cannon plays on during the delay";
  EXPECT_TRUE(outcome.Outcomes().empty());
  level.StepSeconds(0.1);
  EXPECT_EQ(level.State()._state, States::Lose);
  EXPECT_EQ(outcome.Outcomes(), std::vector<bool>{false});
  EXPECT_FALSE(level.Shield().ShieldCollider()->enabled());
  level.StepSeconds(1.2);
  EXPECT_FLOAT_EQ(level.Object("Model").transform().localScale().x, 1.f) << "the body returns to unit scale";
  // The angles are turned from radians into degrees and taken as one length, so the check holds
  // whichever axis the cannon tips about.
  const glm::vec3 tipped = glm::degrees(glm::eulerAngles(level.Object("Model").transform().rotation()));
  EXPECT_GT(glm::length(tipped), 10.f) << "the cannon is tipped over";
}

TEST(Invader, DrivingIntoALiveInvaderLosesAndIntoADeadOneDoesNot) {
  for (const bool alive : {true, false}) {
    GameLevel level(InvaderAt(5, 1));
    // Killed before the cannon sets off. Death turns its colliders off, so the cannon drives
    // through the place at z 5 where a live invader ends the level.
    if (!alive) level.Object("Invader").GetComponent<InvaderBehaviour>()->InvaderInteract();
    level.PlayWithoutFiring();
    level.StepSeconds(2.0);
    EXPECT_EQ(level.State()._state, alive ? States::Lose : States::Play) << (alive ? "live" : "dead");
  }
}

}  // namespace
