// Cameras without drawing: the main camera, screen and world points, overlay stacks, and the
// follow camera.

#include "RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace render_test {
namespace {

using engine::Camera;

class CameraScene : public SceneTest {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(720, 1280);
    T().LoadSceneJson(R"({"objects": [
      {"name": "Helper", "components": [{"type": "Camera"}]},
      {"name": "Main", "tag": "MainCamera", "position": [0, 2, -10], "rotation": [10, 0, 0],
       "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]},
      {"name": "Flat", "position": [3, 0, -5], "components": [{"type": "Camera",
         "fields": {"orthographic": true, "orthographicSize": 4, "viewport": [0.5, 0, 0.5, 1]}}]},
      {"name": "Effects", "components": [{"type": "Camera", "fields": {"renderType": "Overlay"}}]}]})");
  }
};

TEST_F(CameraScene, TheMainCameraIsTheFirstLiveOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), &Get<Camera>("Main"));
  Find("Main").SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 3u);
}

TEST_F(CameraScene, ScreenAndWorldPointsGoBothWaysForBothProjections) {
  for (const char* name : {"Main", "Flat"}) {
    const Camera& camera = Get<Camera>(name);
    for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(1.5f, -0.5f, 4.f), glm::vec3(-2, 3, 1)}) {
      const glm::vec3 screen = camera.WorldToScreenPoint(world);
      const glm::vec3 back = camera.ScreenToWorldPoint(screen);
      EXPECT_NEAR(glm::distance(back, world), 0.f, 1e-3f) << name << " at " << world.x << "," << world.y;
    }
  }
  // Straight ahead is the middle of the viewport, at the distance along the view.
  const Camera& main = Get<Camera>("Main");
  const glm::vec3 ahead = main.transform().position() + main.transform().forward() * 7.f;
  const glm::vec3 centre = main.WorldToScreenPoint(ahead);
  EXPECT_NEAR(centre.x, 360.f, 1e-2f);
  EXPECT_NEAR(centre.y, 640.f, 1e-2f);
  EXPECT_NEAR(centre.z, 7.f, 1e-4f);
  // A ray through a screen point passes through the world point that shows there.
  const engine::Ray ray = main.ScreenPointToRay({100, 900});
  const glm::vec3 seen = main.ScreenToWorldPoint({100, 900, 12});
  EXPECT_NEAR(glm::length(glm::cross(seen - ray.origin, ray.direction)), 0.f, 1e-3f);
  // The orthographic camera in the right half: its centre is three quarters across the screen,
  // and its size is half the height it sees.
  const Camera& flat = Get<Camera>("Flat");
  EXPECT_NEAR(flat.WorldToScreenPoint({3, 0, 0}).x, 540.f, 1e-2f);
  EXPECT_NEAR(flat.WorldToScreenPoint({3, 4, 0}).y, 1280.f, 1e-2f);
  EXPECT_EQ(flat.ScreenPointToRay({540, 640}).direction, flat.transform().forward());
}

TEST_F(CameraScene, AnOverlayCameraIsStackedOnceAndABaseCameraNever) {
  Camera& main = Get<Camera>("Main");
  Camera& effects = Get<Camera>("Effects");
  EXPECT_TRUE(main.AddToStack(effects));
  EXPECT_TRUE(main.AddToStack(effects));
  EXPECT_EQ(main.cameraStack().size(), 1u);
  EXPECT_TRUE(main.StackContains(effects));
  EXPECT_FALSE(main.AddToStack(Get<Camera>("Flat")));
  EXPECT_FALSE(main.AddToStack(main));
  EXPECT_TRUE(T().Log().Contains(engine::LogLevel::Error, "only overlay cameras go in a stack"));
  EXPECT_TRUE(main.RemoveFromStack(effects));
  EXPECT_FALSE(main.RemoveFromStack(effects));
  EXPECT_FALSE(main.StackContains(effects));
}

TEST_F(SceneTest, AFollowCameraKeepsItsOffsetRigidlyOrCatchesUpWithDamping) {
  T().LoadSceneJson(R"({"objects": [
    {"id": "cannon", "name": "Cannon", "position": [0, 0, 0]},
    {"name": "Rigid", "components": [{"type": "FollowCamera", "fields": {"target": {"ref": "cannon"}, "offset": [0, 6, -8]}}]},
    {"name": "Soft", "components": [{"type": "FollowCamera",
       "fields": {"target": {"ref": "cannon"}, "offset": [0, 6, -8], "damping": [0, 0, 0.5]}}]}]})");
  T().Step();
  EXPECT_EQ(Find("Rigid").transform().position(), glm::vec3(0, 6, -8));
  EXPECT_EQ(Find("Soft").transform().position(), glm::vec3(0, 6, -8));  // the first frame snaps

  // The cannon jumps 10 ahead; the damped camera closes about two thirds of the gap in 0.5 s.
  Find("Cannon").transform().SetPosition({0, 0, 10});
  T().StepSeconds(0.5);
  EXPECT_EQ(Find("Rigid").transform().position(), glm::vec3(0, 6, 2));
  const float gap = 2.f - Find("Soft").transform().position().z;
  EXPECT_NEAR(gap, 10.f * std::exp(-1.f), 0.05f);
  EXPECT_EQ(Find("Soft").transform().position().y, 6.f);  // no damping on y

  // The same half second in frames of another length ends in the same place.
  Find("Cannon").transform().SetPosition({0, 0, 0});
  Find("Soft").GetComponent<engine::FollowCamera>()->SnapToTarget();
  Find("Cannon").transform().SetPosition({0, 0, 10});
  T().StepSeconds(0.5, 1.0 / 20.0);
  EXPECT_NEAR(2.f - Find("Soft").transform().position().z, 10.f * std::exp(-1.f), 0.05f);
}

TEST_F(SceneTest, AFollowCameraLeavesItsRotationToOthersUnlessToldToLook) {
  T().LoadSceneJson(R"({"objects": [
    {"id": "target", "name": "Target", "position": [0, 0, 20]},
    {"name": "Tilted", "rotation": [28, 0, 0], "components": [{"type": "FollowCamera",
       "fields": {"target": {"ref": "target"}, "offset": [0, 5, -5]}}]},
    {"name": "Looking", "components": [{"type": "FollowCamera",
       "fields": {"target": {"ref": "target"}, "offset": [0, 5, -5], "lookAtTarget": true}}]}]})");
  T().Step(3);
  EXPECT_NEAR(Find("Tilted").transform().eulerAngles().x, 28.f, 1e-3f);
  const glm::vec3 toTarget = glm::normalize(glm::vec3(0, -5, 5));
  EXPECT_NEAR(glm::dot(Find("Looking").transform().forward(), toTarget), 1.f, 1e-4f);
}

}  // namespace
}  // namespace render_test
