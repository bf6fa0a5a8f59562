/*
 * Keeps a road's spline graph, the modules its parts share and the list of those parts. Generate
 * makes the graph when needed and then adds missing parts or sets up the present ones again.
 * InitEssentials has to run before a part's Init, because it fills in the shared modules handed to
 * each part. Rebuild does the same binding for a road read from a level, after collecting the
 * components stored on it and its children. The path and object generators are optional and sit on
 * child objects of their own.
 */
#include "track/RoadGenerator.h"

#include "engine/base/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/splines/MeshOutput.h"
#include "engine/splines/ObjectModules.h"
#include "engine/splines/PathModules.h"
#include "engine/splines/ShapeModules.h"
#include "engine/splines/SplineGenerator.h"
#include "track/ObjectGenerator.h"
#include "track/PathGenerator.h"
#include "track/RoadData.h"
#include "track/RoadPart.h"

#include <algorithm>

namespace nalo {

using engine::SplineGenerator;

void RoadGenerator::Describe(engine::FieldTable& f) {
  GeneratorBase::Describe(f);
  // The count is stored so that Generate can tell how many parts the road should have.
  f.Add("roadData", &RoadGenerator::roadData).Add("roadPartCount", &RoadGenerator::roadPartCount);
}

namespace {

// The spline object kept under the generator for a module, made when the level has none.
engine::Spline& SplineFor(SplineGenerator& generator, std::string_view name, engine::SplineInterpolation interpolation) {
  if (engine::Transform* child = generator.transform().Find(name)) {
    // A child of that name without a Spline component does not count, and a new object is made.
    if (auto* kept = child->gameObject().GetComponent<engine::Spline>()) return *kept;
  }
  engine::GameObject& object = engine::World::Current().CreateObject(std::string(name));
  object.transform().SetParent(&generator.transform(), false);
  auto* spline = object.AddComponent<engine::Spline>();
  spline->interpolation = interpolation;
  return *spline;
}

void GiveShape(SplineGenerator& generator, engine::ShapeInput& input, float width, float height) {
  // An input that already has a spline is left as it is, size included.
  if (input.spline) return;
  engine::Spline& spline = SplineFor(generator, input.name, engine::SplineInterpolation::Linear);
  auto* rectangle = spline.GetComponent<engine::ShapeRectangle>();
  if (rectangle == nullptr) {
    // Tops the spline up to the rectangle's four corners: one with a single point gets three more.
    // They start at the origin, and SetSize follows once the rectangle exists.
    for (int i = spline.controlPointCount(); i < 4; ++i) spline.AddControlPoint({0, 0, 0});
    rectangle = spline.gameObject().AddComponent<engine::ShapeRectangle>();
  }
  rectangle->SetSize(width, height);
  input.spline = &spline;
}

}  // namespace

void RoadGenerator::InitEssentials() {
  // Callers check generator and roadData first, as both are dereferenced here.
  SplineGenerator& g = *generator;
  RoadEssentialModules& e = roadEssentialModules;
  // Each module is tested by itself, so a repeated call adds only what is gone. After DeleteAll
  // that is the first three, since the path and the shapes are kept.
  if (!g.Owns(e.railObjectInput)) e.railObjectInput = &g.AddModule<engine::ObjectInput>();
  if (!g.Owns(e.rasterPath)) e.rasterPath = &g.AddModule<engine::RasterPath>();
  if (!g.Owns(e.createRailMesh)) {
    e.createRailMesh = &g.AddModule<engine::MeshOutput>();
    e.createRailMesh->name = "Rails";
  }
  // The path and both shapes are made together, so the test on the path stands for all three.
  if (!g.Owns(e.path)) {
    e.path = &g.AddModule<engine::PathInput>();
    // PathGenerator finds the main spline by this name.
    e.path->name = ModuleNames::PathSpline;
    e.pathShape = &g.AddModule<engine::ShapeInput>();
    e.pathShape->name = ModuleNames::PathShape;
    e.railShape = &g.AddModule<engine::ShapeInput>();
    e.railShape->name = ModuleNames::RailShape;
  }
  if (!e.path->spline) e.path->spline = &SplineFor(g, ModuleNames::PathSpline, engine::SplineInterpolation::Bezier);
  GiveShape(g, *e.pathShape, roadData->roadWidth, roadData->roadHeight);
  GiveShape(g, *e.railShape, roadData->railWidth, roadData->railHeight);
  // An empty path gets a straight of 25 along +Z, so the road has some length before any path part
  // exists. The first path part later takes over these two points.
  if (e.path->spline->controlPointCount() == 0) {
    e.path->spline->AddControlPoint({0, 0, 0});
    e.path->spline->AddControlPoint({0, 0, 25});
  }
  // Helpers read from a level before the road had its graph are bound to it now.
  if (pathGenerator && !pathGenerator->spline) pathGenerator->Attach(g, *this);
  if (objectGenerator && !objectGenerator->generator) objectGenerator->Attach(g, *this);
}

RoadPart& RoadGenerator::AppendPart() {
  auto* part = gameObject().AddComponent<RoadPart>();
  roadParts.push_back(part);
  return *part;
}

void RoadGenerator::AddNew() {
  if (!generator) return;
  if (!roadData) {
    engine::Log::Warning("Assign Road Data");
    return;
  }
  InitEssentials();
  RoadPart& part = AppendPart();
  part.Init(*generator, roadEssentialModules, *roadData, *this);
  // The part starts out with the length of the whole main spline, set before the update so that
  // the update can use it.
  part.roadLenght = GetSplineLenght();
  part.UpdateRoadPart(roadEssentialModules, *roadData);
  ++roadPartCount;
  generator->RefreshAll();
}

void RoadGenerator::Generate() {
  // The generator is made even when road data is missing, so a later call finds it in place.
  if (!generator) generator = &SplineGenerator::Create("Generator", &transform());
  if (!roadData) {
    engine::Log::Warning("Assign Road Data");
    return;
  }
  generator->RefreshAll();
  InitEssentials();
  // A count above the list size means parts are missing: with a count of 3 and one part, two are
  // added and set up, and the present one is not set up again.
  if (static_cast<int>(roadParts.size()) < roadPartCount) {
    while (static_cast<int>(roadParts.size()) < roadPartCount) AppendPart().Init(*generator, roadEssentialModules, *roadData, *this);
    generator->RefreshAll();
    return;
  }
  // A road with no parts and none expected gets its first one; AddNew raises the count.
  if (roadParts.empty()) {
    AddNew();
    return;
  }
  for (RoadPart* part : roadParts) {
    // The components stay in the list; each is recreated and then bound to the shared modules
    // again.
    part->ReCreate(*generator);
    part->Init(*generator, roadEssentialModules, *roadData, *this);
  }
  generator->RefreshAll();
}

void RoadGenerator::DeletePart(RoadPart& part) {
  // Taken off the list while the reference is still good, before the part is destroyed.
  roadParts.erase(std::remove(roadParts.begin(), roadParts.end(), &part), roadParts.end());
  if (generator) {
    part.Delete(*generator);
  } else {
    engine::World::Current().DestroyImmediate(part);
  }
  // The list is the truth: a count that disagreed with it (a part removed another way, a damaged
  // level file) is brought back in line.
  roadPartCount = static_cast<int>(roadParts.size());
  if (generator) generator->RefreshAll();
}

void RoadGenerator::RemoveLast() {
  if (roadParts.empty()) {
    // A leftover count would make Generate add parts back.
    roadPartCount = 0;
    return;
  }
  DeletePart(*roadParts.back());
}

void RoadGenerator::DeleteAll() {
  if (generator) {
    RoadEssentialModules& e = roadEssentialModules;
    // The path and shape inputs are not deleted, so the main spline keeps its form. Clearing the
    // three pointers lets InitEssentials make these modules anew.
    generator->DeleteModule(e.railObjectInput);
    generator->DeleteModule(e.rasterPath);
    generator->DeleteModule(e.createRailMesh);
    e.railObjectInput = nullptr;
    e.rasterPath = nullptr;
    e.createRailMesh = nullptr;
  }
  std::vector<RoadPart*> parts;
  // The member list is emptied first, so it holds no pointers to parts that are being destroyed.
  parts.swap(roadParts);
  for (RoadPart* part : parts) {
    if (generator) {
      part->Delete(*generator);
    } else {
      engine::World::Current().DestroyImmediate(*part);
    }
  }
  roadPartCount = 0;
  if (generator) generator->RefreshAll();
}

void RoadGenerator::AutoUpdate() {
  if (!generator || !roadData) return;
  for (RoadPart* part : roadParts) part->UpdateRoadPart(roadEssentialModules, *roadData);
  generator->RefreshAll();
}

engine::Spline* RoadGenerator::mainSpline() const {
  if (!generator) return nullptr;
  // Before the modules are set up, as with a road just read from a level, the spline is looked up
  // by name among the generator's children. The result is null when neither way finds one.
  if (generator->Owns(roadEssentialModules.path)) return roadEssentialModules.path->spline.Get();
  engine::Transform* kept = generator->transform().Find(ModuleNames::PathSpline);
  return kept != nullptr ? kept->gameObject().GetComponent<engine::Spline>() : nullptr;
}

float RoadGenerator::GetSplineLenght() const {
  const engine::Spline* spline = mainSpline();
  // Without a spline the length is 1 rather than 0, so it can still be divided by.
  return spline != nullptr ? spline->length() : 1.f;
}

void RoadGenerator::AddObjectPlacer() {
  // A road has at most one object generator; a further call changes nothing.
  if (objectGenerator || !generator) return;
  engine::GameObject& object = engine::World::Current().CreateObject("Object Generator");
  object.transform().SetParent(&transform(), false);
  objectGenerator = object.AddComponent<ObjectGenerator>();
  objectGenerator->Init(*generator, *this);
}

void RoadGenerator::RemoveObjectPlacer() {
  if (!objectGenerator) return;
  // The groups' modules live in the road's graph, not on the object destroyed next, so they have
  // to be removed first.
  objectGenerator->DeleteAll();
  engine::World::Current().DestroyImmediate(objectGenerator->gameObject());
  objectGenerator = nullptr;
}

void RoadGenerator::AddPathCreator() {
  if (pathGenerator || !generator) return;
  engine::GameObject& object = engine::World::Current().CreateObject("Path Creator");
  object.transform().SetParent(&transform(), false);
  pathGenerator = object.AddComponent<PathGenerator>();
  pathGenerator->Init(*generator, *this);
}

void RoadGenerator::RemovePathCreator() {
  if (!pathGenerator) return;
  // The parts' control points belong to the main spline and would outlast this object, so they are
  // deleted first. If that empties the spline, InitEssentials puts two points back.
  pathGenerator->DeleteAll();
  engine::World::Current().DestroyImmediate(pathGenerator->gameObject());
  pathGenerator = nullptr;
}

bool RoadGenerator::IsTurning(float position, PathDirection& pathDirection, float& currentTurnValue) const {
  if (pathGenerator) return pathGenerator->IsTurning(position, pathDirection, currentTurnValue);
  engine::Log::Warning("Add Path Generator for IsTurning Check");
  // Both results are set here too, so a caller may read them whatever is returned.
  pathDirection = PathDirection::Forward;
  currentTurnValue = 0.f;
  return false;
}

void RoadGenerator::CollectStoredParts() {
  // Cleared first so that collecting again does not list a part twice.
  roadParts.clear();
  gameObject().GetComponents(roadParts);
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& object = child->gameObject();
    // References already set are kept; otherwise the first child with such a component is taken.
    if (!generator) generator = object.GetComponent<SplineGenerator>();
    if (!pathGenerator) pathGenerator = object.GetComponent<PathGenerator>();
    if (!objectGenerator) objectGenerator = object.GetComponent<ObjectGenerator>();
  }
}

void RoadGenerator::Rebuild() {
  // Owning the path module means the graph is already built, so a refresh is enough.
  if (generator && generator->Owns(roadEssentialModules.path)) {
    generator->RefreshAll();
    return;
  }
  CollectStoredParts();
  // Stored parts stay listed but unbound when the generator or the road data is missing.
  if (!generator || !roadData) return;
  InitEssentials();  // binds the stored path and object generators too
  for (RoadPart* part : roadParts) part->Init(*generator, roadEssentialModules, *roadData, *this);
  generator->RefreshAll();
}

}  // namespace nalo
