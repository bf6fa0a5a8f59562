/*
 * Follows level broadcasts from the static Trigger calls to the hooks of registered behaviours,
 * and the rule that one singleton of a type exists at a time. Test behaviours write a line to a
 * shared list from their hooks, and the tests compare that list, so both who heard a broadcast and
 * in what order are checked. Registration happens when a behaviour's object becomes active, and
 * the tests change the set of behaviours before, during and after a broadcast.
 */
#include "core/NaloBehaviour.h"
#include "core/SingletonBehaviour.h"

#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using nalo::NaloBehaviour;
using nalo::SingletonBehaviour;
using testing_support::TestEngine;
using Heard = std::vector<std::string>;

// What the behaviours heard, as "object hook", in order.
Heard& heard() {
  // The list lives as long as the test program, so lines from one test would show up in the next
  // if the fixture did not clear it.
  static Heard lines;
  return lines;
}

// Notes every hook; `onStarted` runs inside the started broadcast.
class Listener : public NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "TestListener";
  std::function<void()> onStarted;

 protected:
  void OnLevelInitialized() override { Note("initialized"); }
  void OnLevelStarted() override {
    Note("started");
    if (onStarted) onStarted();
  }
  void OnLevelFinished(bool success) override { Note(success ? "won" : "lost"); }
  void OnLevelClosed() override { Note("closed"); }

 private:
  // Each hook notes itself before doing anything else, so a hook that then throws or destroys
  // something has still left its line.
  void Note(const char* what) { heard().push_back(gameObject().name() + " " + what); }
};

class Manager : public SingletonBehaviour<Manager> {
 public:
  static constexpr std::string_view TypeName = "TestManager";
  // Describing the field lets scene JSON set the id, by which the tests tell one instance from
  // another.
  static void Describe(engine::FieldTable& f) { f.Add("id", &Manager::id); }
  int id = 0;

 protected:
  void OnLevelStarted() override { heard().push_back("manager " + std::to_string(id)); }
};

class NaloBehaviourTest : public ::testing::Test {
 protected:
  NaloBehaviourTest() {
    heard().clear();
    // The types must be known to the engine before a scene names them as "TestListener" or
    // "TestManager".
    t.Engine().types().AddComponent<Listener>();
    t.Engine().types().AddComponent<Manager>();
  }

  Listener& Add(const char* name, bool active = true) {
    GameObject& object = t.World().CreateObject(name);
    // The object's state is set before the component is added; an inactive object therefore keeps
    // its listener from registering until it is activated.
    object.SetActive(active);
    return *object.AddComponent<Listener>();
  }

  TestEngine t;
};

TEST_F(NaloBehaviourTest, BroadcastsReachBehavioursInTheOrderTheyRegisteredNotTheOrderTheyWereMade) {
  Listener& late = Add("A", false);  // registers once its object is active
  Add("B");
  Add("C");
  late.gameObject().SetActive(true);

  NaloBehaviour::TriggerLevelInitialized();
  NaloBehaviour::TriggerLevelStarted();
  NaloBehaviour::TriggerLevelFinished(true);
  NaloBehaviour::TriggerLevelFinished(false);
  NaloBehaviour::TriggerLevelClosed();
  EXPECT_EQ(heard(), (Heard{"B initialized", "C initialized", "A initialized", "B started", "C started", "A started",
                            "B won", "C won", "A won", "B lost", "C lost", "A lost", "B closed", "C closed",
                            "A closed"}));
}

TEST_F(NaloBehaviourTest, ABehaviourDestroyedDuringABroadcastHearsItUntilTheFramesEndUnlessFreedAtOnce) {
  Listener& a = Add("A");
  Listener& b = Add("B");
  Listener& c = Add("C");
  // Destroy only marks B's object until the frame ends, so B, still registered, hears the rest of
  // this broadcast.
  a.onStarted = [&] { t.World().Destroy(b.gameObject()); };
  NaloBehaviour::TriggerLevelStarted();
  EXPECT_EQ(heard(), (Heard{"A started", "B started", "C started"}));

  t.Step();  // frees B
  heard().clear();
  // DestroyImmediate frees the component on the spot, so the running broadcast has to skip C's
  // entry instead of calling into freed memory.
  a.onStarted = [&] { t.World().DestroyImmediate(c); };
  NaloBehaviour::TriggerLevelStarted();
  EXPECT_EQ(heard(), (Heard{"A started"}));

  heard().clear();
  a.onStarted = nullptr;
  NaloBehaviour::TriggerLevelStarted();
  EXPECT_EQ(heard(), (Heard{"A started"}));
}

TEST_F(NaloBehaviourTest, ABehaviourRegisteredDuringABroadcastHearsItAndAThrowingHookStopsNoOne) {
  Listener& a = Add("A");
  Add("B").onStarted = [] { throw std::runtime_error("broken hook"); };
  // D registers while the broadcast is running and is appended after B, so the same pass still
  // gets to it, past B's exception.
  a.onStarted = [&] { Add("D"); };
  NaloBehaviour::TriggerLevelStarted();
  EXPECT_EQ(heard(), (Heard{"A started", "B started", "D started"}));
  EXPECT_TRUE(t.Log().Contains("broken hook"));
}

TEST_F(NaloBehaviourTest, ASecondInstanceLosesOnlyItsComponentAndInstanceKeepsTheFirst) {
  t.LoadSceneJson(R"({"objects": [
    {"name": "First", "components": [{"type": "TestManager", "fields": {"id": 1}}]},
    {"name": "Second", "components": [{"type": "TestManager", "fields": {"id": 2}}, {"type": "TestListener"}]}]})");
  ASSERT_NE(Manager::Instance(), nullptr);
  // Scene objects come up in file order, so the manager with id 1 claims the instance before the
  // one with id 2.
  EXPECT_EQ(Manager::Instance()->id, 1);
  NaloBehaviour::TriggerLevelStarted();
  EXPECT_EQ(heard(), (Heard{"manager 1", "Second started"}));  // the second never registered

  // The surplus component is freed at the end of the frame; its object and the listener beside it
  // stay.
  t.Step();
  Listener* kept = t.World().FindFirst<Listener>();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->gameObject().name(), "Second");
  EXPECT_EQ(kept->gameObject().GetComponent<Manager>(), nullptr);
  EXPECT_EQ(Manager::Instance()->id, 1);
}

TEST_F(NaloBehaviourTest, ASceneLoadReplacesTheSingletonAndTheBroadcastsFollowTheNewScene) {
  Listener& root = Add("Root");
  // Root survives both loads and keeps its early place in the order, so it is heard before the
  // manager of the second level.
  t.World().KeepAcrossSceneLoads(root.gameObject());
  t.LoadSceneJson(R"({"objects": [{"name": "Level", "components": [{"type": "TestManager", "fields": {"id": 1}},
                                                                     {"type": "TestListener"}]}]})",
                  "Level1");
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->id, 1);

  t.LoadSceneJson(R"({"objects": [{"name": "Level", "components": [{"type": "TestManager", "fields": {"id": 2}}]}]})",
                  "Level2");
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->id, 2);
  NaloBehaviour::TriggerLevelStarted();
  // The listener and manager of Level1 went with their scene: neither a "Level started" nor a
  // "manager 1" line appears.
  EXPECT_EQ(heard(), (Heard{"Root started", "manager 2"}));
}

TEST_F(NaloBehaviourTest, ADestroyedInstanceReadsEmptyAndTheNextInstanceTakesItsPlace) {
  Manager* first = t.World().CreateObject("First").AddComponent<Manager>();
  t.World().Destroy(*first);
  EXPECT_EQ(Manager::Instance(), first);  // until the frame's end frees it
  t.Step();
  EXPECT_EQ(Manager::Instance(), nullptr);

  Manager* next = t.World().CreateObject("Next").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), next);
  NaloBehaviour::TriggerLevelStarted();
  // The id was never set, so it is the default 0; a single line shows that the destroyed manager
  // no longer listens.
  EXPECT_EQ(heard(), (Heard{"manager 0"}));
}

}  // namespace
