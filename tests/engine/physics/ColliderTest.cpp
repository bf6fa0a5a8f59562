/*
 * Loads small scenes written as JSON and checks what the colliders make of them: their bounds, the
 * fields read from the file, how bounciness combines, and meshes as surfaces. Most tests load a
 * scene, run physics steps where motion matters, then look up objects by name and read their
 * state. Mistakes in a scene do not stop it from loading; they are found in the engine's log. The
 * last test does the same with a scene file from the test assets.
 */
#include "PhysicsFixture.h"

#include "engine/data/SceneLoader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/base/Log.h"

#include <filesystem>

namespace physics_test {
namespace {

using engine::Bounds;
using engine::Physics;

using Colliders = PhysicsTest;

// Compares axis by axis so that a failure names the axis, with a tolerance for the rounding that
// rotation and scaling bring in.
void ExpectBounds(const Bounds& actual, const glm::vec3& center, const glm::vec3& extents) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(actual.center[i], center[i], 1e-4f) << "centre axis " << i;
    EXPECT_NEAR(actual.extents[i], extents[i], 1e-4f) << "extents axis " << i;
  }
}

TEST_F(Colliders, BoundsFollowTheShapeAndItsObjectsPlacement) {
  Load(R"({"objects": [
    {"name": "Box", "position": [1, 2, 3], "scale": [2, 1, 1], "components": [
      {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [1, 2, 3]}}]},
    {"name": "Turned", "rotation": [0, 90, 0], "components": [
      {"type": "BoxCollider", "fields": {"size": [1, 2, 3]}}]},
    {"name": "Ball", "position": [0, 5, 0], "scale": [1, 3, 2], "components": [
      {"type": "SphereCollider", "fields": {"radius": 0.5}}]},
    {"name": "Pill", "position": [0, 0, 10], "components": [
      {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 4, "direction": "X"}}]}]})");

  // The local box has half of the size [1, 2, 3] as extents. In the world the x scale of 2 doubles
  // the 0.5 to 1, and the centre's y is 2 + 1 = 3.
  ExpectBounds(Get<engine::BoxCollider>("Box").localBounds(), {0, 1, 0}, {0.5f, 1, 1.5f});
  ExpectBounds(Get<engine::BoxCollider>("Box").bounds(), {1, 3, 3}, {1, 1, 1.5f});
  // A quarter turn about y swaps the x and z extents.
  ExpectBounds(Get<engine::BoxCollider>("Turned").bounds(), {0, 0, 0}, {1.5f, 1, 0.5f});
  // A sphere takes the largest scale on all axes, so 0.5 * 3 = 1.5.
  ExpectBounds(Get<engine::SphereCollider>("Ball").bounds(), {0, 5, 0}, {1.5f, 1.5f, 1.5f});  // still a ball
  // The capsule's height includes its round ends: a height of 4 along X reaches 2 each way.
  ExpectBounds(Get<engine::CapsuleCollider>("Pill").bounds(), {0, 0, 10}, {2, 0.5f, 0.5f});
  ExpectBounds(Get<engine::CapsuleCollider>("Pill").localBounds(), {0, 0, 0}, {2, 0.5f, 0.5f});
}

TEST_F(Colliders, SceneFilesSetEveryFieldAndNameWhatIsWrong) {
  Load(R"({"objects": [
    {"name": "Ball", "components": [
      {"type": "Rigidbody", "fields": {"mass": 3, "drag": 0.5, "angularDrag": 1, "useGravity": false, "isKinematic": true,
        "collisionDetection": "Continuous", "freezePosition": [true, false, false], "freezeRotation": [false, true, false]}},
      {"type": "SphereCollider", "fields": {"radius": 2, "center": [0, 1, 0], "isTrigger": true,
        "material": {"bounciness": 0.8, "friction": 0.1, "bounceCombine": "Maximum", "frictionCombine": "Minimum"}}},
      {"type": "CapsuleCollider", "fields": {"direction": "W", "height": "tall"}}]}]})");
  const engine::Rigidbody& body = Body("Ball");
  EXPECT_FLOAT_EQ(body.mass(), 3);
  EXPECT_FLOAT_EQ(body.drag(), 0.5f);
  EXPECT_FLOAT_EQ(body.angularDrag(), 1);
  EXPECT_FALSE(body.useGravity());
  EXPECT_TRUE(body.isKinematic());
  EXPECT_EQ(body.collisionDetection(), engine::CollisionDetection::Continuous);
  EXPECT_EQ(body.freezePosition(), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(body.freezeRotation(), (std::array<bool, 3>{false, true, false}));

  const auto& sphere = Get<engine::SphereCollider>("Ball");
  EXPECT_FLOAT_EQ(sphere.radius(), 2);
  EXPECT_EQ(sphere.center(), glm::vec3(0, 1, 0));
  EXPECT_TRUE(sphere.isTrigger());
  EXPECT_EQ(sphere.material(), (engine::PhysicsMaterial{0.8f, 0.1f, engine::PhysicsCombine::Maximum,
                                                        engine::PhysicsCombine::Minimum}));
  // A bad value costs only its own field: the error gives the field's path, the direction keeps
  // its default of Y, and the rest of the scene loads.
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, R"(fields.direction: unknown value "W" (one of X, Y, Z))"));
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "fields.height: expected a number, found a string"));
  EXPECT_EQ(Get<engine::CapsuleCollider>("Ball").direction(), engine::CapsuleAxis::Y);
}

TEST_F(Colliders, BouncinessCombinesByTheStrongerRule) {
  struct Case {
    float ball;
    const char* ballRule;
    float wall;
    float expected;  // the share of its speed the ball leaves with
  };
  // The wall names no rule, so the ball's decides. Average of 1 and 0 is 0.5, Maximum is 1,
  // Multiply gives 0.5 * 0.5 = 0.25, and Minimum of 1 and 0.25 is 0.25.
  for (const Case& c : {Case{1, "Average", 0, 0.5f}, Case{1, "Maximum", 0, 1}, Case{0.5f, "Multiply", 0.5f, 0.25f},
                        Case{1, "Minimum", 0.25f, 0.25f}}) {
    SCOPED_TRACE(c.ballRule);
    Load(R"({"objects": [
      {"name": "Ball", "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
        {"type": "SphereCollider", "fields": {"material": {"bounciness": )" + std::to_string(c.ball) +
         R"(, "friction": 0, "bounceCombine": ")" + c.ballRule + R"("}}}]},
      {"name": "Wall", "position": [0, 0, 3], "components": [
        {"type": "BoxCollider", "fields": {"size": [10, 10, 1], "material": {"bounciness": )" +
         std::to_string(c.wall) + R"(}}}]}]})");
    Body("Ball").SetVelocity({0, 0, 10});
    Steps(40);
    // The ball comes back along -z, so the sign is turned before dividing by the speed of 10 it
    // went in with.
    EXPECT_NEAR(-Body("Ball").velocity().z / 10.f, c.expected, 0.03f);
  }
}

TEST_F(Colliders, AMeshColliderIsASurfaceThatCatchesBalls) {
  Load(R"({"objects": [
    {"name": "Ramp", "components": [{"type": "MeshCollider", "fields": {
      "vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]], "triangles": [0, 2, 1, 0, 3, 2]}}]},
    {"name": "Ball", "position": [0, 3, 0], "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "ContactLog"}]}]})");
  Steps(150);
  // The ball comes to rest with its centre one radius above the flat mesh. It lands on the edge
  // that the two triangles share, and that still counts as one contact.
  EXPECT_NEAR(Object("Ball").transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Log("Ball").Count("CollisionEnter Ramp"), 1);
  ExpectBounds(Get<engine::MeshCollider>("Ramp").localBounds(), {0, 0, 0}, {5, 0, 5});
}

TEST_F(Colliders, AMeshWithABadTriangleListTakesNoPartAndSaysWhy) {
  Load(R"({"objects": [
    {"name": "Broken", "components": [{"type": "MeshCollider", "fields": {
      "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 7]}}]}]})");
  Steps(1);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error,
                               "The MeshCollider of 'Broken' takes no part in physics: the triangle index 7 is outside the 3 vertices."));
  EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));

  // No step runs between this call and the raycast, so the new shape has to join the world within
  // SetMesh. The ray goes down at x = z = 0.2, inside the triangle.
  Get<engine::MeshCollider>("Broken").SetMesh(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                              std::vector<int>{0, 2, 1});
  EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0})) << "a good mesh takes part at once";
}

TEST_F(Colliders, TheDemoSceneLoadsCleanlyAndItsBallsSettleOnTheFloor) {
  const std::filesystem::path file = std::filesystem::path(NALO_TEST_ASSETS_DIR) / "scenes" / "demo_physics.scene.json";
  std::string error;
  auto scene = engine::LoadSceneFile(file, "demo_physics", -1, error);
  ASSERT_NE(scene, nullptr) << error;
  t.Engine().scenes().ActivateScene(std::move(scene));
  t.StepSeconds(6);
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
  // With no bodies in the scene, the loop below would pass without checking anything.
  EXPECT_GT(engine::PhysicsWorld::TryCurrent()->bodyCount(), 0);
  std::vector<engine::Rigidbody*> bodies;
  t.World().FindAll(bodies);
  for (engine::Rigidbody* body : bodies) {
    EXPECT_GT(body->transform().position().y, 0.f) << body->gameObject().name() << " fell through the floor";
  }
}

}  // namespace
}  // namespace physics_test
