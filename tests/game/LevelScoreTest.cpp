// A won cannon level reports its score to the level catalogue: the coins its score blocks
// showed, so that the gallery marks it passed and opens the next level.

#include "game/GameStates.h"
#include "game/StateManager.h"
#include "GameFixture.h"
#include "core/NaloTemplate.h"
#include "progression/GalleryModule.h"

#include <gtest/gtest.h>

namespace {

using game_testing::GameLevel;
using game_testing::Template;

constexpr std::string_view kEndOfTrack = R"(
  { "prefab": "prefabs/game/GameCamera.prefab.json", "id": "camera", "fields": { "FollowCamera": { "target": { "ref": "cannon" } } } },
  { "prefab": "prefabs/game/EndLine.prefab.json", "name": "End Line", "position": [0, 0, 5],
    "fields": { "EndBehaviour": { "_followCam": { "ref": "camera" } } } })";

TEST(LevelScore, AWonLevelSubmitsTheCoinsItsScoreBlocksShowed) {
  GameLevel level(kEndOfTrack, "{}", Template::With, 4.4f);
  nalo::GalleryModule& gallery = *nalo::NaloTemplate::Gallery();
  const std::string levelID = gallery.ActiveLevel()->ID;
  ASSERT_EQ(gallery.GetHighscore(levelID), -1);
  level.PlayWithoutFiring();
  level.StepSeconds(1.0);
  for (float x : {-3.f, -1.5f, 0.f, 1.5f, 3.f}) level.AddBall({x, 0.f, 7.f}, {0, 0, 0});
  level.StepSeconds(8.0);
  ASSERT_EQ(level.State()._state, nalo::States::Win);
  EXPECT_GT(level.State()._score, 0);
  EXPECT_EQ(gallery.GetHighscore(levelID), level.State()._score);
  EXPECT_EQ(gallery.CompletedLevelCount(), 1);
}

}  // namespace
