/*
 * Sweeps a closed 2D outline along sampled path frames and turns the result into triangles.
 * ShapeExtrusion gathers the outline and the samples into a volume; VolumeMesh and VolumeCaps each
 * read that volume through slot 0 and build the sides and the ends as separate parts. Each Build
 * clears its output first, so a missing or too small input leaves empty geometry instead of the
 * previous result. Outline direction and triangle winding are worked out here, so outlines may run
 * either way round.
 */
#include "engine/splines/ExtrusionModules.h"

#include "engine/splines/PathModules.h"
#include "engine/splines/ShapeModules.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Twice the signed area: positive when the outline runs counter-clockwise (x right, y up).
float SignedArea(const std::vector<glm::vec2>& points) {
  float area = 0.f;
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec2& a = points[i];
    const glm::vec2& b = points[(i + 1) % points.size()];
    // The unit square (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2; in reverse order it
    // gives -2.
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

glm::vec2 OutwardNormal(const glm::vec2& a, const glm::vec2& b, bool counterClockwise) {
  const glm::vec2 d = b - a;
  // Turns the edge a quarter to the side away from the interior. The bottom edge (0,0) to (1,0) of
  // a counter-clockwise square gives (0,-1), pointing down. Coinciding points have no direction
  // and give zero.
  const glm::vec2 n = counterClockwise ? glm::vec2(d.y, -d.x) : glm::vec2(-d.y, d.x);
  const float l = glm::length(n);
  return l > 1e-8f ? n / l : glm::vec2(0.f);
}

glm::vec3 Place(const PathSample& s, const glm::vec2& p) { return s.position + s.right * p.x + s.up * p.y; }
glm::vec3 Lift(const PathSample& s, const glm::vec2& n) { return s.right * n.x + s.up * n.y; }

// Appends triangle a, b, c turned so that its front (clockwise corners) faces `outward`.
void AddFacing(MeshPart& part, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
  const auto& p = part.positions;
  const glm::vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
  if (glm::dot(n, outward) < 0.f) std::swap(b, c);
  part.indices.insert(part.indices.end(), {a, b, c});
}

}  // namespace

void ShapeExtrusion::Build() {
  volume_ = {};
  const PathSource* path = FirstInput<PathSource>(PathSlot);
  const ShapeSource* shape = FirstInput<ShapeSource>(ShapeSlot);
  // The volume stays without samples here, which the modules reading it take as nothing to build.
  if (path == nullptr || shape == nullptr || path->path().spline == nullptr || shape->shape().points.size() < 2) return;
  volume_.shape = shape->shape();
  volume_.hardEdges = hardEdges;
  volume_.samples = SamplePath(*path->path().spline, sampling);
}

void VolumeMesh::Build() {
  part_ = {};
  part_.material = materials.empty() ? nullptr : materials.front();
  const VolumeSource* source = FirstInput<VolumeSource>(0);
  if (source == nullptr) return;
  const VolumeData& v = source->volume();
  const auto& shape = v.shape.points;
  const size_t corners = shape.size();
  if (v.samples.size() < 2 || corners < 2) return;
  const bool ccw = SignedArea(shape) > 0.f;
  const size_t edges = corners;  // the outline is closed

  float perimeter = 0.f;
  // Outline length up to each corner, with one extra entry for the end of the closing edge: 0, 1,
  // 2, 3, 4 for a unit square.
  std::vector<float> along(corners + 1, 0.f);
  for (size_t e = 0; e < edges; ++e) {
    perimeter += glm::length(shape[(e + 1) % corners] - shape[e]);
    along[e + 1] = perimeter;
  }
  const float first = v.samples.front().distance;
  // The lower limit keeps the divisions by stretch valid when all samples share one distance.
  const float stretch = std::max(v.samples.back().distance - first, 1e-6f);
  auto uv = [&](float u, float distance) {
    const float d = distance - first;
    switch (uvAspect) {
      // With an outline 4 long and a stretch of 20, ScaleV runs v from 0 to 5 with u unscaled,
      // while ScaleU shrinks u by 4 / 20 and runs v from 0 to 1. Both give the texture the same
      // scale in the two directions.
      case UVAspectMode::ScaleV: return glm::vec2(u, perimeter > 0.f ? d / perimeter : 0.f);
      case UVAspectMode::ScaleU: return glm::vec2(u * perimeter / stretch, d / stretch);
      case UVAspectMode::Off: break;
    }
    return glm::vec2(u, d / stretch);
  };
  // Turns a length along the outline into a fraction of it. An outline of zero length gets u = 0
  // throughout.
  const float u0 = perimeter > 0.f ? 1.f / perimeter : 0.f;

  // Per ring: with hard edges 2 vertices per edge (its own normal), else one per corner.
  const size_t perRing = v.hardEdges ? edges * 2 : corners;
  part_.positions.reserve(perRing * v.samples.size());
  for (const PathSample& s : v.samples) {
    for (size_t e = 0; e < edges; ++e) {
      const glm::vec2& a = shape[e];
      const glm::vec2& b = shape[(e + 1) % corners];
      if (v.hardEdges) {
        const glm::vec3 n = Lift(s, OutwardNormal(a, b, ccw));
        part_.positions.push_back(Place(s, a));
        part_.positions.push_back(Place(s, b));
        part_.normals.insert(part_.normals.end(), {n, n});
        part_.uvs.push_back(uv(along[e] * u0, s.distance));
        part_.uvs.push_back(uv(along[e + 1] * u0, s.distance));
      } else {
        // The corner's normal is the direction midway between those of its two edges. The index
        // adds corners before subtracting 1 because e is unsigned and would wrap at 0.
        const glm::vec2 before = OutwardNormal(shape[(e + corners - 1) % corners], a, ccw);
        const glm::vec2 after = OutwardNormal(a, b, ccw);
        glm::vec3 n = Lift(s, before + after);
        const float l = glm::length(n);
        part_.positions.push_back(Place(s, a));
        // Edges that fold straight back have cancelling normals; the near-zero sum is kept, not
        // divided by its length.
        part_.normals.push_back(l > 1e-8f ? n / l : n);
        part_.uvs.push_back(uv(along[e] * u0, s.distance));
      }
    }
  }
  part_.indices.reserve((v.samples.size() - 1) * edges * 6);
  for (size_t r = 0; r + 1 < v.samples.size(); ++r) {
    const auto ring = static_cast<uint32_t>(r * perRing);
    const auto next = static_cast<uint32_t>((r + 1) * perRing);
    for (size_t e = 0; e < edges; ++e) {
      // Must follow the order in which the vertices were pushed above. For edge 3 of a square,
      // hard edges use vertices 6 and 7 of the ring's 8; shared corners use 3 and, wrapping round,
      // 0.
      const auto ia = static_cast<uint32_t>(v.hardEdges ? e * 2 : e);
      const auto ib = static_cast<uint32_t>(v.hardEdges ? e * 2 + 1 : (e + 1) % corners);
      const glm::vec3 outward = Lift(v.samples[r], OutwardNormal(shape[e], shape[(e + 1) % corners], ccw));
      // Two triangles fill the quad between this ring and the next. AddFacing settles their
      // winding, so the corner order here only has to cover the quad.
      AddFacing(part_, ring + ia, next + ia, next + ib, outward);
      AddFacing(part_, ring + ia, next + ib, ring + ib, outward);
    }
  }
}

void VolumeCaps::Build() {
  part_ = {};
  part_.material = startMaterial;
  const VolumeSource* source = FirstInput<VolumeSource>(0);
  if (source == nullptr) return;
  const VolumeData& v = source->volume();
  const auto& shape = v.shape.points;
  // Two samples are also needed for the loop below to tell the start from the end by address.
  if (v.samples.size() < 2 || shape.size() < 3) return;
  glm::vec2 centre(0.f);
  for (const glm::vec2& p : shape) centre += p;
  centre /= static_cast<float>(shape.size());
  for (const PathSample* s : {&v.samples.front(), &v.samples.back()}) {
    const glm::vec3 outward = s == &v.samples.front() ? -s->tangent : s->tangent;
    // Each cap has vertices of its own, the centre first and then the corners. For a square the
    // first cap takes 0 to 4 and the second starts at 5.
    const auto base = static_cast<uint32_t>(part_.positions.size());
    part_.positions.push_back(Place(*s, centre));
    for (const glm::vec2& p : shape) part_.positions.push_back(Place(*s, p));
    part_.normals.insert(part_.normals.end(), shape.size() + 1, outward);
    part_.uvs.push_back({0.5f, 0.5f});
    // Texture coordinates follow the outline's own units, not its size: a corner 1 unit right of
    // the centre gets u = 1, and one 2 units away gets 1.5.
    for (const glm::vec2& p : shape) part_.uvs.push_back(glm::vec2(0.5f) + (p - centre) * 0.5f);
    for (size_t i = 0; i < shape.size(); ++i) {
      const auto a = static_cast<uint32_t>(base + 1 + i);
      // The remainder joins the last corner to the first, closing the fan.
      const auto b = static_cast<uint32_t>(base + 1 + (i + 1) % shape.size());
      AddFacing(part_, base, a, b, outward);
    }
  }
}

}  // namespace engine
