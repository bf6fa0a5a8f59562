/*
 * Keeps a list of object groups along the road and supplies them with two shared modules of the
 * spline graph, a raster path and an object input. Init or Attach must come first, since they set
 * the graph, the owner and both modules that CreateGroup dereferences. Generate makes the modules
 * of all groups again, while AddNew and Delete change a single group; each of these brings
 * objectGroupCount back to the length of the list and then refreshes the graph.
 */
#include "track/ObjectGenerator.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/splines/ObjectModules.h"
#include "engine/splines/PathModules.h"
#include "engine/splines/SplineGenerator.h"
#include "track/ObjectGroup.h"
#include "track/RoadData.h"
#include "track/RoadGenerator.h"

#include <algorithm>

namespace nalo {

void ObjectGenerator::Describe(engine::FieldTable& f) {
  GeneratorBase::Describe(f);
  f.Add("objectGroupCount", &ObjectGenerator::objectGroupCount);
}

void ObjectGenerator::InitSharedModules(engine::SplineGenerator& splineGenerator, RoadGenerator& owner) {
  generator = &splineGenerator;
  roadGenerator = &owner;
  // This generator never creates the main spline; while it is absent, the raster path is left
  // without this link.
  auto* mainPath = splineGenerator.FindModule<engine::PathInput>(ModuleNames::PathSpline);
  path = splineGenerator.FindModule<engine::RasterPath>(ModuleNames::RasterPath);
  if (path == nullptr) {
    path = &splineGenerator.AddModule<engine::RasterPath>();
    path->name = ModuleNames::RasterPath;
  }
  inputSceneObject = splineGenerator.FindModule<engine::ObjectInput>(ModuleNames::ObjectPlacerInput);
  if (inputSceneObject == nullptr) {
    inputSceneObject = &splineGenerator.AddModule<engine::ObjectInput>();
    inputSceneObject->name = ModuleNames::ObjectPlacerInput;
  }
  // The settings are copied to a module that was found as well as to a new one, so the road data's
  // present values win each time.
  if (owner.roadData) {
    path->resolution = owner.roadData->resolution;
    path->angleThreshold = owner.roadData->angleThreshold;
    path->optimize = owner.roadData->optimize;
  }
  if (mainPath != nullptr) path->Link(*mainPath, 0);
}

void ObjectGenerator::Init(engine::SplineGenerator& splineGenerator, RoadGenerator& owner) {
  objectGroups.clear();
  InitSharedModules(splineGenerator, owner);
}

void ObjectGenerator::Attach(engine::SplineGenerator& splineGenerator, RoadGenerator& owner) {
  InitSharedModules(splineGenerator, owner);
  objectGroups.clear();
  // The list is not among the described fields, so it is rebuilt from the ObjectGroup components
  // on the game object.
  gameObject().GetComponents(objectGroups);
  for (ObjectGroup* group : objectGroups) group->Init(splineGenerator, *inputSceneObject, *path, *this, true);
}

void ObjectGenerator::CreateGroup(int /*index*/) {
  auto* group = gameObject().AddComponent<ObjectGroup>();
  objectGroups.push_back(group);
  group->Init(*generator, *inputSceneObject, *path, *this);
}

void ObjectGenerator::Generate() {
  if (!generator || !roadGenerator) return;
  // The groups made before stay (only DeleteAll removes them), but their modules are made
  // again rather than left linked into the graph beside new ones.
  std::vector<ObjectGroup*> kept;
  // Init clears objectGroups, so the groups are moved aside first and put back afterwards.
  kept.swap(objectGroups);
  for (ObjectGroup* group : kept) group->Delete(*generator);
  Init(*generator, *roadGenerator);
  inputSceneObject->Reset();
  objectGroups = kept;
  for (ObjectGroup* group : objectGroups) group->Init(*generator, *inputSceneObject, *path, *this, true);
  if (objectGroupCount == 0 && objectGroups.empty()) objectGroupCount = 1;
  // The count can only add groups here: 2 groups and a count of 5 create three more, while 4
  // groups and a count of 2 stay 4, and the count follows.
  for (int i = static_cast<int>(objectGroups.size()); i < objectGroupCount; ++i) CreateGroup(i);
  objectGroupCount = static_cast<int>(objectGroups.size());
  Refresh();
}

void ObjectGenerator::AddNew() {
  if (!generator || !roadGenerator) return;
  // A fresh list only when there is no group: groups left out of the list would keep their
  // modules in the graph (a count of 0 beside a list of groups is a damaged level).
  if (objectGroups.empty()) {
    Init(*generator, *roadGenerator);
  } else if (!generator->Owns(inputSceneObject) || !generator->Owns(path)) {
    // The graph no longer holds one of the shared modules, so they are found or made again; unlike
    // Init, this leaves the list of groups alone.
    InitSharedModules(*generator, *roadGenerator);
  }
  CreateGroup(static_cast<int>(objectGroups.size()));
  objectGroupCount = static_cast<int>(objectGroups.size());
  Refresh();
}

void ObjectGenerator::Delete(ObjectGroup& group) {
  // The group leaves the list before it is destroyed, so the loop below meets only living groups.
  // Its modules are deleted while the component still exists.
  objectGroups.erase(std::remove(objectGroups.begin(), objectGroups.end(), &group), objectGroups.end());
  if (generator) group.Delete(*generator);
  engine::World::Current().DestroyImmediate(group);
  objectGroupCount = static_cast<int>(objectGroups.size());
  for (ObjectGroup* g : objectGroups) g->UpdateObjectGroupData();
  Refresh();
}

void ObjectGenerator::RemoveLast() {
  // The list is the truth: a count that disagrees with it is brought back in line.
  if (objectGroups.empty()) {
    objectGroupCount = 0;
    return;
  }
  // The reference is to the group itself, not to its place in the list, so it stays valid when
  // Delete erases that entry.
  Delete(*objectGroups.back());
}

void ObjectGenerator::DeleteAll() {
  std::vector<ObjectGroup*> groups;
  // Swapping empties the member list before the first group is destroyed, so it never holds a dead
  // pointer.
  groups.swap(objectGroups);
  for (ObjectGroup* group : groups) {
    if (generator) group->Delete(*generator);
    engine::World::Current().DestroyImmediate(*group);
  }
  objectGroupCount = 0;
  if (generator) {
    generator->DeleteModule(inputSceneObject);
    generator->DeleteModule(path);
  }
  // The graph and the owner stay set, so a later Generate or AddNew finds no groups and gets both
  // modules again through Init.
  inputSceneObject = nullptr;
  path = nullptr;
  Refresh();
}

void ObjectGenerator::AutoUpdate() {
  for (ObjectGroup* group : objectGroups) group->UpdateObjectGroupData();
  Refresh();
}

float ObjectGenerator::GetSplineLenght() const { return roadGenerator ? roadGenerator->GetSplineLenght() : 1.f; }

void ObjectGenerator::Refresh() {
  if (generator) generator->RefreshAll();
}

}  // namespace nalo
