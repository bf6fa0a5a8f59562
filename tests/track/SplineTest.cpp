// Splines against closed forms: lengths of a straight and of a quarter circle, positions at
// relative positions (through the arc-length table, not the curve's parameter), tangents, and
// the degenerate splines of no length.

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/splines/Spline.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace track_test {
namespace {

using engine::Spline;
using engine::SplineInterpolation;

class SplineTest : public ::testing::Test {
 protected:
  // Each call adds another object with its own spline to the test's one world. The world keeps the
  // spline, so the reference holds only while `t` lives.
  Spline& Make(SplineInterpolation interpolation = SplineInterpolation::Bezier) {
    auto* s = t.World().CreateObject("spline").AddComponent<Spline>();
    s->interpolation = interpolation;
    return *s;
  }
  testing_support::TestEngine t;
};

// Measures the distance between the two points, not each component, and accepts equality, so a
// tolerance of 0 demands exactly the same vector.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_LE(glm::length(a - b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                           << ", " << b.z << ")";
}

TEST_F(SplineTest, AStraightIsItsLengthLongAndHalfwayIsItsMiddle) {
  for (auto interpolation : {SplineInterpolation::Bezier, SplineInterpolation::Linear}) {
    Spline& s = Make(interpolation);
    s.AddControlPoint({0, 0, 0});
    s.AddControlPoint({0, 0, 25});
    EXPECT_NEAR(s.length(), 25.f, 1e-3f);
    ExpectNear(s.EvaluatePosition(0.5f), {0, 0, 12.5f}, 1e-3f);
    ExpectNear(s.EvaluateTangent(0.2f), {0, 0, 1}, 1e-4f);
    EXPECT_NEAR(s.DistanceToPercent(10.f), 0.4f, 1e-5f);
    EXPECT_EQ(s.DistanceToPercent(99.f), 1.f);  // clamped
  }
}

TEST_F(SplineTest, RelativePositionsAreEvenInLengthWhereTheCurvesParameterIsNot) {
  // Both handles bunch the parameter near the end; the arc-length table evens it out.
  Spline& s = Make();
  const int a = s.AddControlPoint({0, 0, 0});
  const int b = s.AddControlPoint({0, 0, 10});
  s.SetAutoHandles(a, false);
  s.SetAutoHandles(b, false);
  // Handles are offsets from their own point: the curve's control values in z are 0, 9, 9 and 10.
  // At parameter 0.5 that gives (0 + 27 + 27 + 10) / 8 = 8, where half the length is 5.
  s.SetHandles(a, {0, 0, 0}, {0, 0, 9});
  s.SetHandles(b, {0, 0, -1}, {0, 0, 0});
  for (float p : {0.1f, 0.25f, 0.5f, 0.9f}) ExpectNear(s.EvaluatePosition(p), {0, 0, 10 * p}, 0.01f);
}

TEST_F(SplineTest, AQuarterCircleHasTheArcsLengthPointsAndTangents) {
  // The standard cubic approximation of a quarter circle of radius 10 (handles 0.5523 r).
  const float r = 10.f, k = 0.5523f * r;
  Spline& s = Make();
  const int a = s.AddControlPoint({0, 0, 0});
  const int b = s.AddControlPoint({r, 0, r});
  s.SetAutoHandles(a, false);
  s.SetAutoHandles(b, false);
  // As offsets these put the inner control points at (0, 0, 5.523) and (4.477, 0, 10), so the arc
  // leaves along +z, arrives along +x and has its centre at (10, 0, 0).
  s.SetHandles(a, {}, {0, 0, k});
  s.SetHandles(b, {-k, 0, 0}, {});
  EXPECT_NEAR(s.length(), std::numbers::pi_v<float> * r / 2, 0.01f);
  // The arc's middle lies 45 degrees round that centre: c = 10 * (1 - 0.7071) = 2.929 and d =
  // 7.071.
  const float c = r * (1 - std::cos(std::numbers::pi_v<float> / 4)), d = r * std::sin(std::numbers::pi_v<float> / 4);
  ExpectNear(s.EvaluatePosition(0.5f), {c, 0, d}, 0.01f);
  ExpectNear(s.EvaluateTangent(0.f), {0, 0, 1}, 1e-3f);
  ExpectNear(s.EvaluateTangent(0.5f), glm::normalize(glm::vec3(1, 0, 1)), 1e-3f);
  ExpectNear(s.EvaluateTangent(1.f), {1, 0, 0}, 1e-3f);
  EXPECT_NEAR(s.DistanceOfPoint(b), s.length(), 1e-4f);
}

TEST_F(SplineTest, SplinesWithoutLengthAnswerFiniteValues) {
  Spline& s = Make();
  EXPECT_EQ(s.length(), 0.f);
  EXPECT_EQ(s.DistanceToPercent(5.f), 0.f);
  // With no point at all the answer is the origin; with one it is that point, and the tangent
  // falls back to +z, since a zero vector has no finite direction.
  ExpectNear(s.EvaluatePosition(0.5f), {0, 0, 0}, 0.f);
  s.AddControlPoint({1, 2, 3});
  EXPECT_EQ(s.length(), 0.f);
  ExpectNear(s.EvaluatePosition(0.7f), {1, 2, 3}, 0.f);
  ExpectNear(s.EvaluateTangent(0.7f), {0, 0, 1}, 0.f);
}

TEST_F(SplineTest, PointsKeepTheirIdsAcrossDeletionsAndIdsAreNeverReused) {
  Spline& s = Make(SplineInterpolation::Linear);
  const int a = s.AddControlPoint({0, 0, 0});
  const int b = s.AddControlPoint({0, 0, 10});
  const int c = s.AddControlPoint({0, 0, 30});
  EXPECT_NEAR(s.DistanceOfPoint(c), 30.f, 1e-3f);
  EXPECT_TRUE(s.DeleteControlPoint(b));
  EXPECT_FALSE(s.DeleteControlPoint(b));
  // Ids are not indices: c keeps its id while its place moves from 2 to 1. The length stays 30
  // because b lay on the line between a and c.
  EXPECT_EQ(s.IndexOf(c), 1);
  EXPECT_NEAR(s.length(), 30.f, 1e-3f);
  const int d = s.AddControlPoint({0, 0, 40});
  EXPECT_NE(d, a);
  EXPECT_NE(d, b);
  EXPECT_NE(d, c);
}

TEST_F(SplineTest, WorldPositionsFollowTheObjectsPlacement) {
  Spline& s = Make(SplineInterpolation::Linear);
  s.transform().SetPosition({5, 0, 0});
  s.AddControlPoint({0, 0, 0});
  s.AddControlPointWorld({5, 0, 20});
  // World (5, 0, 20) less the object's position (5, 0, 0) is stored as local (0, 0, 20); reading
  // halfway adds the position back to (0, 0, 10).
  ExpectNear(s.controlPoints().back().position, {0, 0, 20}, 1e-4f);
  ExpectNear(s.EvaluateWorldPosition(0.5f), {5, 0, 10}, 1e-3f);
}

}  // namespace
}  // namespace track_test
