#pragma once
// Component: behaviour attached to a scene object. The engine calls its hooks at fixed moments
// of the frame (see World.h for the order). Hooks never run for objects of a prefab or of a
// scene that is still being built.
//
// A component class declares, as static members:
//   static constexpr std::string_view TypeName = "FireSystem";   // the name files use
//   static constexpr int ExecutionOrder = 0;  // lower runs first in every per-frame step
//   static void Describe(FieldTable& fields);  // its stored fields (call the base's first)
// and has a default constructor. All three are inherited when a class does not redeclare them.

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <string_view>
#include <vector>

namespace engine {

class Collider;
class FieldTable;
class GameObject;
class RoutineHandle;
class StagedRoutine;
class Transform;
struct Collision;
struct ComponentType;

class Component : public Object {
 public:
  static constexpr std::string_view TypeName = "Component";
  static constexpr int ExecutionOrder = 0;
  static void Describe(FieldTable&) {}

  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] const ComponentType& type() const { return *type_; }

  // A disabled component gets no per-frame hooks. Transforms cannot be disabled.
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const;

  template <class T>
  [[nodiscard]] T* GetComponent() const;

  // Staged routines of this component (engine/runtime/StagedRoutine.h), run by the engine's
  // RoutineScheduler. They end with the component, or when its object is inactive at a resume pass.
  RoutineHandle StartRoutine(StagedRoutine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  // Once, when the component first exists in a live scene on an active object; before OnEnable.
  // Other components of the same load or copy may not have run their OnCreate yet.
  virtual void OnCreate() {}
  // Each time the component becomes enabled on an active object (and after OnCreate).
  virtual void OnEnable() {}
  // Each time it stops being enabled and active, and before OnDestroy.
  virtual void OnDisable() {}
  // Once, in the first frame step where it is enabled and active, before its first OnUpdate.
  virtual void OnStart() {}
  // Every frame, while enabled and active.
  virtual void OnUpdate() {}
  // Every frame, after every OnUpdate, routine, animation and tween of the frame.
  virtual void OnLateUpdate() {}
  // Every fixed step, before the physics step.
  virtual void OnFixedUpdate() {}
  // After the physics step; the Collision and the other Collider are valid during the call only.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Once, when the component is freed, if OnCreate ran. Other objects freed in the same step
  // may already be gone: use Refs.
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;
  friend struct ComponentHooks;
  friend struct ComponentLifecycle;

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;      // OnCreate ran
  bool started_ = false;      // OnStart ran
  bool runningEnabled_ = false;  // OnEnable ran without a matching OnDisable yet
  bool inPendingStart_ = false;
};

// Calls a component's hooks from engine code outside the scene core (physics contacts).
struct ComponentHooks {
  static void CollisionEnter(Component& c, const Collision& k) { c.OnCollisionEnter(k); }
  static void CollisionStay(Component& c, const Collision& k) { c.OnCollisionStay(k); }
  static void CollisionExit(Component& c, const Collision& k) { c.OnCollisionExit(k); }
  static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
  static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
  static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
};

}  // namespace engine
