/*
 * Runs the sliceable once, on the first trigger contact with the tagged object.
 */
#include "game/SliceOnContact.h"

#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/NaloSlicing.h"

namespace nalo {

void SliceOnContact::Describe(engine::FieldTable& f) {
  engine::Component::Describe(f);
  f.Add("sliceable", &SliceOnContact::sliceable);
}

void SliceOnContact::OnTriggerEnter(engine::Collider& other) {
  if (done_ || !sliceable || !other.gameObject().CompareTag("Player")) return;
  // Set before Execute, so a contact raised during the cut can't start another.
  done_ = true;
  sliceable->Execute();
}

}  // namespace nalo
