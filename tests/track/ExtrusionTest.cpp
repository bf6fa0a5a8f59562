// The generator's graph on a small fixture: a straight path of 10 units and a 2 x 1 rectangle,
// extruded, capped and put into one mesh. Counts follow from the resolution; the result is
// closed, faces outwards and holds the box's volume.

#include "MeshChecks.h"

#include "engine/render/GltfImport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/slicing/MeshSlicer.h"
#include "engine/splines/ExtrusionModules.h"
#include "engine/splines/GltfExport.h"
#include "engine/splines/MeshOutput.h"
#include "engine/splines/PathModules.h"
#include "engine/splines/ShapeModules.h"
#include "engine/splines/SplineGenerator.h"
#include "engine/storage/AtomicFile.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace track_test {
namespace {

using namespace engine;

// Builds one small generator graph for each test and checks the mesh that comes out of it. The
// path and the rectangle feed the extrusion, the extrusion feeds both the sides and the caps, and
// those two feed a single output. Tests change the extrusion's fields directly, so they call
// Refresh on the output before they read the mesh. The raw pointers refer to objects held by the
// test engine's world and are good only while it lives.
class ExtrusionTest : public ::testing::Test {
 protected:
  ExtrusionTest() {
    generator = &SplineGenerator::Create("generator");
    auto* path = t.World().CreateObject("path").AddComponent<Spline>();
    // The two points make a straight along z. Its length of 10 turns shares of the path into round
    // positions: 0.2 is z = 2.
    path->AddControlPoint({0, 0, 0});
    path->AddControlPoint({0, 0, 10});
    GameObject& shapeObject = t.World().CreateObject("shape");
    auto* shapeSpline = shapeObject.AddComponent<Spline>();
    shapeObject.AddComponent<ShapeRectangle>()->SetSize(2.f, 1.f);
    auto& pathInput = generator->AddModule<PathInput>();
    pathInput.spline = path;
    auto& shapeInput = generator->AddModule<ShapeInput>();
    shapeInput.spline = shapeSpline;
    extrusion = &generator->AddModule<ShapeExtrusion>();
    extrusion->Link(pathInput, ShapeExtrusion::PathSlot);
    extrusion->Link(shapeInput, ShapeExtrusion::ShapeSlot);
    sides = &generator->AddModule<VolumeMesh>();
    caps = &generator->AddModule<VolumeCaps>();
    sides->Link(*extrusion, 0);
    caps->Link(*extrusion, 0);
    output = &generator->AddModule<MeshOutput>();
    output->Link(*sides, 0);
    // Both modules link to slot 0, where the output takes more than one source and joins them into
    // one mesh.
    output->Link(*caps, 0);
  }
  testing_support::TestEngine t;
  SplineGenerator* generator;
  ShapeExtrusion* extrusion;
  VolumeMesh* sides;
  VolumeCaps* caps;
  MeshOutput* output;
};

TEST_F(ExtrusionTest, CountsFollowTheResolutionAndTheEdgesKind) {
  struct Case {
    int resolution;
    bool hardEdges;
    int vertices;  // sides: rings x (8 hard, 4 soft); caps: 2 x 5
  };
  // Resolution counts segments, so there is one ring more: 4 gives 5 rings, which makes 50
  // vertices with hard edges and 30 with soft ones. Hard edges need two vertices at each corner,
  // one for the normal of either face.
  for (const Case& c : {Case{4, true, 5 * 8 + 10}, Case{4, false, 5 * 4 + 10}, Case{10, true, 11 * 8 + 10}}) {
    extrusion->sampling.resolution = c.resolution;
    extrusion->hardEdges = c.hardEdges;
    output->Refresh();
    const Mesh& mesh = *output->mesh();
    EXPECT_EQ(mesh.vertexCount(), c.vertices) << c.resolution << (c.hardEdges ? " hard" : " soft");
    // Each segment has four faces of two triangles, and each cap adds four: resolution 4 gives 32
    // + 8 = 40. The kind of edge changes the vertices only.
    EXPECT_EQ(mesh.triangles().size() / 3, static_cast<size_t>(c.resolution * 4 * 2 + 2 * 4));
  }
}

TEST_F(ExtrusionTest, TheCappedVolumeIsClosedFacesOutwardsAndHoldsTheBox) {
  output->Refresh();
  const Mesh& mesh = *output->mesh();
  // Corners are matched by position, so the doubled vertices along hard edges and at the caps do
  // not count as openings.
  EXPECT_EQ(OpenEdges(mesh), 0);
  EXPECT_NEAR(MeshVolume(mesh), 2.f * 1.f * 10.f, 1e-3f);
  // Side normals point away from the path's centre line.
  const auto p = mesh.vertices();
  const auto n = mesh.normals();
  for (size_t i = 0; i < p.size(); ++i) {
    // The rectangle hangs below the path, from y = -1 to 0, so its middle is at y = -0.5. A top
    // corner at y = 0 gives 0.5 here, and so does its dot product with the normal (0, 1, 0).
    const glm::vec3 fromAxis(p[i].x, p[i].y + 0.5f, 0.f);
    // Cap normals run along z, where fromAxis is 0. Their dot product would be 0 and fail the
    // check.
    if (std::abs(n[i].z) < 0.5f) {
      EXPECT_GT(glm::dot(fromAxis, n[i]), 0.f) << i;
    }
  }
}

TEST_F(ExtrusionTest, OptimizeKeepsOnlyTheEndsOfAStraight) {
  extrusion->sampling.resolution = 20;
  extrusion->sampling.optimize = true;
  extrusion->hardEdges = true;
  output->Refresh();
  // All 21 rings would give 178 vertices; the two end rings and the caps give 26.
  EXPECT_EQ(output->mesh()->vertexCount(), 2 * 8 + 10);
}

TEST_F(ExtrusionTest, AStretchCoversItsShareOfThePathAndAnEmptyOneMakesNothing) {
  extrusion->sampling.from = 0.2f;
  extrusion->sampling.to = 0.7f;
  output->Refresh();
  const Bounds b = output->mesh()->bounds();
  EXPECT_NEAR(b.min().z, 2.f, 1e-3f);
  EXPECT_NEAR(b.max().z, 7.f, 1e-3f);
  // With both ends at 0.2 the stretch has no length. The output must still hold a mesh, an empty
  // one, because it is dereferenced below.
  extrusion->sampling.to = 0.2f;
  output->Refresh();
  EXPECT_EQ(output->mesh()->vertexCount(), 0);
}

TEST_F(ExtrusionTest, LinkingTheSameSlotsTwiceChangesNothing) {
  output->Refresh();
  const int before = output->mesh()->vertexCount();
  EXPECT_TRUE(output->Link(*sides, 0));
  // Module 0 is the path input because the constructor adds it first; a different order there
  // would link the wrong module here.
  EXPECT_TRUE(extrusion->Link(*generator->modules()[0], ShapeExtrusion::PathSlot));
  EXPECT_EQ(output->linkCount(), 2u);
  output->Refresh();
  EXPECT_EQ(output->mesh()->vertexCount(), before);
  // A module may not feed itself, and an index that is no slot of the output is refused as well.
  EXPECT_FALSE(output->Link(*output, 0));
  EXPECT_FALSE(output->Link(*sides, 3));
}

TEST_F(ExtrusionTest, TheExportedGltfReadsBackAsTheSameMeshInItsPlace) {
  output->outputObject().transform().SetPosition({4, 0, 0});
  output->Refresh();
  const Mesh& mesh = *output->mesh();
  std::string text, error;
  // The mesh keeps its local vertices; only this matrix carries the object's shift of 4 along x
  // into the file.
  const ExportedMesh exported[] = {{"Road", &mesh, output->outputObject().transform().localToWorldMatrix()}};
  ASSERT_TRUE(WriteGltf(exported, text, error)) << error;
  testing_support::TempDir folder;
  ASSERT_TRUE(WriteFileAtomically(folder.Path() / "road.gltf", text, error)) << error;
  const auto back = ImportGltfMesh(folder.Path() / "road.gltf", folder.Path(), "Road", error);
  ASSERT_NE(back, nullptr) << error;
  // The importer gives each primitive vertices of its own: the triangles are what must match.
  EXPECT_EQ(back->triangles().size(), mesh.triangles().size());
  EXPECT_EQ(back->subMeshCount(), mesh.subMeshCount());
  EXPECT_NEAR(back->bounds().center.x, mesh.bounds().center.x + 4.f, 1e-4f);  // in world space
  EXPECT_NEAR(MeshVolume(*back), MeshVolume(mesh), 1e-3f);  // still facing outwards
}

TEST_F(ExtrusionTest, DeletingAModuleUnlinksItAndItsObjectGoes) {
  output->Refresh();
  // A plain reference would dangle once the object is gone, while a Ref can still be asked and
  // then tests false.
  Ref<GameObject> shown = &output->outputObject();
  generator->DeleteModule(caps);
  output->Refresh();
  // No resolution is set in this test, so the 10 segments are the extrusion's default. A new
  // default changes this number.
  EXPECT_EQ(output->mesh()->triangles().size() / 3, 10u * 4u * 2u);  // the sides alone
  EXPECT_EQ(output->linkCount(), 1u);
  generator->DeleteModule(output);
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace track_test
