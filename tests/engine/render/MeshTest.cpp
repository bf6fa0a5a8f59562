// Meshes: the built-in shapes, meshes built in code, blend shapes and glTF files.

#include "RenderFixture.h"

#include "engine/data/AssetDatabase.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <glm/geometric.hpp>

#include <cstring>

namespace render_test {
namespace {

using engine::Mesh;

// One row of the shape table: the name to look up in the library, the extents its bounds must
// have, and how to tell which way is out.
struct ShapeCase {
  const char* name;
  glm::vec3 size;  // a negative z is not checked
  bool closed;  // every face seen from outside faces away from the centre
};

class BuiltInShape : public ::testing::TestWithParam<ShapeCase> {};

// Looks the shape up by name, compares its bounds, then walks its triangles and counts those whose
// winding disagrees with the outward direction or with the stored normal.
TEST_P(BuiltInShape, HasTheExpectedSizeAndEveryTriangleFacesOutwards) {
  const ShapeCase& shape = GetParam();
  std::string error;
  const std::shared_ptr<Mesh> mesh = engine::MeshLibrary::Find(shape.name, error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_NEAR(mesh->bounds().size().x, shape.size.x, 1e-4f);
  EXPECT_NEAR(mesh->bounds().size().y, shape.size.y, 1e-4f);
  // The Shield is listed with a depth of -1, so only its width and height are compared.
  if (shape.size.z >= 0) {
    EXPECT_NEAR(mesh->bounds().size().z, shape.size.z, 1e-4f);
  }
  ASSERT_GT(mesh->triangles().size(), 0u);
  // The loop below indexes normals by vertex number, so a shorter list has to end the test here
  // before it is read past its end.
  ASSERT_EQ(mesh->normals().size(), static_cast<size_t>(mesh->vertexCount()));

  const auto v = mesh->vertices();
  const auto t = mesh->triangles();
  int inward = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    // Clockwise fronts: cross(b - a, c - a) points out of the front.
    const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    const glm::vec3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.f;
    // For a closed shape, out is the way from the middle of the bounds to the middle of the
    // triangle. That fails for a flat one: the Plane's centre lies in its own surface, the dot
    // product would be 0 and each triangle would count as inward. Open shapes therefore use the
    // stored normal.
    const glm::vec3 out = shape.closed ? centre - mesh->bounds().center : mesh->normals()[t[i]];
    // Zero counts as wrong too, which also catches triangles with no area, since their cross
    // product is the zero vector.
    if (glm::dot(face, out) <= 0.f) ++inward;
    // The stored normals agree with the winding.
    if (glm::dot(face, mesh->normals()[t[i]]) <= 0.f) ++inward;
  }
  EXPECT_EQ(inward, 0);
}

// The last argument names each test after its shape, so a failure shows which one broke. These
// names must be unique and made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInShape,
                         ::testing::Values(ShapeCase{"Box", {1, 1, 1}, true}, ShapeCase{"Sphere", {1, 1, 1}, true},
                                           ShapeCase{"Cylinder", {1, 2, 1}, true}, ShapeCase{"Capsule", {1, 2, 1}, true},
                                           ShapeCase{"Plane", {10, 0, 10}, false}, ShapeCase{"Quad", {1, 1, 0}, false},
                                           ShapeCase{"Shield", {1, 0.6f, -1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshData, RefusesTrianglesThatNameMissingVerticesAndKeepsTheOldOnes) {
  // There is no engine in this test to collect messages, so the log is captured directly, from
  // before the first refusal.
  engine::LogCapture log;
  Mesh mesh("Triangle");
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
  // Three vertices allow the indices 0 to 2, so 3 is one past the end; the next call fails because
  // two indices do not make a whole triangle.
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  // A refused call leaves the earlier list whole, neither emptied nor partly overwritten.
  EXPECT_EQ(mesh.triangles().size(), 3u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mesh 'Triangle'"));
  // Normals of the wrong count are refused too: the renderer would read past them.
  mesh.SetNormals({{0, 0, 1}});
  EXPECT_TRUE(mesh.normals().empty());
}

TEST(MeshData, BlendsShapesByWeightOutOfAHundred) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  ASSERT_EQ(mesh.AddBlendShape("Stretch", {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}}), 0);
  ASSERT_EQ(mesh.AddBlendShape("Lift", {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}), 1);
  // A blend shape needs one offset for each vertex. One offset for three vertices is refused with
  // -1, the same value that a lookup gives for an unknown name.
  EXPECT_EQ(mesh.AddBlendShape("Short", {{0, 0, 0}}), -1);
  EXPECT_EQ(mesh.GetBlendShapeIndex("Lift"), 1);
  EXPECT_EQ(mesh.GetBlendShapeIndex("None"), -1);

  std::vector<glm::vec3> positions, normals;
  mesh.Blend(std::vector<float>{50.f, 100.f}, positions, normals);
  // Vertex 1 starts at (1, 0, 0). Half of Stretch's (2, 0, 0) adds (1, 0, 0) and all of Lift adds
  // (0, 0, 1), which makes (2, 0, 1).
  EXPECT_EQ(positions[1], glm::vec3(2, 0, 1));
  // Shapes without a weight count as zero. The output vectors still hold the last result, so this
  // also shows that they are overwritten and not added to.
  mesh.Blend(std::vector<float>{}, positions, normals);
  EXPECT_EQ(positions[1], glm::vec3(1, 0, 0));
}

TEST_F(SceneTest, ASkinnedShieldWidensWithItsWeightWhichStaysWithinNoughtToAHundred) {
  T().LoadSceneJson(R"({"objects": [{"name": "Shield", "components": [
      {"type": "SkinnedMeshRenderer", "fields": {"mesh": "Shield", "blendShapeWeights": [0]}}]}]})");
  auto& shield = Get<engine::SkinnedMeshRenderer>("Shield");
  const float narrow = shield.localBounds().size().x;
  shield.SetBlendShapeWeight(0, 50);
  const float half = shield.localBounds().size().x;
  shield.SetBlendShapeWeight(0, 180);  // an overshooting tween
  // 180 is held at 100, so the width below is that of the full shape: 1 at weight 0, 2 at 50 and 3
  // at 100.
  EXPECT_EQ(shield.GetBlendShapeWeight(0), 100.f);
  const float wide = shield.localBounds().size().x;
  EXPECT_NEAR(narrow, 1.f, 1e-3f);
  EXPECT_NEAR(half, 2.f, 1e-3f);
  EXPECT_NEAR(wide, 3.f, 1e-3f);
  // The shared mesh is never changed: only this renderer's mixed copy is.
  std::string error;
  EXPECT_NEAR(engine::MeshLibrary::Find("Shield", error)->bounds().size().x, 1.f, 1e-3f);

  // An index with no shape behind it is logged as an error and the call returns normally.
  shield.SetBlendShapeWeight(3, 10);
  EXPECT_TRUE(T().Log().Contains(engine::LogLevel::Error, "there is no blend shape 3"));
}

TEST_F(SceneTest, ARenderersWorldBoundsFollowItsObject) {
  T().LoadSceneJson(R"({"objects": [{"name": "Post", "position": [2, 0, 5], "rotation": [0, 0, 90],
      "scale": [1, 3, 1], "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box"}}]}]})");
  auto& post = Get<engine::MeshRenderer>("Post");
  // Local bounds are those of the mesh itself, so the object's scale and rotation do not show in
  // them.
  EXPECT_EQ(post.localBounds().size(), glm::vec3(1, 1, 1));
  const engine::Bounds world = post.bounds();  // three long on y, turned to lie along x
  EXPECT_NEAR(glm::distance(world.center, glm::vec3(2, 0, 5)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(world.size(), glm::vec3(3, 1, 1)), 0.f, 1e-4f);
}

TEST_F(SceneTest, AMeshFieldNamesABuiltInShapeARegisteredMeshOrAFileAndSaysWhatItKnows) {
  auto triangle = std::make_shared<Mesh>("Tri");
  triangle->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  triangle->SetTriangles({0, 1, 2});
  // Registered before the scene is loaded, because the mesh field is resolved by name during
  // loading.
  engine::MeshLibrary::Register("Track piece", triangle);
  T().LoadSceneJson(R"({"objects": [
      {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Track piece"}}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube"}}]}]})");
  // The library is reached through static calls and not through this test's engine, so the name is
  // taken out again to keep it from other tests. The renderer has its mesh by now and does not
  // need the name.
  engine::MeshLibrary::Unregister("Track piece");
  EXPECT_EQ(Get<engine::MeshRenderer>("A").mesh(), triangle);
  // An unknown name leaves the renderer without a mesh and does not stop the scene from loading.
  EXPECT_EQ(Get<engine::MeshRenderer>("B").mesh(), nullptr);
  EXPECT_TRUE(T().Log().Contains(engine::LogLevel::Error, "unknown mesh 'Cube' (a built-in shape: Box, Sphere"));
}

// A glTF file with one triangle and a morph target that moves its first corner up.
std::string TriangleGltf(const std::string& bufferUri) {
  // The 72 bytes are two views of 36, each 3 corners x 3 floats x 4 bytes: first the positions,
  // then the morph offsets. There are no indices and no normals, so the corners are used in their
  // order and normals have to be made on loading. The refusal test below replaces pieces of this
  // text, so its spacing matters.
  return R"({"asset": {"version": "2.0"},
    "buffers": [{"uri": ")" + bufferUri + R"(", "byteLength": 72}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
      {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [0, 1, 0]}],
    "meshes": [{"name": "Sail", "extras": {"targetNames": ["Billow"]},
                "primitives": [{"attributes": {"POSITION": 0}, "targets": [{"POSITION": 1}]}]}]})";
}

std::string TriangleBytes() {
  const float data[18] = {0, 0, 0, 1, 0, 0, 0, 1, 0,  // corners (counter-clockwise from +z, as glTF wants)
                          0, 1, 0, 0, 0, 0, 0, 0, 0};  // the target: the first corner one unit up
  // The length is passed explicitly because the data is full of zero bytes; without it the string
  // would end at the first one.
  return std::string(reinterpret_cast<const char*>(data), sizeof(data));
}

TEST_F(SceneTest, AGltfMeshIsMirroredIntoThisWorldWithItsMorphTargetsAsBlendShapes) {
  WriteAsset("meshes/sail.bin", TriangleBytes());
  WriteAsset("meshes/Sail.gltf", TriangleGltf("sail.bin"));
  std::string error;
  // The part after # picks a mesh in the file by its name.
  const std::shared_ptr<Mesh> mesh = engine::MeshLibrary::Find("meshes/Sail.gltf#Sail", error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->vertexCount(), 3);
  EXPECT_EQ(mesh->vertices()[1], glm::vec3(-1, 0, 0));  // x mirrored: glTF is right-handed
  ASSERT_EQ(mesh->blendShapeCount(), 1);
  EXPECT_EQ(mesh->blendShape(0)->name, "Billow");
  // Offsets live in the same mirrored space as positions; this one has no x part, so it comes
  // through unchanged.
  EXPECT_EQ(mesh->blendShape(0)->deltaPositions[0], glm::vec3(0, 1, 0));
  // Still facing the viewer in front of it (-z in glTF, which stays -z): clockwise from there.
  const auto v = mesh->vertices();
  const auto t = mesh->triangles();
  EXPECT_GT(glm::dot(glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]), mesh->normals()[0]), 0.f);
  // Each name is read once and shared.
  EXPECT_EQ(engine::MeshLibrary::Find("meshes/Sail.gltf#Sail", error), mesh);
}

// Counts and sizes that the bytes present cannot hold are refused before anything is sized by
// them: the first case asked for 24 GiB.
TEST_F(SceneTest, AGltfAccessorOrBufferViewThatPromisesMoreThanItsBufferHoldsIsRefused) {
  WriteAsset("meshes/sail.bin", TriangleBytes());
  struct Case {
    const char* from;
    const char* to;
    const char* problem;
  };
  // Each case makes one change to the good file. Three elements of 12 bytes exactly fill a view of
  // 36; 2147483648 of them would need 24 GiB. A view of 36 bytes from offset 60 ends at 96, past
  // the 72 there are. In the last case no view is named, so there is no byte length to hold the
  // count against.
  const Case cases[] = {
      {R"("count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1)", R"("count": 2147483648, "type": "VEC3", "min": [0, 0, 0], "max": [1)",
       "accessors[0].count: 2147483648 elements of 12 bytes do not fit in the 36 bytes of bufferViews[0]"},
      {R"("byteOffset": 0, "byteLength": 36})", R"("byteOffset": 60, "byteLength": 36})",
       "bufferViews[0]: 36 bytes from offset 60 run past the end of buffer 0 (72 bytes)"},
      {R"("byteOffset": 0, "byteLength": 36})", R"("byteOffset": 0, "byteLength": 36, "byteStride": 4})",
       "bufferViews[0].byteStride: 4 is less than the 12 bytes of an element of accessors[0]"},
      {R"({"bufferView": 0, "componentType": 5126, "count": 3)", R"({"componentType": 5126, "count": 4294967296)",
       "accessors[0].count: 4294967296 elements without a buffer view"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    std::string gltf = TriangleGltf("sail.bin");
    const size_t at = gltf.find(c.from);
    // If the text of the good file changes and a pattern no longer matches, the case stops here
    // and does not go on to test an unbroken file.
    ASSERT_NE(at, std::string::npos);
    gltf.replace(at, std::string(c.from).size(), c.to);
    // Meshes are shared by path, so each case gets a file name of its own and cannot be answered
    // with the result of another.
    const std::string path = "meshes/Bad" + std::to_string(n++) + ".gltf";
    WriteAsset(path, gltf);
    std::string error;
    EXPECT_EQ(engine::MeshLibrary::Find(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

TEST_F(SceneTest, AGltfFileThatNamesAFileOutsideTheAssetsFolderIsRefused) {
  testing_support::TempDir outside;
  std::ofstream(outside.Path() / "secret.bin", std::ios::binary) << TriangleBytes();
  // A buffer's path is read relative to the folder of its glTF file, so the way out is worked out
  // from meshes. The target exists and holds good bytes, which leaves its place as the only reason
  // to refuse it.
  const auto relative = std::filesystem::relative(outside.Path() / "secret.bin", assets_.Path() / "meshes");
  WriteAsset("meshes/Escape.gltf", TriangleGltf(relative.generic_string()));
  WriteAsset("meshes/Broken.gltf", "{not json");
  std::string error;
  EXPECT_EQ(engine::MeshLibrary::Find("meshes/Escape.gltf", error), nullptr);
  EXPECT_NE(error.find("outside the assets folder"), std::string::npos) << error;
  EXPECT_EQ(engine::MeshLibrary::Find("meshes/Broken.gltf", error), nullptr);
  EXPECT_NE(error.find("Broken.gltf: not a readable glTF file"), std::string::npos) << error;
  // Here the mesh path itself climbs out with '..', and the message must name that and not a
  // missing file.
  EXPECT_EQ(engine::MeshLibrary::Find("../meshes/Broken.gltf", error), nullptr);
  EXPECT_NE(error.find("contains '..'"), std::string::npos) << error;
}

}  // namespace
}  // namespace render_test
