/*
 * Registers Sliceable, the one slicing component, with the registry it is given.
 */
#include "engine/slicing/SlicingTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/slicing/Sliceable.h"

namespace engine {

void RegisterSlicingTypes(TypeRegistry& registry) { registry.AddComponent<Sliceable>(); }

}  // namespace engine
