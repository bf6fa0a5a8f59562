#pragma once
// Collider: the base of the shapes that take part in physics (BoxCollider, SphereCollider,
// CapsuleCollider, MeshCollider). A collider is in the physics world while it is enabled on an
// active object of a live scene.
//
// A collider moves with the nearest enabled Rigidbody on its object or above it; a collider
// without one follows its object's transform (moving it by its transform is how kinematic
// scenery works, and still raises trigger and collision events). A trigger collider does not
// block anything: it reports what enters, stays in and leaves it (OnTriggerEnter/Stay/Exit).
//
// Contact and trigger callbacks go to every enabled component of the collider's object and,
// when the collider moves with a body on another object, of the body's object as well.

#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace engine {

class Rigidbody;
struct ShapeDescription;

namespace detail {
struct ColliderRecord;
}

class Collider : public Component {
 public:
  static constexpr std::string_view TypeName = "Collider";
  static void Describe(FieldTable& f);  // isTrigger, material
  ~Collider() override;

  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  [[nodiscard]] const PhysicsMaterial& material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material);

  // The nearest enabled Rigidbody on an active object from this object up; null when none.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;

  // In world axes, from the object's current transform.
  [[nodiscard]] virtual Bounds bounds() const;
  // In the object's axes, before its scale: the box the shape fills in its own space.
  [[nodiscard]] virtual Bounds localBounds() const = 0;

  // The shape as the physics world builds it (centre, size, ...), in the object's space.
  virtual void DescribeShape(ShapeDescription& out) const = 0;

 protected:
  Collider() = default;
  // Colliders join the physics world when enabled and leave it when disabled or destroyed.
  void OnEnable() override;
  void OnDisable() override;
  // Subclasses call this after a change of a shape field, so that the world rebuilds the shape
  // before its next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  PhysicsMaterial material_;
  detail::ColliderRecord* record_ = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
