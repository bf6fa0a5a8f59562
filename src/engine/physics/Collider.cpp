/*
 * Ties a collider's life to the physics world. Enabling registers it and disabling or destroying
 * removes it, each time only if a world exists. While registered, record_ links to the world's
 * entry, and setters pass changes on through it; without a record they change just the fields.
 */
#include "engine/physics/Collider.h"

#include "engine/data/Describe.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/backend/Records.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Collider::Describe(FieldTable& f) {
  f.Add("isTrigger", &Collider::isTrigger_).Add("material", &Collider::material_);
}

Collider::~Collider() {
  if (record_ != nullptr && PhysicsWorld::TryCurrent() != nullptr) PhysicsWorld::TryCurrent()->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();  // a trigger is built as an object of its own
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
  material_ = material;
  // Copied straight into the record, so a new material does not mark the shape for rebuilding.
  if (record_ != nullptr) record_->material = material;
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
    // A disabled body does not end the search; the walk goes on to the parents.
    if (body != nullptr && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

Bounds Collider::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (record_ != nullptr) record_->shapeDirty = true;
}

}  // namespace engine
