#pragma once
// Small scenes for the physics tests: a headless engine, a component that writes down every
// contact and trigger callback it receives, and helpers to find objects and their parts.

#include "engine/data/Describe.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace physics_test {

// Every callback, in the order they came, across all objects: "Ball CollisionEnter Wall".
inline std::vector<std::string> journal;

class ContactLog : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ContactLog";

  std::vector<std::string> events;  // this object's: "CollisionEnter Wall"
  engine::Collision lastCollision;  // copied without its contact list
  std::vector<engine::ContactPoint> lastContacts;
  // Runs after an enter is written down: what a test wants a callback to do.
  std::function<void(ContactLog& self, engine::Collider& other)> onEnter;

  [[nodiscard]] int Count(std::string_view event) const {
    int n = 0;
    for (const std::string& e : events) n += e == event ? 1 : 0;
    return n;
  }
  // The events without the stays, which depend on how many steps the contact lasted.
  [[nodiscard]] std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
      if (e.find("Stay") == std::string::npos) out.push_back(e);
    }
    return out;
  }

 protected:
  void OnCollisionEnter(const engine::Collision& c) override {
    Note("CollisionEnter", c);
    if (onEnter) onEnter(*this, *c.collider);
  }
  void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter(engine::Collider& other) override {
    Note("TriggerEnter", other);
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }

 private:
  void Note(std::string_view what, const engine::Collision& c) {
    lastCollision = c;
    lastContacts.assign(c.contacts.begin(), c.contacts.end());
    lastCollision.contacts = {};
    Note(what, *c.collider);
  }
  void Note(std::string_view what, engine::Collider& other) {
    events.push_back(std::string(what) + " " + other.gameObject().name());
    journal.push_back(gameObject().name() + " " + events.back());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    journal.clear();
    t.Engine().types().AddComponent<ContactLog>();
  }

  engine::Scene& Load(std::string_view json) {
    engine::Scene* scene = t.LoadSceneJson(json);
    EXPECT_NE(scene, nullptr);
    return *scene;
  }
  engine::GameObject& Object(std::string_view name) {
    for (engine::Transform* root : t.World().activeScene().rootTransforms()) {
      if (root->gameObject().name() == name) return root->gameObject();
      for (engine::Transform* child : root->children()) {
        if (child->gameObject().name() == name) return child->gameObject();
      }
    }
    ADD_FAILURE() << "no object named " << name;
    return t.World().CreateObject(std::string(name));
  }
  template <class T>
  T& Get(std::string_view name) {
    T* found = Object(name).GetComponent<T>();
    EXPECT_NE(found, nullptr) << name << " has no " << T::TypeName;
    return *found;
  }
  ContactLog& Log(std::string_view name) { return Get<ContactLog>(name); }
  engine::Rigidbody& Body(std::string_view name) { return Get<engine::Rigidbody>(name); }

  // Whole fixed steps of 0.02 s, one per frame.
  void Steps(int count) { t.Step(count, 0.02); }

  testing_support::TestEngine t;
};

// A ball that ignores gravity, with a bounciness that wins over any wall's.
inline std::string Ball(std::string_view name, std::string_view position, std::string_view extra = "") {
  return R"({"name": ")" + std::string(name) + R"(", "position": )" + std::string(position) +
         std::string(extra) + R"(, "components": [
      {"type": "Rigidbody", "fields": {"useGravity": false, "collisionDetection": "Continuous"}},
      {"type": "SphereCollider", "fields": {"radius": 0.5, "material": {"bounciness": 1, "bounceCombine": "Maximum", "friction": 0}}},
      {"type": "ContactLog"}]})";
}

// A box collider without a body.
inline std::string Box(std::string_view name, std::string_view position, std::string_view size, bool trigger,
                       std::string_view extra = "") {
  return R"({"name": ")" + std::string(name) + R"(", "position": )" + std::string(position) + std::string(extra) +
         R"(, "components": [
      {"type": "BoxCollider", "fields": {"size": )" +
         std::string(size) + R"(, "isTrigger": )" + (trigger ? "true" : "false") + R"(}},
      {"type": "ContactLog"}]})";
}

inline std::string SceneOf(std::initializer_list<std::string> objects) {
  std::string json = R"({"objects": [)";
  bool first = true;
  for (const std::string& o : objects) {
    json += (first ? "" : ",") + o;
    first = false;
  }
  return json + "]}";
}

}  // namespace physics_test
