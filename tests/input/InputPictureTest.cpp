// The input demo scene: it loads cleanly with the shipped tutorial and touch trail prefabs, and,
// drawn offscreen while a finger drags across it, shows the tutorial's hand over the game and
// the touch trail behind the finger, checked by regions. With NALO_INPUT_PICTURE set to a file
// name the frame is also written there (docs/screenshots/input-demo.png). The picture test is
// skipped where no GL context can be made.

#include "InputFixture.h"

#include "engine/base/Application.h"
#include "engine/base/Screen.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "input/ScreenTrailForTouch.h"
#include "input/Tutorial.h"
#include "ui/WidgetAnimatedProperties.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace input_test {
namespace {

std::unique_ptr<engine::Scene> LoadDemo() {
  // The template's UI module registers the widgets' animated properties (the hand's slide) when
  // it is made; the scene runs here without the template.
  nalo::RegisterWidgetAnimatedProperties();
  std::string error;
  auto scene = engine::LoadSceneFile(engine::Application::AssetsPath() / "scenes" / "demo_input.scene.json",
                                     "demo_input", -1, error);
  EXPECT_NE(scene, nullptr) << error;
  return scene;
}

TEST_F(InputTest, TheDemoSceneLoadsItsPrefabsCleanlyWithTheTutorialUpAndTheTrailHidden) {
  auto scene = LoadDemo();
  ASSERT_NE(scene, nullptr);
  t.Engine().scenes().ActivateScene(std::move(scene));
  t.Step();
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
  const auto* tutorial = Named<nalo::Tutorial>("Tutorial");
  const auto* trail = Named<nalo::ScreenTrailForTouch>("Touch trail");
  ASSERT_NE(tutorial, nullptr);
  ASSERT_NE(trail, nullptr);
  ASSERT_TRUE(tutorial->UI);
  EXPECT_TRUE(tutorial->UI->activeSelf());
  ASSERT_TRUE(trail->Effect);
  EXPECT_FALSE(trail->Effect->gameObject().activeSelf());
}

// A level's own words and the swiping hand, through overrides of the objects inside the prefab.
TEST_F(InputTest, ALevelGivesTheTutorialItsHintAndTheSwipingHandByOverridesInsideThePrefab) {
  nalo::RegisterWidgetAnimatedProperties();
  ASSERT_NE(t.LoadSceneJson(R"({"objects": [{"prefab": "prefabs/input/Tutorial.prefab.json",
    "fields": {"Tutorial": {"NameForSave": "SWIPES"}},
    "inside": {"Tutorial overlay/Hint/Hint text": {"Label": {"text": "SWIPE LEFT OR RIGHT"}},
               "Tutorial overlay/Hand rail/Hand": {"ClipPlayer": {"clip": "animations/input/TutorialHandSwipe.asset.json"}}}}]})"),
            nullptr);
  t.StepSeconds(0.6);
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(engine::Prefs::GetInt("TUTORIAL_SWIPES"), 1);
  auto* hint = Named<engine::Label>("Hint text");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), "SWIPE LEFT OR RIGHT");
  auto* hand = Named<engine::RectTransform>("Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_GT(hand->anchoredPosition.x, 200.f);  // flicked right
}

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class InputPictureTest : public InputTest {
 protected:
  void SetUp() override {
    std::string error;
    std::unique_ptr<engine::Window> window =
        engine::Window::Open({.width = kWidth, .height = kHeight, .vsync = false, .offscreen = true}, error);
    if (!window) GTEST_SKIP() << "no OpenGL context here: " << error;
    render = &t.Engine().AddSubsystem(std::make_unique<engine::RenderSystem>(std::move(window)));
    render->SetPresenting(false);
  }
  ~InputPictureTest() override {
    engine::Screen::SetSize(720, 1280);  // later tests expect the defaults
    engine::Screen::SetDpi(160);
  }

  engine::RenderSystem* render = nullptr;
};

// Pixels of the picture within `radius` of a screen point that are near the colour.
int CountNear(const engine::Image& picture, glm::ivec2 centre, int radius, engine::Rgba8 colour, int tolerance) {
  int count = 0;
  for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
    for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
      if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
      const engine::Rgba8 p = picture.AtScreen(x, y);
      count += std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
               std::abs(p.b - colour.b) <= tolerance;
    }
  }
  return count;
}

// How far two pictures differ within `radius` of a screen point: the mean over its pixels of
// |dr| + |dg| + |db|.
float Difference(const engine::Image& a, const engine::Image& b, glm::ivec2 centre, int radius) {
  float sum = 0;
  int count = 0;
  for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
    for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
      const engine::Rgba8 p = a.AtScreen(x, y), q = b.AtScreen(x, y);
      sum += static_cast<float>(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b));
      ++count;
    }
  }
  return sum / static_cast<float>(count);
}

TEST_F(InputPictureTest, TheDemoShowsTheTutorialHandAndATrailBehindTheDraggingFinger) {
  auto scene = LoadDemo();
  ASSERT_NE(scene, nullptr);
  t.Engine().scenes().ActivateScene(std::move(scene));
  t.StepSeconds(0.4);  // presses in the tutorial's first second leave it up

  // A finger swings from the lower left up to the right, as a player steering would, while the
  // camera moves on.
  const glm::vec2 from{120, 260}, to{420, 520};
  constexpr int kFrames = 12;
  const auto along = [&](float s) { return from + (to - from) * s + glm::vec2(0, 60.f * s * (1 - s)); };
  Down(Pointer::Finger, from);
  engine::Transform& camera = engine::Camera::main()->transform();
  for (int i = 1; i <= kFrames; ++i) {
    // The level's camera follows a runner at 8 units a second: the trail keeps to the finger.
    camera.SetPosition(camera.position() + glm::vec3(0, 0, 8 * testing_support::TestEngine::kFrameSeconds));
    Move(Pointer::Finger, along(static_cast<float>(i) / kFrames));
  }
  const engine::Image dragging = render->Capture();
  std::string error;
  if (const char* out = std::getenv("NALO_INPUT_PICTURE")) {
    ASSERT_TRUE(dragging.SavePng(out, error)) << error;
  }
  Up(Pointer::Finger, to);
  const engine::Image lifted = render->Capture();
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);

  // The hand's navy outline lies on its rail, 620 of 1920 canvas units up the screen.
  const int railY = kHeight * 620 / 1920;
  EXPECT_GT(CountNear(dragging, {kWidth / 2, railY + 40}, kWidth / 2, {14, 20, 48, 255}, 40), 200);
  // Behind the finger the trail colours the picture; once the finger lifts it is gone.
  for (float s : {0.5f, 0.85f}) {
    SCOPED_TRACE(s);
    const glm::ivec2 point(along(s));
    EXPECT_GT(Difference(dragging, lifted, point, 3), 60.f);
  }
}

}  // namespace
}  // namespace input_test
