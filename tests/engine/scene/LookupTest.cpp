/*
 * Checks how components are found through the object tree by class or by interface, and what
 * lookups, handles and root lists report after objects move, go inactive or are destroyed. Every
 * test starts from the same tree: root, child with a Wall, grandchild with a Door, and a separate
 * object with a second Door.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;

struct IInteractable {
  virtual ~IInteractable() = default;
  virtual int Strength() const = 0;
};

class Door : public engine::Component, public IInteractable {
 public:
  static constexpr std::string_view TypeName = "Door";
  int Strength() const override { return 3; }
};

class Wall : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Wall";
};

class Lookup : public ::testing::Test {
 protected:
  void SetUp() override {
    root.transform().SetLocalPosition({5, 0, 0});
    child.transform().SetParent(&root.transform(), false);
    grandchild.transform().SetParent(&child.transform(), false);
    grandchild.AddComponent<Door>();
    child.AddComponent<Wall>();
    other.AddComponent<Door>();
  }
  // Declared before the references below, whose initialisers call it.
  engine::World world;
  GameObject& root = world.CreateObject("root");
  GameObject& child = world.CreateObject("child");
  GameObject& grandchild = world.CreateObject("grandchild");
  GameObject& other = world.CreateObject("other");
};

TEST_F(Lookup, FindsComponentsByClassOrInterfaceUpAndDownTheTree) {
  EXPECT_EQ(root.GetComponent<Door>(), nullptr);
  ASSERT_NE(root.GetComponentInChildren<IInteractable>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<IInteractable>()->Strength(), 3);
  EXPECT_EQ(grandchild.GetComponentInParent<Wall>(), child.GetComponent<Wall>());
  // The search goes upward only, so the Wall on the child below root is not found.
  EXPECT_EQ(root.GetComponentInParent<Wall>(), nullptr);

  std::vector<IInteractable*> all;
  world.FindAll(all);
  // The Doors on grandchild and other; Wall does not implement the interface.
  EXPECT_EQ(all.size(), 2u);

  child.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Door>(), nullptr) << "inactive objects are skipped unless asked for";
  EXPECT_NE(root.GetComponentInChildren<Door>(true), nullptr);
}

TEST_F(Lookup, AnInterfaceHandleReadsEmptyOnceItsComponentIsDestroyed) {
  engine::Ref<IInteractable> door(grandchild.GetComponent<IInteractable>());
  ASSERT_TRUE(door);
  // Destroys the component alone, so grandchild itself can still be asked afterwards.
  world.DestroyImmediate(*grandchild.GetComponent<Door>());
  EXPECT_FALSE(door);
  EXPECT_EQ(grandchild.GetComponent<Door>(), nullptr);
}

TEST_F(Lookup, MovingAnObjectToTheTopLevelKeepsItsWorldPlacement) {
  grandchild.transform().SetParent(nullptr);
  EXPECT_EQ(grandchild.transform().parent(), nullptr);
  // The 5 comes from root alone, as child and grandchild sit at local zero.
  EXPECT_EQ(grandchild.transform().position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(&world.activeScene().rootTransforms().back()->gameObject(), &grandchild);
  EXPECT_EQ(child.transform().childCount(), 0);
}

TEST_F(Lookup, DestroyingAnObjectDestroysItsChildren) {
  engine::Ref<GameObject> kept(other);
  engine::Ref<GameObject> below(grandchild);
  world.Destroy(root);
  world.FlushDestroyed();
  EXPECT_FALSE(below);
  EXPECT_TRUE(kept);
  // root and other were the two top-level objects, so one is left.
  EXPECT_EQ(world.activeScene().rootTransforms().size(), 1u);
}

}  // namespace
