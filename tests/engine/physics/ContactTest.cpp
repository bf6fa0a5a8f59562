/*
 * Runs small scenes of balls, walls and trigger zones and checks which contact callbacks each
 * object hears, in what order, and how the bodies move afterwards. ContactLog notes the callbacks
 * of its own object and can run an action on entering, while the fixture's journal holds them
 * across all objects in the order they came. A test loads a scene, sets velocities, steps and then
 * reads the logs. Steps runs physics steps; t.Step runs whole frames, which objects driven by a
 * Mover need. Mover has to be registered with the engine before a scene names it.
 */
#include "PhysicsFixture.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <stdexcept>

namespace physics_test {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::World;

using Contacts = PhysicsTest;

TEST_F(Contacts, ABallFiredAtAStaticWallIsDeflectedAndRaisesCollisionEnterOnce) {
  Load(SceneOf({Ball("Ball", "[0, 0, 0]"), Box("Wall", "[0, 0, 10]", "[10, 10, 1]", false)}));
  Body("Ball").SetVelocity({0, 0, 20});
  Steps(50);

  EXPECT_LT(Body("Ball").velocity().z, -19.f) << "it came back at about the speed it went in";
  EXPECT_LT(Object("Ball").transform().position().z, 9.f);
  // Changes leaves out the Stay events, so the list does not depend on how many steps the contact
  // lasts.
  EXPECT_EQ(Log("Ball").Changes(), (std::vector<std::string>{"CollisionEnter Wall", "CollisionExit Wall"}));
  EXPECT_EQ(Log("Wall").Changes(), (std::vector<std::string>{"CollisionEnter Ball", "CollisionExit Ball"}));
}

TEST_F(Contacts, ACollisionTellsEachSideWhatItHitFromItsOwnSide) {
  Load(SceneOf({Ball("Ball", "[0, 0, 0]"), Box("Wall", "[0, 0, 10]", "[10, 10, 1]", false)}));
  Body("Ball").SetVelocity({0, 0, 20});
  // Stops at the first event, so that lastCollision is still the one from the Enter and no later
  // step has replaced it. The limit of 50 ends the loop if the ball never hits, and the next check
  // then fails.
  for (int i = 0; i < 50 && Log("Ball").events.empty(); ++i) Steps(1);
  ASSERT_EQ(Log("Ball").events, (std::vector<std::string>{"CollisionEnter Wall"}));

  const engine::Collision& ball = Log("Ball").lastCollision;
  EXPECT_EQ(ball.collider, &Get<engine::BoxCollider>("Wall"));
  EXPECT_EQ(ball.thisCollider, &Get<engine::SphereCollider>("Ball"));
  EXPECT_EQ(ball.rigidbody, nullptr) << "the wall has no body";
  EXPECT_NEAR(ball.relativeVelocity.z, -20.f, 0.5f) << "the wall's velocity minus the ball's";
  EXPECT_LT(ball.impulse.z, 0.f) << "the wall pushed the ball back";
  ASSERT_FALSE(Log("Ball").lastContacts.empty());
  const engine::ContactPoint& p = Log("Ball").lastContacts.front();
  EXPECT_NEAR(p.normal.z, -1.f, 1e-3f) << "from the wall towards the ball";
  // The wall is centred at z = 10 and is 1 thick, so its near face is at 9.5.
  EXPECT_NEAR(p.point.z, 9.5f, 0.25f) << "at the wall's face, give or take the overlap of one step";

  const engine::Collision& wall = Log("Wall").lastCollision;
  EXPECT_EQ(wall.collider, &Get<engine::SphereCollider>("Ball"));
  EXPECT_EQ(wall.rigidbody, &Body("Ball"));
  // The same hit seen from the wall: the ball's velocity minus the wall's is 20 - 0, the opposite
  // sign of what the ball was told.
  EXPECT_NEAR(wall.relativeVelocity.z, 20.f, 0.5f);
  ASSERT_FALSE(Log("Wall").lastContacts.empty());
  EXPECT_NEAR(Log("Wall").lastContacts.front().normal.z, 1.f, 1e-3f);
}

TEST_F(Contacts, ABallThroughATriggerKeepsItsVelocityAndRaisesEnterThenExit) {
  Load(SceneOf({Ball("Ball", "[0, 0, 0]"), Box("Gate", "[0, 0, 5]", "[4, 4, 1]", true)}));
  Body("Ball").SetVelocity({0, 0, 10});
  Steps(100);

  // The tight tolerance rules out even a small push from the gate; a trigger reports the overlap
  // but does not act on the body.
  EXPECT_NEAR(Body("Ball").velocity().z, 10.f, 1e-4f);
  EXPECT_GT(Object("Ball").transform().position().z, 15.f);
  EXPECT_EQ(Log("Ball").Changes(), (std::vector<std::string>{"TriggerEnter Gate", "TriggerExit Gate"}));
  EXPECT_EQ(Log("Gate").Changes(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
  EXPECT_GT(Log("Gate").Count("TriggerStay Ball"), 0) << "it stayed inside for a few steps";
}

TEST_F(Contacts, ADisabledColliderRaisesNothingAndLetsBallsThrough) {
  Load(R"({"objects": [)" + Ball("Ball", "[0, 0, 0]") + "," + R"(
    {"name": "Wall", "position": [0, 0, 5], "components": [
      {"type": "BoxCollider", "enabled": false, "fields": {"size": [10, 10, 1]}}, {"type": "ContactLog"}]}]})");
  Body("Ball").SetVelocity({0, 0, 10});
  Steps(100);

  EXPECT_NEAR(Body("Ball").velocity().z, 10.f, 1e-4f);
  EXPECT_TRUE(Log("Ball").events.empty());
  EXPECT_TRUE(Log("Wall").events.empty());
}

TEST_F(Contacts, DisablingATriggerEndsItsPairsSilentlyAndEnablingItAgainEntersAnew) {
  Load(SceneOf({Ball("Ball", "[0, 0, 0]"), Box("Zone", "[0, 0, 0]", "[4, 4, 4]", true)}));
  Steps(2);
  ASSERT_EQ(Log("Ball").Changes(), (std::vector<std::string>{"TriggerEnter Zone"}));

  // Disabling drops the pair without an Exit, and the next Enter comes as if the two had never
  // met. Game code that counts enters against exits has to allow for this.
  Get<engine::BoxCollider>("Zone").SetEnabled(false);
  Steps(3);
  EXPECT_EQ(Log("Ball").Changes(), (std::vector<std::string>{"TriggerEnter Zone"})) << "no exit";

  Get<engine::BoxCollider>("Zone").SetEnabled(true);
  Steps(2);
  EXPECT_EQ(Log("Ball").Changes(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerEnter Zone"}));
}

// Moves its object along +z each frame, as the cannon moves: by its transform.
class Mover : public engine::Component {
 public:
  // The name that scene files give as the component's type.
  static constexpr std::string_view TypeName = "Mover";
  float speed = 10;

 protected:
  // Scaling by the frame's time makes the speed units per second whatever the frame length: at 10,
  // sixty frames of 1/60 s cover 10 units.
  void OnUpdate() override { transform().Translate({0, 0, speed * engine::Time::deltaTime()}, true); }
};

TEST_F(Contacts, AnObjectMovedByItsTransformIntoATriggerRaisesEnterThenExit) {
  t.Engine().types().AddComponent<Mover>();
  struct Case {
    const char* what;
    // JSON put in front of the other components. It carries its own trailing comma, so the empty
    // string leaves the list valid.
    const char* body;
  };
  for (const Case& c : {Case{"a collider without a body", ""},
                        Case{"a kinematic body", R"({"type": "Rigidbody", "fields": {"isKinematic": true}},)"}}) {
    SCOPED_TRACE(c.what);
    Load(std::string(R"({"objects": [
      {"name": "Cannon", "components": [)") + c.body + R"(
        {"type": "BoxCollider", "fields": {"size": [1, 1, 1], "isTrigger": true}},
        {"type": "ContactLog"}, {"type": "Mover"}]},
      {"name": "Gate", "position": [0, 0, 5], "components": [
        {"type": "BoxCollider", "fields": {"size": [4, 4, 0.5], "isTrigger": true}}, {"type": "ContactLog"}]}]})");
    // The cannon reaches 0.5 ahead and the gate 0.25 to each side of z = 5, so they overlap from z
    // = 4.25 to 5.75. That is 1.5 units, or about nine frames, enough for an Enter and an Exit.
    t.Step(120);  // two seconds at 10 units a second: well past the gate

    EXPECT_EQ(Log("Cannon").Changes(), (std::vector<std::string>{"TriggerEnter Gate", "TriggerExit Gate"}));
    EXPECT_EQ(Log("Gate").Changes(), (std::vector<std::string>{"TriggerEnter Cannon", "TriggerExit Cannon"}));
  }
}

TEST_F(Contacts, CollidersOfOneObjectNeverMeetEachOther) {
  t.Engine().types().AddComponent<Mover>();
  // The sphere lies wholly inside the trigger box, so a pair between the two would be logged as
  // soon as it was formed.
  Load(R"({"objects": [{"name": "Cannon", "components": [
      {"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
      {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "ContactLog"}, {"type": "Mover"}]}]})");
  t.Step(30);
  EXPECT_TRUE(Log("Cannon").events.empty());
}

TEST_F(Contacts, AColliderAddedToAnObjectAlreadyInTheWorldNeverMeetsItsOtherColliders) {
  t.Engine().types().AddComponent<Mover>();
  Load(R"({"objects": [{"name": "Cannon", "components": [
      {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "ContactLog"}, {"type": "Mover"}]}]})");
  t.Step(10);
  // This time the object has been in the world for ten frames before it gets the box. A collider
  // that joins late must still be known as part of the same object.
  auto* shield = Object("Cannon").AddComponent<engine::BoxCollider>();
  shield->SetSize({2, 2, 2});
  shield->SetIsTrigger(true);
  t.Step(30);
  EXPECT_TRUE(Log("Cannon").events.empty());
}

// A ball flies at a wall and the change comes ten steps before it would reach it.
TEST_F(Contacts, ATriggerFlagOrALayerChangedInFlightTakesEffectAtTheNextStep) {
  struct Case {
    const char* what;
    // Looks its objects up when it runs, because every case loads a new scene and pointers taken
    // here would be out of date.
    std::function<void()> change;
    bool hits;
  };
  const Case cases[] = {
      {"the wall becomes a trigger", [this] { Get<engine::BoxCollider>("Wall").SetIsTrigger(true); }, false},
      {"the ball moves to a layer the wall ignores", [this] { Object("Ball").SetLayer(3); }, false},
      {"the ball comes back from that layer", [this] { Object("Ball").SetLayer(0); }, true},
  };
  // Set once before the loop, as the rule has to hold through the loads of all three cases.
  engine::Physics::IgnoreLayerCollision(3, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(SceneOf({Ball("Ball", "[0, 0, 0]"), Box("Wall", "[0, 0, 5]", "[10, 10, 1]", false)}));
    // The flag also picks the starting layer. Only the case that ends in a hit starts on layer 3,
    // where the wall would be ignored, so that its change to layer 0 is what makes the hit
    // possible.
    Object("Ball").SetLayer(c.hits ? 3 : 0);
    Body("Ball").SetVelocity({0, 0, 10});
    Steps(10);
    c.change();
    Steps(60);
    EXPECT_EQ(Log("Ball").Count("CollisionEnter Wall"), c.hits ? 1 : 0);
    EXPECT_EQ(Object("Ball").transform().position().z > 5.f, !c.hits) << "it flew on through the wall";
  }
}

TEST_F(Contacts, AColliderMovedByItsTransformPushesWhatItHits) {
  t.Engine().types().AddComponent<Mover>();
  Load(SceneOf({Ball("Ball", "[0, 0, 3]"), R"({"name": "Paddle", "components": [
      {"type": "BoxCollider", "fields": {"size": [4, 4, 0.5]}}, {"type": "Mover"}]})"}));
  t.Step(60);
  // The ball starts at rest, so this speed shows that the paddle's change of position counts as a
  // velocity of about 10 and does more than push the ball out of an overlap.
  EXPECT_GT(Body("Ball").velocity().z, 9.f) << "it was struck at the paddle's speed or more";
  EXPECT_EQ(Log("Ball").Count("CollisionEnter Paddle"), 1);
}

// A table of what a callback may do to the pair it is called for.
TEST_F(Contacts, ACallbackMayDestroyDisableOrSpawnSafely) {
  struct Case {
    const char* what;
    std::function<void(ContactLog&, Collider&)> action;
    bool wallHearsOfIt;  // the second side of the pair still gets its callback
    bool ballLives;
  };
  // The ball joined the world first, so its action runs before the wall's callback. Destroy waits
  // for the end of the frame, so the wall still hears of the pair. DestroyImmediate and disabling
  // the collider end the pair at once, and the second call is left out.
  const Case cases[] = {
      {"destroys its own object at the frame's end", [](ContactLog& self, Collider&) { World::Current().Destroy(self.gameObject()); },
       true, false},
      {"destroys its own object at once",
       [](ContactLog& self, Collider&) { World::Current().DestroyImmediate(self.gameObject()); }, false, false},
      {"destroys the other object at once",
       [](ContactLog&, Collider& other) { World::Current().DestroyImmediate(other.gameObject()); }, false, true},
      {"disables its own collider",
       [](ContactLog& self, Collider&) { self.GetComponent<Collider>()->SetEnabled(false); }, false, true},
      {"spawns another ball",
       [](ContactLog& self, Collider&) {
         // Placed 20 units away, well outside the zone, which reaches only 2 from the origin.
         GameObject& copy = World::Current().Instantiate(self.gameObject(), {20, 0, 0}, {1, 0, 0, 0});
         copy.SetName("Spawned");
         copy.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 5});
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ball starts inside the zone, so the first step already raises the Enter that runs the
    // action.
    engine::Scene& scene = Load(SceneOf({Ball("Ball", "[0, 0, 0]"), Box("Wall", "[0, 0, 0]", "[4, 4, 4]", true)}));
    GameObject* ball = scene.FindObject("Ball");
    // The Ref turns false once the object is gone. The plain pointer is good only until the steps
    // below, as the action may destroy the ball.
    engine::Ref<GameObject> ballRef(ball);
    ball->GetComponent<ContactLog>()->onEnter = c.action;
    Steps(3);

    EXPECT_EQ(bool(ballRef), c.ballLives);
    GameObject* wall = scene.FindObject("Wall");
    // In the case that destroys the other object there is no wall left to ask.
    if (wall != nullptr) {
      EXPECT_EQ(wall->GetComponent<ContactLog>()->Count("TriggerEnter Ball"), c.wallHearsOfIt ? 1 : 0);
    }
    if (GameObject* spawned = scene.FindObject("Spawned")) {
      EXPECT_GT(spawned->transform().position().z, 0.f) << "the spawned ball takes part in later steps";
      // The original ball and its copy; the zone has no body.
      EXPECT_EQ(engine::PhysicsWorld::TryCurrent()->bodyCount(), 2);
    }
    // Runs on after the action, so that anything the world still held of a destroyed or disabled
    // collider would be used here.
    Steps(3);
    EXPECT_EQ(t.Log().Count(engine::LogLevel::Exception), 0);
  }
}

TEST_F(Contacts, CallbacksComePairByPairInTheOrderTheCollidersJoinedFirstSideFirst) {
  // The order the colliders joined the world (the file's order here), not their places on x.
  Load(SceneOf({Box("Zone", "[0, 0, 0]", "[20, 4, 4]", true), Ball("B", "[-3, 0, 0]"), Ball("A", "[3, 0, 0]"),
                Ball("C", "[0, 0, 0]")}));
  Steps(1);
  // Both sides of a pair are called before the next pair starts, and Zone comes first in each
  // because it joined first. The balls' places on x, -3, 3 and 0, and their names would both give
  // other orders than B, A, C.
  EXPECT_EQ(journal, (std::vector<std::string>{"Zone TriggerEnter B", "B TriggerEnter Zone", "Zone TriggerEnter A",
                                               "A TriggerEnter Zone", "Zone TriggerEnter C", "C TriggerEnter Zone"}));
}

TEST_F(Contacts, ACollidersLaterPairsOfAStepAreNotReportedOnceACallbackHasTakenItOut) {
  // The zone joined first, so its pair with B comes before its pair with A.
  const std::function<void(GameObject&)> takeOut[] = {
      [](GameObject& a) { World::Current().DestroyImmediate(a); },
      [](GameObject& a) { a.GetComponent<Collider>()->SetEnabled(false); },
  };
  for (const auto& action : takeOut) {
    // The journal goes on across loads, so the second pass would otherwise still hold the first
    // one's lines.
    journal.clear();
    engine::Scene& scene = Load(
        SceneOf({Box("Zone", "[0, 0, 0]", "[20, 4, 4]", true), Ball("B", "[-3, 0, 0]"), Ball("A", "[3, 0, 0]")}));
    // Found before the step and captured by value. After the action has destroyed the object, the
    // pointer must not be used again.
    GameObject* a = scene.FindObject("A");
    Log("Zone").onEnter = [&action, a](ContactLog&, Collider& other) {
      // The action runs during the zone's pair with B, while its pair with A is already known for
      // this step but not yet reported.
      if (other.gameObject().name() == "B") action(*a);
    };
    // B's side of the running pair is still called, since neither B nor Zone was taken out.
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone TriggerEnter B", "B TriggerEnter Zone"}));
  }
}

TEST_F(Contacts, AHookThatThrowsIsLoggedAndTheOtherSideIsStillCalled) {
  Load(SceneOf({Ball("Ball", "[0, 0, 0]"), Box("Zone", "[0, 0, 0]", "[4, 4, 4]", true)}));
  // Ball is the first side of the pair, so the exception comes before Zone's turn and would cut it
  // off if it were not caught for each call.
  Log("Ball").onEnter = [](ContactLog&, Collider&) { throw std::runtime_error("boom"); };
  Steps(1);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Exception, "ContactLog on 'Ball': boom"));
  EXPECT_EQ(Log("Zone").Count("TriggerEnter Ball"), 1);
}

TEST_F(Contacts, LayersThatIgnoreEachOtherNeitherTouchNorReport) {
  engine::Physics::IgnoreLayerCollision(8, 9);
  // Asks with the layers the other way round: the rule belongs to the pair, not to an order.
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 8));
  // The last argument is extra JSON for the object and brings its own leading comma. Solid, on
  // layer 0, flies at the same wall to show that it stops balls the rule does not cover.
  Load(SceneOf({Ball("Ghost", "[0, 0, 0]", R"(, "layer": 8)"), Ball("Solid", "[5, 0, 0]", R"(, "layer": 0)"),
                Box("Wall", "[0, 0, 5]", "[20, 10, 1]", false, R"(, "layer": 9)")}));
  Body("Ghost").SetVelocity({0, 0, 10});
  Body("Solid").SetVelocity({0, 0, 10});
  Steps(60);

  EXPECT_NEAR(Body("Ghost").velocity().z, 10.f, 1e-4f);
  EXPECT_TRUE(Log("Ghost").events.empty());
  EXPECT_LT(Body("Solid").velocity().z, 0.f);
  EXPECT_EQ(Log("Wall").Changes(), (std::vector<std::string>{"CollisionEnter Solid", "CollisionExit Solid"}));

  engine::Physics::IgnoreLayerCollision(8, 9, false);
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 9));
  // Layers run from 0 to 31. A number outside that range is logged as an error and does not throw.
  engine::Physics::IgnoreLayerCollision(8, 40);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "Layer 40 is outside 0..31"));
}

TEST_F(Contacts, ChangingAnObjectsLayerAtRunTimeChangesWhatItTouches) {
  engine::Physics::IgnoreLayerCollision(3, 0);
  Load(SceneOf({Ball("Ball", "[0, 0, 0]"), Box("Wall", "[0, 0, 5]", "[10, 10, 1]", false)}));
  Object("Ball").SetLayer(3);
  Body("Ball").SetVelocity({0, 0, 10});
  Steps(60);
  EXPECT_TRUE(Log("Ball").events.empty());

  Object("Ball").SetLayer(0);
  // Moving the ball back keeps its velocity, so it flies at the wall a second time without being
  // given a new one.
  Object("Ball").transform().SetPosition({0, 0, 0});
  Steps(60);
  EXPECT_EQ(Log("Ball").Count("CollisionEnter Wall"), 1);
}

TEST_F(Contacts, ResizingABoxColliderAtRunTimeChangesWhatItCatches) {
  Load(SceneOf({Ball("Ball", "[1.5, 0, 0]"), Box("Shield", "[0, 0, 5]", "[1, 1, 0.2]", false)}));
  Body("Ball").SetVelocity({0, 0, 10});
  Steps(60);
  EXPECT_TRUE(Log("Ball").events.empty()) << "the narrow shield misses a ball 1.5 to the side";

  // The shield was 1 wide and reached x = 0.5. At a width of 4 it reaches x = 2 and covers the
  // ball's path at 1.5.
  Get<engine::BoxCollider>("Shield").SetSize({4, 1, 0.2f});
  Object("Ball").transform().SetPosition({1.5f, 0, 0});
  Steps(60);
  EXPECT_EQ(Log("Ball").Count("CollisionEnter Shield"), 1);
  EXPECT_LT(Body("Ball").velocity().z, 0.f);
}

TEST_F(Contacts, ScalingAColliderObjectResizesItsShape) {
  Load(SceneOf({Ball("Ball", "[1.5, 0, 0]"), Box("Shield", "[0, 0, 5]", "[1, 1, 0.2]", false)}));
  // A scale of 4 on a box 1 wide gives the same reach of 2 as resizing it would, though the
  // collider's own size stays as it was.
  Object("Shield").transform().SetLocalScale({4, 1, 1});
  Body("Ball").SetVelocity({0, 0, 10});
  Steps(60);
  EXPECT_EQ(Log("Ball").Count("CollisionEnter Shield"), 1);
}

TEST_F(Contacts, ThePairsCallbacksGoToTheComponentsItsObjectsHaveAtThatStep) {
  Load(R"({"objects": [
    {"name": "Cart", "components": [
      {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "ContactLog"}],
     "children": [
      {"name": "Sensor", "components": [
        {"type": "SphereCollider", "fields": {"radius": 2, "isTrigger": true}}, {"type": "ContactLog"}]}]},
    {"name": "Ball", "components": [
      {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "SphereCollider", "fields": {"radius": 0.5}}]}]})");
  // The first step raises the Enter and the second the first Stay, hence a count of one.
  Steps(2);
  ASSERT_EQ(Log("Cart").Count("TriggerStay Ball"), 1) << "the body's object hears its sensor";

  auto* late = Object("Sensor").AddComponent<ContactLog>();
  Steps(1);
  EXPECT_EQ(late->Count("TriggerStay Ball"), 1) << "a component added in play hears the next step";

  // Only the component goes; the object, its collider and the pair stay. The callbacks' receivers
  // must therefore be looked up anew for each step, not kept from when the pair began.
  World::Current().DestroyImmediate(Log("Sensor"));
  Steps(1);
  EXPECT_EQ(late->Count("TriggerStay Ball"), 2);
  EXPECT_EQ(Log("Cart").Count("TriggerStay Ball"), 3);

  // From here the sensor counts as a collider without a body. The two steps take the late
  // component from 2 to 4, while Cart stays at 3.
  Body("Cart").SetEnabled(false);  // the sensor no longer moves with a body
  Steps(2);
  EXPECT_EQ(late->Count("TriggerStay Ball"), 4) << "the pair goes on";
  EXPECT_EQ(Log("Cart").Count("TriggerStay Ball"), 3) << "the former body's object hears no more of it";
}

TEST_F(Contacts, ABodysChildCollidersMoveWithItAndReportToTheChildAndTheBody) {
  Load(R"({"objects": [
    {"name": "Cart", "components": [
      {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "ContactLog"}],
     "children": [
      {"name": "Bumper", "position": [0, 0, 1], "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 2, 0.5]}}, {"type": "ContactLog"}]},
      {"name": "Sensor", "position": [0, 0, 0.6], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.5, "isTrigger": true}}]}]},
    {"name": "Wall", "position": [0, 0, 6], "components": [
      {"type": "BoxCollider", "fields": {"size": [10, 10, 1]}}, {"type": "ContactLog"}]}]})");
  Body("Cart").SetVelocity({0, 0, 5});
  Steps(60);

  EXPECT_EQ(Log("Bumper").Count("CollisionEnter Wall"), 1);
  EXPECT_EQ(Log("Cart").Count("CollisionEnter Wall"), 1) << "the body's object hears of its parts' contacts";
  EXPECT_EQ(Log("Wall").Count("CollisionEnter Bumper"), 1);
  // The wall is told of the bumper as the collider, but the body behind it is its parent's.
  EXPECT_EQ(Log("Wall").lastCollision.rigidbody, &Body("Cart"));
  // The sensor spans z from 0.1 to 1.1 and the bumper from 0.75 to 1.25, so they overlap
  // throughout and a pair between them would show here.
  EXPECT_EQ(Log("Cart").Count("TriggerEnter Bumper"), 0) << "a body's parts never meet each other";
  // The bumper's front is 1.25 ahead of the cart and the wall's face is at 5.5, so the cart gets
  // to about 4.25.
  EXPECT_LT(Object("Cart").transform().position().z, 4.5f) << "stopped by its bumper";
}

}  // namespace
}  // namespace physics_test
