/*
 * Plays clips by name on a small menu object and checks the values they write, the events they
 * send and the warnings they log. The fixture registers a component of its own with a binder for
 * its alpha, writes two clips and loads a scene whose player does not start by itself. Tests start
 * a clip with Play, adjust its ClipState if needed, step frames of 1/16 s and read the panel, the
 * transform and Gun. The last tests use the plain animation fixture, for unreceived events and for
 * faults in clip files.
 */
#include "AnimationFixture.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/World.h"

namespace animation_test {
namespace {

using engine::ClipPlayer;
using engine::ClipState;
using engine::LogLevel;

// A widget with an alpha, standing in for the user interface's canvas groups.
class Panel : public engine::Component {
 public:
  // The scene file, the curves of the clips and the registration of the binder all use this same
  // name, so changing it means changing them together.
  static constexpr std::string_view TypeName = "AnimTestPanel";
  float alpha = 1;
};

// Tells the animation system how to write a property of Panel. False means that the property is
// unknown, which ends in the warning about 'colour' tested below. The cast in the write function
// relies on the binder being registered for AnimTestPanel alone.
bool BindPanel(engine::Component&, std::string_view property, engine::AnimatedFloat& out) {
  if (property != "alpha") return false;
  out.write = [](engine::Component& c, int, float v) { static_cast<Panel&>(c).alpha = v; };
  return true;
}

class ClipPlayerTest : public AnimationTest {
 protected:
  // The component type and its binder are registered before the scene is loaded and a clip is
  // played, since both refer to AnimTestPanel by name.
  ClipPlayerTest() {
    t.Engine().types().AddComponent<Panel>();
    engine::AnimatedProperties::Register("AnimTestPanel", &BindPanel);
    // The second curve names neither path nor component, so it moves the transform of the player's
    // own object. The event sits at 0.5 s, the very end of the clip, to test that the last moment
    // is not cut off.
    Write("animations/PanelShow.asset.json", R"({"type": "AnimationClip", "fields": {
      "curves": [{"path": "Body", "component": "AnimTestPanel", "property": "alpha",
                  "curve": {"keys": [[0, 0], [0.5, 1]], "interpolation": "Linear"}},
                 {"property": "localScale.x", "curve": {"keys": [[0, 0.5], [0.5, 1]], "interpolation": "Linear"}}],
      "events": [{"time": 0.5, "function": "Say", "stringParameter": "shown", "intParameter": 2}]}})");
    Write("animations/PanelHide.asset.json", R"({"type": "AnimationClip", "fields": {
      "curves": [{"path": "Body", "component": "AnimTestPanel", "property": "alpha",
                  "curve": {"keys": [[0, 1], [1, 0]], "interpolation": "Linear"}}]}})");
    // Automatic play is off so that each test decides which clip runs and from which frame.
    t.LoadSceneJson(R"({"objects": [{"id": "menu", "components": [
        {"type": "ClipPlayer", "fields": {"clips": ["animations/PanelShow.asset.json", "animations/PanelHide.asset.json"],
                                          "playAutomatically": false}},
        {"type": "AnimTestGun"}],
        "children": [{"name": "Body", "components": [{"type": "AnimTestPanel"}]}]}]})");
    menu = t.World().activeScene().FindObject("menu");
    player = menu->GetComponent<ClipPlayer>();
    panel = menu->transform().Find("Body")->gameObject().GetComponent<Panel>();
    gun = menu->GetComponent<Gun>();
  }

  engine::GameObject* menu = nullptr;
  ClipPlayer* player = nullptr;
  Panel* panel = nullptr;
  Gun* gun = nullptr;
};

TEST_F(ClipPlayerTest, PlaysANamedClipOnItsObjectAndItsChildren) {
  EXPECT_EQ(player->clipCount(), 2);
  EXPECT_FLOAT_EQ(player->GetClipLength("PanelShow"), 0.5f);
  EXPECT_FLOAT_EQ(player->GetClipLength("PanelHide"), 1);
  // An unknown name gives a length of 0.
  EXPECT_FLOAT_EQ(player->GetClipLength("None"), 0);
  ClipState* show = player->Play("PanelShow");
  ASSERT_NE(show, nullptr);
  // Four frames are 0.25 s, half of the clip: alpha is 0.5 and the scale is half way from 0.5 to
  // 1, which is 0.75.
  Frames(4);
  EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
  EXPECT_FLOAT_EQ(menu->transform().localScale().x, 0.75f);
  EXPECT_TRUE(gun->said.empty());
  // The clip reaches 0.5 s in the last of these frames, and its event is sent before it stops.
  Frames(4);
  EXPECT_FLOAT_EQ(panel->alpha, 1);
  EXPECT_EQ(gun->said, (std::vector<std::string>{"shown:2"}));
  // A clip that does not loop stops at its end and keeps its last pose.
  EXPECT_FALSE(player->isPlaying());
  Frames(8);
  EXPECT_FLOAT_EQ(panel->alpha, 1);
  EXPECT_EQ(gun->said.size(), 1u);
}

TEST_F(ClipPlayerTest, ASpeedFitsAClipIntoAGivenDurationAndTimeOneJumpsToTheEnd) {
  // A hide of 0.25 s with a 1 s clip: speed = length / duration.
  ClipState* hide = player->Play("PanelHide");
  // 1 / 0.25 gives a speed of 4. Two frames are then 0.125 x 4 = 0.5 s of clip time, where alpha
  // is half way down.
  hide->speed = hide->length() / 0.25f;
  Frames(2);
  EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(panel->alpha, 0);
  // An immediate show: play, then move to normalised time 1; the event on the way is skipped.
  ClipState* show = player->Play("PanelShow");
  show->SetNormalizedTime(1);
  EXPECT_FLOAT_EQ(show->normalizedTime(), 1);
  // After one more frame the end pose is on the panel and the clip no longer counts as playing.
  Frames(1);
  EXPECT_FLOAT_EQ(panel->alpha, 1);
  EXPECT_FALSE(player->IsPlaying("PanelShow"));
  EXPECT_TRUE(gun->said.empty());
}

TEST_F(ClipPlayerTest, PlayingAnotherClipStopsTheFirst) {
  player->Play("PanelShow");
  Frames(2);
  player->Play("PanelHide");
  EXPECT_FALSE(player->IsPlaying("PanelShow"));
  EXPECT_TRUE(player->IsPlaying("PanelHide"));
  // 0.25 s into the 1 s clip gives 1 - 0.25 = 0.75. The value comes from PanelHide alone; the 0.25
  // that PanelShow had reached is not blended in.
  Frames(4);
  EXPECT_FLOAT_EQ(panel->alpha, 0.75f);
  EXPECT_EQ(player->Play("Missing"), nullptr);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "no clip 'Missing'"));
}

TEST_F(ClipPlayerTest, CurvesOfMissingObjectsOrPropertiesAreSkippedWithAWarning) {
  auto clip = std::make_shared<engine::AnimationClip>();
  // The first curve names a missing child and the second a property that BindPanel refuses. The
  // third has an empty path, which means the player's own object, and must still work beside the
  // other two.
  clip->curves = {{"Nobody", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 1, 1)},
                  {"Body", "AnimTestPanel", "colour", engine::AnimationCurve::Linear(0, 0, 1, 1)},
                  {"", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 1, 4)}};
  // A clip built in code is prepared by hand once its curves are set and before the player gets
  // it.
  clip->Prepare();
  player->AddClip(clip, "Mixed");
  player->Play("Mixed");
  // Half of the 1 s curve from 0 to 4 gives the 2 expected below.
  Frames(8);
  EXPECT_FLOAT_EQ(menu->transform().localPosition().x, 2);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "'Nobody', which 'menu' does not have"));
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "'colour' of AnimTestPanel"));
}

TEST_F(ClipPlayerTest, ADestroyedAnimatedChildIsLeftAlone) {
  player->Play("PanelHide");
  Frames(2);
  // Removes the object that the running clip is writing to. The fixture's panel pointer is
  // dangling from here on, so the test looks at the log only.
  t.World().DestroyImmediate(menu->transform().Find("Body")->gameObject());
  Frames(4);
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);
}

TEST_F(AnimationTest, EventsWithoutAReceiverAreLoggedOncePerName) {
  Write("animations/Beep.asset.json", R"({"type": "AnimationClip", "fields": {"loop": true, "length": 0.25,
      "events": [{"time": 0.1, "function": "Beep"}]}})");
  t.LoadSceneJson(R"({"objects": [{"id": "box", "components": [
      {"type": "ClipPlayer", "fields": {"clip": "animations/Beep.asset.json"}}]}]})");
  // Sixteen frames are four passes of 0.25 s, so the event comes up repeatedly while the log must
  // name it once. This scene leaves automatic play at its default, which starts the clip without a
  // call to Play.
  Frames(16);
  int lines = 0;
  for (const auto& line : t.Log().lines()) lines += line.text.find("'Beep'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

// The unknown property is an error in the log but the clip still loads, with its length of 1 s
// taken from the last key of the very curve that was reported.
TEST_F(AnimationTest, AClipWithAnUnknownTransformPropertyNamesTheFileAndPlace) {
  Write("animations/Bad.asset.json", R"({"type": "AnimationClip", "fields": {
      "curves": [{"property": "position.x", "curve": [[0, 0], [1, 1]]}]}})");
  std::string error;
  auto clip = t.Engine().assets().Load<engine::AnimationClip>("animations/Bad.asset.json", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error,
                               "animations/Bad.asset.json: curves[0].property: unknown Transform property 'position.x'"));
  EXPECT_FLOAT_EQ(clip->length, 1);
}

// The second key lacks a value and the third is a string; both are reported by their index. The
// fourth, written as an object, is accepted beside the list form, which is why the curve gives 3
// at time 1.
TEST_F(AnimationTest, AKeyframeThatIsNeitherAListNorAnObjectIsReported) {
  Write("animations/Keys.asset.json", R"({"type": "AnimationClip", "fields": {
      "curves": [{"property": "localScale.y", "curve": [[0, 1], [0.5], "x", {"time": 1, "value": 3}]}]}})");
  std::string error;
  auto clip = t.Engine().assets().Load<engine::AnimationClip>("animations/Keys.asset.json", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_TRUE(t.Log().Contains("curves[0].curve[1]: a key is [time, value]"));
  EXPECT_TRUE(t.Log().Contains("curves[0].curve[2]: expected a key"));
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_FLOAT_EQ(clip->curves[0].curve.Evaluate(1), 3);
}

}  // namespace
}  // namespace animation_test
