/*
 * Holds mesh data and keeps its arrays consistent as it is edited. Positions come first: the other
 * setters check their sizes or indices against the vertex count, and SetVertices discards whatever
 * no longer fits. Triangles live in one index list that the sub-meshes cut into ranges. Each
 * accepted edit raises the version so that uploaded copies can be recognised as stale. Blend
 * leaves the mesh alone and writes the mixed result into the caller's vectors.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Log.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// Atomic, so meshes created on different threads still get different ids. Counting from 1 leaves 0
// unused.
std::atomic<uint64_t> nextUid{1};

// Empty passes too, which is how a caller removes an attribute.
template <class T>
bool OnePerVertex(const Mesh& mesh, const std::vector<T>& values, std::string_view what) {
  if (values.empty() || static_cast<int>(values.size()) == mesh.vertexCount()) return true;
  Log::Error("Mesh '{}': {} {} for {} vertices; they must be one per vertex.", mesh.name(), values.size(), what,
             mesh.vertexCount());
  return false;
}

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), uid_(nextUid.fetch_add(1)) {}

// `version_` is not copied and starts again at 1; the fresh uid keeps the copy distinct from the
// original at the same version.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      uid_(nextUid.fetch_add(1)),
      positions_(other.positions_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      indices_(other.indices_),
      subMeshes_(other.subMeshes_),
      blendShapes_(other.blendShapes_),
      bounds_(other.bounds_) {}

// Set this before the other data. Attributes survive when the vertex count is unchanged, even
// though they were made for the old positions; normals are not recomputed.
void Mesh::SetVertices(std::vector<glm::vec3> positions) {
  positions_ = std::move(positions);
  // Attributes that no longer match the vertex count would read past their ends.
  if (normals_.size() != positions_.size()) normals_.clear();
  if (uvs_.size() != positions_.size()) uvs_.clear();
  if (colors_.size() != positions_.size()) colors_.clear();
  std::erase_if(blendShapes_, [&](const BlendShape& s) { return s.deltaPositions.size() != positions_.size(); });
  // Going from 8 vertices to 4 while an index names vertex 5 drops every triangle and sub-mesh.
  // When all indices still fit, the triangles stay.
  if (!CheckIndices(indices_)) {
    indices_.clear();
    subMeshes_.clear();
  }
  RecalculateBounds();
  ++version_;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (!OnePerVertex(*this, normals, "normals")) return;
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
  if (!OnePerVertex(*this, uvs, "texture coordinates")) return;
  uvs_ = std::move(uvs);
  ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
  if (!OnePerVertex(*this, colors, "colours")) return;
  colors_ = std::move(colors);
  ++version_;
}

// An empty list passes. Every path into `indices_` goes through this check, which lets
// RecalculateNormals index positions without testing again.
bool Mesh::CheckIndices(std::span<const uint32_t> indices) const {
  if (indices.size() % 3 != 0) return false;
  const auto count = static_cast<uint32_t>(positions_.size());
  return std::all_of(indices.begin(), indices.end(), [count](uint32_t i) { return i < count; });
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices) {
  if (!CheckIndices(indices)) {
    Log::Error("Mesh '{}': {} indices refused: they must come in threes and name one of its {} vertices.", name_,
               indices.size(), positions_.size());
    return false;
  }
  indices_ = std::move(indices);
  // Counted from `indices_`, because the parameter has been moved from.
  subMeshes_ = {SubMesh{0, static_cast<uint32_t>(indices_.size())}};
  ++version_;
  return true;
}

bool Mesh::AddSubMesh(std::span<const uint32_t> indices) {
  if (!CheckIndices(indices)) {
    Log::Error("Mesh '{}': a sub-mesh of {} indices refused: they must come in threes and name one of its {} vertices.",
               name_, indices.size(), positions_.size());
    return false;
  }
  // Must come before the insert, while the list's size is still the new range's start: with 6
  // indices held, adding 3 records first 6, count 3.
  subMeshes_.push_back(SubMesh{static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(indices.size())});
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  ++version_;
  return true;
}

// An index out of range gives an empty range, which draws nothing.
SubMesh Mesh::subMesh(int index) const {
  if (index < 0 || index >= subMeshCount()) return {};
  return subMeshes_[static_cast<size_t>(index)];
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(positions_.size(), glm::vec3(0.f));
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    // The cross product's length is twice the area, so larger faces weigh more. With clockwise
    // fronts this order of the factors points out of the front.
    const glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  // Vertices that no triangle uses, or whose face normals cancel out, have no direction to
  // normalize and get straight up.
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
  }
  normals_ = std::move(normals);
  ++version_;
}

// Does not raise the version itself; SetVertices does so after calling it.
void Mesh::RecalculateBounds() {
  if (positions_.empty()) {
    bounds_ = {};
    return;
  }
  glm::vec3 lo = positions_.front(), hi = positions_.front();
  for (const glm::vec3& p : positions_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

int Mesh::AddBlendShape(std::string name, std::vector<glm::vec3> deltaPositions, std::vector<glm::vec3> deltaNormals) {
  if (deltaPositions.size() != positions_.size() || (!deltaNormals.empty() && deltaNormals.size() != positions_.size())) {
    Log::Error("Mesh '{}': blend shape '{}' refused: it needs one delta per vertex ({}), it has {}.", name_, name,
               positions_.size(), deltaPositions.size());
    return -1;
  }
  blendShapes_.push_back(BlendShape{std::move(name), std::move(deltaPositions), std::move(deltaNormals)});
  ++version_;
  return blendShapeCount() - 1;
}

// Names are not checked for duplicates when shapes are added; the first match wins.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i) {
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer goes into the vector, so adding or clearing shapes, or setting vertices, can
// invalidate it.
const BlendShape* Mesh::blendShape(int index) const {
  if (index < 0 || index >= blendShapeCount()) return nullptr;
  return &blendShapes_[static_cast<size_t>(index)];
}

void Mesh::ClearBlendShapes() {
  blendShapes_.clear();
  ++version_;
}

// Starts from the unblended data on each call, so results do not build up when the same output
// vectors are passed again.
void Mesh::Blend(std::span<const float> weights, std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) const {
  positions.assign(positions_.begin(), positions_.end());
  normals.assign(normals_.begin(), normals_.end());
  const size_t shapes = std::min(weights.size(), blendShapes_.size());
  for (size_t s = 0; s < shapes; ++s) {
    // A weight of 50 adds half of each delta. Nothing is clamped: 150 adds one and a half times
    // the delta.
    const float w = weights[s] / 100.f;
    if (w == 0.f) continue;
    const BlendShape& shape = blendShapes_[s];
    for (size_t v = 0; v < positions.size(); ++v) positions[v] += shape.deltaPositions[v] * w;
    // A mesh without normals yields an empty `normals`, and the deltas are then skipped.
    if (!shape.deltaNormals.empty() && normals.size() == positions.size()) {
      for (size_t v = 0; v < normals.size(); ++v) normals[v] += shape.deltaNormals[v] * w;
    }
  }
  // Adding deltas changes the lengths, so normals are made unit length again; one that is nearly
  // zero is left as it is.
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    if (length > 1e-12f) n /= length;
  }
}

}  // namespace engine
