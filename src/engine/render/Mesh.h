#pragma once
// Mesh: triangles with per-vertex positions, normals, texture coordinates and colours, split
// into sub-meshes (one per material slot of a renderer), plus blend shapes: per-vertex offsets
// that a skinned mesh renderer mixes in with weights 0..100.
//
// A mesh is plain data on the CPU; the renderer uploads it when it is first drawn and again
// after every change (each change bumps version()). Meshes are shared through
// std::shared_ptr: every renderer that shows one holds it.
//
// Winding: a triangle's front is the side from which its corners run clockwise (the left-handed
// world's convention); back faces are culled unless the material is double-sided.

#include "engine/math/Color.h"
#include "engine/math/Bounds.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltaPositions;  // one per vertex, at weight 100
  std::vector<glm::vec3> deltaNormals;    // one per vertex, or empty (normals stay)
};

struct SubMesh {
  uint32_t firstIndex = 0;  // into triangles()
  uint32_t indexCount = 0;  // a multiple of 3
};

class Mesh {
 public:
  explicit Mesh(std::string name = {});
  // A copy of every vertex, triangle and shape, with a uid of its own: edit the copy of a shared
  // mesh, never the shared one.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique for the whole run, never reused; with version() it tells the GPU cache what to upload.
  [[nodiscard]] uint64_t uid() const { return uid_; }
  [[nodiscard]] uint64_t version() const { return version_; }

  [[nodiscard]] int vertexCount() const { return static_cast<int>(positions_.size()); }
  [[nodiscard]] std::span<const glm::vec3> vertices() const { return positions_; }
  [[nodiscard]] std::span<const glm::vec3> normals() const { return normals_; }
  [[nodiscard]] std::span<const glm::vec2> uvs() const { return uvs_; }
  [[nodiscard]] std::span<const Color> colors() const { return colors_; }
  [[nodiscard]] std::span<const uint32_t> triangles() const { return indices_; }

  // Setting the positions recomputes the bounds. Normals, texture coordinates and colours must
  // be empty or one per vertex; anything else is logged and refused. Missing normals are
  // computed from the triangles when the mesh is first drawn; missing uvs read as (0, 0),
  // missing colours as white.
  void SetVertices(std::vector<glm::vec3> positions);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetUVs(std::vector<glm::vec2> uvs);
  void SetColors(std::vector<Color> colors);

  // Replaces every sub-mesh by one. Index lists whose size is not a multiple of 3 or that name
  // a vertex that does not exist are logged and refused (the mesh keeps its old triangles).
  bool SetTriangles(std::vector<uint32_t> indices);
  // Appends a sub-mesh (a further material slot); same checks.
  bool AddSubMesh(std::span<const uint32_t> indices);
  [[nodiscard]] int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  [[nodiscard]] SubMesh subMesh(int index) const;

  // Smooth normals: each vertex gets the area-weighted mean of the faces that use it.
  void RecalculateNormals();
  void RecalculateBounds();
  [[nodiscard]] const Bounds& bounds() const { return bounds_; }

  // Blend shapes. Returns the new shape's index, or -1 (logged) when the deltas do not have one
  // entry per vertex.
  int AddBlendShape(std::string name, std::vector<glm::vec3> deltaPositions, std::vector<glm::vec3> deltaNormals = {});
  [[nodiscard]] int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  [[nodiscard]] int GetBlendShapeIndex(std::string_view name) const;  // -1 when there is none
  [[nodiscard]] const BlendShape* blendShape(int index) const;
  void ClearBlendShapes();

  // Positions and normals with the shapes mixed in: each weight is 0..100 and adds
  // weight / 100 of its shape's deltas. Extra weights are ignored; missing ones count as 0.
  void Blend(std::span<const float> weights, std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) const;

  // Every change of data bumps the version; call after editing through other means.
  void MarkChanged() { ++version_; }

 private:
  bool CheckIndices(std::span<const uint32_t> indices) const;

  std::string name_;
  uint64_t uid_;
  uint64_t version_ = 1;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
};

}  // namespace engine
