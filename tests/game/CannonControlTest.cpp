/*
 * Checks how pointer drags move the cannon sideways and turn its head, and in which game states
 * they do so. Each test builds its own GameLevel, enters a state through a release or by assigning
 * it, drives the pointer with PressAndDrag and reads positions and angles back from the scene.
 * PressAndDrag leaves the pointer held, so a test that needs a release sends it itself. Sideways
 * positions are expected at 9 x drag / screen width, limited to the range of the current size step
 * where it has one.
 */
#include "GameFixture.h"

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/CannonController.h"
#include "game/CannonRotation.h"
#include "game/ClampData.h"
#include "game/ColorSelection.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game_testing::GameLevel;
using nalo::CannonStates;
using nalo::States;

// The smoothing reaches the drag's target within one frame, so a drag moves the cannon by
// exactly swerveSpeed (9) x drag / screen width.
constexpr std::string_view kInstantSwerve = R"({"CannonController": {"swerveSpeed": 9, "swerveSmoothness": 1000}})";

// glm returns radians and takes the y angle from an arcsine, so the result is in degrees and stays
// between -90 and 90.
float HeadYaw(GameLevel& level) {
  const glm::quat head = level.Object("Head").transform().localRotation();
  return glm::degrees(glm::eulerAngles(head).y);
}

TEST(CannonControl, BeforeTheFirstTapTheCannonNeitherMovesNorSteersNorFires) {
  GameLevel level("", kInstantSwerve);
  const glm::vec3 start = level.Cannon().transform().position();
  level.PressAndDrag({360, 300}, {600, 300}, 20);
  level.StepSeconds(0.5);

  EXPECT_EQ(level.State()._state, States::Idle);
  EXPECT_EQ(level.Cannon().transform().position(), start);
  // rotationY runs from 0 to 1 between the two ends of the turn, so 0.5 is the middle: the drag of
  // 240 pixels left it alone.
  EXPECT_FLOAT_EQ(level.Object("Cannon").GetComponent<nalo::CannonRotation>()->rotationY, 0.5f);
  EXPECT_TRUE(level.Balls().balls.empty());

  // The drag's press is still held, so this is the first release of the level and the one that
  // starts the game.
  level.Engine().Release({600, 300});
  level.Step();
  EXPECT_EQ(level.State()._state, States::Play);
  level.StepSeconds(0.5);
  EXPECT_GT(level.Cannon().transform().position().z, start.z + 2.f) << "the cannon advances once playing";
  EXPECT_FALSE(level.Balls().balls.empty()) << "the fire animation fires balls once playing";
}

// `expectedX` before the clamp: the test clamps it to the first size step's range of the game's
// ClampData, so the last two cases check the clamp whatever the ranges are tuned to.
struct SwerveCase {
  int screenWidth;
  float dragPixels;
  float expectedX;
};

glm::vec2 RangeOfStep(GameLevel& level, int step) {
  return level.Cannon()._clampData->upgradeClampValues.at(static_cast<size_t>(step));
}

class SwerveByDrag : public ::testing::TestWithParam<SwerveCase> {};

TEST_P(SwerveByDrag, MovesTheCannonBySwerveSpeedPerScreenWidthOfDrag) {
  const SwerveCase c = GetParam();
  GameLevel level("", kInstantSwerve);
  // Must follow the level's construction, which sets the screen back to 720 x 1280.
  engine::Screen::SetSize(c.screenWidth, 1280);
  level.PlayWithoutFiring();
  // Hold stops the advance along the track but not the steering, so the cannon stays on its spot
  // while x changes.
  level.State()._cannonStates = CannonStates::Hold;
  level.PressAndDrag({300, 300}, {300 + c.dragPixels, 300}, 12);
  const glm::vec2 range = RangeOfStep(level, 0);
  EXPECT_NEAR(level.Cannon().transform().position().x, std::clamp(c.expectedX, range.x, range.y), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(DragsAndScreens, SwerveByDrag,
                         ::testing::Values(SwerveCase{720, 90, 1.125f}, SwerveCase{720, -180, -2.25f},
                                           SwerveCase{1440, 90, 0.5625f},  // a wider screen: less
                                           SwerveCase{720, 720, 9.f},  // clamped by size step 0
                                           SwerveCase{720, -720, -9.f}));

TEST(CannonControl, ANarrowerSizeStepClampsAtOnceWithoutADrag) {
  GameLevel level("", kInstantSwerve);
  level.PlayWithoutFiring();
  level.PressAndDrag({300, 300}, {900, 300});
  // The drag asks for 600 / 720 x 9 = 7.5, more than step 0 allows, so the cannon stands at the
  // upper end. Without that start the narrower range below would have nothing to cut.
  ASSERT_NEAR(level.Cannon().transform().position().x, RangeOfStep(level, 0).y, 1e-4);

  level.Cannon()._clampData->clampValue = 5;
  level.Step();  // held still: no sideways movement, but the clamp applies
  EXPECT_NEAR(level.Cannon().transform().position().x, RangeOfStep(level, 5).y, 1e-4);
  ASSERT_LT(RangeOfStep(level, 5).y, RangeOfStep(level, 0).y) << "a wider shield keeps further from the edges";
}

TEST(CannonControl, ASizeStepWithoutARangeLeavesTheCannonUnclampedAndSaysSoOnce) {
  GameLevel level("", kInstantSwerve);
  level.PlayWithoutFiring();
  level.Step();
  // The ranges hold no entry for step 9, so the whole 400 / 720 x 9 = 5 units arrive. The clamp is
  // due on each frame of the drag, yet the log must hold a single warning.
  level.Cannon()._clampData->clampValue = 9;
  level.PressAndDrag({300, 300}, {700, 300});
  EXPECT_NEAR(level.Cannon().transform().position().x, 5.f, 1e-3);
  EXPECT_EQ(level.Engine().Log().Count(engine::LogLevel::Warning), 1);
}

TEST(CannonControl, HoldingThePointerStillNeitherSwervesNorTurns) {
  GameLevel level("", kInstantSwerve);
  level.PlayWithoutFiring();
  level.PressAndDrag({300, 300}, {400, 300});
  const float x = level.Cannon().transform().position().x;
  const float yaw = HeadYaw(level);
  // Steering follows the pointer's change from frame to frame, not its distance from the press.
  // The 100 pixels gave 1.25 units once; 30 more held frames must add nothing.
  level.Step(30);
  EXPECT_FLOAT_EQ(level.Cannon().transform().position().x, x);
  EXPECT_FLOAT_EQ(HeadYaw(level), yaw);
}

TEST(CannonControl, TheHeadStopsAtTheEndsOfItsTurn) {
  GameLevel level("", R"({"CannonRotation": {"rotationSpeed": 50}})");
  level.PlayWithoutFiring();
  auto& rotation = *level.Object("Cannon").GetComponent<nalo::CannonRotation>();

  level.PressAndDrag({300, 300}, {700, 300});  // dragging right turns towards the x end
  EXPECT_FLOAT_EQ(rotation.rotationY, 0.f);
  EXPECT_NEAR(HeadYaw(level), rotation.rotationClampValues.x, 1e-3);
  level.Engine().Release({700, 300});
  level.Step(5);
  EXPECT_NEAR(HeadYaw(level), rotation.rotationClampValues.x, 1e-3) << "the head keeps its turn";

  // From the x end, 680 pixels to the left are enough to cross the whole turn, so rotationY stops
  // at 1 and the yaw at the other clamp value.
  level.PressAndDrag({700, 300}, {20, 300});
  EXPECT_FLOAT_EQ(rotation.rotationY, 1.f);
  EXPECT_NEAR(HeadYaw(level), rotation.rotationClampValues.y, 1e-3);
}

TEST(CannonControl, AfterTheEndLineTheCannonStopsYetStillSteers) {
  GameLevel level("", kInstantSwerve);
  level.PlayWithoutFiring();
  level.State()._cannonStates = CannonStates::Hold;
  const float z = level.Cannon().transform().position().z;
  level.PressAndDrag({300, 300}, {380, 300});
  EXPECT_FLOAT_EQ(level.Cannon().transform().position().z, z);
  // 80 / 720 x 9 = 1.
  EXPECT_NEAR(level.Cannon().transform().position().x, 1.f, 1e-3);
  EXPECT_NE(HeadYaw(level), 0.f);
}

class AfterTheOutcome : public ::testing::TestWithParam<States> {};

TEST_P(AfterTheOutcome, NothingMovesSteersOrTurns) {
  GameLevel level("", kInstantSwerve);
  // The outcome is set before any play, so the start position and a yaw of 0 are what must still
  // be there after the drag.
  level.State()._state = GetParam();
  const glm::vec3 start = level.Cannon().transform().position();
  level.PressAndDrag({300, 300}, {500, 300});
  level.StepSeconds(0.5);
  EXPECT_EQ(level.Cannon().transform().position(), start);
  EXPECT_NEAR(HeadYaw(level), 0.f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(WinAndLose, AfterTheOutcome, ::testing::Values(States::Win, States::Lose));

}  // namespace
