/*
 * Builds small scenes from JSON and casts rays through them, checking which collider is reported
 * and with what point, normal, distance and body. Rays go through the static Physics calls, while
 * objects and components are looked up by name through the fixture. Most scenes need no steps,
 * because a query already sees a freshly loaded scene. The boxes are 2 units deep, so one centred
 * at z = 5 shows its near face at z = 4.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
using engine::TriggerQuery;

using Raycasts = PhysicsTest;

constexpr glm::vec3 kForward{0, 0, 1};

TEST_F(Raycasts, AHitTellsTheColliderThePointTheNormalAndTheDistance) {
  Load(SceneOf({Box("Near", "[0, 0, 5]", "[2, 2, 2]", false), Box("Far", "[0, 0, 10]", "[2, 2, 2]", false)}));
  RaycastHit hit;
  // The direction has length 3, yet the distance below is 4, so distances are in world units and
  // not multiples of the direction's length.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward * 3.f, hit));
  EXPECT_EQ(hit.collider, &Get<engine::BoxCollider>("Near"));
  EXPECT_EQ(&hit.gameObject(), &Object("Near"));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, 3.9f)) << "too short";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, -kForward));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, glm::vec3(0.f))) << "no direction, no ray";
}

TEST_F(Raycasts, ACollidersAddedToAMovingBallMakeOneShapeWhereTheBallIs) {
  Load(SceneOf({Ball("Ball", "[0, 0, 0]")}));
  Body("Ball").SetVelocity({0, 0, 50});  // a unit a step
  // Moves the body about 5 units from where it was loaded, so a collider added now must join the
  // shape at the current position, not the starting one.
  Steps(5);
  auto* nose = Object("Ball").AddComponent<engine::SphereCollider>();
  nose->SetCenter({0, 0, 3});
  // The nose covers z from 2.75 to 3.25 ahead of the ball, clear of the ball's own 0.5 radius, so
  // each downward ray can meet just one sphere.
  nose->SetRadius(0.25f);
  const glm::vec3 ball = Object("Ball").transform().position();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ball + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &Get<engine::SphereCollider>("Ball")) << "the ball's own sphere, where the ball is";
  ASSERT_TRUE(Physics::Raycast(ball + glm::vec3(0, 5, 3), {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, nose);
}

TEST_F(Raycasts, LayerMasksChooseWhatARayCanHit) {
  Load(SceneOf({Box("Near", "[0, 0, 5]", "[2, 2, 2]", false, R"(, "layer": 8)"),
                Box("Far", "[0, 0, 10]", "[2, 2, 2]", false)}));
  struct Case {
    LayerMask layers;
    const char* hits;  // empty: nothing
  };
  // Near sits on layer 8 and Far on the default layer 0. With mask {0} the ray therefore passes
  // through the closer box and reports Far, while {3, 9} matches neither.
  for (const Case& c : {Case{LayerMask::All(), "Near"}, Case{LayerMask::Of({0}), "Far"}, Case{LayerMask::Of({8}), "Near"},
                        Case{LayerMask::Of({3, 9}), ""}, Case{LayerMask::None(), ""}}) {
    SCOPED_TRACE(c.layers.value);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, kForward, hit, Physics::kInfinity, c.layers);
    EXPECT_EQ(found ? hit.gameObject().name() : std::string(), c.hits);
  }
}

TEST_F(Raycasts, TriggersAreSkippedUnlessAsked) {
  Load(SceneOf({Box("Gate", "[0, 0, 5]", "[2, 2, 2]", true), Box("Wall", "[0, 0, 10]", "[2, 2, 2]", false)}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.gameObject().name(), "Wall");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, Physics::kInfinity, LayerMask::All(), TriggerQuery::Collide));
  EXPECT_EQ(hit.gameObject().name(), "Gate");
}

TEST_F(Raycasts, RaycastAllListsEveryHitNearestFirst) {
  // Far is listed before Near so that the expected order can't come from creation order. Beyond's
  // face is at z = 29, past the 20 unit limit.
  Load(SceneOf({Box("Far", "[0, 0, 10]", "[2, 2, 2]", false), Box("Near", "[0, 0, 5]", "[2, 2, 2]", false),
                Box("Beyond", "[0, 0, 30]", "[2, 2, 2]", false)}));
  std::vector<RaycastHit> hits;
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, kForward, hits, 20.f), 2);
  EXPECT_EQ(hits[0].gameObject().name(), "Near");
  EXPECT_EQ(hits[1].gameObject().name(), "Far");
}

TEST_F(Raycasts, ARaySeesObjectsWhereCodeJustMovedThem) {
  Load(SceneOf({Box("Wall", "[0, 0, 5]", "[2, 2, 2]", false)}));
  Steps(1);
  Object("Wall").transform().SetPosition({10, 0, 5});
  // No step runs between the move and this ray, so the query itself has to pick up the new
  // transform.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward));
  EXPECT_TRUE(Physics::Raycast({10, 0, 0}, kForward));

  Physics::SetAutoSyncTransforms(false);
  Object("Wall").transform().SetPosition({0, 0, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward)) << "not synced yet";
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, kForward));
}

TEST_F(Raycasts, AHitOnAPartOfABodyNamesThePartAndTheBody) {
  // Child positions are relative to the cart, which puts Right at (2, 0, 5). Its sphere's near
  // side is at 4.5, a radius of 0.5 by default.
  Load(R"({"objects": [
    {"name": "Cart", "position": [0, 0, 5], "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}],
     "children": [
      {"name": "Left", "position": [-2, 0, 0], "layer": 4, "components": [{"type": "BoxCollider"}]},
      {"name": "Right", "position": [2, 0, 0], "components": [{"type": "SphereCollider"}]}]}]})");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.gameObject().name(), "Right");
  EXPECT_EQ(hit.rigidbody, &Body("Cart"));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.gameObject().name(), "Left");
  // Cart is on layer 0 but Left is on layer 4, so a test against the body's layer would wrongly
  // hit here.
  EXPECT_FALSE(Physics::Raycast({-2, 0, 0}, kForward, Physics::kInfinity, LayerMask::Of({0})))
      << "a part is hit by its own object's layer";
}

}  // namespace
}  // namespace physics_test
