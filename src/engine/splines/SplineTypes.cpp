/*
 * Adds four spline-related component types to the caller's registry in one call; it keeps no state
 * of its own, so the order among them is free.
 */
#include "engine/splines/SplineTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/splines/ShapeModules.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"
#include "engine/splines/SplineGenerator.h"

namespace engine {

void RegisterSplineTypes(TypeRegistry& registry) {
  registry.AddComponent<Spline>();
  registry.AddComponent<ShapeRectangle>();
  registry.AddComponent<SplineGenerator>();
  registry.AddComponent<SplineController>();
}

}  // namespace engine
