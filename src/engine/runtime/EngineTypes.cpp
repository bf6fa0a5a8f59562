#include "engine/runtime/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/slicing/SlicingTypes.h"
#include "engine/splines/SplineTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  // The scene core brings no component classes that files name: transforms are written as an
  // object's position, rotation and scale, and prefabs are files of their own.
  RegisterAudioTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterRenderTypes(registry);
  RegisterAnimationTypes(registry);
  RegisterTweenTypes(registry);
  RegisterUiTypes(registry);
  RegisterSplineTypes(registry);
  RegisterSlicingTypes(registry);
}

}  // namespace engine
