// The shipped runner tracks as levels store them: the graph is rebuilt from the stored tree when
// the level loads, and riding the second one cuts its first dummy in two.

#include "TrackLevels.h"

#include "core/NaloBehaviour.h"
#include "engine/slicing/Sliceable.h"
#include "engine/splines/MeshOutput.h"
#include "engine/splines/ObjectModules.h"
#include "engine/splines/SplineController.h"
#include "engine/splines/SplineGenerator.h"
#include "support/TestEngine.h"
#include "track/ObjectGenerator.h"
#include "track/ObjectGroup.h"
#include "track/PathGenerator.h"
#include "track/RoadGenerator.h"
#include "track/RoadPart.h"

#include <gtest/gtest.h>

namespace track_test {
namespace {

// An object without a name field reads as an empty name and is therefore kept, so only an object
// named GameManager drops out.
std::string LevelWithoutLifecycle(const std::string& name) {
  return TrackLevelJson(name, [](const nlohmann::json& object) { return object.value("name", "") != "GameManager"; });
}

TEST(TrackLevelTest, ALoadedTrackRebuildsItsMeshesAndRowsFromTheStoredTree) {
  for (const char* name : {"track_01", "track_02"}) {
    SCOPED_TRACE(name);
    testing_support::TestEngine t;
    t.LoadSceneJson(LevelWithoutLifecycle(name));
    auto* road = t.World().FindFirst<nalo::RoadGenerator>();
    ASSERT_NE(road, nullptr);
    // The next check indexes the first part, so a wrong count has to end the test here.
    ASSERT_EQ(road->roadParts.size(), 1u);
    EXPECT_GT(road->roadParts[0]->modules.createRoadMesh->mesh()->vertexCount(), 100);
    ASSERT_TRUE(road->pathGenerator);
    EXPECT_GE(road->pathGenerator->pathParts.size(), 3u);
    EXPECT_GT(road->GetSplineLenght(), 140.f);
    ASSERT_TRUE(road->objectGenerator);
    // Each group's modules once: its spot placer, beside the two barrier rows of the part.
    int spotPlacers = 0;
    for (engine::GeneratorModule* m : road->generator->modules()) spotPlacers += dynamic_cast<engine::VolumeSpots*>(m) != nullptr;
    // With three groups this expects 3 + 2 = 5. A rebuild that made new modules beside the stored
    // ones would push the count higher.
    EXPECT_EQ(spotPlacers, static_cast<int>(road->objectGenerator->objectGroups.size()) + 2);
    for (const nalo::ObjectGroup* group : road->objectGenerator->objectGroups) {
      // The test takes no step of its own, so the copies have to be there as soon as the level is
      // loaded.
      EXPECT_FALSE(group->EssentialModules.createSceneObject->copies().empty()) << group->objectGroupData.placeAt;
    }
  }
}

TEST(TrackLevelTest, RidingTheSecondTrackCutsTheFirstDummyInTwo) {
  testing_support::TestEngine t;
  t.LoadSceneJson(LevelWithoutLifecycle("track_02"));
  t.Step();
  std::vector<engine::Sliceable*> before;
  t.World().FindAll(before);
  // GameManager is filtered out, so the test itself announces the start that sets the rider
  // moving.
  nalo::NaloBehaviour::TriggerLevelStarted();
  auto* rider = t.World().FindFirst<engine::SplineController>();
  ASSERT_NE(rider, nullptr);
  while (rider->distance < 34.f && t.Engine().world().FindFirst<engine::SplineController>() != nullptr) t.Step(10);
  std::vector<engine::Sliceable*> after;
  t.World().FindAll(after);
  std::string names;
  for (auto* s : after) names += s->gameObject().name() + "; ";
  // A cut takes one sliceable away and brings two, a net gain of one: 4 before become 5 after. The
  // distance is looked at after every ten steps, so the ride ends at or a little past 34, with
  // only the first dummy cut.
  EXPECT_EQ(after.size(), before.size() + 1) << "one dummy off, its two halves on: " << names << rider->distance;
}

}  // namespace
}  // namespace track_test
