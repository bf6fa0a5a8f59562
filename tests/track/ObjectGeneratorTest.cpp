// The object generator: a row at its place with its gaps, capped at the spline's end, groups
// sharing one template entry, the shared modules' life, and a second Generate that makes the
// old groups' modules again rather than linking them twice.

#include "TrackFixture.h"

#include "engine/splines/ObjectModules.h"
#include "engine/splines/PathModules.h"
#include "track/ObjectGenerator.h"
#include "track/ObjectGroup.h"

namespace track_test {
namespace {

// Puts groups of one crate prefab on a straight road of 100 units and checks where the copies
// stand and which modules the generator holds. Group adds a group, fills in its data and then
// updates, so its modules are ready to read when it returns. The length of 100 makes shares of the
// spline easy to read: position 30 is 0.3. Road parts bring spot modules of their own, which the
// counts have to include.
class ObjectTest : public TrackTest {
 protected:
  ObjectTest() {
    data->resolution = 4;
    road->Generate();
    SetStraightLength(100.f);
    road->AddObjectPlacer();
    objects = road->objectGenerator.Get();
    crate = Prefab("prefabs/track/Crate.prefab.json");
  }
  nalo::ObjectGroup& Group(float placeAt, float length, float between = 10.f) {
    objects->AddNew();
    nalo::ObjectGroup& g = *objects->objectGroups.back();
    g.template_ = crate;
    g.objectGroupData.placeAt = placeAt;
    g.objectGroupData.groupLenght = length;
    g.objectGroupData.distanceBetween = between;
    // AddNew ran before the template and the numbers were set, so only this update brings them
    // into the group's modules.
    objects->AutoUpdate();
    return g;
  }
  nalo::ObjectGenerator* objects;
  std::shared_ptr<engine::Prefab> crate;
};

TEST_F(ObjectTest, ARowFillsItsStretchWithAGapAfterEachCopy) {
  const nalo::ObjectGroup& g = Group(30.f, 40.f, 10.f);
  EXPECT_FLOAT_EQ(g.EssentialModules.volumeSpots->from, 0.3f);
  EXPECT_FLOAT_EQ(g.EssentialModules.volumeSpots->to, 0.7f);
  const auto copies = g.EssentialModules.createSceneObject->copies();
  // A crate is 1 long: copies start at 30, 41, 52 and 63 (one more would end past 70).
  ASSERT_EQ(copies.size(), 4u);
  // The middle of the first crate is half its length past 30, and each step is one crate plus the
  // gap: 1 + 10 = 11.
  for (size_t i = 0; i < copies.size(); ++i) EXPECT_NEAR(copies[i]->transform().position().z, 30.5f + 11.f * i, 0.01f);
}

TEST_F(ObjectTest, ARowReachingPastTheEndIsCappedThere) {
  const nalo::ObjectGroup& g = Group(80.f, 60.f);
  // 80 + 60 would be a share of 1.4. Capped at 1, the row has 20 units left, and a third crate at
  // 102 would lie past the end.
  EXPECT_FLOAT_EQ(g.EssentialModules.volumeSpots->to, 1.f);
  EXPECT_EQ(g.EssentialModules.createSceneObject->copies().size(), 2u);  // at 80 and 91
}

TEST_F(ObjectTest, GroupsOfOneObjectShareItsEntryAndTheRasterPathIsFine) {
  data->resolution = 7;
  const nalo::ObjectGroup& a = Group(0.f, 20.f);
  const nalo::ObjectGroup& b = Group(50.f, 20.f);
  EXPECT_EQ(objects->inputSceneObject->objects.size(), 1u);
  EXPECT_EQ(a.index, 0);
  EXPECT_EQ(b.index, 0);
  // The road's resolution of 7 must not reach the path used for objects, which keeps its own finer
  // one.
  EXPECT_EQ(objects->path->resolution, 100);
}

TEST_F(ObjectTest, DeletingTheOnlyGroupKeepsTheSharedModulesAndDeleteAllRemovesThem) {
  nalo::ObjectGroup& g = Group(0.f, 20.f);
  objects->Delete(g);
  EXPECT_EQ(objects->objectGroupCount, 0);
  EXPECT_NE(road->generator->FindModule<engine::RasterPath>(nalo::ModuleNames::RasterPath), nullptr);
  EXPECT_NE(road->generator->FindModule<engine::ObjectInput>(nalo::ModuleNames::ObjectPlacerInput), nullptr);
  objects->DeleteAll();
  EXPECT_EQ(road->generator->FindModule<engine::RasterPath>(nalo::ModuleNames::RasterPath), nullptr);
  EXPECT_EQ(road->generator->FindModule<engine::ObjectInput>(nalo::ModuleNames::ObjectPlacerInput), nullptr);
  objects->RemoveLast();  // nothing left: nothing happens
  EXPECT_EQ(objects->objectGroupCount, 0);
}

TEST_F(ObjectTest, UpdatesAfterTheGeneratorsObjectIsGoneTouchNothing) {
  Group(10.f, 30.f);
  // The generator and its modules go at once, while the road and the object generator live on, so
  // both updates have to notice that.
  t.World().DestroyImmediate(road->generator->gameObject());
  road->AutoUpdate();
  objects->AutoUpdate();
  EXPECT_EQ(objects->objectGroups.size(), 1u);
}

TEST_F(ObjectTest, AddingWithACountOutOfLineKeepsTheListedGroups) {
  Group(10.f, 30.f);
  objects->objectGroupCount = 0;  // a damaged level
  objects->AddNew();
  EXPECT_EQ(objects->objectGroups.size(), 2u);
  // The count is taken from the list again; adding one to the damaged 0 would give 1.
  EXPECT_EQ(objects->objectGroupCount, 2);
  EXPECT_EQ(ModulesOfKind<engine::VolumeSpots>(), 2 + 2 * static_cast<int>(road->roadParts.size()));
}

TEST_F(ObjectTest, ASecondGenerateKeepsTheGroupsWithoutLinkingTheirModulesTwice) {
  Group(10.f, 30.f);
  objects->Generate();
  objects->Generate();
  ASSERT_EQ(objects->objectGroups.size(), 1u);
  // Each road part has two spot modules, one for either side, and the group has one. A leftover
  // from an earlier Generate would raise the sum.
  EXPECT_EQ(ModulesOfKind<engine::VolumeSpots>(), 1 + 2 * static_cast<int>(road->roadParts.size()));
  EXPECT_EQ(objects->path->linkCount(), 1u);
  const nalo::ObjectGroup& g = *objects->objectGroups[0];
  EXPECT_FLOAT_EQ(g.objectGroupData.placeAt, 10.f);
  EXPECT_EQ(g.EssentialModules.createSceneObject->copies().size(), 3u);  // 10, 21, 32
}

}  // namespace
}  // namespace track_test
