/*
 * Checks when and in what order a World calls component hooks, by letting test components append
 * "label.hook" strings to one shared journal that is compared with an exact list. A label travels
 * through the global nextLabel, which has to be set before AddComponent because the constructor
 * reads it. The fixture empties the journal before each test, and many tests empty it again after
 * their setup so that only the step of interest is compared. The last tests turn to copying an
 * object tree and to reparenting.
 */
#include "engine/data/Describe.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

std::vector<std::string> lifecycleJournal;
std::string nextLabel;  // AddComponent runs OnCreate before it returns, so labels come in first

class Recorder : public Component {
 public:
  static constexpr std::string_view TypeName = "Recorder";
  // Read during construction, so the label is in place before any hook writes an entry. nextLabel
  // is not cleared afterwards: a Recorder made without setting it repeats the last label.
  std::string label = nextLabel;

 protected:
  void OnCreate() override { lifecycleJournal.push_back(label + ".create"); }
  void OnEnable() override { lifecycleJournal.push_back(label + ".enable"); }
  void OnDisable() override { lifecycleJournal.push_back(label + ".disable"); }
  void OnStart() override { lifecycleJournal.push_back(label + ".start"); }
  void OnUpdate() override { lifecycleJournal.push_back(label + ".update"); }
  void OnLateUpdate() override { lifecycleJournal.push_back(label + ".late"); }
  void OnDestroy() override { lifecycleJournal.push_back(label + ".destroy"); }
};

class EarlyRecorder : public Recorder {
 public:
  static constexpr std::string_view TypeName = "EarlyRecorder";
  // Lower values run first, so -1 puts this ahead of plain Recorders, which set no order here,
  // even ones created earlier.
  static constexpr int ExecutionOrder = -1;
};

Recorder& AddRecorder(GameObject& object, std::string label) {
  nextLabel = std::move(label);
  return *object.AddComponent<Recorder>();
}

// One frame. OnStart has no call of its own: it happens inside RunUpdate, ahead of the updates.
// The flush comes last, so an object passed to Destroy during the updates stays until both passes
// are over.
void Frame(World& world) {
  world.RunUpdate();
  world.RunLateUpdate();
  world.FlushDestroyed();
}

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is global and outlives each test, so entries of the previous test have to go
  // first.
  void SetUp() override { lifecycleJournal.clear(); }
  World world;
};

TEST_F(Lifecycle, CreationRunsAtOnceAndTheFirstFrameStepRunsBeforeTheFirstUpdate) {
  GameObject& object = world.CreateObject("a");
  AddRecorder(object, "a");
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"a.create", "a.enable"}));
  Frame(world);
  // The second frame adds only a.update and a.late, which shows that OnStart runs once.
  Frame(world);
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.late", "a.update",
                                               "a.late"}));
}

TEST_F(Lifecycle, ExecutionOrderRunsLowerFirstThenCreationOrder) {
  AddRecorder(world.CreateObject("first"), "first");
  nextLabel = "early";
  world.CreateObject("early").AddComponent<EarlyRecorder>();
  AddRecorder(world.CreateObject("second"), "second");
  lifecycleJournal.clear();
  Frame(world);
  // Each phase covers all three components before the next begins. "early" was created second but
  // leads with its order of -1; the other two tie and keep their creation order.
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"early.start", "first.start", "second.start", "early.update",
                                               "first.update", "second.update", "early.late", "first.late",
                                               "second.late"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
  GameObject& object = world.CreateObject("a");
  Recorder& recorder = AddRecorder(object, "a");
  engine::Ref<GameObject> objectRef(object);
  engine::Ref<Recorder> componentRef(recorder);
  Frame(world);
  lifecycleJournal.clear();

  world.Destroy(object);
  EXPECT_TRUE(objectRef) << "still there until the frame ends";
  // The object still gets this update after Destroy; disable and destroy wait for the flush.
  // RunLateUpdate is not called, so no a.late is expected.
  world.RunUpdate();
  world.FlushDestroyed();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"a.update", "a.disable", "a.destroy"}));
}

// Hooks that destroy or activate other objects while a tree is being destroyed: each nested
// walk must finish its own tree and leave the outer one intact.
class Meddler : public Recorder {
 public:
  static constexpr std::string_view TypeName = "Meddler";
  // Both callbacks start empty and are tested before use, because calling an empty std::function
  // throws.
  std::function<void()> onDisable;
  std::function<void()> onDestroy;

 protected:
  void OnDisable() override {
    // The base hook goes first so that this object's own entry precedes whatever the callback sets
    // off.
    Recorder::OnDisable();
    if (onDisable) onDisable();
  }
  void OnDestroy() override {
    Recorder::OnDestroy();
    if (onDestroy) onDestroy();
  }
};

TEST_F(Lifecycle, HooksThatDestroyOrActivateOtherTreesDuringADestroyRunToTheEnd) {
  GameObject& a = world.CreateObject("a");
  GameObject& a1 = world.CreateObject("a1");
  a1.transform().SetParent(&a.transform());
  nextLabel = "a";
  Meddler& meddler = *a.AddComponent<Meddler>();
  AddRecorder(a1, "a1");
  GameObject& b = world.CreateObject("b");
  GameObject& b1 = world.CreateObject("b1");
  b1.transform().SetParent(&b.transform());
  AddRecorder(b, "b");
  AddRecorder(b1, "b1");
  GameObject& c = world.CreateObject("c");
  // c is inactive before c1 is put below it and given a Recorder, so c1's OnCreate is still
  // pending when the walk over a's tree begins.
  c.SetActive(false);
  GameObject& c1 = world.CreateObject("c1");
  c1.transform().SetParent(&c.transform());
  AddRecorder(c1, "c1");
  meddler.onDisable = [&] { c.SetActive(true); };
  meddler.onDestroy = [&] { world.DestroyImmediate(b); };
  engine::Ref<GameObject> a1Ref(a1), b1Ref(b1), c1Ref(c1);
  lifecycleJournal.clear();

  world.DestroyImmediate(a);
  // A tree is disabled parent first, then destroyed parent first. a.disable activates c, so c1's
  // two entries land before a1.disable; a.destroy destroys b, so the four entries of b's tree land
  // before a1.destroy ends the outer walk.
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"a.disable", "c1.create", "c1.enable", "a1.disable", "a.destroy",
                                               "b.disable", "b1.disable", "b.destroy", "b1.destroy", "a1.destroy"}));
  world.FlushDestroyed();
  EXPECT_FALSE(a1Ref);
  EXPECT_FALSE(b1Ref);
  ASSERT_TRUE(c1Ref);
  EXPECT_TRUE(c1.activeInHierarchy());
  // Six objects were made and a, a1, b and b1 are gone. The count of 2 is c and c1, so children
  // count as well as roots.
  EXPECT_EQ(world.activeScene().objectCount(), 2);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThem) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child");
  child.transform().SetParent(&parent.transform());
  AddRecorder(child, "child");
  lifecycleJournal.clear();

  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // activeSelf is the child's own flag and stays set; activeInHierarchy also depends on the
  // parents.
  EXPECT_TRUE(child.activeSelf());
  // A frame spent inactive must add no start or update entry. No frame follows the reactivation,
  // so child.start is missing from the list too.
  Frame(world);
  parent.SetActive(true);
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"child.disable", "child.enable"}));
}

TEST_F(Lifecycle, AnObjectCreatedInactiveIsCreatedWhenFirstActivated) {
  GameObject& parent = world.CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = world.CreateObject("child");
  child.transform().SetParent(&parent.transform());
  // The Recorder is constructed here, but its hooks wait, since the parent is inactive even though
  // the child's own flag is not cleared. Its label was stored at construction and is still right
  // when they run.
  AddRecorder(child, "child");
  EXPECT_TRUE(lifecycleJournal.empty());
  parent.SetActive(true);
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"child.create", "child.enable"}));
}

class Spawner : public Component {
 public:
  static constexpr std::string_view TypeName = "Spawner";

 protected:
  void OnUpdate() override {
    if (spawned_) return;
    // Set before adding, so just one Recorder is ever made; without the flag every frame would add
    // another.
    spawned_ = true;
    AddRecorder(gameObject(), "spawned");
  }

 private:
  bool spawned_ = false;
};

TEST_F(Lifecycle, AComponentAddedDuringAnUpdateStartsInTheNextFrame) {
  world.CreateObject("spawner").AddComponent<Spawner>();
  Frame(world);
  // The Recorder is created and enabled inside AddComponent, in the middle of the update pass, yet
  // gets neither update nor late update in that frame.
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"spawned.create", "spawned.enable"}));
  lifecycleJournal.clear();
  Frame(world);
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"spawned.start", "spawned.update", "spawned.late"}));
}

class Thrower : public Component {
 public:
  static constexpr std::string_view TypeName = "Thrower";

 protected:
  void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
  engine::LogCapture log;
  world.CreateObject("thrower").AddComponent<Thrower>();
  // Created after the thrower and with the same order, so a.update in the journal shows that the
  // pass went on past the exception.
  AddRecorder(world.CreateObject("a"), "a");
  lifecycleJournal.clear();
  Frame(world);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "Thrower on 'thrower': boom"));
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"a.start", "a.update", "a.late"}));
}

class Holder : public Component {
 public:
  static constexpr std::string_view TypeName = "Holder";
  // Lists the fields that Instantiate carries over to a copy. Recorder describes none of its own,
  // so its label is not among them.
  static void Describe(engine::FieldTable& f) {
    f.Add("inside", &Holder::inside).Add("outside", &Holder::outside).Add("count", &Holder::count);
  }
  engine::Ref<Recorder> inside;
  engine::Ref<GameObject> outside;
  int count = 0;
};

TEST_F(Lifecycle, InstantiateCopiesFieldsAndPointsInternalReferencesAtTheCopies) {
  GameObject& outsider = world.CreateObject("outsider");
  GameObject& root = world.CreateObject("root");
  GameObject& child = world.CreateObject("child");
  child.transform().SetParent(&root.transform());
  Recorder& recorder = AddRecorder(child, "original");
  // Changed after construction to tell copying from constructing: a copied label would read "not
  // stored", while the copy's constructor picks up "original", still held in nextLabel.
  recorder.label = "not stored";
  auto* holder = root.AddComponent<Holder>();
  holder->inside = &recorder;
  holder->outside = &outsider;
  holder->count = 7;
  root.transform().SetLocalPosition({1, 2, 3});
  lifecycleJournal.clear();

  GameObject& copy = world.Instantiate(root);
  auto* copiedHolder = copy.GetComponent<Holder>();
  ASSERT_NE(copiedHolder, nullptr);
  EXPECT_EQ(copiedHolder->count, 7);
  // outsider is not below root, so the copy keeps pointing at the same object. The Recorder is
  // below root, so that reference has to move to its counterpart.
  EXPECT_EQ(copiedHolder->outside.Get(), &outsider);
  ASSERT_TRUE(copiedHolder->inside);
  EXPECT_NE(copiedHolder->inside.Get(), &recorder);
  // Being a different Recorder is not enough: it must be the one on the copy's own first child.
  EXPECT_EQ(&copiedHolder->inside->gameObject(), &copy.transform().GetChild(0).gameObject());
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(lifecycleJournal, (std::vector<std::string>{"original.create", "original.enable"}))
      << "the copy's label is not a stored field: it comes from its constructor";
}

TEST_F(Lifecycle, ReparentingKeepsOrResetsTheWorldPlacement) {
  GameObject& parent = world.CreateObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  GameObject& a = world.CreateObject("a");
  a.transform().SetLocalPosition({0, 0, 5});
  GameObject& b = world.CreateObject("b");
  b.transform().SetLocalPosition({0, 0, 5});

  a.transform().SetParent(&parent.transform(), true);
  b.transform().SetParent(&parent.transform(), false);
  // The 90 degree turn leaves float rounding errors, so positions are compared within 1e-4 instead
  // of exactly.
  auto near = [](glm::vec3 x, glm::vec3 y) { return glm::length(x - y) < 1e-4f; };
  EXPECT_TRUE(near(a.transform().position(), {0, 0, 5}));
  EXPECT_TRUE(near(b.transform().position(), {15, 0, 0})) << "local (0,0,5) turned 90 degrees about y points at +x";
  // a was attached first and holds index 0, which puts b at 1 until it is moved to the front.
  EXPECT_EQ(b.transform().siblingIndex(), 1);
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(&parent.transform().GetChild(0), &b.transform());

  // a is already a child of parent, so this would make parent its own ancestor. The call leaves it
  // at the top level.
  parent.transform().SetParent(&a.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr) << "a cycle is refused";
}

}  // namespace
