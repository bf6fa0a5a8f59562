// Widgets drawn by the renderer into an offscreen picture, checked by regions; and the demo
// menu, which must load cleanly and draw. Skipped where no GL context can be made.

#include "engine/render/RenderFixture.h"

#include "engine/data/SceneLoader.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "support/TestEngine.h"

namespace ui_test {
namespace {

// Checks the UI in two ways: by the pixels of a small canvas, and by the state of the demo menu's
// widgets after simulated touches. The fixture adds nothing to the picture fixture and serves to
// give these tests their own suite name. The demo test runs on a plain test engine instead, loads
// the scene, makes it active and then steps frames between pointer events so that the widgets can
// react.
class UiPictureTest : public render_test::PictureTest {};

TEST_F(UiPictureTest, ImagesAFilledBarAndAClippedScrollItemShowWhereTheirRectanglesAre) {
  // 180 x 320 pixels, one canvas unit a pixel.
  T().LoadSceneJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [
      {"name": "Back", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                      {"type": "Image", "fields": {"color": "#202020"}}]},
      {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                      "anchoredPosition": [0, 280], "sizeDelta": [180, 20]}},
                                     {"type": "Image", "fields": {"color": "#FF0000", "type": "Filled", "fillAmount": 0.5}}]},
      {"name": "View", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                       "anchoredPosition": [0, 100], "sizeDelta": [180, 100]}}, {"type": "RectMask"}],
       "children": [{"name": "Item", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                     "pivot": [0, 0], "anchoredPosition": [0, -50], "sizeDelta": [180, 100]}}, {"type": "Image", "fields": {"color": "#00FF00"}}]}]}
    ]}]})");
  T().Step();
  const engine::Image picture = Picture();
  auto at = [&](int x, int yFromBottom) { return picture.AtScreen(x, yFromBottom); };
  // The bar covers rows 280 to 300 and is filled to 0.5 of 180 = 90 pixels, so x = 40 is red and x
  // = 140 shows the #202020 backdrop, 32 in each channel.
  EXPECT_TRUE(render_test::Near(at(40, 290), 255, 0, 0)) << "the filled half";
  EXPECT_TRUE(render_test::Near(at(140, 290), 32, 32, 32)) << "the empty half";
  // The view covers rows 100 to 200. The item starts 50 below it and covers rows 50 to 150, so row
  // 120 lies in both while row 70 lies in the item alone and must be masked.
  EXPECT_TRUE(render_test::Near(at(90, 120), 0, 255, 0)) << "the item inside the viewport";
  EXPECT_TRUE(render_test::Near(at(90, 70), 32, 32, 32)) << "the item cut off below the viewport";
}

TEST(UiDemoScene, TheDemoMenuLoadsWithoutProblemsAndHoldsTwelveGridItems) {
  testing_support::TestEngine t;
  std::string error;
  auto scene = engine::LoadSceneFile(engine::Application::AssetsPath() / "scenes" / "demo_ui.scene.json", "demo_ui", -1, error);
  ASSERT_NE(scene, nullptr) << error;
  // Counted straight after loading, since the loader can return a scene and still have logged
  // problems with it.
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
  std::vector<engine::GridLayoutGroup*> grids;
  scene->FindAll(grids, true);
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_EQ(grids[0]->transform().childCount(), 12);

  // At 720 x 1280 a canvas unit is 2/3 of a pixel: the sound switch is at (610, 320), the grid
  // at the middle of the screen.
  t.Engine().scenes().ActivateScene(std::move(scene));
  t.Step();
  // The scene was moved into the engine, so the local pointer is empty by now and widgets are
  // looked up in the active scene.
  engine::Toggle* sound = t.World().activeScene().FindFirst<engine::Toggle>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->isOn());
  // Press and release each get a frame of their own at the same point, which makes them a click.
  t.Press({610, 320});
  t.Step();
  t.Release({610, 320});
  t.Step();
  EXPECT_FALSE(sound->isOn());

  engine::ScrollRect* skins = t.World().activeScene().FindFirst<engine::ScrollRect>();
  ASSERT_NE(skins, nullptr);
  // Without anything to scroll, the drag below would prove nothing.
  EXPECT_GT(skins->scrollRange(), 0.f);
  t.Press({360, 500});
  t.Step();
  // The pointer goes up 300 pixels, or 450 canvas units, in six moves, pulling the content up
  // towards its end, where the normalized position is 0. The 30 frames after the release let the
  // movement settle, so the exact value can be compared.
  t.Drag({360, 500}, {360, 800}, 6);
  t.Release({360, 800});
  t.Step(30);
  EXPECT_FLOAT_EQ(skins->verticalNormalizedPosition(), 0.f);
}

}  // namespace
}  // namespace ui_test
