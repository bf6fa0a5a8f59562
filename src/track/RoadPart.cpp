/*
 * Builds one stretch of road as modules in the spline generator's graph and keeps their settings
 * in step with the road data. Init creates the part's own modules, InitNodes links them to each
 * other and to the modules shared through RoadEssentialModules, and UpdateRoadPart then writes
 * materials, sizes and the covered range into them. The range comes from the owning road's spline
 * length, so the part needs its owner before an update. Updates write only settings, while links
 * change only in InitNodes, so a feature switched on later needs its links made there first.
 */
#include "track/RoadPart.h"

#include "engine/base/Log.h"
#include "engine/data/Describe.h"
#include "engine/data/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/splines/ExtrusionModules.h"
#include "engine/splines/MeshOutput.h"
#include "engine/splines/ObjectModules.h"
#include "engine/splines/PathModules.h"
#include "engine/splines/ShapeModules.h"
#include "engine/splines/SplineGenerator.h"
#include "track/RoadData.h"
#include "track/RoadGenerator.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace nalo {

using engine::SplineGenerator;

// Only the stretch and the two end switches are described here; module pointers and end objects
// are runtime state that Init and InitNodes build again.
void RoadPart::Describe(engine::FieldTable& f) {
  GeneratorPartBase::Describe(f);
  f.Add("startPosition", &RoadPart::startPosition)
      .Add("roadLenght", &RoadPart::roadLenght)
      .Add("doRoadPartObjectStart", &RoadPart::doRoadPartObjectStart)
      .Add("doRoadPartObjectEnd", &RoadPart::doRoadPartObjectEnd);
}

// The part must already be in owner.roadParts, because its index there names the outputs. Earlier
// module pointers are dropped here without deleting what they point at, so a part that is built
// again goes through ReCreate first.
void RoadPart::Init(SplineGenerator& generator, RoadEssentialModules& essentialModules, const RoadData& roadData,
                    RoadGenerator& owner) {
  splineGenerator = &generator;
  roadGenerator = &owner;
  modules = {};
  RoadPartModules& m = modules;
  m.roadExtrusion = &generator.AddModule<engine::ShapeExtrusion>();
  m.railLExtrusion = &generator.AddModule<engine::ShapeExtrusion>();
  m.railRExtrusion = &generator.AddModule<engine::ShapeExtrusion>();
  m.roadShapeTrs = &generator.AddModule<engine::ShapeTransform>();
  m.railRTrs = &generator.AddModule<engine::ShapeTransform>();
  m.railLTrs = &generator.AddModule<engine::ShapeTransform>();
  m.roadMesh = &generator.AddModule<engine::VolumeMesh>();
  m.railLMesh = &generator.AddModule<engine::VolumeMesh>();
  m.railRMesh = &generator.AddModule<engine::VolumeMesh>();
  m.barrierLSpots = &generator.AddModule<engine::VolumeSpots>();
  m.barrierRSpots = &generator.AddModule<engine::VolumeSpots>();
  m.roadCaps = &generator.AddModule<engine::VolumeCaps>();
  m.railLCaps = &generator.AddModule<engine::VolumeCaps>();
  m.railRCaps = &generator.AddModule<engine::VolumeCaps>();
  m.createRoadMesh = &generator.AddModule<engine::MeshOutput>();
  m.railObjectLCreate = &generator.AddModule<engine::ObjectOutput>();
  m.railObjectRCreate = &generator.AddModule<engine::ObjectOutput>();
  // The output objects take names that tell the parts apart in a level.
  const auto number = std::to_string(std::find(owner.roadParts.begin(), owner.roadParts.end(), this) - owner.roadParts.begin());
  // The index counts from zero: the third part in the list makes "Road 2", "Barriers Left 2" and
  // "Barriers Right 2".
  m.createRoadMesh->name = "Road " + number;
  m.railObjectLCreate->name = "Barriers Left " + number;
  m.railObjectRCreate->name = "Barriers Right " + number;
  // The links come first: InitNodes sets the initialized flag, and UpdateRoadPart returns at once
  // without it.
  InitNodes(generator, essentialModules, roadData);
  UpdateRoadPart(essentialModules, roadData);
}

// Wires path and shape into extrusions, extrusions into meshes and caps, and those into outputs.
// The shared path and path shape are dereferenced unchecked, so they must exist by now; with rails
// on, so must the rail shape and the rail mesh output.
void RoadPart::InitNodes(SplineGenerator& generator, RoadEssentialModules& e, const RoadData& roadData) {
  RoadPartModules& m = modules;
  m.roadExtrusion->Link(*e.path, engine::ShapeExtrusion::PathSlot);
  m.roadShapeTrs->Link(*e.pathShape, 0);
  m.roadExtrusion->Link(*m.roadShapeTrs, engine::ShapeExtrusion::ShapeSlot);
  m.roadMesh->Link(*m.roadExtrusion, 0);
  m.roadCaps->Link(*m.roadExtrusion, 0);
  // Surface and caps go into the same slot of one output, so both end up under the part's road
  // object.
  m.createRoadMesh->Link(*m.roadMesh, 0);
  m.createRoadMesh->Link(*m.roadCaps, 0);

  if (roadData.doBarrier) {
    if (!roadData.barrier) {
      engine::Log::Warning("Add Barrier Prefab");
    } else {
      // The barrier path and object input are shared by all parts: the first part that needs them
      // adds them, later ones find them owned and reuse them. Asking the generator, not testing
      // for null, also catches a pointer whose module is gone.
      if (!generator.Owns(e.rasterPath)) e.rasterPath = &generator.AddModule<engine::RasterPath>();
      if (!generator.Owns(e.railObjectInput)) e.railObjectInput = &generator.AddModule<engine::ObjectInput>();
      e.railObjectInput->name = ModuleNames::BarrierPlacerInput;
      // Filled only when empty, so a second part doesn't add the barrier twice and an object
      // already in the input stays.
      if (e.railObjectInput->objects.empty()) e.railObjectInput->objects.push_back({roadData.barrier});
      e.rasterPath->Link(*e.path, 0);
      m.railObjectLCreate->Link(*e.railObjectInput, engine::ObjectOutput::TemplatesSlot);
      m.railObjectRCreate->Link(*e.railObjectInput, engine::ObjectOutput::TemplatesSlot);
      // The spots need the path to stand along and the barrier input for its bounds; the object
      // outputs then combine those spots with the same input as template.
      for (engine::VolumeSpots* spots : {m.barrierLSpots, m.barrierRSpots}) {
        spots->Link(*e.rasterPath, engine::VolumeSpots::PathSlot);
        spots->Link(*e.railObjectInput, engine::VolumeSpots::BoundsSlot);
      }
      m.railObjectLCreate->Link(*m.barrierLSpots, engine::ObjectOutput::SpotsSlot);
      m.railObjectRCreate->Link(*m.barrierRSpots, engine::ObjectOutput::SpotsSlot);
    }
  }
  if (roadData.doRails) {
    m.railLTrs->Link(*e.railShape, 0);
    m.railRTrs->Link(*e.railShape, 0);
    m.railLExtrusion->Link(*m.railLTrs, engine::ShapeExtrusion::ShapeSlot);
    m.railRExtrusion->Link(*m.railRTrs, engine::ShapeExtrusion::ShapeSlot);
    for (engine::ShapeExtrusion* rail : {m.railLExtrusion, m.railRExtrusion}) rail->Link(*e.path, engine::ShapeExtrusion::PathSlot);
    m.railLMesh->Link(*m.railLExtrusion, 0);
    m.railLCaps->Link(*m.railLExtrusion, 0);
    m.railRMesh->Link(*m.railRExtrusion, 0);
    m.railRCaps->Link(*m.railRExtrusion, 0);
    // Rail pieces of both sides, and of every part, feed the one shared rail output, unlike the
    // road surface, which has an output per part.
    for (engine::GeneratorModule* piece : std::initializer_list<engine::GeneratorModule*>{m.railLMesh, m.railRMesh, m.railLCaps, m.railRCaps}) {
      e.createRailMesh->Link(*piece, 0);
    }
  }
  initialized = true;

  if (roadData.doRoadPartObjects) {
    // End objects from an earlier call are destroyed before the slots are overwritten, or they
    // would stay in the level with nothing pointing at them.
    for (auto& object : objects) {
      if (object) engine::World::Current().DestroyImmediate(*object);
    }
    engine::GameObject& holder = m.createRoadMesh->outputObject();
    const std::shared_ptr<engine::Prefab>* templates[2] = {&roadData.roadStartCapTemplate, &roadData.roadEndCapTemplate};
    const char* names[2] = {"Part Start", "Part End"};
    for (int i = 0; i < 2; ++i) {
      // A missing template still yields an empty named object, so both slots are filled and the
      // later placing code needs no special case.
      engine::GameObject& made = *templates[i] ? engine::World::Current().Instantiate((*templates[i])->root(), &holder.transform())
                                                : engine::World::Current().CreateObject(names[i]);
      made.transform().SetParent(&holder.transform(), false);
      objects[static_cast<size_t>(i)] = &made;
    }
    hasObjects = true;
  }
}

// Converts spline distances to fractions of the length. With length 200, start 50 and road length
// 120 the result is 0.25 to 0.85; with start 150 the end would be 1.35 and is cut to 1. The end is
// clamped from the start upwards, so the range never runs backwards.
std::pair<float, float> RoadPart::Range() const {
  const float length = roadGenerator ? roadGenerator->MaxSplineLenght() : 0.f;
  // A spline without length (after DeleteAll, or of a single point) gives a part of no length.
  if (!(length > 0.f)) return {0.f, 0.f};
  const float from = std::clamp(startPosition / length, 0.f, 1.f);
  return {from, std::clamp((startPosition + roadLenght) / length, from, 1.f)};
}

// Safe to call repeatedly: it reads the range afresh, so a changed spline length reaches the
// extrusions, barrier spots and end objects together.
void RoadPart::UpdateRoadPart(RoadEssentialModules& essentialModules, const RoadData& roadData) {
  // The modules went with their generator when it was destroyed: nothing is left to update.
  if (!initialized || !splineGenerator || !splineGenerator->Owns(modules.roadExtrusion)) return;
  const auto [from, to] = Range();
  UpdateRoad(essentialModules, roadData, from, to);
  UpdatePartObjects(roadData, from, to);
  if (roadData.doRails) UpdateRails(essentialModules, roadData, from, to);
  if (roadData.doBarrier) UpdateBarriers(roadData, from, to);
}

namespace {

// Road and rails take the same range and sampling values, which keeps their ends and detail
// matched along the spline.
void SetSampling(engine::ShapeExtrusion& extrusion, const RoadData& data, float from, float to) {
  extrusion.sampling = {.from = from, .to = to, .resolution = data.resolution, .optimize = data.optimize, .angleThreshold = data.angleThreshold};
  extrusion.hardEdges = data.hardEdges;
}

// Does nothing when the input has no spline or its shape isn't a rectangle, so a custom outline
// keeps its own size.
void SetRectangle(engine::ShapeInput& input, float width, float height) {
  if (input.spline) {
    if (auto* rectangle = input.spline->GetComponent<engine::ShapeRectangle>()) rectangle->SetSize(width, height);
  }
}

}  // namespace

void RoadPart::UpdateRoad(RoadEssentialModules& e, const RoadData& data, float from, float to) {
  RoadPartModules& m = modules;
  m.roadShapeTrs->transpose = data.roadShapeTranspose;
  SetSampling(*m.roadExtrusion, data, from, to);
  // This shape is shared, so the size applies to every part's road; each part writes the same
  // value from the road data.
  SetRectangle(*e.pathShape, data.roadWidth, data.roadHeight);
  m.roadMesh->materials = {data.roadMaterial};
  m.roadCaps->startMaterial = data.roadCapMaterial;
  m.roadMesh->uvAspect = data.keepAspectUV;
  m.createRoadMesh->collider = engine::MeshColliderMode::Mesh;
  m.createRoadMesh->combine = true;
  m.createRoadMesh->isStatic = data.isStatic;
  m.createRoadMesh->layer = data.roadLayer;
}

void RoadPart::UpdatePartObjects(const RoadData& data, float from, float to) {
  if (!hasObjects || !objects[0]) return;
  // Switching the end objects off only hides them, so switching them on again can reuse the same
  // pair.
  if (!data.doRoadPartObjects) {
    for (auto& object : objects) {
      if (object) object->SetActive(false);
    }
    return;
  }
  const engine::Spline* spline = roadGenerator ? roadGenerator->mainSpline() : nullptr;
  if (spline == nullptr) return;
  const float at[2] = {from, to};
  const bool shown[2] = {doRoadPartObjectStart, doRoadPartObjectEnd};
  // Index 0 sits at the start of the range and index 1 at its end. A hidden object is still moved,
  // so it stands in the right place when shown.
  for (size_t i = 0; i < 2; ++i) {
    if (!objects[i]) continue;
    glm::vec3 tangent = spline->EvaluateWorldTangent(at[i]);
    if (i == 0) tangent = -tangent;  // the start object faces back along the road
    objects[i]->SetActive(shown[i]);
    objects[i]->transform().SetPosition(spline->EvaluateWorldPosition(at[i]));
    objects[i]->transform().SetRotation(glm::quatLookAtLH(tangent, glm::vec3(0, 1, 0)));
  }
}

void RoadPart::UpdateRails(RoadEssentialModules& e, const RoadData& data, float from, float to) {
  RoadPartModules& m = modules;
  m.railObjectLCreate->isStatic = true;
  m.railObjectRCreate->isStatic = true;
  m.railRTrs->transpose = data.railMeshTranspose;
  // The left rail mirrors the right across the spline: an x offset of 2 puts the right rail at 2
  // and the left at -2, with y and z equal.
  m.railLTrs->transpose = {-data.railMeshTranspose.x, data.railMeshTranspose.y, data.railMeshTranspose.z};
  for (engine::VolumeMesh* mesh : {m.railLMesh, m.railRMesh}) {
    mesh->materials = {data.railMaterial};
    mesh->uvAspect = data.keepAspectUV;
  }
  for (engine::VolumeCaps* caps : {m.railLCaps, m.railRCaps}) caps->startMaterial = data.railCapMaterial;
  for (engine::ShapeExtrusion* rail : {m.railLExtrusion, m.railRExtrusion}) SetSampling(*rail, data, from, to);
  SetRectangle(*e.railShape, data.railWidth, data.railHeight);
  if (e.createRailMesh != nullptr) {
    // Rails get no collider, whereas the road surface gets a mesh collider.
    e.createRailMesh->collider = engine::MeshColliderMode::None;
    e.createRailMesh->combine = data.isStatic;
    e.createRailMesh->isStatic = data.isStatic;
    e.createRailMesh->layer = data.railLayer;
  }
}

void RoadPart::UpdateBarriers(const RoadData& data, float from, float to) {
  const float side[2] = {-1.f, 1.f};
  engine::VolumeSpots* spots[2] = {modules.barrierLSpots, modules.barrierRSpots};
  for (int i = 0; i < 2; ++i) {
    engine::VolumeSpots& s = *spots[i];
    // Index 0 is the first entry of the shared barrier input, where InitNodes puts the barrier
    // when the list is empty.
    s.group.objectIndex = 0;
    s.group.spaceAfter = data.barrierSpacing;
    // The sideways offset changes sign per row: x of 3 gives -3 for the left and 3 for the right.
    s.group.translation = {side[i] * data.translation.x, data.translation.y, data.translation.z};
    s.lastItemRepeats = true;
    s.from = from;
    s.to = to;
  }
}

// Covers exactly the modules Init adds. The shared ones stay, since other parts may still be
// linked to them.
void RoadPart::DeleteModules(SplineGenerator& generator) {
  RoadPartModules& m = modules;
  for (engine::GeneratorModule* module : std::initializer_list<engine::GeneratorModule*>{
           m.roadExtrusion, m.railLExtrusion, m.railRExtrusion, m.roadShapeTrs, m.railRTrs, m.railLTrs, m.roadMesh,
           m.railLMesh, m.railRMesh, m.barrierLSpots, m.barrierRSpots, m.roadCaps, m.railLCaps, m.railRCaps,
           m.createRoadMesh, m.railObjectLCreate, m.railObjectRCreate}) {
    generator.DeleteModule(module);
  }
  // Cleared pointers and flag make a later UpdateRoadPart or Refresh pass over this part until
  // Init runs again.
  modules = {};
  initialized = false;
}

// The modules go first, while the part still holds their pointers; the component is destroyed
// last, so the caller must not use it afterwards.
void RoadPart::Delete(SplineGenerator& generator) {
  DeleteModules(generator);
  engine::World::Current().DestroyImmediate(*this);
}

void RoadPart::ReCreate(SplineGenerator& generator) {
  DeleteModules(generator);
  objects = {};
  hasObjects = false;
}

// Refreshes the three outputs only; shared modules, including the rail mesh output, are left to
// the caller. Null outputs of a part without modules are skipped.
void RoadPart::Refresh() {
  RoadPartModules& m = modules;
  for (engine::GeneratorModule* module : std::initializer_list<engine::GeneratorModule*>{
           m.createRoadMesh, m.railObjectLCreate, m.railObjectRCreate}) {
    if (module != nullptr) module->Refresh();
  }
}

// Goes through the road, which holds the list of parts, rather than calling Delete directly, which
// leaves that list untouched.
void RoadPart::DeletePart() {
  if (roadGenerator) roadGenerator->DeletePart(*this);
}

}  // namespace nalo
