// Pictures drawn offscreen, checked region by region: where things stand, their colours, the
// light, blend shapes, overlay cameras, culling, transparency, effects, texts and overlays.

#include "engine/render/RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenDraw.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace render_test {
namespace {

using engine::Image;
using engine::Rgba8;

// Each test loads a scene from JSON, has the fixture render it and checks single pixels or counts
// of matching pixels. Scene() puts the shared kCamera object in front of a comma-separated object
// list; tests that need cameras of their own pass the whole JSON instead. Scenes name their
// materials by path, so SetUp() writes those files before a test body loads anything. At() links
// the two sides by turning a world point into a pixel through the main camera, so it works only
// once a scene with such a camera is loaded.
std::string Scene(std::string_view objects) {
  return std::string(R"({"objects": [)") + std::string(kCamera) + ", " + std::string(objects) + "]}";
}

class Pictures : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    // A skip raised in the base set-up leaves only that function, so it has to be looked for here
    // before the set-up goes on.
    if (IsSkipped()) return;
    // Unlit materials show their plain colour whatever the light, which lets the tests compare
    // pixels with fixed numbers; only White answers to light.
    WriteMaterial("materials/Red.asset.json", R"({"shader": "Unlit", "color": "#FF0000"})");
    WriteMaterial("materials/Blue.asset.json", R"({"shader": "Unlit", "color": "#0000FF"})");
    WriteMaterial("materials/White.asset.json", R"({"shader": "Lit", "color": "#FFFFFF", "smoothness": 0})");
    WriteMaterial("materials/Glass.asset.json",
                  R"({"shader": "Unlit", "color": [0, 1, 0, 0.5], "blend": "Transparent"})");
    WriteMaterial("materials/TwoSided.asset.json", R"({"shader": "Unlit", "color": "#FF0000", "doubleSided": true})");
  }

  // The pixel where a world point shows, as the main camera's maths says.
  Rgba8 At(const Image& image, const glm::vec3& world) {
    // Uses the camera as it stands at the time of the call, so moving the main camera between
    // Picture() and At() would probe the wrong pixel. Fractions are cut off, not rounded.
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return image.AtScreen(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

bool Red(Rgba8 p) { return Near(p, 255, 0, 0); }

TEST_F(Pictures, ARedBoxIsRedWhereItStandsAndNowhereElse) {
  T().LoadSceneJson(Scene(R"({"name": "Box", "position": [1, 1, 0], "components": [{"type": "MeshRenderer",
      "fields": {"mesh": "Box", "materials": ["materials/Red.asset.json"]}}]})"));
  const Image image = Picture();
  ASSERT_EQ(image.width(), kWidth);
  ASSERT_EQ(image.height(), kHeight);
  // The other two points mirror the box in x and in y: a picture flipped either way would put red
  // on one of them.
  EXPECT_TRUE(Red(At(image, {1, 1, 0})));
  EXPECT_TRUE(Near(At(image, {-1, 1, 0}), 0, 0, 0));
  EXPECT_TRUE(Near(At(image, {1, -1, 0}), 0, 0, 0));
  // About a unit seen from ten units away at 40 degrees: 320 / 7.3 pixels a side.
  const int red = CountIn(image, Red);
  // The front face is half a unit nearer than the centre, so it measures about 320 / 6.9 = 46
  // pixels a side, some 2100 in all. The bounds of 1600 and 2500 leave room for that and for the
  // slivers of side faces that also show.
  EXPECT_GT(red, 40 * 40);
  EXPECT_LT(red, 50 * 50);
}

TEST_F(Pictures, TheFaceTurnedToTheLightIsLitAndTheOtherOnlyByAmbientLight) {
  T().LoadSceneJson(Scene(R"({"name": "Sun", "rotation": [0, 45, 0], "components": [{"type": "Light"}]},
      {"name": "Box", "rotation": [0, 45, 0], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer",
         "fields": {"mesh": "Box", "materials": ["materials/White.asset.json"]}}]})"));
  const Image image = Picture();
  // Sun and box are both turned by 45 degrees, so the light travels along (0.7, 0, 0.7). It meets
  // the face centred on (-0.7, 0, -0.7) head on, and runs parallel to the face centred on (0.7, 0,
  // -0.7), whose share of it is zero.
  const Rgba8 lit = At(image, {-0.7f, 0, -0.7f});
  const Rgba8 shaded = At(image, {0.7f, 0, -0.7f});
  EXPECT_TRUE(Near(lit, 255, 255, 255, 4)) << int(lit.r);
  // The expected shade is read from the settings, so a change of the default ambient colour does
  // not break the test. The material is white and leaves that colour as it is.
  const engine::Color ambient = engine::RenderSettings::ambientLight();
  EXPECT_TRUE(Near(shaded, int(ambient.r * 255), int(ambient.g * 255), int(ambient.b * 255), 4)) << int(shaded.r);
}

TEST_F(Pictures, ABlendShapeWeightWidensTheMeshesSilhouette) {
  T().LoadSceneJson(Scene(R"({"name": "Shield", "components": [{"type": "SkinnedMeshRenderer",
      "fields": {"mesh": "Shield", "blendShapeWeights": [0], "materials": ["materials/Red.asset.json"]}}]})"));
  const int row = kHeight / 2;
  const int narrow = CountInRow(Picture(), row, Red);
  Get<engine::SkinnedMeshRenderer>("Shield").SetBlendShapeWeight(0, 100);
  const int wide = CountInRow(Picture(), row, Red);
  // The ratio needs a silhouette of some width to mean anything. At 16 pixels against 48, one
  // pixel of rounding in the narrow count gives 48 / 17 = 2.8 or 48 / 15 = 3.2, still within the
  // 0.3 allowed. A count of zero fails here and in the ratio too.
  EXPECT_GT(narrow, 15);
  EXPECT_NEAR(static_cast<float>(wide) / static_cast<float>(narrow), 3.f, 0.3f);
}

TEST_F(Pictures, AnOverlayCameraDrawsOverTheMainOneOnlyWhileStacked) {
  // The red box stands behind the big blue one: only the overlay camera, which sees layer 5
  // alone and starts from a fresh depth buffer, shows it.
  T().LoadSceneJson(R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera",
       "fields": {"backgroundColor": "#000000", "fieldOfView": 40, "cullingMask": [0]}}]},
    {"name": "Effects camera", "position": [0, 0, -10], "components": [{"type": "Camera",
       "fields": {"renderType": "Overlay", "fieldOfView": 40, "cullingMask": [5]}}]},
    {"name": "Wall", "scale": [3, 3, 1], "components": [{"type": "MeshRenderer",
       "fields": {"mesh": "Box", "materials": ["materials/Blue.asset.json"]}}]},
    {"name": "Confetti", "layer": 5, "position": [0, 0, 5], "components": [{"type": "MeshRenderer",
       "fields": {"mesh": "Box", "materials": ["materials/Red.asset.json"]}}]}]})");
  auto& main = Get<engine::Camera>("Camera");
  auto& effects = Get<engine::Camera>("Effects camera");
  const glm::ivec2 middle(kWidth / 2, kHeight / 2);
  // The main camera's mask holds layer 0 alone, so the red box on layer 5 can reach the picture
  // only through the effects camera.
  EXPECT_TRUE(Near(Picture().AtScreen(middle.x, middle.y), 0, 0, 255));
  main.AddToStack(effects);
  const Image stacked = Picture();
  EXPECT_TRUE(Red(stacked.AtScreen(middle.x, middle.y)));
  // Seen from 14.5 units the red box reaches about 15 pixels from the middle, and the wall about
  // 69. A point 40 pixels up therefore lies on the wall but clear of the box, and would lose its
  // blue if the overlay cleared the colours.
  EXPECT_TRUE(Near(stacked.AtScreen(middle.x, middle.y + 40), 0, 0, 255));  // the overlay keeps the picture under it
  main.RemoveFromStack(effects);
  EXPECT_TRUE(Near(Picture().AtScreen(middle.x, middle.y), 0, 0, 255));
}

TEST_F(Pictures, BackFacesAreCulledUnlessTheMaterialIsDoubleSided) {
  T().LoadSceneJson(Scene(R"(
    {"name": "Front", "position": [-1, 0, 0], "components": [{"type": "MeshRenderer",
       "fields": {"mesh": "Quad", "materials": ["materials/Red.asset.json"]}}]},
    {"name": "Back", "position": [1, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "MeshRenderer",
       "fields": {"mesh": "Quad", "materials": ["materials/Red.asset.json"]}}]},
    {"name": "Both", "position": [0, 2, 0], "rotation": [0, 180, 0], "components": [{"type": "MeshRenderer",
       "fields": {"mesh": "Quad", "materials": ["materials/TwoSided.asset.json"]}}]})"));
  const Image image = Picture();
  // An unturned Quad shows its front to the camera, and half a turn about y shows its back.
  // Checking Front and Back together tells culling of the wrong side, which would swap the two
  // results, from no culling at all, which would show both.
  EXPECT_TRUE(Red(At(image, {-1, 0, 0})));
  EXPECT_TRUE(Near(At(image, {1, 0, 0}), 0, 0, 0));
  EXPECT_TRUE(Red(At(image, {0, 2, 0})));
}

TEST_F(Pictures, TransparentSurfacesAreDrawnOverTheOpaqueOnesBehindThem) {
  // The glass comes first in the file; it is still drawn after the box it stands in front of.
  T().LoadSceneJson(Scene(R"(
    {"name": "Glass", "position": [0, 0, -2], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer",
       "fields": {"mesh": "Quad", "materials": ["materials/Glass.asset.json"]}}]},
    {"name": "Box", "components": [{"type": "MeshRenderer",
       "fields": {"mesh": "Box", "materials": ["materials/Red.asset.json"]}}]})"));
  const Image image = Picture();
  // Half green over red gives 255 * 0.5 = 127.5 in both channels, hence 128 and a small tolerance.
  // Drawn in file order, the glass would blend with the black background instead. The second point
  // is on the glass but above the box, so there it does cover only black.
  EXPECT_TRUE(Near(At(image, {0, 0, 0}), 128, 128, 0, 4));
  EXPECT_TRUE(Near(At(image, {0, 0.8f, -2}), 0, 128, 0, 4));
}

TEST_F(Pictures, RenderersThatShareAMeshAndAMaterialAreDrawnInOneCall) {
  std::string objects;
  for (int i = 0; i < 20; ++i) {
    // Columns run from x = -2 to 2 and rows from y = -2 to 1. Half the view is about 2.05 units
    // wide at this depth, so the outer columns are cut by the picture's edge and must still be
    // counted.
    objects += R"({"position": [)" + std::to_string(i % 5 - 2) + ", " + std::to_string(i / 5 - 2) +
               R"(, 0], "scale": [0.5, 0.5, 0.5], "components": [{"type": "MeshRenderer",
                  "fields": {"mesh": "Sphere", "materials": ["materials/Red.asset.json"]}}]}, )";
  }
  for (int i = 0; i < 5; ++i) {
    objects += R"({"position": [)" + std::to_string(i - 2) + R"(, 2.5, 0], "scale": [0.5, 0.5, 0.5],
                  "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box",
                  "materials": ["materials/Blue.asset.json"]}}]}, )";
  }
  // Closes the list without a trailing comma. It shares mesh and material with the blue row, so if
  // it were not culled the draw calls would stay at 2 and only the instances would rise, to 26.
  objects += R"({"name": "Out of view", "position": [0, 0, -20], "components": [{"type": "MeshRenderer",
                "fields": {"mesh": "Box", "materials": ["materials/Blue.asset.json"]}}]})";
  T().LoadSceneJson(Scene(objects));
  (void)Picture();
  // The numbers belong to the last frame drawn, so Picture() has to run first even though its
  // image is not used.
  const engine::RenderStats& stats = render_->lastFrameStats();
  EXPECT_EQ(stats.drawCalls, 2);
  EXPECT_EQ(stats.instances, 25);  // the box behind the camera is not drawn at all
}

TEST_F(Pictures, ParticlesTrailsAndTextsShowInTheirColours) {
  // The particles come from one burst and have no speed, so they stay inside their sphere.
  // Wherever each one appears, yellow can show only around that spot.
  T().LoadSceneJson(Scene(R"(
    {"name": "Sparks", "position": [-1, 2, 0], "components": [{"type": "ParticleSystem", "fields": {
       "emissionRate": 0, "bursts": [{"count": 60}], "startSpeed": [0, 0], "startLifetime": [10, 10],
       "startSize": [0.3, 0.3], "startColors": ["#FFFF00"], "sprite": "Square", "shape": "Sphere", "radius": 0.5}}]},
    {"name": "Finger", "position": [-1.5, -2, 0], "components": [{"type": "TrailRenderer", "fields": {
       "time": 5, "startWidth": 0.3, "endWidth": 0.3, "startColor": "#FF00FF", "endColor": "#FF00FF"}}]},
    {"name": "Label", "components": [{"type": "WorldText", "fields": {"text": "88", "color": "#00FFFF", "lineHeight": 1.5}}]})"));
  engine::Transform& finger = Find("Finger").transform();
  for (int i = 0; i <= 10; ++i) {
    // Eleven steps carry the finger from x = -1.5 to 1.5. It moves before each step so that the
    // trail sees every position on the way.
    finger.SetPosition({-1.5f + 0.3f * static_cast<float>(i), -2, 0});
    T().Step();
  }
  const Image image = Picture();
  int yellow = 0, magenta = 0, cyan = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba8 p = image.AtScreen(x, y);
      // Each colour has its own region: yellow the upper left, magenta the bottom third, cyan the
      // middle third. The sparks at y = 2, for example, centre on row 160 + 88 = 248, above the
      // limit of 213. A pixel of the colour outside its region takes away as much as a thousand
      // good ones add.
      if (Near(p, 255, 255, 0, 30)) yellow += (x < kWidth / 2 && y > kHeight * 2 / 3) ? 1 : -1000;
      if (Near(p, 255, 0, 255, 30)) magenta += y < kHeight / 3 ? 1 : -1000;
      if (Near(p, 0, 255, 255, 30)) cyan += (y > kHeight / 3 && y < kHeight * 2 / 3) ? 1 : -1000;
    }
  }
  EXPECT_GT(yellow, 200);
  EXPECT_GT(magenta, 300);
  EXPECT_GT(cyan, 100);
}

// Draws one plain rectangle and one that is twice as wide as its clip. Coordinates are x, y, width
// and height in pixels, counted from the bottom left corner.
class Banner : public engine::ScreenOverlay {
 public:
  void DrawOverlay(engine::ScreenDraw& draw) override {
    draw.Rect({0, 0, 180, 40}, {1, 0.5f, 0, 1});
    // The clip covers x from 0 to 90, the rectangle x from 0 to 180, so only the left half may
    // appear. PopClip() must follow, or the clip would hold for later drawing as well.
    draw.PushClip({0, 300, 90, 20});
    draw.Rect({0, 300, 180, 20}, engine::Color::Green());
    draw.PopClip();
  }
  void Show() { ShowOverlay(); }
  void Hide() { HideOverlay(); }
};

TEST_F(Pictures, ScreenOverlaysDrawInScreenPixelsOverTheSceneAndKeepToTheirClips) {
  T().LoadSceneJson(Scene(R"({"name": "Floor", "position": [0, -3.2, 0], "scale": [6, 1, 1],
      "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": ["materials/Blue.asset.json"]}}]})"));
  Banner banner;
  banner.Show();
  const Image image = Picture();
  // Hidden before the last picture, which must show the blue floor again at the pixel the banner
  // had covered.
  banner.Hide();
  EXPECT_TRUE(Near(image.AtScreen(90, 20), 255, 128, 0, 4));  // over the floor, from the bottom edge
  EXPECT_TRUE(Near(image.AtScreen(45, 310), 0, 255, 0));
  EXPECT_TRUE(Near(image.AtScreen(135, 310), 0, 0, 0));  // clipped away
  EXPECT_TRUE(Near(Picture().AtScreen(90, 20), 0, 0, 255));
}

TEST_F(Pictures, CamerasClearTheirOwnViewportAndAScreenshotIsWrittenAfterTheFrame) {
  T().LoadSceneJson(R"({"objects": [
    {"name": "Left", "components": [{"type": "Camera", "fields": {"backgroundColor": "#336699", "viewport": [0, 0, 0.5, 1]}}]},
    {"name": "Right", "components": [{"type": "Camera", "fields": {"backgroundColor": "#993300", "viewport": [0.5, 0, 0.5, 1]}}]}]})");
  const auto file = assets_.Path() / "shots" / "frame.png";
  // The request only marks the coming frame; Step() draws it, and the file must exist by the time
  // Step() returns.
  render_->RequestScreenshot(file);
  T().Step();
  Image written;
  std::string error;
  ASSERT_TRUE(Image::Load(file, written, error)) << error;
  EXPECT_EQ(written.width(), kWidth);
  EXPECT_EQ(written.height(), kHeight);
  // The viewports meet at x = 90, so the two points lie well inside their own halves. A clear
  // colour passes through PNG unchanged, which allows an exact comparison here.
  EXPECT_EQ(written.AtScreen(10, 10), (Rgba8{0x33, 0x66, 0x99, 255}));
  EXPECT_EQ(written.AtScreen(170, 300), (Rgba8{0x99, 0x33, 0x00, 255}));
  EXPECT_TRUE(T().Log().Contains("Screenshot written to"));
}

}  // namespace
}  // namespace render_test
