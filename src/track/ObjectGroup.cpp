/*
 * Places one row of object copies by wiring two modules into the road's graph: a spot placer fed
 * by the shared path and template bounds, and an output fed by the spots and templates. Init makes
 * and links them, then UpdateObjectGroupData turns the row's distances into fractions of the
 * spline, enters the template in the shared list and hands the settings to the spot placer. The
 * placer names its template by position in that list, so registration has to come before the spots
 * are updated.
 */
#include "track/ObjectGroup.h"

#include "engine/data/Describe.h"
#include "engine/data/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/splines/ObjectModules.h"
#include "engine/splines/PathModules.h"
#include "engine/splines/SplineGenerator.h"
#include "track/ObjectGenerator.h"

#include <algorithm>

namespace nalo {

void ObjectGroupData::Describe(engine::FieldTable& f) {
  // The owner pointer is not described here; Init sets it again for a group read from a level.
  f.Add("placeAt", &ObjectGroupData::placeAt)
      .Add("groupLenght", &ObjectGroupData::groupLenght)
      .Add("distanceBetween", &ObjectGroupData::distanceBetween)
      .Add("uniformScaling", &ObjectGroupData::uniformScaling)
      .Add("scale", &ObjectGroupData::scale)
      .Add("relativeTranslation", &ObjectGroupData::relativeTranslation)
      .Add("translation", &ObjectGroupData::translation)
      .Add("rotationMode", &ObjectGroupData::rotationMode)
      .Add("rotation", &ObjectGroupData::rotation);
}

void ObjectGroup::Describe(engine::FieldTable& f) {
  GeneratorPartBase::Describe(f);
  f.Add("template", &ObjectGroup::template_).Add("index", &ObjectGroup::index).Add("objectGroupData", &ObjectGroup::objectGroupData);
}

void ObjectGroup::Init(engine::SplineGenerator& generator, engine::ObjectInput& inputSceneObject, engine::RasterPath& path,
                       nalo::ObjectGenerator& owner, bool keepData) {
  objectGenerator = &owner;
  if (!keepData) objectGroupData = ObjectGroupData(&owner);
  objectGroupData.ObjectGenerator = &owner;
  ObjectGroupEssentialModules& m = EssentialModules;
  m.volumeSpots = &generator.AddModule<engine::VolumeSpots>();
  m.createSceneObject = &generator.AddModule<engine::ObjectOutput>();
  m.createSceneObject->name = "Objects " + std::to_string(generator.moduleCount());
  m.InputSceneObject = &inputSceneObject;
  m.Path = &path;
  // The path is shared, so this sets the resolution for the other groups that read it as well.
  path.resolution = 100;
  m.properties = {template_};
  m.volumeSpots->Link(path, engine::VolumeSpots::PathSlot);
  m.volumeSpots->Link(inputSceneObject, engine::VolumeSpots::BoundsSlot);
  m.createSceneObject->Link(*m.volumeSpots, engine::ObjectOutput::SpotsSlot);
  m.createSceneObject->Link(inputSceneObject, engine::ObjectOutput::TemplatesSlot);
  UpdateObjectGroupData();
}

void ObjectGroup::UpdateObjectGroupData() {
  // Without a generator that still owns the spot placer there is nothing to update, and a stale
  // module pointer is not followed.
  if (!objectGenerator || !objectGenerator->generator || !objectGenerator->generator->Owns(EssentialModules.volumeSpots)) return;
  const float length = objectGenerator->GetSplineLenght();
  const ObjectGroupData& d = objectGroupData;
  // A spline without length gives a row of no length rather than a division by zero.
  float from = 0.f, to = 0.f;
  if (length > 0.f) {
    // On a spline of length 200, placeAt 50 and groupLenght 30 give 0.25 to 0.4. With placeAt 190
    // the row would end at 1.1 and is cut to 1. The lower bound of the end is the start, so a
    // negative groupLenght gives an empty row.
    from = std::clamp(d.placeAt / length, 0.f, 1.f);
    to = std::clamp((d.placeAt + d.groupLenght) / length, from, 1.f);
  }
  if (template_) RegisterTemplate();
  UpdateSpots(from, to);
}

void ObjectGroup::RegisterTemplate() {
  engine::ObjectInput* input = EssentialModules.InputSceneObject;
  if (input == nullptr) return;
  if (EssentialModules.properties.object != template_) EssentialModules.properties = {template_};
  auto& list = input->objects;
  if (list.empty()) {
    list.push_back(EssentialModules.properties);
    index = 0;
  } else {
    // Looked up by object, so a second group with the same template finds the existing entry. With
    // A and B in the list, B gives index 1, while a new C is appended and gives index 2.
    auto it = std::find_if(list.begin(), list.end(), [&](const engine::ObjectEntry& e) { return e.object == template_; });
    if (it == list.end()) {
      list.push_back(EssentialModules.properties);
      it = list.end() - 1;
    }
    index = static_cast<int>(it - list.begin());
  }
  // The entry may have come from another group; the group updated last writes its own over it.
  list[static_cast<size_t>(index)] = EssentialModules.properties;
  input->Refresh();
}

void ObjectGroup::UpdateSpots(float from, float to) {
  engine::VolumeSpots& spots = *EssentialModules.volumeSpots;
  const ObjectGroupData& d = objectGroupData;
  spots.from = from;
  spots.to = to;
  spots.group = {.objectIndex = index,
                 .spaceAfter = d.distanceBetween,
                 .translation = d.translation,
                 .rotation = d.rotation,
                 .scale = d.scale,
                 .rotationMode = d.rotationMode,
                 .uniformScaling = d.uniformScaling,
                 .relativeTranslation = d.relativeTranslation};
  // The spots are refreshed first because the output reads them.
  spots.Refresh();
  if (EssentialModules.createSceneObject != nullptr) EssentialModules.createSceneObject->Refresh();
}

void ObjectGroup::Delete(engine::SplineGenerator& generator) {
  ObjectGroupEssentialModules& m = EssentialModules;
  generator.DeleteModule(m.createSceneObject);
  generator.DeleteModule(m.volumeSpots);
  if (m.InputSceneObject != nullptr && generator.Owns(m.InputSceneObject) && template_) {
    auto& list = m.InputSceneObject->objects;
    auto it = std::find_if(list.begin(), list.end(), [&](const engine::ObjectEntry& e) { return e.object == template_; });
    if (it != list.end()) list.erase(it);
  }
  // Drops the pointers to the deleted modules along with those to the shared ones.
  m = {};
}

// Goes through the owner, which holds the list of groups; a group without an owner is left alone.
void ObjectGroup::DeletePart() {
  if (objectGenerator) objectGenerator->Delete(*this);
}

}  // namespace nalo
