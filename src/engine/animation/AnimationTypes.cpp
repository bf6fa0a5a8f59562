/*
 * Makes the animation assets and components known to the type registry; data that names these
 * types can be read only after this has run.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
  registry.AddAsset<AnimationClip>();
  registry.AddAsset<AnimatorController>();
  registry.AddComponent<Animator>();
  registry.AddComponent<ClipPlayer>();
}

}  // namespace engine
