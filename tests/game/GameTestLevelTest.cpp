/*
 * Runs the playable test scene in a whole test engine, once loaded straight from its JSON file and
 * once by name through the scene list. Both tests press and release one point on the screen to
 * start play, let game time pass and then read the game's singletons. The second test fetches
 * those singletons again after the reload, because the new scene brings its own.
 */
#include "GameFixture.h"

#include "engine/data/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/runtime/SceneManager.h"
#include "engine/base/Screen.h"
#include "game/GateBehaviour.h"
#include "game/InvaderBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The small playable level: every prefab of the game in one scene.
TEST(GameTestLevel, LoadsCleanlyAndSetsOffAtTheFirstTap) {
  engine::Screen::SetSize(720, 1280);
  testing_support::TestEngine t;
  std::string error;
  auto scene = engine::LoadSceneFile(std::string(NALO_TEST_ASSETS_DIR) + "/scenes/game_test_level.scene.json",
                                     "game_test_level", -1, error);
  ASSERT_TRUE(scene) << error;
  t.Engine().scenes().ActivateScene(std::move(scene));
  t.Step();

  std::vector<nalo::GateBehaviour*> gates;
  std::vector<nalo::InvaderBehaviour*> invaders;
  t.World().FindAll(gates);
  t.World().FindAll(invaders);
  EXPECT_EQ(gates.size(), 2u);
  EXPECT_EQ(invaders.size(), 2u);
  for (const auto* gate : gates) EXPECT_EQ(gate->gateColliders.size(), 2u);

  // The step between press and release gives the game a frame with the pointer held. 360 is half
  // of the 720 pixel width set above.
  t.Press({360, 300});
  t.Step();
  t.Release({360, 300});
  t.StepSeconds(3.0);
  EXPECT_EQ(nalo::StateManager::Instance()->_state, nalo::States::Play);
  EXPECT_GT(nalo::BallLimiter::Instance()->ballCount, 10);
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
}

TEST(GameTestLevel, TheRKeyLoadsTheLevelAgainFromTheStart) {
  engine::Screen::SetSize(720, 1280);
  testing_support::TestEngine t;
  std::string error;
  ASSERT_TRUE(t.Engine().scenes().SetSceneList({"game_test_level"}, error)) << error;
  ASSERT_TRUE(t.Engine().scenes().LoadSceneNow("game_test_level", error)) << error;
  t.Step();
  t.Press({360, 300});
  t.Step();
  t.Release({360, 300});
  t.StepSeconds(1.0);
  const nalo::StateManager* playing = nalo::StateManager::Instance();
  ASSERT_EQ(playing->_state, nalo::States::Play);

  t.Input().KeyDown(engine::Key::R);
  t.Step();
  t.Input().KeyUp(engine::Key::R);
  // One frame runs with the key down and one after its release, and only then is the state read,
  // through a fresh Instance() call and not through `playing`, which points into the scene that
  // was replaced.
  t.Step();
  ASSERT_NE(nalo::StateManager::Instance(), nullptr);
  EXPECT_EQ(nalo::StateManager::Instance()->_state, nalo::States::Idle);
  EXPECT_TRUE(nalo::ColorSelection::Instance()->balls.empty());
  EXPECT_EQ(t.World().FindFirst<nalo::CannonController>()->transform().position().z, 0.f);
}

}  // namespace
