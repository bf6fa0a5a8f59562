/*
 * Covers when a Tutorial's overlay appears, how a press dismisses it, and how the stored mark
 * keeps it from appearing again. MakeTutorial builds the overlay and its tutorial in a world, and
 * Shown reads the result from the overlay's active state. The restart test builds its own engines
 * one after another on one data folder, while the other tests share the fixture's engine `t` and
 * script presses through PressAt. The mark is kept in Prefs under a key made from the tutorial's
 * name, so a second tutorial with the same name starts out as already shown unless the key is
 * deleted first.
 */
#include "InputFixture.h"

#include "engine/base/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "input/Tutorial.h"
#include "support/TempDir.h"

#include <functional>

namespace input_test {
namespace {

using nalo::Tutorial;

struct TutorialSettings {
  bool startOnAwake = true;
  bool showAlways = false;
  bool mouseButtonDownChecker = true;
};

// An overlay object and a tutorial on another object, set up before it is enabled, as a scene
// file would.
Tutorial& MakeTutorial(engine::World& world, TutorialSettings settings) {
  engine::GameObject& overlay = world.CreateObject("overlay");
  engine::GameObject& holder = world.CreateObject("tutorial");
  // The holder is inactive while the fields are set, so the tutorial first acts on SetActive(true)
  // with its final settings; on an active holder it could start with the defaults.
  holder.SetActive(false);
  auto& tutorial = *holder.AddComponent<Tutorial>();
  tutorial.UI = overlay;
  tutorial.StartOnAwake = settings.startOnAwake;
  tutorial.ShowAlways = settings.showAlways;
  tutorial.MouseButtonDownChecker = settings.mouseButtonDownChecker;
  holder.SetActive(true);
  return tutorial;
}

bool Shown(const Tutorial& tutorial) { return tutorial.UI->activeSelf(); }

// Gives the tutorial a second enable within the same run, which is where the stored mark and
// ShowAlways make a difference.
void Reenable(Tutorial& tutorial) {
  tutorial.SetEnabled(false);
  tutorial.SetEnabled(true);
}

// One engine at a time: each run is a new engine on the same data folder, as a restart is.
TEST(TutorialAcrossRuns, IsShownOnceUnderItsKeyAndTheKeyOutlivesARestart) {
  // Declared outside the runs, so the folder and the preferences in it outlast each engine.
  testing_support::TempDir data;
  const auto run = [&](TutorialSettings settings, const std::function<void(Tutorial&)>& body) {
    engine::EngineSettings engineSettings;
    engineSettings.assetsFolder = NALO_TEST_ASSETS_DIR;
    engineSettings.dataFolder = data.Path();
    engineSettings.clock = std::make_unique<engine::ManualClock>();
    // The engine is local to the lambda and is gone when a run returns, before the next one is
    // built.
    engine::Engine engine(std::move(engineSettings));
    // No frame is stepped in a run, so what the bodies check has happened within SetActive and
    // SetEnabled.
    body(MakeTutorial(engine.world(), settings));
  };

  run({}, [](Tutorial& tutorial) {
    EXPECT_TRUE(Shown(tutorial));
    EXPECT_EQ(tutorial.playerPrefsName(), "TUTORIAL_GAMEPLAY");
    EXPECT_EQ(engine::Prefs::GetInt("TUTORIAL_GAMEPLAY"), 1);
    Reenable(tutorial);
    EXPECT_FALSE(Shown(tutorial));
  });
  // Read from the file with no engine alive; the default of -1 tells a missing key from a stored
  // 1.
  EXPECT_EQ(engine::PreferenceStore(data.Path() / "prefs.json").GetInt("TUTORIAL_GAMEPLAY", -1), 1);
  run({}, [](Tutorial& tutorial) {
    EXPECT_TRUE(tutorial.IsItShown());
    EXPECT_FALSE(Shown(tutorial));
  });
  // The key is still 1 from the first run, so only ShowAlways can bring the overlay up here.
  run({.showAlways = true}, [](Tutorial& tutorial) {
    EXPECT_TRUE(Shown(tutorial));
    Reenable(tutorial);
    EXPECT_TRUE(Shown(tutorial));
  });
}

class TutorialTest : public InputTest {
 protected:
  // Times count from the moment the overlay was shown and must not go backwards between calls. The
  // press and the release take a frame each, and elapsed includes them: with frames of 1/60 s,
  // PressAt(0.5) leaves elapsed at about 0.533, so PressAt(1.2) steps only the remaining 0.667 s.
  void PressAt(double secondsAfterShow) {
    t.StepSeconds(secondsAfterShow - elapsed);
    elapsed = secondsAfterShow;
    t.Press({360, 640});
    t.Step();
    t.Release({360, 640});
    t.Step();
    elapsed += 2 * testing_support::TestEngine::kFrameSeconds;
  }
  double elapsed = 0;
};

TEST_F(TutorialTest, APressInTheFirstSecondIsIgnoredAndOneAfterItDismissesTheOverlayAlsoWhilePaused) {
  for (float timeScale : {1.f, 0.f}) {
    SCOPED_TRACE(timeScale);
    // The first pass stored the key; without this the second pass's tutorial would count as shown
    // and stay hidden.
    engine::Prefs::DeleteAll();
    // At scale 0 the scaled time stands still, so the first second has to be measured in unscaled
    // time for the later press to dismiss.
    engine::Time::SetTimeScale(timeScale);
    Tutorial& tutorial = MakeTutorial(t.World(), {});
    elapsed = 0;
    PressAt(0.5);
    EXPECT_TRUE(Shown(tutorial));
    PressAt(1.2);
    EXPECT_FALSE(Shown(tutorial));
  }
}

TEST_F(TutorialTest, WithoutThePressCheckTheOverlayStaysUntilHidden) {
  Tutorial& tutorial = MakeTutorial(t.World(), {.mouseButtonDownChecker = false});
  // Two seconds is well past the ignored first second, so only the switched-off check keeps the
  // overlay up.
  PressAt(2.0);
  EXPECT_TRUE(Shown(tutorial));
  tutorial.Hide();
  EXPECT_FALSE(Shown(tutorial));
}

TEST_F(TutorialTest, ATutorialThatDoesNotStartOnAwakeWaitsForShowAndEachNameHasItsOwnKey) {
  Tutorial& first = MakeTutorial(t.World(), {.startOnAwake = false});
  // The name can still change here because nothing has been shown or stored yet; Show builds the
  // key from the current name, giving "TUTORIAL_SWIPE".
  first.NameForSave = "SWIPE";
  EXPECT_FALSE(Shown(first));
  first.Show();
  EXPECT_TRUE(Shown(first));
  EXPECT_EQ(engine::Prefs::GetInt("TUTORIAL_SWIPE"), 1);
  EXPECT_FALSE(engine::Prefs::HasKey("TUTORIAL_GAMEPLAY"));

  Tutorial& second = MakeTutorial(t.World(), {});
  EXPECT_TRUE(Shown(second));  // GAMEPLAY was never shown
}

TEST_F(TutorialTest, ATutorialWithoutAnOverlayWarnsAndIsNotStoredAsShown) {
  // Built by hand because MakeTutorial always assigns an overlay.
  engine::GameObject& holder = t.World().CreateObject("tutorial");
  holder.SetActive(false);
  holder.AddComponent<Tutorial>()->StartOnAwake = true;
  holder.SetActive(true);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "Tutorial 'GAMEPLAY' on 'tutorial' has no UI to show."));
  EXPECT_FALSE(engine::Prefs::HasKey("TUTORIAL_GAMEPLAY"));
}

}  // namespace
}  // namespace input_test
