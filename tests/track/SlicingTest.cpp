// Plane cuts: both halves closed with their volumes adding up to the whole, a cut that misses,
// and the sliceable's asynchronous result, its two bodies and its refusal of a second cut with
// the same id.

#include "MeshChecks.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/slicing/MeshSlicer.h"
#include "engine/slicing/Sliceable.h"
#include "game/NaloSlicing.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>

namespace track_test {
namespace {

using namespace engine;

TEST(MeshSlicerTest, BothHalvesAreClosedAndTheirVolumesAddUpToTheWhole) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    SlicePlane plane;
  };
  const Case cases[] = {
      {"box, level cut", Primitives::Box(), {{0, 1, 0}, 0.1f}},
      {"box, slanted cut", Primitives::Box(), {{1, 1, 0.3f}, 0.f}},
      {"sphere", Primitives::Sphere(), {{0, 1, 0}, 0.2f}},
      {"capsule", Primitives::Capsule(), {{0.2f, 1, 0}, -0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(OpenEdges(*c.mesh), 0);
    const float whole = MeshVolume(*c.mesh);
    const MeshSlices halves = SliceMesh(*c.mesh, c.plane);
    ASSERT_TRUE(halves.cut());
    EXPECT_EQ(OpenEdges(*halves.positive), 0);
    EXPECT_EQ(OpenEdges(*halves.negative), 0);
    const float upper = MeshVolume(*halves.positive), lower = MeshVolume(*halves.negative);
    EXPECT_GT(upper, 0.f);
    EXPECT_GT(lower, 0.f);
    EXPECT_NEAR(upper + lower, whole, whole * 0.01f);
    EXPECT_EQ(halves.positive->subMeshCount(), c.mesh->subMeshCount() + 1);  // the cap's slot
  }
}

TEST(MeshSlicerTest, APlaneThatMissesLeavesTheMeshOnOneSide) {
  const MeshSlices halves = SliceMesh(*Primitives::Box(), {{0, 1, 0}, 3.f});
  EXPECT_FALSE(halves.cut());
  EXPECT_EQ(halves.positive, nullptr);
  ASSERT_NE(halves.negative, nullptr);
  EXPECT_NEAR(MeshVolume(*halves.negative), 1.f, 1e-4f);
}

class SliceableTest : public ::testing::Test {
 protected:
  SliceableTest() {
    GameObject& object = t.World().CreateObject("Crate");
    object.transform().SetPosition({0, 2, 0});
    object.AddComponent<MeshRenderer>()->SetMesh(Primitives::Box());
    sliceable = object.AddComponent<Sliceable>();
  }
  testing_support::TestEngine t;
  Sliceable* sliceable;
};

TEST_F(SliceableTest, TheResultArrivesOnALaterFrameWithTwoHalvesEachWithABody) {
  std::optional<SliceResult> result;
  sliceable->SliceAsync({0, 1, 0}, 2.f, NewSliceId(), [&](const SliceResult& r) { result = r; });
  EXPECT_FALSE(result);
  t.Step(2);
  ASSERT_TRUE(result);
  ASSERT_TRUE(result->sliced);
  ASSERT_TRUE(result->positiveObject);
  ASSERT_TRUE(result->negativeObject);
  EXPECT_NE(result->positiveObject->GetComponent<Rigidbody>(), nullptr);
  EXPECT_NE(result->negativeObject->GetComponent<Rigidbody>(), nullptr);
  // The plane went through the crate's centre (world y 2): its local upper half is above 0.
  EXPECT_NEAR(result->positiveObject->GetComponent<MeshRenderer>()->mesh()->bounds().min().y, 0.f, 1e-4f);
  EXPECT_FALSE(sliceable->gameObject().activeSelf());
}

TEST_F(SliceableTest, ASecondCutWithTheSameIdIsDeclinedAlsoByTheHalves) {
  const int id = NewSliceId();
  std::vector<SliceResult> results;
  auto record = [&](const SliceResult& r) { results.push_back(r); };
  sliceable->SliceAsync({0, 1, 0}, 2.f, id, record);
  sliceable->SliceAsync({0, 1, 0}, 2.f, id, record);
  t.Step(2);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].sliced);
  EXPECT_FALSE(results[1].sliced);
  auto* upper = results[0].positiveObject->GetComponent<Sliceable>();
  ASSERT_NE(upper, nullptr);
  upper->SliceAsync({0, 1, 0}, 2.2f, id, record);
  t.Step(2);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_FALSE(results[2].sliced);
}

TEST_F(SliceableTest, ASkinnedMeshIsCutAsItIsDrawnNow) {
  // A shield-like strip: its blend shape widens it; the cut halves take the widened size.
  auto mesh = std::make_shared<Mesh>(*Primitives::Box());
  std::vector<glm::vec3> wider;
  for (const glm::vec3& p : mesh->vertices()) wider.push_back({p.x * 2.f, 0, 0});
  mesh->AddBlendShape("Width", wider);
  GameObject& object = t.World().CreateObject("Skinned");
  auto* skinned = object.AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(mesh);
  skinned->SetBlendShapeWeight(0, 100.f);
  std::optional<SliceResult> result;
  object.AddComponent<Sliceable>()->SliceAsync({0, 1, 0}, 0.f, NewSliceId(), [&](const SliceResult& r) { result = r; });
  t.Step(2);
  ASSERT_TRUE(result && result->sliced);
  EXPECT_NEAR(result->positiveObject->GetComponent<MeshRenderer>()->mesh()->bounds().size().x, 3.f, 1e-3f);
}

}  // namespace
}  // namespace track_test

namespace track_test {
namespace {

// The game's slicing components over the engine's sliceable: a character cut through the middle
// of its skinned mesh, its upper half pushed up; a declined cut pushes nothing.
class CharacterSliceTest : public ::testing::Test {
 protected:
  CharacterSliceTest() {
    t.LoadSceneJson(R"({"objects": [
      {"id": "ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
      {"id": "blade", "components": [{"type": "NaloSlicer"}]},
      {"id": "body", "position": [0, 2, 0], "scale": [0.6, 2, 0.6], "components": [
        {"type": "SkinnedMeshRenderer", "fields": {"mesh": "Capsule"}},
        {"type": "Sliceable"},
        {"type": "NaloSliceableCharacter", "fields": {"sliceableCharacter": {"ref": "body"},
          "skinnedMR": {"ref": "body"}, "slicer": {"ref": "blade"}}}]}]})");
    t.Step();
    character = t.World().FindFirst<nalo::NaloSliceableCharacter>();
  }
  testing_support::TestEngine t;
  nalo::NaloSliceableCharacter* character = nullptr;
};

TEST_F(CharacterSliceTest, ExecuteCutsAtTheMiddleAndThrowsTheUpperHalfUp) {
  ASSERT_NE(character, nullptr);
  character->Execute();
  EXPECT_NE(character->slicer->SliceID(), 0);
  t.Step(2);
  std::vector<engine::Rigidbody*> bodies;
  t.World().FindAll(bodies);
  ASSERT_EQ(bodies.size(), 2u);
  t.Step(10);
  engine::Rigidbody* upper = bodies[0]->gameObject().name().find("upper") != std::string::npos ? bodies[0] : bodies[1];
  engine::Rigidbody* lower = upper == bodies[0] ? bodies[1] : bodies[0];
  // The capsule stands on the ground (2 high, scaled by 2): the lower half stays, the upper rises.
  EXPECT_GT(upper->transform().position().y, 2.1f);
  EXPECT_LT(lower->transform().position().y, 2.01f);
  EXPECT_NEAR(upper->velocity().x, 0.f, 1e-3f);  // the default force is straight up
}

TEST_F(CharacterSliceTest, ACutTheSliceableDeclinesPushesNothing) {
  ASSERT_NE(character, nullptr);
  auto* sliceable = character->sliceableCharacter->GetComponent<engine::Sliceable>();
  character->Execute();
  // The same id again, before the first cut is done: declined, no second pair of halves.
  bool declined = false;
  sliceable->SliceAsync({0, 1, 0}, 1.f, character->slicer->SliceID(), [&](const engine::SliceResult& r) { declined = !r.sliced; });
  t.Step(3);
  EXPECT_TRUE(declined);
  std::vector<engine::Rigidbody*> bodies;
  t.World().FindAll(bodies);
  EXPECT_EQ(bodies.size(), 2u);
}

}  // namespace
}  // namespace track_test
