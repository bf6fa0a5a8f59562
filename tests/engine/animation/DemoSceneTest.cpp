// The tween and animation demo scene loads from the assets folder and plays as its file says.

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using engine::LogLevel;

TEST(DemoTweensScene, PlaysItsTweensAnimatorAndClipWithoutAProblem) {
  testing_support::TestEngine t;
  std::ifstream file(std::string(NALO_TEST_ASSETS_DIR) + "/scenes/demo_tweens.scene.json");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_NE(t.LoadSceneJson(text.str(), "demo_tweens"), nullptr);
  const engine::Scene& scene = t.World().activeScene();
  engine::Animator* cannon = scene.FindObject("Cannon")->GetComponent<engine::Animator>();
  engine::Transform& spinner = scene.FindObject("Spinner")->transform();
  engine::Transform& panel = scene.FindObject("Panel")->transform();
  engine::Transform& pulse = scene.FindObject("Pulse")->transform();

  t.Step(16, 1.0 / 16);  // 1 s
  EXPECT_NEAR(std::abs(glm::dot(spinner.localRotation(), engine::EulerToQuat({0, 180, 0}))), 1, 1e-3f);
  EXPECT_FLOAT_EQ(panel.localScale().x, 1);
  EXPECT_TRUE(cannon->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  t.Step(18, 1.0 / 16);  // Idle's two passes are over
  EXPECT_TRUE(cannon->GetCurrentAnimatorStateInfo(0).IsName("Fire"));
  t.Step(24, 1.0 / 16);  // and Fire's three
  EXPECT_TRUE(cannon->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  // The pulse runs in real time: also while the game is paused.
  engine::Time::SetTimeScale(0);
  const glm::vec3 before = pulse.localScale();
  const glm::quat spin = spinner.localRotation();
  t.Step(3, 1.0 / 16);
  EXPECT_NE(pulse.localScale(), before);
  EXPECT_EQ(spinner.localRotation(), spin);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(t.Log().Count(LogLevel::Warning) + t.Log().Count(LogLevel::Error) + t.Log().Count(LogLevel::Exception), 0);
}

}  // namespace
