/*
 * Covers the end of a level: the end line that stops the cannon, the catching and losing of balls,
 * the score stack and the outcome. The level is decided when the last ball leaves play, and the
 * cannon's state then tells a win from a loss, so many tests set that state by hand and add their
 * own balls instead of firing. The ball list and the limiter's count must be read apart: a caught
 * ball leaves the list but stays counted, while a ball that falls away leaves both.
 * OutcomeRecorder shows what was reported, which can differ from the state.
 */
#include "GameFixture.h"

#include "core/NaloTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/BallLimiter.h"
#include "game/ColorSelection.h"
#include "game/EndBehaviour.h"
#include "game/ScoreBehaviour.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"
#include "progression/GalleryModule.h"
#include "ui/UIModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_testing::GameLevel;
using game_testing::OutcomeRecorder;
using game_testing::Template;
using nalo::CannonStates;
using nalo::States;

// The camera needs its id because the end line refers to it in order to tilt it. The line stands
// at z 5, near enough for the cannon to reach it within the first second.
constexpr std::string_view kEndOfTrack = R"(
  { "prefab": "prefabs/game/GameCamera.prefab.json", "id": "camera", "fields": { "FollowCamera": { "target": { "ref": "cannon" } } } },
  { "prefab": "prefabs/game/EndLine.prefab.json", "name": "End Line", "position": [0, 0, 5],
    "fields": { "EndBehaviour": { "_followCam": { "ref": "camera" } } } })";

TEST(LevelEnd, TheEndLineStopsTheCannonTiltsTheCameraAndSinksTheWall) {
  GameLevel level(kEndOfTrack);
  // A real tap and not PlayWithoutFiring, because the test also has to show that a firing cannon
  // stops firing.
  level.Tap();
  // Read before the cannon arrives, as the wall starts to sink after the stop.
  const float wallY = level.Object("End Wall").transform().position().y;
  level.StepSeconds(1.0);
  ASSERT_EQ(level.State()._cannonStates, CannonStates::Hold) << "the cannon reached the end line";
  const float stoppedAt = level.Cannon().transform().position().z;
  EXPECT_FALSE(level.Object("Cannon").GetComponent<engine::Animator>()->enabled());
  // Balls counted up to the stop. The same number 1.2 s later means that none was fired in
  // between.
  const int fired = level.Limiter().ballCount;

  // Long enough for both the camera's tilt and the wall's drop of 4 units to finish.
  level.StepSeconds(1.2);
  EXPECT_FLOAT_EQ(level.Cannon().transform().position().z, stoppedAt);
  EXPECT_EQ(level.Limiter().ballCount, fired) << "a stopped animator fires no more";
  const glm::vec3 camera = glm::degrees(glm::eulerAngles(level.Object("Main Camera").transform().rotation()));
  EXPECT_NEAR(camera.x, 28.f, 0.05f);
  EXPECT_NEAR(level.Object("End Wall").transform().position().y, wallY - 4.f, 1e-4);
  EXPECT_EQ(level.State()._state, States::Play) << "the level is decided by its balls";
}

TEST(LevelEnd, BallsPiledBeforeTheWallAreAllCaughtWithinFiveSecondsOfTheStop) {
  // The track ends where the end line's ramp begins, as in a level.
  GameLevel level(kEndOfTrack, "{}", Template::Without, 4.4f);
  OutcomeRecorder outcome(level.Engine().World());
  level.PlayWithoutFiring();
  // The stop falls somewhere inside this second, so with the 4 s stepped below at most 5 s pass
  // between the stop and the last check.
  level.StepSeconds(1.0);
  ASSERT_EQ(level.State()._cannonStates, CannonStates::Hold);
  // Still balls from the shield to the wall, the worst placed at the top of the ramp beside
  // the cannon, dropped onto the ramp as the wall begins to sink.
  const glm::vec3 line = level.Object("End Line").transform().position();
  const float wallZ = level.Object("End Wall").transform().position().z;
  int balls = 0;
  // Rows of five balls, 1.5 units apart in z, from half a unit past the end line to half a unit
  // short of the wall. The number of rows follows from where the wall stands, so the balls are
  // counted as they are added.
  for (float z = line.z + 0.5f; z < wallZ - 0.5f; z += 1.5f) {
    for (float x : {-3.5f, -1.75f, 0.f, 1.75f, 3.5f}) {
      level.AddBall({x, line.y + 0.4f, z}, {0, 0, 0});
      ++balls;
    }
  }
  level.StepSeconds(4.0);
  EXPECT_TRUE(level.Balls().balls.empty()) << level.Balls().balls.size() << " balls still in play";
  // This tells a catch from a fall: a caught ball stays in ballCount, while one lost off the track
  // is taken out of it. A single lost ball would make the count smaller than the number added.
  EXPECT_EQ(level.Limiter().ballCount, balls) << "every ball was caught, none fell off";
  EXPECT_EQ(level.State()._state, States::Win);
  EXPECT_EQ(outcome.Outcomes(), std::vector<bool>{true});
}

TEST(LevelEnd, ABallThatGetsBehindTheCannonLeavesPlayAtOnce) {
  GameLevel level;
  level.PlayWithoutFiring();
  // With the cannon held, losing the last ball would decide the level, so the second ball below is
  // also what keeps the state at Play.
  level.State()._cannonStates = CannonStates::Hold;
  level.AddBall({1.f, 0.3f, -2.5f}, {0, 0, -5});
  level.AddBall({0.f, 0.3f, 8.f}, {0, 0, 0});  // ahead of the shield: stays
  level.StepSeconds(0.1);
  EXPECT_EQ(level.Balls().balls.size(), 1u);
  // Both the list and the count drop from 2 to 1, as for a ball that falls off, not as for a
  // caught one.
  EXPECT_EQ(level.Limiter().ballCount, 1);
  EXPECT_EQ(level.State()._state, States::Play);
}

constexpr std::string_view kScoreArea = R"(
  { "prefab": "prefabs/game/ScoreStack.prefab.json", "name": "Score Stack", "position": [0, 0, 20] })";

// Heights are local to the stack and follow the order of scoreBlocks, so two calls can be compared
// index by index.
std::vector<float> BlockHeights(GameLevel& level) {
  std::vector<float> heights;
  for (const auto& block : level.Object("Score Stack").GetComponent<nalo::ScoreBehaviour>()->scoreBlocks) {
    heights.push_back(block->transform().localPosition().y);
  }
  return heights;
}

TEST(LevelEnd, ThreeCaughtBallsLowerEveryBlockBy5_25AndRaiseTheShownCoinsBy60AsTheLabelsSay) {
  GameLevel level(kScoreArea, "{}", Template::With);
  nalo::UIModule* ui = nalo::NaloTemplate::UI();
  ASSERT_NE(ui, nullptr);
  // Gives the counter a known start of 100, so that the 60 coins of three catches show as 160.
  ui->SetTotalCoins(100, false);
  level.PlayWithoutFiring();
  level.State()._cannonStates = CannonStates::Hold;
  const std::vector<float> before = BlockHeights(level);
  // Gives the balls (-1, 10), (0, 11.5) and (1, 13) in x and z. At 20 units a second they start
  // 0.075 s apart along the track.
  for (int i = 0; i < 3; ++i) level.AddBall({-1.f + static_cast<float>(i), 0.4f, 10.f + 1.5f * static_cast<float>(i)}, {0, 0, 20});
  level.AddBall({3.f, 0.4f, 6.f}, {0, 0, 0});  // one more ball, resting aside: the level stays open

  level.StepSeconds(1.5);
  EXPECT_EQ(level.Balls().balls.size(), 1u);
  EXPECT_EQ(level.Limiter().ballCount, 4) << "caught balls are not uncounted";
  const std::vector<float> after = BlockHeights(level);
  ASSERT_EQ(after.size(), before.size());
  // Every block drops by the full amount, 5.25 / 3 = 1.75 for each caught ball.
  for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(before[i] - after[i], 5.25f, 1e-4) << "block " << i;
  EXPECT_EQ(ui->DisplayedTotalCoins(), 160);
  EXPECT_EQ(level.State()._state, States::Play);

  // Each block says what a caught ball added, never a multiplier.
  const std::string perBall = "+" + std::to_string((ui->DisplayedTotalCoins() - 100) / 3);
  EXPECT_EQ(perBall, "+" + std::to_string(nalo::ScoreBehaviour::kCoinsPerBall));
  const auto& blocks = level.Object("Score Stack").GetComponent<nalo::ScoreBehaviour>()->scoreBlocks;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const auto* label = blocks[i]->GetComponentInChildren<engine::WorldText>();
    ASSERT_NE(label, nullptr) << "block " << i;
    EXPECT_EQ(label->text, perBall) << "block " << i;
  }
}

TEST(LevelEnd, AnEmptyStackLeavesTheCoinsAloneButTheCatchStillDecidesTheLevel) {
  // The override empties scoreBlocks, leaving a stack that catches balls but has no block to lower
  // or to raise coins with.
  GameLevel level(R"({ "prefab": "prefabs/game/ScoreStack.prefab.json", "name": "Score Stack", "position": [0, 0, 20],
                       "fields": { "ScoreBehaviour": { "scoreBlocks": [] } } })",
                  "{}", Template::With);
  nalo::UIModule* ui = nalo::NaloTemplate::UI();
  ASSERT_NE(ui, nullptr);
  ui->SetTotalCoins(100, false);
  level.PlayWithoutFiring();
  level.State()._cannonStates = CannonStates::Hold;
  level.AddBall({0.f, 0.4f, 12.f}, {0, 0, 20});
  level.StepSeconds(1.0);
  EXPECT_EQ(ui->DisplayedTotalCoins(), 100);
  EXPECT_TRUE(level.Balls().balls.empty());
  // The only ball was caught while the cannon held, so the list ran empty and the level was won
  // without any score.
  EXPECT_EQ(level.State()._state, States::Win);
}

// One way for the last ball to be lost: what the cannon is doing at that moment, and the state the
// level must end in.
struct LastBallCase {
  const char* name;
  CannonStates cannon;
  States expected;
};

class LastBallInTheKillZone : public ::testing::TestWithParam<LastBallCase> {};

TEST_P(LastBallInTheKillZone, DecidesTheLevelByWhetherTheCannonHolds) {
  const LastBallCase c = GetParam();
  GameLevel level;
  OutcomeRecorder outcome(level.Engine().World());
  level.PlayWithoutFiring();
  // Set after play has started, so that the case's value is the one in force when the balls fall.
  level.State()._cannonStates = c.cannon;
  // Both balls are 6 units to the side, clear of the track, and start 6 units apart in height.
  // They therefore reach the kill zone at different times, which lets the test look at the moment
  // when just one is left.
  level.AddBall({6.f, -2.f, 10.f}, {0, 0, 0});  // beside the track: it falls into the kill zone
  level.AddBall({-6.f, 4.f, 10.f}, {0, 0, 0});
  level.StepSeconds(0.8);
  ASSERT_EQ(level.Balls().balls.size(), 1u) << "the lower ball is gone first";
  EXPECT_EQ(level.State()._state, States::Play) << "a ball left, so nothing is decided yet";
  EXPECT_EQ(level.Limiter().ballCount, 1);

  level.StepSeconds(1.0);
  EXPECT_TRUE(level.Balls().balls.empty());
  // The kill zone uncounts what it removes, so the count goes 2, 1, 0 along with the list.
  EXPECT_EQ(level.Limiter().ballCount, 0);
  EXPECT_EQ(level.State()._state, c.expected);
  // Exactly one outcome is reported, and its flag is true for a win and false for a loss.
  EXPECT_EQ(outcome.Outcomes(), std::vector<bool>{c.expected == States::Win});
  EXPECT_FALSE(level.Shield().ShieldCollider()->enabled());
  EXPECT_FALSE(level.Object("Cannon").GetComponent<engine::Animator>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LastBallInTheKillZone,
                         ::testing::Values(LastBallCase{"AtTheEndWins", CannonStates::Hold, States::Win},
                                           LastBallCase{"WhileMovingLoses", CannonStates::Move, States::Lose}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelEnd, ABallCaughtAfterTheLevelWasLostStillRunsTheWinTest) {
  GameLevel level(kScoreArea);
  OutcomeRecorder outcome(level.Engine().World());
  level.PlayWithoutFiring();
  level.State()._cannonStates = CannonStates::Hold;
  // The value only loses the level once the check runs, so the check is called by hand on the next
  // line. No door or obstacle is needed.
  level.Shield().shieldValue = -20;
  level.Shield().CheckShieldCondition();
  ASSERT_EQ(level.State()._state, States::Lose);
  level.AddBall({0.f, 0.4f, 12.f}, {0, 0, 20});
  level.StepSeconds(1.0);
  // Catching the last ball with the cannon held writes Win over Lose in the state, while the
  // recorder still holds the single loss reported first. Code that needs the real result must not
  // rely on _state alone.
  EXPECT_EQ(level.State()._state, States::Win);
  EXPECT_EQ(outcome.Outcomes(), std::vector<bool>{false}) << "the lifecycle keeps the first outcome";
}

TEST(LevelEnd, AWonLevelSubmitsTheCoinsItsScoreBlocksShowedToTheCatalogue) {
  GameLevel level(kEndOfTrack, "{}", Template::With, 4.4f);
  nalo::GalleryModule& gallery = *nalo::NaloTemplate::Gallery();
  const std::string levelID = gallery.ActiveLevel()->ID;
  // No score is stored yet, shown by -1, so the highscore found at the end can only come from this
  // win.
  ASSERT_EQ(gallery.GetHighscore(levelID), -1);
  level.PlayWithoutFiring();
  level.StepSeconds(1.0);
  // Five balls at rest beyond the end line at z 5. They stay there until the wall sinks and lets
  // them go on to be caught.
  for (float x : {-3.f, -1.5f, 0.f, 1.5f, 3.f}) level.AddBall({x, 0.f, 7.f}, {0, 0, 0});
  level.StepSeconds(8.0);
  ASSERT_EQ(level.State()._state, States::Win);
  // Five catches at 20 coins each make a score of 100, and the same number must reach the gallery
  // under the ID read before play.
  EXPECT_EQ(level.State()._score, 5 * nalo::ScoreBehaviour::kCoinsPerBall);
  EXPECT_EQ(gallery.GetHighscore(levelID), level.State()._score);
  EXPECT_EQ(gallery.CompletedLevelCount(), 1);
}

}  // namespace
