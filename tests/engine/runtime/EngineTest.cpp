/*
 * Steps an engine frame by frame and checks the order of its hooks, its clocks, its scene loads
 * and its start-up, and then two settings of Application. The probes and the test subsystem append
 * to one global journal, and comparing that list shows what ran and in which order. FrameLoop
 * works on scenes given as text, while Scenes writes an assets folder and boots an engine from it.
 * Both clear the journal first, because it outlives a test, and Probe is registered before a scene
 * names it.
 */
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/base/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/base/Time.h"
#include "engine/storage/AtomicFile.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;
using testing_support::TestEngine;

std::vector<std::string> journal;

// Writes one entry per hook it sees, with its name.
class Probe : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Probe";
  // Lets a scene set the label under "fields", so that several probes can be told apart in the
  // journal; without it the entries begin with "probe".
  static void Describe(engine::FieldTable& f) { f.Add("label", &Probe::label); }
  std::string label = "probe";

 protected:
  void OnCreate() override { journal.push_back(label + ".create"); }
  void OnStart() override { journal.push_back(label + ".start"); }
  void OnFixedUpdate() override { journal.push_back(label + ".fixed"); }
  void OnUpdate() override { journal.push_back(label + ".update"); }
  void OnLateUpdate() override { journal.push_back(label + ".late"); }
  void OnDestroy() override { journal.push_back(label + ".destroy"); }
};

// Marks where in a frame the engine calls its subsystems. It has the same name as its base, so the
// base must be written with its namespace.
class Subsystem : public engine::Subsystem {
 public:
  void FixedStep(float) override { journal.push_back("physics"); }
  void Animate(float, float) override { journal.push_back("animate"); }
  void Render() override { journal.push_back("render"); }
};

class RoutineProbe : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "RoutineProbe";

 protected:
  void OnStart() override { StartRoutine(Run()); }

 private:
  engine::StagedRoutine Run() {
    for (;;) {
      // The wait comes before the entry, so "routine" appears when the frame loop resumes the body
      // and not when the body is started.
      co_await engine::NextFrame();
      journal.push_back("routine");
    }
  }
};

class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    t.Engine().types().AddComponent<Probe>();
    t.Engine().AddSubsystem(std::make_unique<Subsystem>());
  }
  TestEngine t;
};

TEST_F(FrameLoop, RunsItsStepsInOrder) {
  t.LoadSceneJson(R"({"objects": [{"name": "a", "components": [{"type": "Probe"}]}]})");
  t.World().activeScene().FindObject("a")->AddComponent<RoutineProbe>();
  // Drops the entry that creating the probe made, so the list starts with the first frame.
  journal.clear();
  // A frame of exactly one fixed step holds one fixed update and one physics step. The routine is
  // started in this frame's OnStart and waits for the next, so its first entry falls in the second
  // frame, between update and animate.
  t.Step(1, engine::Time::fixedDeltaTime());
  t.Step(1, engine::Time::fixedDeltaTime());
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.start", "probe.fixed", "physics", "probe.update", "animate",
                                               "probe.late", "render", "probe.fixed", "physics", "probe.update",
                                               "routine", "animate", "probe.late", "render"}));
}

TEST_F(FrameLoop, FixedStepsFollowGameTimeAndAFrameHoldsAtMostTheMaximumStep) {
  t.LoadSceneJson(R"({"objects": []})");
  auto physicsSteps = [] { return std::count(journal.begin(), journal.end(), "physics"); };

  t.Step(1, 0.05);  // two and a half steps: two now, the half carried over
  EXPECT_EQ(physicsSteps(), 2);
  // The 0.01 s carried over and this 0.01 s make one more step of 0.02 s.
  t.Step(1, 0.01);
  EXPECT_EQ(physicsSteps(), 3);

  journal.clear();
  t.Step(1, 5.0);  // a stall: only maximumDeltaTime of it is simulated
  // Adding 0.5 rounds to the nearest whole step; a quotient just under a whole number would
  // otherwise lose a step in the cast.
  EXPECT_EQ(physicsSteps(), static_cast<long>(engine::Time::maximumDeltaTime() / engine::Time::fixedDeltaTime() + 0.5));

  journal.clear();
  engine::Time::SetTimeScale(0);
  t.Step(10, 0.02);
  EXPECT_EQ(physicsSteps(), 0) << "paused: no game time, no physics";
  // Real time adds up to 0.05 + 0.01 + 5.0 + 10 * 0.02 = 5.26 s, so both the whole stall and the
  // paused frames count.
  EXPECT_GT(engine::Time::realtimeSinceStartup(), 5.2);
}

TEST_F(FrameLoop, TimeScaleSlowsGameTimeButNotRealTime) {
  engine::Time::SetTimeScale(0.5f);
  t.Step(10, 0.02);
  // Ten frames of 0.02 s at half speed give 0.1 s of game time, against 0.2 s of real time.
  EXPECT_NEAR(engine::Time::time(), 0.1, 1e-6);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.2, 1e-6);
  EXPECT_NEAR(engine::Time::deltaTime(), 0.01, 1e-6);
  EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 0.02, 1e-6);
}

// An assets folder of its own, with a scene list.
class Scenes : public ::testing::Test {
 protected:
  // Replaces a file that is already there, which lets a test break one that SetUp wrote. The
  // stream is a temporary, so the file is closed before the next statement reads it.
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  void SetUp() override {
    journal.clear();
    Write(assets.Path() / "scenes" / "scenes.json", R"({"scenes": ["First", "Second"]})");
    Write(assets.Path() / "scenes" / "First.scene.json",
          R"({"objects": [{"name": "first", "components": [{"type": "Probe", "fields": {"label": "first"}}]},
                          {"name": "keeper", "components": [{"type": "Probe", "fields": {"label": "keeper"}}]}]})");
    Write(assets.Path() / "scenes" / "Second.scene.json",
          R"({"objects": [{"name": "second", "components": [{"type": "Probe", "fields": {"label": "second"}}]}]})");
  }
  // Probe has to be known before booting, because the first scene uses it. A failed boot marks the
  // test as failed but still returns the engine.
  std::unique_ptr<TestEngine> Boot() {
    auto t = std::make_unique<TestEngine>(assets.Path());
    t->Engine().types().AddComponent<Probe>();
    std::string error;
    EXPECT_TRUE(t->Engine().Boot(error)) << error;
    return t;
  }
  // A member of the fixture, so the folder outlives the engines the test bodies hold.
  TempDir assets;
};

TEST_F(Scenes, BootLoadsTheFirstSceneBetweenTheStartUpHooks) {
  // Built by hand and not with Boot(), because the hooks have to be added before the engine boots.
  auto t = std::make_unique<TestEngine>(assets.Path());
  t->Engine().types().AddComponent<Probe>();
  t->Engine().AddStartupHook(engine::Engine::StartupPhase::BeforeFirstScene, [] { journal.push_back("before"); });
  t->Engine().AddStartupHook(engine::Engine::StartupPhase::AfterFirstSceneLoaded, [] { journal.push_back("after"); });
  std::string error;
  ASSERT_TRUE(t->Engine().Boot(error)) << error;
  // No frame has been stepped yet, so the probes have been created but not started.
  EXPECT_EQ(journal, (std::vector<std::string>{"before", "first.create", "keeper.create", "after"}));
  EXPECT_EQ(t->Engine().scenes().activeScene().name(), "First");
  EXPECT_EQ(t->Engine().scenes().activeScene().buildIndex(), 0);
}

TEST_F(Scenes, ALoadHappensAtTheEndOfTheFrameAndKeepsSurvivingObjects) {
  auto t = Boot();
  engine::World& world = t->World();
  engine::Ref<engine::GameObject> keeper(world.activeScene().FindObject("keeper"));
  world.KeepAcrossSceneLoads(*keeper);
  std::vector<std::string> changes;
  t->Engine().scenes().activeSceneChanged.Add(
      [&](const std::string& previous, engine::Scene& next) { changes.push_back(previous + "->" + next.name()); });
  // Gets the probes' start entries out of the way before the journal is cleared.
  t->Step();
  journal.clear();

  ASSERT_TRUE(t->Engine().scenes().LoadScene("Second"));
  EXPECT_EQ(t->Engine().scenes().activeScene().name(), "First") << "not before the frame ends";
  t->Step();
  EXPECT_EQ(t->Engine().scenes().activeScene().name(), "Second");
  EXPECT_TRUE(keeper);
  EXPECT_EQ(changes, (std::vector<std::string>{"First->Second"}));
  // Whether a fixed step falls in this frame does not matter here, so those entries are left out
  // of the comparison.
  std::erase_if(journal, [](const std::string& entry) { return entry.ends_with(".fixed"); });
  // The old scene still gets its whole frame. Then its objects go before the new ones are created,
  // and the kept object has no destroy entry.
  EXPECT_EQ(journal, (std::vector<std::string>{"first.update", "keeper.update", "first.late", "keeper.late",
                                               "first.destroy", "second.create"}));
  t->Step();
  EXPECT_TRUE(keeper);
  EXPECT_EQ(t->Engine().scenes().activeScene().FindObject("keeper"), nullptr) << "it lives in the persistent scene";
}

TEST_F(Scenes, NamesOutsideTheListAreRefusedWithALogLine) {
  auto t = Boot();
  for (const char* name : {"Third", "../scenes/First", "/etc/passwd", ""}) {
    EXPECT_FALSE(t->Engine().scenes().LoadScene(name)) << name;
  }
  // The list has two scenes, at indices 0 and 1.
  EXPECT_FALSE(t->Engine().scenes().LoadScene(7));
  EXPECT_TRUE(t->Log().Contains(engine::LogLevel::Error, "Scene 'Third' is not in the scene list"));
  // An accepted load would take effect at the end of a frame, so the scene is checked after one
  // has passed.
  t->Step();
  EXPECT_EQ(t->Engine().scenes().activeScene().name(), "First");
}

TEST_F(Scenes, ASceneListThatNamesPathsIsRefused) {
  // One bad entry refuses the whole list, although "First" is fine; the message counts entries
  // from 0.
  Write(assets.Path() / "scenes" / "scenes.json", R"({"scenes": ["First", "../../etc/x"]})");
  TestEngine t(assets.Path());
  std::string error;
  EXPECT_FALSE(t.Engine().Boot(error));
  EXPECT_NE(error.find("scenes.json: scenes[1]: '../../etc/x' is not a plain scene name"), std::string::npos) << error;
}

TEST_F(Scenes, ABrokenSceneFileIsRefusedAndTheCurrentSceneStays) {
  Write(assets.Path() / "scenes" / "Second.scene.json", R"({"objects": [ {"name": "x", )");
  auto t = Boot();
  // The name is in the list, so the failure shows up when the file is loaded at the end of the
  // frame.
  t->Engine().scenes().LoadScene("Second");
  t->Step();
  EXPECT_EQ(t->Engine().scenes().activeScene().name(), "First");
  EXPECT_TRUE(t->Log().Contains(engine::LogLevel::Error, "Scene 'Second' was not loaded"));
}

TEST(Application, DataFolderFollowsXdgThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv returned; after this the pointer is
  // used just to tell whether the variable was set.
  const std::string saved = savedXdg != nullptr ? savedXdg : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(engine::Application::DefaultDataPath(), std::filesystem::path("/tmp/xdg-test/nalo"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::Application::DefaultDataPath().filename(), "nalo");
  EXPECT_NE(engine::Application::DefaultDataPath().string().find(".local/share"), std::string::npos);
  // If the variable was not set before, the unsetenv above has already left things as they were.
  if (savedXdg != nullptr) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(Application, QualityLevelIsClampedAndCanBeLowered) {
  engine::Application::SetQualityLevel(engine::Application::MaxQualityLevel);
  engine::Application::DecreaseQualityLevel();
  EXPECT_EQ(engine::Application::QualityLevel(), engine::Application::MaxQualityLevel - 1);
  engine::Application::SetQualityLevel(-5);
  // Lowering from the bottom must stay at 0 and not go negative.
  engine::Application::DecreaseQualityLevel();
  EXPECT_EQ(engine::Application::QualityLevel(), 0);
  // The level is shared by the whole process, so it is put back for other tests.
  engine::Application::SetQualityLevel(engine::Application::MaxQualityLevel);
}

}  // namespace
