// The generated tracks drawn offscreen: the road, its rails and barriers through a turn seen
// from above; the follower riding it; a dummy cut in two with its upper half thrown up. Regions
// are checked by colour. With NALO_TRACK_SCREENSHOTS set to a folder, the pictures are also
// written there (track-generated.png, track-ride.png, slicing.png).

#include "TrackLevels.h"

#include "core/NaloBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/slicing/Sliceable.h"
#include "engine/splines/SplineController.h"
#include "game/NaloSlicing.h"
#include "input/InputManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace track_test {
namespace {

using engine::Rgba8;

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// A runner track level without its lifecycle and menus: the road, the rider, camera and lights.
std::string LevelWithoutMenus(const std::string& name) {
  // Goes by the id and falls back to the name, so an object that carries only one of the two can
  // still be left out.
  return TrackLevelJson(name, [](const nlohmann::json& object) {
    const std::string id = object.value("id", object.value("name", ""));
    return id != "GameManager" && id != "hud" && id != "touch-trail";
  });
}

class TrackPictures : public ::testing::Test {
 protected:
  // Skipping here also keeps the test body from running, so the bodies can use render_ without a
  // null check.
  void SetUp() override {
    std::string error;
    auto window = engine::Window::Open({.width = kWidth, .height = kHeight, .vsync = false, .offscreen = true}, error);
    if (!window) GTEST_SKIP() << "no OpenGL context here: " << error;
    // The window moves into the render system and the engine owns that; render_ only points at it.
    render_ = &t.Engine().AddSubsystem(std::make_unique<engine::RenderSystem>(std::move(window)));
    render_->SetPresenting(false);
  }

  // Returns the capture whether or not it is also written out; a failed save fails the test but
  // does not stop the colour checks after it.
  engine::Image Picture(const char* name) {
    engine::Image image = render_->Capture();
    if (const char* folder = std::getenv("NALO_TRACK_SCREENSHOTS")) {
      std::string error;
      EXPECT_TRUE(image.SavePng(std::string(folder) + "/" + name, error)) << error;
    }
    return image;
  }
  // Projects with the main camera as it stands at the call, so the camera must not have moved
  // since the image was captured. The pixel position is cut to whole numbers.
  static Rgba8 At(const engine::Image& image, const glm::vec3& world) {
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return image.AtScreen(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // The first object of that name wins. Without a match the test is marked failed and goes on with
  // some other C, because a reference has to be returned; at least one C must exist.
  template <class C>
  C& Get(std::string_view name) {
    for (C* c : All<C>()) {
      if (c->gameObject().name() == name) return *c;
    }
    ADD_FAILURE() << "no " << name;
    return *All<C>().front();
  }
  template <class C>
  std::vector<C*> All() {
    std::vector<C*> out;
    t.World().FindAll(out, true);
    return out;
  }

  testing_support::TestEngine t;
  engine::RenderSystem* render_ = nullptr;
};

// Each channel may stray by 11 from 142, 201, 240, so red passes from 131 to 153.
bool Sky(Rgba8 p) { return std::abs(p.r - 0x8E) < 12 && std::abs(p.g - 0xC9) < 12 && std::abs(p.b - 0xF0) < 12; }
// Red and blue must lie within 39 of each other at a middling brightness: (90, 92, 100) passes,
// while a yellow such as (200, 150, 60) fails both on the gap and on red.
bool RoadGrey(Rgba8 p) { return std::abs(p.r - p.b) < 40 && p.r < 170 && p.r > 30 && !Sky(p); }
bool RailYellow(Rgba8 p) { return p.r > 150 && p.g > 100 && p.b < 110; }
// Green has to be the weakest channel. Sky fails although its blue is 39 above green, because its
// red is 59 below.
bool Purple(Rgba8 p) { return p.b > p.g + 30 && p.r > p.g; }

TEST_F(TrackPictures, TheGeneratedRoadShowsItsSurfaceRailsAndATurn) {
  t.LoadSceneJson(LevelWithoutMenus("track_01"));
  // Seen from above the first turn.
  engine::GameObject& camera = Get<engine::Camera>("Main Camera").gameObject();
  // The follower is switched off so that the fixed placement below holds through the steps.
  camera.GetComponent<engine::FollowCamera>()->SetEnabled(false);
  camera.transform().SetPosition({8, 52, 8});
  camera.transform().SetEulerAngles({60, 12, 0});
  t.Step(2);
  const engine::Image image = Picture("track-generated.png");
  EXPECT_TRUE(RoadGrey(At(image, {0, 0, 30}))) << "the straight";
  EXPECT_TRUE(RoadGrey(At(image, {30, 0, 52}))) << "after the turn";
  EXPECT_TRUE(RailYellow(At(image, {3.15f, 0.35f, 20}))) << "the right rail";
  EXPECT_TRUE(Sky(At(image, {20, 0, 25}))) << "inside the turn, off the road";
}

TEST_F(TrackPictures, TheFollowerRidesTheTrackSteeredBySlides) {
  t.LoadSceneJson(LevelWithoutMenus("track_01"));
  t.Step();
  nalo::NaloBehaviour::TriggerLevelStarted();
  t.Press({180, 300});
  t.Drag({180, 300}, {300, 300}, 20);
  t.Release({300, 300});
  t.Step(80);
  auto& rider = Get<engine::SplineController>("Rider");
  EXPECT_GT(rider.distance, 8.f);
  const engine::Image image = Picture("track-ride.png");
  EXPECT_TRUE(RoadGrey(image.AtScreen(kWidth / 2, kHeight / 5))) << "the road below the camera";
  // The slide moves the rider's first child sideways; the rider object itself follows the spline.
  EXPECT_GT(rider.gameObject().transform().GetChild(0).localPosition().x, 0.5f) << "slid right";
}

TEST_F(TrackPictures, ASlicedDummyShowsTwoHalvesWithTheUpperOneFlying) {
  // The camera's follow target is null so that it keeps its place while the halves fly apart.
  t.LoadSceneJson(R"({"objects": [
    {"prefab": "prefabs/game/GameCamera.prefab.json", "id": "camera", "position": [0, 2.2, -6], "rotation": [8, 0, 0],
     "fields": {"FollowCamera": {"target": null}}},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 0.9}}]},
    {"name": "Sky Light", "components": [{"type": "Light", "fields": {"type": "Ambient", "color": "#C8C0F0", "intensity": 0.6}}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [30, 1, 30]}},
      {"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [{"asset": "materials/track/Road.asset.json"}]}}],
     "scale": [30, 1, 30]},
    {"prefab": "prefabs/track/SliceDummy.prefab.json", "id": "dummy"}]})");
  t.Step();
  Get<nalo::NaloSliceableCharacter>("Dummy Body").Execute();
  t.Step(20);
  const engine::Image image = Picture("slicing.png");
  // Up the dummy's column: the lower half, a gap of sky, the upper half higher up.
  int halves = 0;
  // Remembers whether the pixel before was purple, so only the start of a run counts: sky, purple,
  // purple, sky, purple gives 2, an uncut body 1.
  bool inside = false;
  for (int y = 0; y < kHeight; ++y) {
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint({0, 0, 0});
    const bool purple = Purple(image.AtScreen(static_cast<int>(p.x), y));
    if (purple && !inside) ++halves;
    inside = purple;
  }
  EXPECT_EQ(halves, 2);
}

}  // namespace
}  // namespace track_test
