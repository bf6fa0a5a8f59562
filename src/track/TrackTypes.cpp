/*
 * Registers the track classes in one call: seven component types through AddComponent and the
 * asset type RoadData through AddAsset.
 */
#include "track/TrackTypes.h"

#include "engine/data/TypeRegistry.h"
#include "track/ObjectGenerator.h"
#include "track/ObjectGroup.h"
#include "track/PathGenerator.h"
#include "track/PathPart.h"
#include "track/RoadData.h"
#include "track/RoadGenerator.h"
#include "track/RoadPart.h"
#include "track/SplineFollower.h"

namespace nalo {

// A new track class that files should name needs its own line here.
void RegisterTrackTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<RoadGenerator>();
  registry.AddComponent<RoadPart>();
  registry.AddComponent<PathGenerator>();
  registry.AddComponent<PathPart>();
  registry.AddComponent<ObjectGenerator>();
  registry.AddComponent<ObjectGroup>();
  registry.AddComponent<SplineFollower>();
  registry.AddAsset<RoadData>();
}

}  // namespace nalo
