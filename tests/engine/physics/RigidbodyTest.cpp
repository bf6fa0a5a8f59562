/*
 * Runs bodies through fixed steps of 0.02 s and compares their position, rotation and velocity
 * with values worked out by hand, so 50 steps make one second. Changes made through the component
 * or the transform are applied between steps, and some checks come before the next step to show
 * that the setter acts at once. Other tests cover sleeping, disabling a body, and the warnings for
 * a bad mass or a second body.
 */
#include "PhysicsFixture.h"

#include "engine/base/Log.h"

#include <cmath>

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;

using Bodies = PhysicsTest;

// Describes a sphere with a body at height 10. The fields text is pasted in as it is, so it must
// be a complete JSON object, "{}" for the defaults. There is no ContactLog, so Log() can't be used
// on these objects.
std::string Falling(std::string_view name, float x, std::string_view fields) {
  return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) + R"(, 10, 0], "components": [
      {"type": "Rigidbody", "fields": )" + std::string(fields) + R"(},
      {"type": "SphereCollider", "fields": {"radius": 0.5}}]})";
}

TEST_F(Bodies, GravityPullsDynamicBodiesButNotThoseWithoutGravityOrKinematicOnes) {
  Load(SceneOf({Falling("Free", 0, "{}"), Falling("Floating", 3, R"({"useGravity": false})"),
                Falling("Kinematic", 6, R"({"isKinematic": true})")}));
  // Adding up velocity-first steps gives 9.81 * 0.02^2 * (50 * 51 / 2) = 5.003 of fall against
  // 4.905 from the formula. The 0.098 between them is why the tolerance is 0.15.
  Steps(50);  // one second
  // Bullet integrates velocity first, so a second of fall is a little over g t^2 / 2.
  EXPECT_NEAR(Object("Free").transform().position().y, 10.f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(Body("Free").velocity().y, -9.81f, 0.01f);
  EXPECT_FLOAT_EQ(Object("Floating").transform().position().y, 10.f);
  EXPECT_FLOAT_EQ(Object("Kinematic").transform().position().y, 10.f);

  // The new gravity must reach a body that is already falling, which then keeps its speed instead
  // of gaining more.
  engine::Physics::SetGravity({0, 0, 0});
  const float speed = Body("Free").velocity().y;
  Steps(10);
  EXPECT_FLOAT_EQ(Body("Free").velocity().y, speed);
}

TEST_F(Bodies, ARigidbodyAddedToSceneryThatStoodStillForStepsTakesItsCollider) {
  Load(SceneOf({Box("Crate", "[0, 0, 5]", "[2, 2, 2]", false)}));
  // Lets the box exist as plain scenery for a while, so that adding the body has to take over a
  // collider that is already in the world.
  Steps(10);
  auto* body = Object("Crate").AddComponent<Rigidbody>();
  body->SetIsKinematic(true);  // it stays where it is: only the body's sync can tell
  Steps(1);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(Bodies, EachForceModeChangesTheVelocityByItsRule) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one 0.02 s step, for 10 along x on a body of mass 2
  };
  // Force and Impulse are divided by the mass of 2, and Force and Acceleration are scaled by the
  // step: 0.1, 0.2, 5 and 10 in the order listed.
  for (const Case& c : {Case{ForceMode::Force, 10.f / 2.f * 0.02f}, Case{ForceMode::Acceleration, 10.f * 0.02f},
                        Case{ForceMode::Impulse, 10.f / 2.f}, Case{ForceMode::VelocityChange, 10.f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Loaded anew for each mode, so the body starts at rest and no speed carries over from the
    // mode before.
    Load(SceneOf({Falling("Body", 0, R"({"mass": 2, "useGravity": false})")}));
    Body("Body").AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(Body("Body").velocity().x, c.expected, 1e-4f);
    Steps(1);
    EXPECT_NEAR(Body("Body").velocity().x, c.expected, 1e-4f) << "a force lasts one step";
  }
}

TEST_F(Bodies, AngularVelocityIsInDegreesPerSecond) {
  Load(SceneOf({Falling("Spinner", 0, R"({"useGravity": false, "angularDrag": 0})")}));
  Body("Spinner").SetAngularVelocity({0, 90, 0});
  Steps(50);
  EXPECT_NEAR(Body("Spinner").angularVelocity().y, 90.f, 0.01f);
  EXPECT_NEAR(Object("Spinner").transform().eulerAngles().y, 90.f, 0.5f);
}

TEST_F(Bodies, ABodyThatStopsTurningHoldsItsRotationAndTurnsOnWhenSpunOrTurnedAgain) {
  Load(SceneOf({Falling("Spinner", 0, R"({"useGravity": false, "angularDrag": 0})")}));
  engine::Transform& transform = Object("Spinner").transform();
  Body("Spinner").SetAngularVelocity({0, 90, 0});
  // 25 steps of 1.8 degrees make 45. The tolerance of 2 below leaves room for one step more or
  // less.
  Steps(25);
  Body("Spinner").SetAngularVelocity({0, 0, 0});
  Steps(1);
  const float stopped = transform.eulerAngles().y;
  EXPECT_NEAR(stopped, 45.f, 2.f);
  Steps(10);
  // Compared exactly, because even rounding drift from writing the rotation back each step would
  // count as turning.
  EXPECT_EQ(transform.eulerAngles().y, stopped);
  transform.SetLocalEulerAngles({0, 10, 0});
  Steps(3);
  EXPECT_NEAR(transform.eulerAngles().y, 10.f, 1e-3f) << "a rotation set by hand is kept";
  Body("Spinner").SetAngularVelocity({0, 90, 0});
  Steps(25);
  // 45 degrees on top of the 10 set by hand; a body that had kept its old rotation would end near
  // 90.
  EXPECT_NEAR(transform.eulerAngles().y, 55.f, 2.f);
}

TEST_F(Bodies, DragSlowsABodyByItsFractionPerSecond) {
  Load(SceneOf({Falling("Body", 0, R"({"useGravity": false, "drag": 1})")}));
  Body("Body").SetVelocity({10, 0, 0});
  Steps(50);
  // Each step divides the speed by 1 + 1 * 0.02, leaving about 3.715 after 50 steps. Multiplying
  // by 0.98 instead would give about 3.642, which the tolerance rejects.
  EXPECT_NEAR(Body("Body").velocity().x, 10.f / std::pow(1.02f, 50.f), 0.01f);
}

TEST_F(Bodies, FrozenAxesNeitherMoveNorTurn) {
  // Gravity stays on here, so the frozen y axis has to hold against it as well as against the
  // velocity set below.
  Load(SceneOf({Falling("Body", 0, R"({"freezePosition": [false, true, false], "freezeRotation": [true, true, true]})")}));
  Body("Body").SetVelocity({1, 5, 0});
  Body("Body").AddTorque({0, 0, 50}, ForceMode::Impulse);
  EXPECT_EQ(Body("Body").velocity().y, 0.f) << "a frozen axis takes no velocity";
  Steps(50);
  EXPECT_FLOAT_EQ(Object("Body").transform().position().y, 10.f);
  EXPECT_NEAR(Object("Body").transform().position().x, 1.f, 0.01f);
  EXPECT_EQ(Body("Body").angularVelocity(), glm::vec3(0.f));
}

TEST_F(Bodies, SettingTheTransformOfADynamicBodyTeleportsItAndKeepsItsVelocity) {
  Load(SceneOf({Falling("Body", 0, R"({"useGravity": false})")}));
  Body("Body").SetVelocity({0, 0, 5});
  Steps(5);
  Object("Body").transform().SetPosition({100, 0, 0});
  Steps(1);
  EXPECT_NEAR(Object("Body").transform().position().x, 100.f, 1e-4f);
  // The teleport put z back to 0, and one step at speed 5 adds 5 * 0.02 = 0.1.
  EXPECT_NEAR(Object("Body").transform().position().z, 0.1f, 1e-4f);
  EXPECT_NEAR(Body("Body").velocity().z, 5.f, 1e-4f);
}

TEST_F(Bodies, AKinematicBodyMovedWithMovePositionPushesADynamicOne) {
  Load(R"({"objects": [
    {"name": "Pusher", "components": [
      {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "BoxCollider", "fields": {"size": [2, 2, 0.5]}}]},
    {"name": "Ball", "position": [0, 0, 2], "components": [
      {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "SphereCollider", "fields": {"radius": 0.5}}]}]})");
  // The pusher's front is 0.25 ahead of its centre and the ball's near side is at z = 1.5, so they
  // meet around the 13th step. The target is set before every step because the velocity comes from
  // the distance covered in that step.
  for (int i = 1; i <= 30; ++i) {
    Body("Pusher").MovePosition({0, 0, 0.1f * static_cast<float>(i)});
    Steps(1);
  }
  EXPECT_NEAR(Object("Pusher").transform().position().z, 3.f, 1e-4f) << "its transform follows";
  EXPECT_NEAR(Body("Pusher").velocity().z, 5.f, 0.01f) << "0.1 per 0.02 s step";
  EXPECT_GT(Body("Ball").velocity().z, 4.f);
  EXPECT_GT(Object("Ball").transform().position().z, 3.5f);
}

TEST_F(Bodies, ABodyAtRestOnTheFloorFallsAsleepAndWakesWhenPushed) {
  Load(R"({"objects": [
    {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
    {"name": "Ball", "position": [0, 1, 0], "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.5}}]}]})");
  // Four seconds, enough for the ball to settle and be put to sleep.
  Steps(200);
  EXPECT_TRUE(Body("Ball").isSleeping());
  EXPECT_NEAR(Object("Ball").transform().position().y, 1.f, 0.05f) << "resting on the floor's top at 0.5";

  Body("Ball").AddForce({0, 0, 2}, ForceMode::VelocityChange);
  // Checked before any step, so the push itself must wake the body.
  EXPECT_FALSE(Body("Ball").isSleeping());
  Steps(10);
  EXPECT_GT(Object("Ball").transform().position().z, 0.2f);
}

TEST_F(Bodies, ADisabledBodyLeavesItsCollidersStandingAndKeepsItsVelocity) {
  Load(SceneOf({Falling("Body", 0, R"({"useGravity": false})")}));
  Body("Body").SetVelocity({0, 0, 5});
  Steps(5);
  Body("Body").SetEnabled(false);
  const glm::vec3 stopped = Object("Body").transform().position();
  Steps(5);
  EXPECT_EQ(Object("Body").transform().position(), stopped);
  // The body is gone from the world but its collider still counts, now as scenery.
  EXPECT_EQ(engine::PhysicsWorld::TryCurrent()->bodyCount(), 0);
  EXPECT_EQ(engine::PhysicsWorld::TryCurrent()->colliderCount(), 1);

  Body("Body").SetEnabled(true);
  Steps(5);
  // No velocity is set again: the 5 from before the disabling carries it 5 * 0.1 s = 0.5 further.
  EXPECT_NEAR(Object("Body").transform().position().z, stopped.z + 0.5f, 1e-3f);
}

TEST_F(Bodies, ATooSmallMassIsRaisedWithAWarning) {
  Load(SceneOf({Falling("Body", 0, "{}")}));
  // Bullet treats a mass of zero as an immovable body, so the value is raised to a tiny positive
  // one and the body stays dynamic.
  Body("Body").SetMass(0);
  EXPECT_FLOAT_EQ(Body("Body").mass(), 1e-6f);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "too small"));
}

TEST_F(Bodies, ASecondRigidbodyOnOneObjectTakesNoPart) {
  Load(R"({"objects": [{"name": "Twice", "components": [{"type": "Rigidbody"}, {"type": "Rigidbody"}]}]})");
  // Both components are enabled, yet just one body enters the world; the warning names the object
  // so that the duplicate can be found.
  EXPECT_EQ(engine::PhysicsWorld::TryCurrent()->bodyCount(), 1);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "'Twice' has more than one enabled Rigidbody"));
}

}  // namespace
}  // namespace physics_test
