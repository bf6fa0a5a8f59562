/*
 * Cuts a character through an asynchronous engine call. Execute checks the slicer, Slice finds the
 * Sliceable, takes a new slice id and requests the cut, and the callback passes a successful
 * result to the subclass, which pushes the positive part.
 */
#include "game/NaloSlicing.h"

#include "engine/base/Log.h"
#include "engine/data/Describe.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/slicing/Sliceable.h"

#include <vector>

namespace nalo {

void NaloSlicer::BeginNewSlice() { sliceId_ = engine::NewSliceId(); }

void NaloSliceable::Describe(engine::FieldTable& f) {
  engine::Component::Describe(f);
  f.Add("sliceableCharacter", &NaloSliceable::sliceableCharacter)
      .Add("skinnedMR", &NaloSliceable::skinnedMR)
      .Add("slicer", &NaloSliceable::slicer);
}

void NaloSliceable::OnStart() {
  if (sliceableCharacter) _sliceableAsync = sliceableCharacter->GetComponent<engine::Sliceable>();
}

void NaloSliceable::Execute() {
  if (!slicer) {
    engine::Log::Error("{}: Execute without a slicer", gameObject().name());
    return;
  }
  Slice(*slicer);
}

void NaloSliceable::Slice(NaloSlicer& by) {
  // Repeats OnStart's lookup, for a character that was assigned or given its Sliceable later.
  if (!_sliceableAsync && sliceableCharacter) _sliceableAsync = sliceableCharacter->GetComponent<engine::Sliceable>();
  if (!_sliceableAsync || !skinnedMR) {
    engine::Log::Error("{}: nothing to slice (a Sliceable on the character and its skinned mesh are needed)", gameObject().name());
    return;
  }
  by.BeginNewSlice();
  const glm::vec3 up(0.f, 1.f, 0.f);
  // With a straight-up normal, the plane's distance is its height, so bounds centred at y = 1 are
  // cut at height 1.
  const float distance = skinnedMR->bounds().center.y;
  // The result may arrive after this component is gone, so the callback tests the Ref first.
  engine::Ref<NaloSliceable> self(this);
  _sliceableAsync->SliceAsync(up, distance, by.SliceID(), [self](const engine::SliceResult& result) {
    if (self && result.sliced) self->OnSliceComplete(result);
  });
}

void NaloSliceableCharacter::Describe(engine::FieldTable& f) {
  NaloSliceable::Describe(f);
  f.Add("upperBodyForce", &NaloSliceableCharacter::upperBodyForce);
}

void NaloSliceableCharacter::OnSliceComplete(const engine::SliceResult& result) {
  if (!result.positiveObject) return;
  std::vector<engine::Rigidbody*> bodies;
  result.positiveObject->GetComponentsInChildren(bodies, true);
  // Each body gets the full force, not a share of it.
  for (engine::Rigidbody* body : bodies) body->AddForce(upperBodyForce, engine::ForceMode::Force);
}

}  // namespace nalo
