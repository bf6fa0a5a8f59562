/*
 * Registers the road settings under the names by which an asset file gives them.
 */
#include "track/RoadData.h"

#include "engine/data/Describe.h"
#include "engine/data/Prefab.h"

namespace nalo {

// Each string is a key in the asset's "fields" object, as in the example in the header. Renaming
// one here cuts it off from the files that already use it, even when the member keeps its name. A
// new setting needs a line here as well as its member, or the file has no way to set it.
void RoadData::Describe(engine::FieldTable& f) {
  f.Add("resolution", &RoadData::resolution)
      .Add("optimize", &RoadData::optimize)
      .Add("isStatic", &RoadData::isStatic)
      .Add("angleThreshold", &RoadData::angleThreshold)
      .Add("hardEdges", &RoadData::hardEdges)
      .Add("keepAspectUV", &RoadData::keepAspectUV)
      .Add("roadMaterial", &RoadData::roadMaterial)
      .Add("roadCapMaterial", &RoadData::roadCapMaterial)
      .Add("roadLayer", &RoadData::roadLayer)
      .Add("roadShapeTranspose", &RoadData::roadShapeTranspose)
      .Add("roadHeight", &RoadData::roadHeight)
      .Add("roadWidth", &RoadData::roadWidth)
      .Add("doRoadPartObjects", &RoadData::doRoadPartObjects)
      .Add("roadStartCapTemplate", &RoadData::roadStartCapTemplate)
      .Add("roadEndCapTemplate", &RoadData::roadEndCapTemplate)
      .Add("doRails", &RoadData::doRails)
      .Add("railHeight", &RoadData::railHeight)
      .Add("railWidth", &RoadData::railWidth)
      .Add("railMaterial", &RoadData::railMaterial)
      .Add("railCapMaterial", &RoadData::railCapMaterial)
      .Add("railLayer", &RoadData::railLayer)
      .Add("railMeshTranspose", &RoadData::railMeshTranspose)
      .Add("doBarrier", &RoadData::doBarrier)
      .Add("barrier", &RoadData::barrier)
      .Add("barrierSpacing", &RoadData::barrierSpacing)
      .Add("translation", &RoadData::translation);
}

}  // namespace nalo
