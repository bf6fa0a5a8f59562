/*
 * Moves a character between animation and physics by changing the animator, the bodies and the
 * colliders together. Open, Close and the creation hook all go through Switch, so the starting
 * state takes the same path as any later change.
 */
#include "kit/Ragdoll.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"

namespace nalo {

void Ragdoll::Describe(engine::FieldTable& f) {
  f.Add("awakeStatus", &Ragdoll::awakeStatus)
      .Add("ForcePart", &Ragdoll::ForcePart)
      .Add("Rigidbodies", &Ragdoll::Rigidbodies)
      .Add("Colliders", &Ragdoll::Colliders);
}

void Ragdoll::OnCreate() {
  // Without an animator on this object the reference stays empty, and Switch then changes only
  // bodies and colliders.
  if (engine::Animator* animator = GetComponent<engine::Animator>()) animator_.Reset(animator);
  if (awakeStatus == AwakeStatus::CloseOnAwake) {
    Close();
  } else {
    Open();
  }
}

void Ragdoll::Open() { Switch(true); }

void Ragdoll::Close() { Switch(false); }

void Ragdoll::Switch(bool open) {
  if (engine::Animator* animator = animator_.Get()) animator->SetEnabled(!open);
  if (Rigidbodies.empty()) return;
  // Set before the callback, so a listener that asks isOpen gets the new state. With no bodies
  // this line is not reached and isOpen keeps its old value.
  open_ = open;
  for (const engine::Ref<engine::Rigidbody>& body : Rigidbodies) {
    if (body) body->SetIsKinematic(!open);
  }
  for (const engine::Ref<engine::Collider>& collider : Colliders) {
    if (collider) collider->SetIsTrigger(!open);
  }
  if (StatusChangedEvent) StatusChangedEvent(open);
}

void Ragdoll::AutoFindReferences() {
  std::vector<engine::Rigidbody*> bodies;
  gameObject().GetComponentsInChildren(bodies, true);
  Rigidbodies.assign(bodies.begin(), bodies.end());
  // Both lists are replaced, so entries set by hand are lost.
  Colliders.clear();
  std::vector<engine::Collider*> colliders;
  for (engine::Rigidbody* body : bodies) {
    colliders.clear();
    body->gameObject().GetComponents(colliders);
    Colliders.insert(Colliders.end(), colliders.begin(), colliders.end());
  }
}

void Ragdoll::ApplyForceTargetPart(const glm::vec3& force) {
  if (engine::Rigidbody* body = ForcePart.Get()) body->AddForce(force);
}

void Ragdoll::ApplyForceAllParts(const glm::vec3& force) {
  for (const engine::Ref<engine::Rigidbody>& body : Rigidbodies) {
    if (body) body->AddForce(force);
  }
}

}  // namespace nalo
