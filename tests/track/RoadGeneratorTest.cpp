// The road generator: what Generate makes of an empty road, parts and their stretches, removing
// and deleting (with the count out of line with the list, and a spline without length), rails,
// barriers and the parts' end objects.

#include "TrackFixture.h"

#include "engine/splines/ExtrusionModules.h"
#include "engine/splines/MeshOutput.h"
#include "engine/splines/ObjectModules.h"
#include "engine/splines/PathModules.h"
#include "engine/splines/ShapeModules.h"
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

namespace track_test {
namespace {

using engine::PathInput;
using engine::ShapeInput;
using nalo::ModuleNames;

// Takes a road through generating, adding, updating and removing, and checks the module graph, the
// meshes and the placed objects that result. Generate makes the graph with its input splines and
// fills up the parts, AddNew appends one part, and AutoUpdate carries later edits of the road data
// or of a part into the modules. Tests therefore edit fields first and call Generate or AutoUpdate
// before they read results. The list of parts and the stored count are separate, and two tests set
// them apart on purpose.
TEST_F(TrackTest, GenerateOnAnEmptyRoadMakesTheGraphAStraightOf25AndOnePart) {
  road->Generate();
  ASSERT_TRUE(road->generator);
  EXPECT_EQ(road->generator->transform().parent(), &road->transform());
  auto* path = road->generator->FindModule<PathInput>(ModuleNames::PathSpline);
  auto* pathShape = road->generator->FindModule<ShapeInput>(ModuleNames::PathShape);
  auto* railShape = road->generator->FindModule<ShapeInput>(ModuleNames::RailShape);
  ASSERT_TRUE(path && pathShape && railShape);
  ASSERT_TRUE(path->spline && pathShape->spline && railShape->spline);
  EXPECT_EQ(pathShape->spline->interpolation, engine::SplineInterpolation::Linear);
  ASSERT_EQ(path->spline->controlPointCount(), 2);
  EXPECT_EQ(path->spline->controlPoints()[1].position, glm::vec3(0, 0, 25));
  ASSERT_EQ(road->roadParts.size(), 1u);
  EXPECT_EQ(road->roadPartCount, 1);
  EXPECT_FLOAT_EQ(road->roadParts[0]->roadLenght, 25.f);
  const auto& mesh = road->roadParts[0]->modules.createRoadMesh->mesh();
  ASSERT_TRUE(mesh);
  EXPECT_NEAR(mesh->bounds().size().z, 25.f, 1e-3f);
  EXPECT_NEAR(mesh->bounds().size().x, data->roadWidth, 1e-3f);
}

TEST_F(TrackTest, GenerateWithoutRoadDataWarnsAndBuildsNothing) {
  road->roadData = nullptr;
  road->Generate();
  EXPECT_TRUE(t.Log().Contains("Assign Road Data"));
  EXPECT_TRUE(road->roadParts.empty());
}

TEST_F(TrackTest, EachNewPartCoversTheWholeSplineUntilItsRangeIsChanged) {
  road->Generate();
  road->AddNew();
  ASSERT_EQ(road->roadParts.size(), 2u);
  EXPECT_EQ(road->roadPartCount, 2);
  // A new part does not take a share of the road: both run over the full 25 units and overlap
  // until their ranges are edited.
  for (nalo::RoadPart* part : road->roadParts) EXPECT_FLOAT_EQ(part->roadLenght, 25.f);

  SetStraightLength(50.f);
  nalo::RoadPart& part = *road->roadParts[1];
  part.startPosition = 10.f;
  // The part would run from 10 to 110 on a spline of 50. Its start becomes 10 / 50 = 0.2, and its
  // end of 2.2 is capped at 1.
  part.roadLenght = 100.f;
  road->AutoUpdate();
  EXPECT_FLOAT_EQ(part.modules.roadExtrusion->sampling.from, 0.2f);
  EXPECT_FLOAT_EQ(part.modules.roadExtrusion->sampling.to, 1.f);
}

TEST_F(TrackTest, GenerateFillsUpToTheStoredCountWithExactlyTheMissingParts) {
  road->Generate();
  road->AddNew();
  road->roadPartCount = 4;
  const size_t modulesBefore = road->generator->moduleCount();
  road->Generate();
  EXPECT_EQ(road->roadParts.size(), 4u);
  // A part brings 17 modules, so the two missing ones add 34. Making the existing parts' modules
  // twice would show up here, and a part with more or fewer modules needs a new number.
  EXPECT_EQ(road->generator->moduleCount(), modulesBefore + 2 * 17);
  for (nalo::RoadPart* part : road->roadParts) EXPECT_TRUE(part->initialized);
}

TEST_F(TrackTest, RemoveLastGoesByTheListAndBringsTheCountInLine) {
  road->RemoveLast();  // nothing there: nothing happens
  EXPECT_EQ(road->roadPartCount, 0);
  road->Generate();
  road->AddNew();
  road->roadPartCount = 4;  // a damaged level: the count says more than the list holds
  nalo::RoadPart* first = road->roadParts[0];
  // Going by the count of 4 would reach past the two parts in the list.
  road->RemoveLast();
  ASSERT_EQ(road->roadParts.size(), 1u);
  // The pointer taken before shows that the last part went and the first one stayed.
  EXPECT_EQ(road->roadParts[0], first);
  EXPECT_EQ(road->roadPartCount, 1);
}

TEST_F(TrackTest, DeleteAllKeepsTheThreeInputModulesAndTheirSplines) {
  road->Generate();
  road->AddNew();
  road->DeleteAll();
  EXPECT_TRUE(road->roadParts.empty());
  EXPECT_EQ(road->roadPartCount, 0);
  EXPECT_EQ(road->generator->moduleCount(), 3u);
  for (auto name : {ModuleNames::PathSpline, ModuleNames::PathShape, ModuleNames::RailShape}) {
    // The lookup uses the base type, so one loop finds both the path input and the shape inputs.
    auto* module = road->generator->FindModule<engine::GeneratorModule>(name);
    ASSERT_NE(module, nullptr) << name;
  }
  EXPECT_EQ(road->mainSpline()->controlPointCount(), 2);
}

TEST_F(TrackTest, APartOnASplineWithoutLengthHasAFiniteEmptyRange) {
  road->Generate();
  engine::Spline& s = *road->mainSpline();
  s.DeleteControlPoint(s.controlPoints().back().id);  // a single point: length 0
  road->AutoUpdate();
  // Dividing by a length of 0 would give NaN or infinity. NaN equals nothing, so the exact
  // comparisons below catch it too.
  const auto [from, to] = road->roadParts[0]->Range();
  EXPECT_EQ(from, 0.f);
  EXPECT_EQ(to, 0.f);
  // The output keeps a mesh even when there is nothing to extrude; it is just empty.
  EXPECT_EQ(road->roadParts[0]->modules.createRoadMesh->mesh()->vertexCount(), 0);
}

TEST_F(TrackTest, RailsRunAlongBothEdgesIntoOneSharedMesh) {
  data->doRails = true;
  data->railMeshTranspose = {3.f, 0.5f, 0.f};
  road->Generate();
  const auto& rails = road->roadEssentialModules.createRailMesh->mesh();
  ASSERT_TRUE(rails);
  const engine::Bounds b = rails->bounds();
  // Each rail is centred 3 units from the middle, so its outer edge lies half a rail width further
  // out. Both rails share one mesh, and so a single box spans them.
  EXPECT_NEAR(b.max().x, 3.f + data->railWidth / 2, 1e-3f);
  EXPECT_NEAR(b.min().x, -3.f - data->railWidth / 2, 1e-3f);
  // The offset of 0.5 is where the rail's top lies, not its middle.
  EXPECT_NEAR(b.max().y, 0.5f, 1e-3f);
}

TEST_F(TrackTest, BarriersLineBothEdgesAndAMissingBarrierIsReported) {
  data->doBarrier = true;
  road->Generate();
  EXPECT_TRUE(t.Log().Contains("Add Barrier Prefab"));
  EXPECT_EQ(road->roadParts.size(), 1u);  // the rest of the part is built

  data->barrier = Prefab("prefabs/track/Barrier.prefab.json");
  data->barrierSpacing = 1.f;
  data->translation = {3.f, 0.f, 0.f};
  // The part was built without a barrier. Deleting it resets the count to 0, and the next Generate
  // makes a single new part that has one, so the part is fetched again below.
  road->DeleteAll();
  road->Generate();
  const nalo::RoadPart& part = *road->roadParts[0];
  const auto left = part.modules.railObjectLCreate->copies();
  const auto right = part.modules.railObjectRCreate->copies();
  // 25 units of road, 1.5 of barrier and 1 of gap each: 10 fit.
  ASSERT_EQ(left.size(), 10u);
  ASSERT_EQ(right.size(), 10u);
  EXPECT_NEAR(left[0]->transform().position().x, -3.f, 1e-3f);
  EXPECT_NEAR(right[0]->transform().position().x, 3.f, 1e-3f);
  // One barrier of 1.5 and one gap of 1 make the step of 2.5.
  EXPECT_NEAR(right[1]->transform().position().z - right[0]->transform().position().z, 2.5f, 1e-3f);
}

TEST_F(TrackTest, PartObjectsStandAtThePartsEndsFacingOutOfIt) {
  data->doRoadPartObjects = true;
  // Only the start template is set, yet the part is expected to have an object at both ends.
  data->roadStartCapTemplate = Prefab("prefabs/track/PartPost.prefab.json");
  road->Generate();
  nalo::RoadPart& part = *road->roadParts[0];
  part.startPosition = 5.f;
  part.roadLenght = 10.f;
  // Switching the end off hides its object but keeps it, which is why its position can still be
  // checked.
  part.doRoadPartObjectEnd = false;
  road->AutoUpdate();
  ASSERT_TRUE(part.objects[0] && part.objects[1]);
  EXPECT_NEAR(part.objects[0]->transform().position().z, 5.f, 1e-3f);
  EXPECT_NEAR(part.objects[1]->transform().position().z, 15.f, 1e-3f);
  // The road runs along +z, so facing out of the part at its start means facing -z.
  EXPECT_NEAR(part.objects[0]->transform().forward().z, -1.f, 1e-3f);
  EXPECT_TRUE(part.objects[0]->activeSelf());
  EXPECT_FALSE(part.objects[1]->activeSelf());
  data->doRoadPartObjects = false;
  road->AutoUpdate();
  EXPECT_FALSE(part.objects[0]->activeSelf());
}

TEST_F(TrackTest, IsTurningWithoutAPathGeneratorWarnsAndSaysNoTurn) {
  road->Generate();
  // Both values start out wrong, which shows that IsTurning writes them even when it answers
  // false.
  nalo::PathDirection direction = nalo::PathDirection::Left;
  float value = 5.f;
  EXPECT_FALSE(road->IsTurning(3.f, direction, value));
  EXPECT_EQ(direction, nalo::PathDirection::Forward);
  EXPECT_EQ(value, 0.f);
  EXPECT_TRUE(t.Log().Contains("Add Path Generator for IsTurning Check"));
  road->generator = nullptr;
  // Without a generator the length is 1 rather than 0, so a position divided by it stays finite.
  EXPECT_EQ(road->GetSplineLenght(), 1.f);
}

}  // namespace
}  // namespace track_test
