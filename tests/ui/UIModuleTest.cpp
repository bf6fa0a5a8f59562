/*
 * Checks how the UI module shows, hides and fades its elements, using a small template written out
 * for each test instead of the game's own. The fixture writes template, clips and scenes, boots a
 * headless engine on them and steps once, after which a test calls the module and moves time
 * forward to sample the state just before and just after an expected change. A handler's kind
 * (canvas group, clip player, animator or plain object) decides how an element leaves, while
 * canvases follow the elements below them. Scene fades, the celebration camera and the flying
 * coins are tested on the same template.
 */
#include "ui/UIModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assembly/TemplateRoot.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "support/TemplateAssets.h"
#include "support/TestEngine.h"
#include "ui/SpawnedCoin.h"

namespace nalo {
namespace {

using testing_support::TemplateAssets;
using testing_support::TestEngine;
using T = UIElementType;

// A template whose UI has two canvases: "Menus" with a faded main menu and an animated dialog
// (its hide state lasts 0.8 s), and "HUD" with a plain callout and two coin-counter entries of
// the same type; "Mixed" holds four objects that each carry a canvas group, a clip player and an
// animator, referenced by four entries as each of the three kinds and as a plain object; a
// further canvas carries the fade overlay; coins fly under "Coins".
constexpr const char* kTemplate = R"({"root": {
  "name": "NaloTemplate",
  "components": [{"type": "NaloTemplate", "fields": {"uiModule": {"ref": "ui"}, "animationModule": {"ref": "anim"}}}],
  "children": [
    {"id": "anim", "name": "Animation", "components": [{"type": "AnimationModule"}]},
    {"id": "ui", "name": "UI", "components": [{"type": "UIModule", "fields": {
       "fadeOverlay": {"m_navigationHandler": {"ref": "fade", "component": "CanvasGroup"}},
       "totalCoinsText": {"ref": "coins"},
       "spawnedCoinTemplate": {"ref": "coin"},
       "spawnedCoinParent": {"ref": "coin-parent"},
       "collectedCoinsScaleCurve": {"keys": [[0, 1], [1, 1]]},
       "celebrationParticles": {"ref": "confetti"},
       "celebrationParticlesRoot": {"ref": "celebration"},
       "uiElements": [
         {"m_type": "MainMenu", "m_navigationHandler": {"ref": "menu", "component": "CanvasGroup"}},
         {"m_type": "Dialog", "m_navigationHandler": {"ref": "dialog", "component": "Animator"}, "showAnimation": "Show", "hideAnimation": "Hide"},
         {"m_type": "CalloutText", "m_navigationHandler": {"ref": "callout"}},
         {"m_type": "TotalCoinsText", "m_navigationHandler": {"ref": "coins-old"}},
         {"m_type": "TotalCoinsText", "m_navigationHandler": {"ref": "coins"}},
         {"m_type": "Dialog", "m_navigationHandler": null},
         {"m_type": "SwipeTutorial", "m_navigationHandler": {"ref": "mixed-fade", "component": "CanvasGroup"}, "showAnimation": "Show", "hideAnimation": "Hide"},
         {"m_type": "TapToDoStuffTutorial", "m_navigationHandler": {"ref": "mixed-clip", "component": "ClipPlayer"}, "showAnimation": "Grow", "hideAnimation": "Shrink"},
         {"m_type": "FPSCounter", "m_navigationHandler": {"ref": "mixed-animator", "component": "Animator"}, "showAnimation": "Show", "hideAnimation": "Hide"},
         {"m_type": "Progressbar", "m_navigationHandler": {"ref": "mixed-plain"}, "showAnimation": "Show", "hideAnimation": "Hide"}]}}],
     "children": [
       {"id": "menus", "name": "Menus", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
         {"id": "menu", "name": "Menu", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
         {"id": "dialog", "name": "Dialog", "components": [{"type": "RectTransform"},
            {"type": "Animator", "fields": {"controller": {"asset": "animations/Dialog.asset.json"}, "updateMode": "UnscaledTime"}}]}]},
       {"id": "hud", "name": "HUD", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
         {"id": "callout", "name": "Callout", "components": [{"type": "RectTransform"}]},
         {"id": "coins-old", "name": "Old coins", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
         {"id": "coins", "name": "Coins", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [400, 800]}}, {"type": "Label"}]}]},
       {"name": "Mixed", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
         {"id": "mixed-fade", "name": "Mixed fade", "prefab": "prefabs/Mixed.prefab.json"},
         {"id": "mixed-clip", "name": "Mixed clip", "prefab": "prefabs/Mixed.prefab.json"},
         {"id": "mixed-animator", "name": "Mixed animator", "prefab": "prefabs/Mixed.prefab.json"},
         {"id": "mixed-plain", "name": "Mixed plain", "prefab": "prefabs/Mixed.prefab.json"}]},
       {"name": "Fade canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
         {"id": "fade", "name": "Fade", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "fields": {"alpha": 0}}]}]},
       {"id": "celebration", "name": "Celebration", "active": false, "components": [{"type": "Camera"}], "children": [
         {"id": "confetti", "name": "Confetti", "components": [{"type": "ParticlesHolder", "fields": {"particles": [{"ref": "burst"}]}}]},
         {"id": "burst", "name": "Burst", "components": [{"type": "ParticleSystem", "fields": {"duration": 0.5, "looping": false,
            "playOnAwake": false, "startLifetime": [0.5, 0.5], "useUnscaledTime": true, "bursts": [{"time": 0, "count": 20}]}}]}]},
       {"name": "Coin canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
         {"id": "coin-parent", "name": "Coins in flight", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}], "children": [
           {"id": "coin", "name": "Coin", "active": false, "components": [{"type": "RectTransform"}, {"type": "SpawnedCoin"}]}]}]}]}]}})";

// Used by the dialog and by the animators of the mixed objects. "Show" runs the 0.4 s clip and
// "Hide" the 0.8 s one; the hide tests derive their times and speeds from the latter.
constexpr const char* kDialogController = R"({"type": "AnimatorController", "fields": {
  "defaultState": "Hide",
  "states": [{"name": "Show", "clip": "animations/Grow.asset.json"}, {"name": "Hide", "clip": "animations/Shrink.asset.json"}]}})";

// Boots a fresh engine with the template above for each test. Tests reach objects by name, so the
// names in the template must stay unique among objects with a RectTransform.
class UIModuleTest : public ::testing::Test {
 protected:
  // The assets must be on disk before the engine boots, and the template must be installed before
  // the boot that creates it. The final step gives the module a frame before a test looks at it.
  void SetUp() override {
    assets.Write("resources/NaloTemplate.prefab.json", kTemplate);
    assets.Write("animations/Dialog.asset.json", kDialogController);
    // The four mixed objects share this prefab, so they differ in nothing but the component their
    // UI entry refers to. Clip player and animator run on unscaled time, and the clip player does
    // not start by itself.
    assets.Write("prefabs/Mixed.prefab.json", R"({"root": {"components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
        {"type": "ClipPlayer", "fields": {"clips": ["animations/Grow.asset.json", "animations/Shrink.asset.json"],
         "playAutomatically": false, "updateMode": "UnscaledTime"}},
        {"type": "Animator", "fields": {"controller": {"asset": "animations/Dialog.asset.json"}, "updateMode": "UnscaledTime"}}]}})");
    // The last key gives the length: 0.4 s here and 0.8 s for the shrinking clip below.
    assets.Write("animations/Grow.asset.json",
                 R"({"type": "AnimationClip", "fields": {"curves": [{"property": "localScale.x", "curve": [[0, 0], [0.4, 1]]}]}})");
    assets.Write("animations/Shrink.asset.json",
                 R"({"type": "AnimationClip", "fields": {"curves": [{"property": "localScale.x", "curve": [[0, 1], [0.8, 0]]}]}})");
    // Both scenes hold a camera tagged as the main one, which the celebration needs to stack its
    // own camera on.
    const char* level = R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})";
    assets.WriteScenes({{"Level", level}, {"Next", level}});
    t = std::make_unique<TestEngine>(assets.Path());
    InstallTemplate(t->Engine());
    std::string error;
    ASSERT_TRUE(t->Engine().Boot(error)) << error;
    t->Step();
  }

  static UIModule& UI() { return *NaloTemplate::UI(); }
  // Searches inactive objects too, since the tests ask for elements that are switched off. Objects
  // without a RectTransform, such as "Celebration", are not found here. For an unknown name the
  // failure is recorded and the "UI" object returned, so the reference stays valid and the test
  // can go on to its end.
  [[nodiscard]] engine::GameObject& Object(std::string_view name) const {
    std::vector<engine::RectTransform*> rects;
    t->World().FindAll(rects, true);
    for (engine::RectTransform* r : rects) {
      if (r->gameObject().name() == name) return r->gameObject();
    }
    ADD_FAILURE() << "no object " << name;
    return *t->World().persistentScene().FindObject("UI");
  }
  // The named object must carry a canvas group itself; its parents are not searched.
  [[nodiscard]] engine::CanvasGroup& Group(std::string_view name) const {
    return *Object(name).GetComponent<engine::CanvasGroup>();
  }

  TemplateAssets assets;
  std::unique_ptr<TestEngine> t;
};

TEST_F(UIModuleTest, EveryElementStartsHiddenAndItsCanvasOff) {
  for (T type : {T::MainMenu, T::Dialog, T::CalloutText, T::TotalCoinsText}) EXPECT_FALSE(UI().IsVisible(type));
  // The template leaves these objects active, so being off now is the work of the module's
  // initialisation.
  EXPECT_FALSE(Object("Menu").activeSelf());
  EXPECT_FALSE(Object("Menus").activeSelf());
  EXPECT_FALSE(Object("HUD").activeSelf());
  // The overlay is not an element of the registry: it keeps the state the template gives it.
  EXPECT_TRUE(Object("Fade").activeSelf());
  // The overlay's object is active while the overlay counts as not visible: the two are separate
  // questions throughout these tests.
  EXPECT_FALSE(UI().FadeOverlay().IsVisible());
}

// A negative duration stands for a default that a handler may replace by its own length. A canvas
// group has none, so -0.25 fades for 0.25 s.
TEST_F(UIModuleTest, AFadedHideStopsCatchingTouchesAtOnceAndSwitchesOffWithItsCanvas) {
  UI().Show(T::MainMenu, 0);
  EXPECT_FLOAT_EQ(Group("Menu").alpha, 1.f);
  EXPECT_TRUE(Object("Menus").activeSelf());
  UI().Hide(T::MainMenu, -0.25f);
  // Right after the call the picture is unchanged and just the touches are cut off, so a menu on
  // its way out cannot be pressed again.
  EXPECT_FLOAT_EQ(Group("Menu").alpha, 1.f);
  EXPECT_FALSE(Group("Menu").blocksRaycasts);
  t->StepSeconds(0.125);
  // Half of 0.25 s has passed, so alpha is near 0.5; the tolerance leaves room for the frame on
  // which the fade is sampled.
  EXPECT_NEAR(Group("Menu").alpha, 0.5f, 0.08f);
  EXPECT_TRUE(Object("Menu").activeSelf());
  // 0.125 + 0.15 = 0.275 s, just past the end of the fade, when element and canvas go off
  // together.
  t->StepSeconds(0.15);
  EXPECT_FLOAT_EQ(Group("Menu").alpha, 0.f);
  EXPECT_FALSE(Object("Menu").activeSelf());
  EXPECT_FALSE(Object("Menus").activeSelf());
}

TEST_F(UIModuleTest, ShowingDuringAHideFadeCancelsTheSwitchOffAndFadesFromZero) {
  UI().Show(T::MainMenu, 0);
  UI().Hide(T::MainMenu, -0.25f);
  t->StepSeconds(0.1);
  UI().Show(T::MainMenu, -0.25f);
  // The new fade starts from zero and does not continue from the alpha the broken-off hide had
  // reached.
  EXPECT_FLOAT_EQ(Group("Menu").alpha, 0.f);
  EXPECT_TRUE(Group("Menu").blocksRaycasts);
  // Waits well beyond the moment the first hide would have switched the object off, so a
  // switch-off left pending would show up here.
  t->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Group("Menu").alpha, 1.f);
  EXPECT_TRUE(Object("Menu").activeSelf());
  EXPECT_TRUE(Object("Menus").activeSelf());
}

// A negative duration lets the hide state run its own 0.8 s at speed 1. A positive one squeezes
// the state into the given time: 0.8 / 0.5 = 1.6 times the speed, off after 0.5 s.
TEST_F(UIModuleTest, AnAnimatedHideLastsItsStateOrTheGivenDuration) {
  struct Case {
    float duration;
    float speed;
    double offAfter;
  };
  for (const Case& c : {Case{-0.25f, 1.f, 0.8}, Case{0.5f, 1.6f, 0.5}}) {
    SCOPED_TRACE(c.duration);
    UI().Show(T::Dialog, 0);
    UI().Hide(T::Dialog, c.duration);
    EXPECT_FLOAT_EQ(Object("Dialog").GetComponent<engine::Animator>()->speed, c.speed);
    // Samples 0.05 s before and 0.05 s after the expected end, so both an early and a late
    // switch-off fail.
    t->StepSeconds(c.offAfter - 0.05);
    EXPECT_TRUE(Object("Dialog").activeSelf());
    t->StepSeconds(0.1);
    EXPECT_FALSE(Object("Dialog").activeSelf());
  }
}

// Menu and dialog share the "Menus" canvas, which must stay on while one of them is still shown. A
// duration of zero also ends the animated dialog at once, without playing its 0.8 s state.
TEST_F(UIModuleTest, ACanvasGoesOffWithTheLastOfItsElementsOnly) {
  UI().Show(T::MainMenu, 0);
  UI().Show(T::Dialog, 0);
  UI().Hide(T::MainMenu, 0);
  EXPECT_TRUE(Object("Menus").activeSelf());
  UI().Hide(T::Dialog, 0);
  EXPECT_FALSE(Object("Menus").activeSelf());
}

// With neither a fade nor an animation to wait for, the 0.5 s are ignored, and the canvas goes off
// in the same call.
TEST_F(UIModuleTest, APlainElementGoesOffAtOnceWhateverTheDuration) {
  UI().Show(T::CalloutText, -0.25f);
  EXPECT_TRUE(Object("Callout").activeSelf());
  UI().Hide(T::CalloutText, 0.5f);
  EXPECT_FALSE(Object("Callout").activeSelf());
  EXPECT_FALSE(Object("HUD").activeSelf());
}

// Looking for components on the object instead of using the referenced one would pick the same
// kind for all four, since they carry the same set. Each case therefore also checks that the other
// two mechanisms stayed untouched.
TEST_F(UIModuleTest, TheReferencedComponentsKindDrivesTheElementWhateverElseItsObjectCarries) {
  struct Case {
    T type;
    const char* object;
    bool fades;
    bool playsClip;
    bool playsState;
  };
  for (const Case& c : {Case{T::SwipeTutorial, "Mixed fade", true, false, false},
                        Case{T::TapToDoStuffTutorial, "Mixed clip", false, true, false},
                        Case{T::FPSCounter, "Mixed animator", false, false, true},
                        Case{T::Progressbar, "Mixed plain", false, false, false}}) {
    SCOPED_TRACE(c.object);
    engine::GameObject& object = Object(c.object);
    UI().Show(c.type, 0);
    UI().Hide(c.type, 0.5f);
    EXPECT_EQ(!Group(c.object).blocksRaycasts, c.fades) << "only a fade stops catching touches";
    EXPECT_EQ(object.GetComponent<engine::ClipPlayer>()->IsPlaying("Shrink"), c.playsClip);
    // An animator that drives the hide runs at 0.8 / 0.5 = 1.6; one that is merely present keeps
    // its speed of 1.
    EXPECT_FLOAT_EQ(object.GetComponent<engine::Animator>()->speed, c.playsState ? 1.6f : 1.f);
    const bool lasts = c.fades || c.playsClip || c.playsState;
    EXPECT_EQ(object.activeSelf(), lasts) << "a plain element goes off at once";
    // Just past the requested 0.5 s, by which time the three lasting kinds must be off as well.
    t->StepSeconds(0.55);
    EXPECT_FALSE(object.activeSelf());
  }
}

// The two rules depend on each other: the template's second Dialog entry has no handler, and if it
// were kept it would replace the working one as the later entry of its type.
TEST_F(UIModuleTest, EntriesWithoutAHandlerAreDroppedAndALaterEntryWinsItsType) {
  UI().Show(T::TotalCoinsText, 0);
  EXPECT_TRUE(Object("Coins").activeSelf());
  // The earlier entry of the type was initialised (switched off) but is unreachable.
  EXPECT_FALSE(Object("Old coins").activeSelf());
  // Confirms that the registry itself points to the later entry, not merely that the right object
  // happens to be on.
  EXPECT_EQ(UI().Element(T::TotalCoinsText)->NavigationHandler()->gameObject().name(), "Coins");
}

// Showing something already visible still notifies, so a listener must cope with repeated calls
// for the same type.
TEST_F(UIModuleTest, TheShowHookAndTheListenerRunOnEveryImmediateShow) {
  std::vector<T> shown;
  UI().OnUIElementShown = [&](T type) { shown.push_back(type); };
  UI().Show(T::MainMenu, 0);
  UI().Show(T::MainMenu, 0);
  EXPECT_EQ(shown, (std::vector<T>{T::MainMenu, T::MainMenu}));
  // A hide of what is hidden does nothing; a type without an element neither shows nor tells.
  UI().Hide(T::Dialog, 0);
  // The template has no entry for this type. The call must be harmless, and the count below stays
  // at two because nothing was shown.
  UI().Show(T::ShopMenu, 0);
  EXPECT_FALSE(UI().IsVisible(T::ShopMenu));
  EXPECT_EQ(shown.size(), 2u);
}

// The arguments after the duration are the delay and the time until the automatic hide. With the
// time scale at zero, the wait can end only if it runs on unscaled time.
TEST_F(UIModuleTest, ADelayedShowWaitsInRealTimeAndAutoHidesLater) {
  engine::Time::SetTimeScale(0);
  UI().Show(T::MainMenu, -0.25f, 1.f, 2.f);
  t->StepSeconds(0.95);
  EXPECT_FALSE(UI().IsVisible(T::MainMenu));
  t->StepSeconds(0.1);
  EXPECT_TRUE(UI().IsVisible(T::MainMenu));
  // The two seconds count from the showing and not from the call: shown at about 1 s, the menu is
  // still there at 2.95 s and hidden at 3.05 s.
  t->StepSeconds(1.9);
  EXPECT_TRUE(UI().IsVisible(T::MainMenu));
  t->StepSeconds(0.1);
  // The fade-out has barely begun at this point, so visibility ends when a hide starts and not
  // when the object is switched off.
  EXPECT_FALSE(UI().IsVisible(T::MainMenu));
}

// The menu is not visible yet when the hide arrives, so there is nothing to hide, and the show due
// after 0.5 s still takes place.
TEST_F(UIModuleTest, AnImmediateHideDoesNotCancelAPendingShow) {
  UI().Show(T::MainMenu, -0.25f, 0.5f);
  UI().Hide(T::MainMenu, 0);
  t->StepSeconds(0.55);
  EXPECT_TRUE(UI().IsVisible(T::MainMenu));
}

TEST_F(UIModuleTest, HidingEverythingLeavesTheFadeOverlayAlone) {
  // Zero covers the screen at once. The overlay must survive the sweep, or hiding the menus during
  // a scene change would uncover the screen too early.
  UI().FadeOut(0);
  UI().Show(T::MainMenu, 0);
  UI().HideAllUIElements(0);
  EXPECT_FALSE(UI().IsVisible(T::MainMenu));
  EXPECT_TRUE(UI().FadeOverlay().IsVisible());
  EXPECT_FLOAT_EQ(Group("Fade").alpha, 1.f);
}

// Counts level closings and the scene they happened in.
class CloseProbe : public NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "CloseProbe";
  // Static, so one list collects the calls of whichever probe is alive; it has to be cleared
  // before each case.
  static inline std::vector<std::string> closedIn;

 protected:
  // The scene name is taken at the moment of the call, which shows whether the level was closed
  // before or after the scene changed.
  void OnLevelClosed() override { closedIn.push_back(engine::World::Current().activeScene().name()); }
};

// The order under test is cover, close the level, switch the scene, uncover. Closing earlier would
// let the player see the level being taken down.
TEST_F(UIModuleTest, AFadeToASceneClosesTheLevelOnceTheScreenIsCovered) {
  struct Case {
    float duration;
    double closedAfter;
  };
  for (const Case& c : {Case{-0.5f, 0.52}, Case{0.f, 0.02}}) {
    SCOPED_TRACE(c.duration);
    CloseProbe::closedIn.clear();
    // Made anew for each case, because every round leaves the scene the probe was created in.
    t->World().CreateObject("Probe").AddComponent<CloseProbe>();
    UI().FadeToScene("Next", c.duration);
    // Without a duration there is nothing to animate, so the overlay must be opaque as soon as the
    // call returns.
    if (c.duration == 0) {
      EXPECT_FLOAT_EQ(Group("Fade").alpha, 1.f);
    }
    // Steps of 0.005 s narrow the closing down to a window of 0.02 s: between 0.51 and 0.53 s for
    // the half-second fade, between 0.01 and 0.03 s for the immediate one.
    t->StepSeconds(c.closedAfter - 0.01, 0.005);
    EXPECT_TRUE(CloseProbe::closedIn.empty());
    t->StepSeconds(0.02, 0.005);
    // Comparing the whole list also proves that the level was closed exactly once, and still in
    // the old scene.
    EXPECT_EQ(CloseProbe::closedIn, std::vector<std::string>{"Level"});
    // The new scene is active one frame after the level was closed.
    t->Step();
    EXPECT_EQ(t->World().activeScene().name(), "Next");
    // Uncovering takes as long as covering did; the sign is removed because a negative value marks
    // a default.
    t->StepSeconds(std::abs(c.duration) + 0.05);
    EXPECT_FALSE(Object("Fade").activeSelf());
    // Goes back to the first scene, so the next case also starts in "Level".
    engine::SceneManager::Current().LoadScene("Level");
    t->Step();
  }
}

// The routines a level awaits: covering waits its duration after the overlay's own 0.25 s fade
// has begun, uncovering hides the overlay at once; a scene is also reached by its build index.
TEST_F(UIModuleTest, TheFadeRoutinesCoverAndUncoverAndAFadeFindsASceneByItsBuildIndex) {
  engine::RoutineHandle cover = UI().StartRoutine(UI().FadeOutRoutine(0.5f));
  t->Step();
  EXPECT_TRUE(UI().FadeOverlay().IsVisible());
  EXPECT_TRUE(cover.isRunning());
  // At about 0.45 s the overlay is opaque already, yet the routine is still waiting for the rest
  // of its 0.5 s. Code awaiting it resumes after the full time.
  t->StepSeconds(0.45);
  EXPECT_TRUE(cover.isRunning());
  EXPECT_FLOAT_EQ(Group("Fade").alpha, 1.f);
  t->StepSeconds(0.2);
  EXPECT_FALSE(cover.isRunning());

  engine::RoutineHandle uncover = UI().StartRoutine(UI().FadeInRoutine(0.3f));
  t->Step();
  // Not visible means that the uncovering has begun; the object itself is checked at the end,
  // after the fade has run out.
  EXPECT_FALSE(UI().FadeOverlay().IsVisible());
  t->StepSeconds(0.35);
  EXPECT_FALSE(uncover.isRunning());
  EXPECT_FALSE(Object("Fade").activeSelf());

  // No duration is given, so the default applies: 0.4 s are enough to cover the screen and switch,
  // and another 0.4 s to uncover it.
  UI().FadeToScene(engine::SceneManager::Current().BuildIndexOf("Next"));
  t->StepSeconds(0.4);
  EXPECT_EQ(t->World().activeScene().name(), "Next");
  t->StepSeconds(0.4);
  EXPECT_FALSE(Object("Fade").activeSelf());
}

TEST_F(UIModuleTest, TheCelebrationStacksItsCameraOnceAndTakesItOutWhenTheEffectEnds) {
  std::vector<engine::Camera*> cameras;
  // The celebration root is inactive and has no RectTransform, so the fixture's lookup cannot
  // reach it. It is found through its camera, with inactive objects included.
  t->World().FindAll(cameras, true);
  auto found = std::find_if(cameras.begin(), cameras.end(),
                            [](engine::Camera* c) { return c->gameObject().name() == "Celebration"; });
  ASSERT_NE(found, cameras.end());
  engine::Camera& overlay = **found;
  engine::GameObject* root = &overlay.gameObject();
  // The template gives this camera no render type, so its being an overlay is settled before the
  // first celebration is played.
  EXPECT_EQ(overlay.renderType(), engine::CameraRenderType::Overlay);
  engine::Camera& main = *engine::Camera::main();
  UI().PlayCelebrationParticles();
  // A second call while the effect is running must not stack the same camera twice, hence the
  // stack size of one below.
  UI().PlayCelebrationParticles();
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(main.cameraStack().size(), 1u);
  // The burst goes off at time 0, its particles live 0.5 s and the system lasts 0.5 s, so 1.5 s is
  // well past the end. The root must be off and the camera out of the stack again.
  t->StepSeconds(1.5);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(main.StackContains(overlay));
}

TEST_F(UIModuleTest, CoinsSplitTheirGainAndTheCounterNeverGoesBelowZero) {
  UI().SetTotalCoins(0, false);
  EXPECT_EQ(Object("Coins").GetComponent<engine::Label>()->text(), "0");
  // 105 over 10 coins is 10 each with 5 left over. One coin takes the rest and carries 15, so the
  // amounts add up to exactly 105.
  UI().SpawnCollectedCoins({100, 100}, 10, 105);
  EXPECT_EQ(UI().ActiveSpawnedCoinCount(), 10);
  std::vector<SpawnedCoin*> coins;
  // Without the inactive objects, the switched-off coin that serves as the pattern is left out and
  // just the ten in flight are found.
  t->World().FindAll(coins);
  std::vector<int> amounts;
  for (SpawnedCoin* coin : coins) amounts.push_back(coin->RewardAmount());
  // Sorted because neither the order of the search nor the coin that carries the rest matters
  // here.
  std::sort(amounts.begin(), amounts.end());
  EXPECT_EQ(amounts, (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 15}));
  // By 1.4 s the coins have landed: their amounts are on the counter and the parent they flew
  // under is switched off.
  t->StepSeconds(1.4);
  EXPECT_EQ(UI().DisplayedTotalCoins(), 105);
  EXPECT_EQ(UI().ActiveSpawnedCoinCount(), 0);
  EXPECT_FALSE(Object("Coins in flight").activeSelf());

  UI().SetTotalCoins(3, false);
  // A loss flies as coins too. 3 - 7 would be -4, and the counter stops at zero.
  UI().SpawnCollectedCoins({100, 100}, 3, -7);
  t->StepSeconds(1.4);
  EXPECT_EQ(UI().DisplayedTotalCoins(), 0);
  // With no coins to carry it, the gain is added at once, 0 + 50, and the label shows it without a
  // step of the engine.
  UI().SpawnCollectedCoins({100, 100}, 0, 50);
  EXPECT_EQ(UI().DisplayedTotalCoins(), 50);
  EXPECT_EQ(Object("Coins").GetComponent<engine::Label>()->text(), "50");
}

}  // namespace
}  // namespace nalo
