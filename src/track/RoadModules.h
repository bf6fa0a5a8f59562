#pragma once
// The modules a road keeps in its generator's graph: those all parts share, and each part's own.
// They belong to the graph (SplineGenerator); these records only point at them, and a pointer
// counts as "there" only while the generator still owns its module.

namespace engine {
class MeshOutput;
class ObjectInput;
class ObjectOutput;
class PathInput;
class RasterPath;
class ShapeExtrusion;
class ShapeInput;
class ShapeTransform;
class VolumeCaps;
class VolumeMesh;
class VolumeSpots;
}  // namespace engine

namespace nalo {

struct RoadEssentialModules {
  engine::PathInput* path = nullptr;             // "Main Spline"
  engine::ShapeInput* pathShape = nullptr;       // "Path Shape"
  engine::ShapeInput* railShape = nullptr;       // "Rail Shape"
  engine::ObjectInput* railObjectInput = nullptr;  // the barrier object ("Barrier Placer Objects")
  engine::RasterPath* rasterPath = nullptr;      // the barriers' rasterised path
  engine::MeshOutput* createRailMesh = nullptr;  // every rail piece of every part
};

struct RoadPartModules {
  engine::ShapeExtrusion* roadExtrusion = nullptr;
  engine::ShapeExtrusion* railLExtrusion = nullptr;
  engine::ShapeExtrusion* railRExtrusion = nullptr;
  engine::ShapeTransform* roadShapeTrs = nullptr;
  engine::ShapeTransform* railRTrs = nullptr;
  engine::ShapeTransform* railLTrs = nullptr;
  engine::VolumeMesh* roadMesh = nullptr;
  engine::VolumeMesh* railLMesh = nullptr;
  engine::VolumeMesh* railRMesh = nullptr;
  engine::VolumeSpots* barrierLSpots = nullptr;
  engine::VolumeSpots* barrierRSpots = nullptr;
  engine::VolumeCaps* roadCaps = nullptr;
  engine::VolumeCaps* railLCaps = nullptr;
  engine::VolumeCaps* railRCaps = nullptr;
  engine::MeshOutput* createRoadMesh = nullptr;
  engine::ObjectOutput* railObjectLCreate = nullptr;
  engine::ObjectOutput* railObjectRCreate = nullptr;
};

}  // namespace nalo
