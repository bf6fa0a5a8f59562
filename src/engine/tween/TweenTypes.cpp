/*
 * Adds EaseCurve as an asset and TweenPlayer as a component to the caller's registry.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

void RegisterTweenTypes(TypeRegistry& registry) {
  registry.AddAsset<EaseCurve>();
  registry.AddComponent<TweenPlayer>();
}

}  // namespace engine
