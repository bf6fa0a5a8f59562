/*
 * Looks up the Multiplier on its own object at creation and hands it to the first tagged visitor
 * able to take it.
 */
#include "kit/ApplyMultiplier.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "kit/KitNames.h"

namespace nalo {

void ApplyMultiplier::OnCreate() {
  if (Multiplier* found = GetComponent<Multiplier>()) multiplier_.Reset(found);
}

void ApplyMultiplier::OnTriggerEnter(engine::Collider& other) {
  if (executed_ || !multiplier_ || !other.gameObject().CompareTag(Tags::PLAYER)) return;
  IMultipliable* carried = other.gameObject().GetComponent<IMultipliable>();
  if (carried == nullptr) return;
  // Set only once an IMultipliable is found, so a tagged object without one leaves the gate
  // unspent.
  executed_ = true;
  carried->ApplyMultiplier(*multiplier_);
}

}  // namespace nalo
