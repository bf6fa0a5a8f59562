// The path generator: a straight first part, turns of a given size with their handles, headings
// kept exact by rounding, the turn query, and removing a part with its control points.

#include "TrackFixture.h"

#include "track/PathGenerator.h"
#include "track/PathPart.h"

namespace track_test {
namespace {

using nalo::PathDirection;

// Builds a path part by part and checks the control points and headings that the parts leave on
// the road's spline. Add sets the generator's partData and calls AddNew, which reads it, and then
// returns the newest part. Point looks up a part's start (0) or end (1) on the main spline by the
// id the part stores, so that id must still be there. The road is generated first because the path
// generator works on its spline.
class PathTest : public TrackTest {
 protected:
  PathTest() {
    road->Generate();
    road->AddPathCreator();
    path = road->pathGenerator.Get();
  }
  nalo::PathPart& Add(PathDirection direction, float distance = 20.f, float turn = 11.f) {
    path->partData = {direction, distance, turn};
    path->AddNew();
    return *path->pathParts.back();
  }
  [[nodiscard]] const engine::SplineControlPoint& Point(const nalo::PathPart& part, int which) const {
    return *road->mainSpline()->FindPoint(part.controlPoints[static_cast<size_t>(which)]);
  }
  nalo::PathGenerator* path;
};

TEST_F(PathTest, TheFirstPartIsAStraightOnTheSplinesTwoPoints) {
  // A turn is asked for on purpose: the first part has no heading to turn from and must come out
  // straight.
  const nalo::PathPart& first = Add(PathDirection::Right);
  EXPECT_EQ(first.pathData.direction, PathDirection::Forward);
  EXPECT_EQ(road->mainSpline()->controlPointCount(), 2);
  EXPECT_EQ(Point(first, 0).position, glm::vec3(0, 0, 0));
  EXPECT_EQ(Point(first, 1).position, glm::vec3(0, 0, 20));
  EXPECT_NEAR(road->GetSplineLenght(), 20.f, 1e-3f);
}

TEST_F(PathTest, ARightTurnStartsAfterTheTurnSizeAlongBothHeadings) {
  const nalo::PathPart& first = Add(PathDirection::Forward);
  const nalo::PathPart& second = Add(PathDirection::Right, 20.f, 11.f);
  EXPECT_EQ(Point(first, 1).outHandle, glm::vec3(0, 0, 5.5f));
  // The first part ends at z = 20. The turn adds 11 along the old heading and 11 along the new
  // one, giving (11, 0, 31); the handles are half the turn size, 5.5.
  EXPECT_EQ(Point(second, 0).position, glm::vec3(11, 0, 31));
  EXPECT_EQ(Point(second, 0).inHandle, glm::vec3(-5.5f, 0, 0));
  EXPECT_EQ(Point(second, 1).position, glm::vec3(31, 0, 31));
  EXPECT_EQ(path->currentDirection, glm::vec3(1, 0, 0));
  // The spline really bends through the turn: its end runs along +x.
  EXPECT_NEAR(road->mainSpline()->EvaluateTangent(1.f).x, 1.f, 1e-3f);
}

TEST_F(PathTest, OnlyTheFirstPartRunsStraightAndTwoRightTurnsHeadBackExactly) {
  Add(PathDirection::Forward);
  EXPECT_EQ(Add(PathDirection::Forward).pathData.direction, PathDirection::Left);
  // Changing a part that already exists moves nothing by itself; UpdatePaths below works out all
  // headings anew.
  path->pathParts.back()->pathData.direction = PathDirection::Right;
  Add(PathDirection::Right);
  path->UpdatePaths();
  // Two quarter turns lead from +z over +x to -z. The comparison is exact, so any rounding residue
  // from the rotations would fail it.
  EXPECT_EQ(path->currentDirection, glm::vec3(0, 0, -1));
}

TEST_F(PathTest, IsTurningIsFalseOnTheStraightAndOneHalfwayThroughATurn) {
  Add(PathDirection::Forward);
  const nalo::PathPart& turn = Add(PathDirection::Left);
  PathDirection direction;
  float value = -1.f;
  EXPECT_FALSE(road->IsTurning(10.f, direction, value));
  EXPECT_EQ(direction, PathDirection::Forward);
  EXPECT_EQ(value, 0.f);
  // The turn lies between the end of one part and the start of the next, and its value peaks at 1
  // halfway.
  const float entry = path->pathParts[0]->GetDistance(1), exit = turn.GetDistance(0);
  EXPECT_TRUE(road->IsTurning((entry + exit) / 2, direction, value));
  EXPECT_EQ(direction, PathDirection::Left);
  EXPECT_NEAR(value, 1.f, 1e-5f);
}

TEST_F(PathTest, RemovingTheFirstPartDeletesTheTwoPointsItAdopted) {
  nalo::PathPart& first = Add(PathDirection::Forward);
  Add(PathDirection::Right);
  // The ids are copied because the part must not be read after Delete.
  const auto adopted = first.controlPoints;
  path->Delete(first);
  EXPECT_EQ(road->mainSpline()->FindPoint(adopted[0]), nullptr);
  EXPECT_EQ(road->mainSpline()->FindPoint(adopted[1]), nullptr);
  ASSERT_EQ(path->pathParts.size(), 1u);
  // The remaining part is the first now: a straight from the origin.
  EXPECT_EQ(Point(*path->pathParts[0], 0).position, glm::vec3(0, 0, 0));
}

}  // namespace
}  // namespace track_test
