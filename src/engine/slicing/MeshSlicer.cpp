/*
 * Splits a triangle mesh by the signed distance of each vertex to a plane, and measures the volume
 * of a mesh. SliceMesh hands whole triangles to one of two HalfBuilders and shares crossing
 * triangles between both, noting the cut line as segments. Cap then closes each half from its
 * segments, and Finish moves the collected buffers into a new mesh. The order matters: Cap needs
 * all the segments and the vertices they index, and after Finish a builder is spent.
 */
#include "engine/slicing/MeshSlicer.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// One half being built: vertices of the original keep one copy, points on a cut edge one copy
// per edge, so the half stays watertight where the original was.
class HalfBuilder {
 public:
  // One triangle list for each original sub-mesh, plus a last one for the cap.
  HalfBuilder(const Mesh& source, int subMeshes) : source_(source), subMeshes_(static_cast<size_t>(subMeshes) + 1) {}

  uint32_t Original(uint32_t index) {
    auto [it, added] = originals_.try_emplace(index, 0u);
    if (added) it->second = Push(source_.vertices()[index], Normal(index), Uv(index));
    return it->second;
  }
  uint32_t OnEdge(uint32_t a, uint32_t b, float t) {
    // The key depends on the order of the pair: (3, 7) and (7, 3) would make two vertices for one
    // edge. Callers pass the lower index first.
    const uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
    auto [it, added] = edges_.try_emplace(key, 0u);
    if (added) {
      const auto& p = source_.vertices();
      // Opposite normals can cancel out halfway along an edge. Such a near-zero mix is stored as
      // it is, since normalising it would divide by zero.
      const glm::vec3 n = glm::mix(Normal(a), Normal(b), t);
      it->second = Push(glm::mix(p[a], p[b], t), glm::length(n) > 1e-8f ? glm::normalize(n) : n, glm::mix(Uv(a), Uv(b), t));
    }
    return it->second;
  }
  void Triangle(int subMesh, uint32_t a, uint32_t b, uint32_t c) {
    subMeshes_[static_cast<size_t>(subMesh)].insert(subMeshes_[static_cast<size_t>(subMesh)].end(), {a, b, c});
  }
  void Segment(uint32_t a, uint32_t b) { segments_.emplace_back(a, b); }

  // Fans the cut's segments from their centre; each cap triangle faces `outward`.
  void Cap(const glm::vec3& outward) {
    if (segments_.empty()) return;
    glm::vec3 centre(0.f);
    for (const auto& [a, b] : segments_) centre += positions_[a] + positions_[b];
    // Each segment added both its ends, so 4 segments have summed 8 points.
    centre /= static_cast<float>(segments_.size() * 2);
    const uint32_t hub = Push(centre, outward, {0.5f, 0.5f});
    auto& cap = subMeshes_.back();
    for (auto [a, b] : segments_) {
      // Cap vertices of their own, so the cap is flat-shaded.
      const uint32_t ca = Push(positions_[a], outward, uvs_[a]);
      const uint32_t cb = Push(positions_[b], outward, uvs_[b]);
      // Segments come in no steady direction around the cut, as the lone corner may lie on either
      // side of the plane. The winding is therefore chosen for each triangle from its own normal.
      const glm::vec3 n = glm::cross(positions_[ca] - positions_[hub], positions_[cb] - positions_[hub]);
      if (glm::dot(n, outward) >= 0.f) {
        cap.insert(cap.end(), {hub, ca, cb});
      } else {
        cap.insert(cap.end(), {hub, cb, ca});
      }
    }
  }

  [[nodiscard]] std::shared_ptr<Mesh> Finish(const std::string& name) {
    bool any = false;
    // The loop stops before the last list: a cap alone does not count as a half.
    for (size_t i = 0; i + 1 < subMeshes_.size(); ++i) any = any || !subMeshes_[i].empty();
    if (!any) return nullptr;
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(positions_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetUVs(std::move(uvs_));
    mesh->SetTriangles(std::move(subMeshes_[0]));
    // The cap's list is added even when it is empty, so a finished half has one sub-mesh more than
    // SliceMesh asked for and material slots can be counted on.
    for (size_t i = 1; i < subMeshes_.size(); ++i) mesh->AddSubMesh(subMeshes_[i]);
    return mesh;
  }

 private:
  uint32_t Push(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions_.push_back(p);
    normals_.push_back(n);
    uvs_.push_back(uv);
    return static_cast<uint32_t>(positions_.size() - 1);
  }
  glm::vec3 Normal(uint32_t i) const { return i < source_.normals().size() ? source_.normals()[i] : glm::vec3(0, 1, 0); }
  glm::vec2 Uv(uint32_t i) const { return i < source_.uvs().size() ? source_.uvs()[i] : glm::vec2(0.f); }

  const Mesh& source_;
  std::vector<std::vector<uint32_t>> subMeshes_;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::unordered_map<uint32_t, uint32_t> originals_;
  std::unordered_map<uint64_t, uint32_t> edges_;
  std::vector<std::pair<uint32_t, uint32_t>> segments_;
};

}  // namespace

MeshSlices SliceMesh(const Mesh& mesh, const SlicePlane& plane) {
  // A normal too short to give a direction falls back to straight up.
  const glm::vec3 n = glm::length(plane.normal) > 1e-8f ? glm::normalize(plane.normal) : glm::vec3(0, 1, 0);
  const auto positions = mesh.vertices();
  std::vector<float> side(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) side[i] = glm::dot(n, positions[i]) - plane.distance;

  const int subMeshes = std::max(mesh.subMeshCount(), 1);
  // Both builders hold a reference to the mesh, which must stay alive until they finish.
  HalfBuilder halves[2] = {HalfBuilder(mesh, subMeshes), HalfBuilder(mesh, subMeshes)};  // 0: positive, 1: negative
  const auto indices = mesh.triangles();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const SubMesh sub = mesh.subMesh(s);
    for (uint32_t k = sub.firstIndex; k + 3 <= sub.firstIndex + sub.indexCount; k += 3) {
      const uint32_t tri[3] = {indices[k], indices[k + 1], indices[k + 2]};
      int above = 0;
      // A vertex exactly on the plane counts as above. The same >= 0 test is used at each later
      // choice of side, so a corner cannot be put on both.
      for (uint32_t v : tri) above += side[v] >= 0.f ? 1 : 0;
      if (above == 3 || above == 0) {
        HalfBuilder& h = halves[above == 3 ? 0 : 1];
        h.Triangle(s, h.Original(tri[0]), h.Original(tri[1]), h.Original(tri[2]));
        continue;
      }
      // Rotate so that corner 0 is alone on its side; corners 1 and 2 share the other.
      int lone = 0;
      for (int c = 0; c < 3; ++c) {
        const bool up = side[tri[c]] >= 0.f;
        if ((above == 1 && up) || (above == 2 && !up)) lone = c;
      }
      // Taking the corners in cyclic order keeps the triangle's winding. With lone = 2, a, b, c
      // are corners 2, 0, 1.
      const uint32_t a = tri[lone], b = tri[(lone + 1) % 3], c = tri[(lone + 2) % 3];
      // Each edge's cut point is computed from its lower index, so both triangles of an edge agree.
      auto cutPoint = [&](HalfBuilder& h, uint32_t p, uint32_t q) {
        const uint32_t lo = std::min(p, q), hi = std::max(p, q);
        // The ends lie on different sides, so the divisor is never zero. With distances 3 at lo
        // and -1 at hi, t = 3 / 4: the cut is three quarters of the way to hi.
        const float t = side[lo] / (side[lo] - side[hi]);
        return h.OnEdge(lo, hi, t);
      };
      HalfBuilder& loneSide = halves[side[a] >= 0.f ? 0 : 1];
      HalfBuilder& pairSide = halves[side[a] >= 0.f ? 1 : 0];
      // Vertex indices belong to one builder, so the same two cut points are requested again for
      // the other half below.
      const uint32_t ab1 = cutPoint(loneSide, a, b), ac1 = cutPoint(loneSide, a, c);
      loneSide.Triangle(s, loneSide.Original(a), ab1, ac1);
      loneSide.Segment(ab1, ac1);
      const uint32_t ab2 = cutPoint(pairSide, a, b), ac2 = cutPoint(pairSide, a, c);
      const uint32_t b2 = pairSide.Original(b), c2 = pairSide.Original(c);
      // What remains on this side is the quad ab, b, c, ac, split along the diagonal from ab to c.
      // Both triangles keep the original winding.
      pairSide.Triangle(s, ab2, b2, c2);
      pairSide.Triangle(s, ab2, c2, ac2);
      pairSide.Segment(ab2, ac2);
    }
  }
  // The positive half lies on the side n points to, so its cut surface looks the other way, along
  // -n.
  halves[0].Cap(-n);
  halves[1].Cap(n);
  MeshSlices out;
  out.positive = halves[0].Finish(mesh.name() + " (upper)");
  out.negative = halves[1].Finish(mesh.name() + " (lower)");
  return out;
}

float MeshVolume(const Mesh& mesh) {
  // Divergence theorem over the triangles; with clockwise fronts the outward normal is
  // cross(b - a, c - a), so the signed tetrahedra are summed with that orientation.
  const auto p = mesh.vertices();
  const auto idx = mesh.triangles();
  double volume = 0.0;
  for (size_t k = 0; k + 2 < idx.size(); k += 3) {
    const glm::dvec3 a = p[idx[k]], b = p[idx[k + 1]], c = p[idx[k + 2]];
    // Six times the signed volume of the tetrahedron between the origin and the triangle, hence
    // the division by 6 at the end. Parts outside a closed mesh cancel out.
    volume += glm::dot(a, glm::cross(b, c));
  }
  return static_cast<float>(volume / 6.0);
}

}  // namespace engine
