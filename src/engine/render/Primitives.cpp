/*
 * Generates the basic shapes in code. Each shape adds vertices and faces to a Builder, which fixes
 * the winding of the triangles, and Finish moves the arrays into a mesh. Sphere, cylinder and
 * capsule are profiles turned around the y axis by Lathe, with Cap closing the cylinder. The
 * shield is built at two widths with matching vertices, and the difference between them becomes
 * its blend shape. Vertices are shared where shading should be smooth and repeated where an edge
 * should look sharp.
 */
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Collects vertices and triangles; every triangle is wound so that its front faces `outward`.
struct Builder {
  // The three vertex arrays run in parallel: one index picks a position, a normal and a texture
  // coordinate, so they must grow together.
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }

  // With clockwise fronts, cross(b - a, c - a) points out of the front; a triangle of no area
  // (the rim of a pole) is left out.
  void Triangle(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The squared length of the cross product is four times the squared area, so this drops
    // slivers as well as triangles with two equal corners.
    if (glm::dot(n, n) < 1e-14f) return;
    // Swapping two corners flips the front. Callers therefore need the right outward direction but
    // not the right corner order.
    if (glm::dot(n, outward) < 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }

  // The corners must follow one another around the edge, in either direction, because the split
  // runs along the diagonal from a to c.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const glm::vec3& outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }

  // Moves the arrays out, so anything still needed from the builder must be read before this call.
  std::shared_ptr<Mesh> Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
  }
};

struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;  // (outward, up)
  float v;
};

// Turns a profile around the y axis. Column `segments` repeats column 0 so that the texture
// wraps once around without a seam of stretched texels.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  // Remembering the start lets a profile be added to a builder that already holds vertices.
  const auto first = static_cast<uint32_t>(b.positions.size());
  const int columns = segments + 1;
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j <= segments; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(phi), s = std::sin(phi);
      b.Vertex({p.radius * c, p.y, p.radius * s}, glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)),
               {static_cast<float>(j) / static_cast<float>(segments), p.v});
    }
  }
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    for (int j = 0; j < segments; ++j) {
      // Each profile point owns one row of `columns` vertices. With 32 segments a row has 33, so k
      // = 1 and j = 2 give first + 35.
      const uint32_t a = first + static_cast<uint32_t>(k * columns + j);
      const uint32_t up = a + static_cast<uint32_t>(columns);
      const glm::vec3 outward = b.normals[a] + b.normals[a + 1] + b.normals[up] + b.normals[up + 1];
      // Where a row shrinks to a pole, one of the two triangles has no area and is dropped, and
      // the other closes the surface.
      b.Quad(a, up, up + 1, a + 1, outward);
    }
  }
}

// The cap has its own rim vertices with a flat normal, since sharing those of the side would shade
// the edge round. The sign of normalY sets both the lighting and the side that counts as the
// front.
void Cap(Builder& b, float radius, float y, float normalY, int segments) {
  const glm::vec3 n(0, normalY, 0);
  const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  const auto ring = static_cast<uint32_t>(b.positions.size());
  for (int j = 0; j <= segments; ++j) {
    const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
    b.Vertex({radius * std::cos(phi), y, radius * std::sin(phi)}, n,
             {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
  }
  for (int j = 0; j < segments; ++j) b.Triangle(centre, ring + j, ring + j + 1, n);
}

// The shield's surfaces for one width; every width gives the same vertices in the same order,
// so two of them differ by exactly the blend shape.
Builder ShieldSurface(const ShieldShape& shape, float halfWidth) {
  Builder b;
  const int n = std::max(2, shape.segments);
  const float h = shape.height * 0.5f;
  const float t = shape.thickness * 0.5f;
  struct Sample {
    glm::vec3 centre;
    glm::vec3 front;    // unit, in the xz plane, towards +z
    float u;
  };
  std::vector<Sample> samples;
  for (int i = 0; i <= n; ++i) {
    // s runs from -1 at the left end to 1 at the right; four segments give -1, -0.5, 0, 0.5 and 1.
    const float s = -1.f + 2.f * static_cast<float>(i) / static_cast<float>(n);
    // This is the derivative of the centre curve (s * halfWidth, 0, bow * (1 - s * s)) with
    // respect to s, scaled to unit length.
    const glm::vec3 tangent = glm::normalize(glm::vec3(halfWidth, 0, -2.f * shape.bow * s));
    // The front is the tangent turned a quarter turn in the xz plane: in the middle, the tangent
    // (1, 0, 0) gives (0, 0, 1).
    samples.push_back({{s * halfWidth, 0, shape.bow * (1.f - s * s)}, {-tangent.z, 0, tangent.x}, (s + 1.f) * 0.5f});
  }
  // Front, back, top and bottom strips, each with its own vertices so that edges stay sharp.
  const struct {
    float side;  // +1 front, -1 back
    bool horizontal;
    float up;
  } strips[] = {{1, false, 0}, {-1, false, 0}, {0, true, 1}, {0, true, -1}};
  for (const auto& strip : strips) {
    const auto first = static_cast<uint32_t>(b.positions.size());
    for (const Sample& s : samples) {
      // The faces stand off the curve along z, so the ends stay at x = +-halfWidth and the width
      // follows the blend weight exactly; the bow is gentle enough that the thickness barely
      // changes. Normals follow the curve.
      if (!strip.horizontal) {
        const glm::vec3 normal = s.front * strip.side;
        const glm::vec3 base = s.centre + glm::vec3(0, 0, t * strip.side);
        b.Vertex(base + glm::vec3(0, -h, 0), normal, {s.u, 0});
        b.Vertex(base + glm::vec3(0, h, 0), normal, {s.u, 1});
      } else {
        const glm::vec3 normal(0, strip.up, 0);
        const glm::vec3 y(0, h * strip.up, 0);
        b.Vertex(s.centre + glm::vec3(0, 0, -t) + y, normal, {s.u, 0});
        b.Vertex(s.centre + glm::vec3(0, 0, t) + y, normal, {s.u, 1});
      }
    }
    for (int i = 0; i < n; ++i) {
      // Every sample adds two vertices, so sample i starts at 2 * i. The order a, a + 1, a + 3, a
      // + 2 walks around the face between two samples.
      const uint32_t a = first + static_cast<uint32_t>(2 * i);
      const glm::vec3 outward = b.normals[a] + b.normals[a + 2];
      b.Quad(a, a + 1, a + 3, a + 2, outward);
    }
  }
  for (const Sample* end : {&samples.front(), &samples.back()}) {
    // The end faces look straight along x whatever the curve does, so their normals are the same
    // at both widths.
    const glm::vec3 normal(end == &samples.front() ? -1.f : 1.f, 0, 0);
    const glm::vec3 f(0, 0, t);
    const uint32_t a = b.Vertex(end->centre - f + glm::vec3(0, -h, 0), normal, {0, 0});
    const uint32_t c = b.Vertex(end->centre - f + glm::vec3(0, h, 0), normal, {0, 1});
    const uint32_t d = b.Vertex(end->centre + f + glm::vec3(0, h, 0), normal, {1, 1});
    const uint32_t e = b.Vertex(end->centre + f + glm::vec3(0, -h, 0), normal, {1, 0});
    b.Quad(a, c, d, e, normal);
  }
  return b;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const glm::vec3& size) {
  Builder b;
  const glm::vec3 half = size * 0.5f;
  // Each face gets four vertices of its own, 24 in all, to keep the edges sharp.
  const glm::vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : axes) {
    // Seen from outside: `up` points up the face, `right` to the viewer's right.
    const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // For the face towards -z, up is +y and this gives +x, which is the right-hand side for a
    // viewer looking along +z.
    const glm::vec3 right = glm::cross(up, -n);
    // Before scaling, each component is -1 or 1. For the -z face, corner(-1, 1) is (-1, 1, -1)
    // times the half size.
    auto corner = [&](float r, float u) { return (n + right * r + up * u) * half; };
    const uint32_t bl = b.Vertex(corner(-1, -1), n, {0, 0});
    const uint32_t tl = b.Vertex(corner(-1, 1), n, {0, 1});
    const uint32_t tr = b.Vertex(corner(1, 1), n, {1, 1});
    const uint32_t br = b.Vertex(corner(1, -1), n, {1, 0});
    b.Quad(bl, tl, tr, br, n);
  }
  return b.Finish("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    // The angle climbs from the bottom pole to the top one; two rings give -90, 0 and 90 degrees.
    const float theta = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(theta), radius * std::sin(theta), {std::cos(theta), std::sin(theta)},
                       static_cast<float>(i) / static_cast<float>(rings)});
  }
  Builder b;
  Lathe(b, profile, segments);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  Builder b;
  // Both profile points have a purely sideways normal, so the wall is shaded round and shares no
  // vertices with the caps.
  Lathe(b, {{radius, -h, {1, 0}, 0}, {radius, h, {1, 0}, 1}}, segments);
  Cap(b, radius, h, 1, segments);
  Cap(b, radius, -h, -1, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int ringsPerCap) {
  segments = std::max(3, segments);
  ringsPerCap = std::max(1, ringsPerCap);
  // The height includes both round ends: a height of 2 and a radius of 0.5 leave 0.5 on each side
  // of the middle. A height below twice the radius gives a sphere of that radius, taller than
  // asked.
  const float straight = std::max(0.f, height * 0.5f - radius);
  const float total = 2.f * (straight + radius);
  std::vector<ProfilePoint> profile;
  for (int cap = 0; cap < 2; ++cap) {
    for (int i = 0; i <= ringsPerCap; ++i) {
      const float step = static_cast<float>(i) / static_cast<float>(ringsPerCap);
      // The lower cap runs from -90 to 0 degrees and the upper from 0 to 90. Both include the
      // equator, and Lathe joins those two rows into the straight wall.
      const float theta = cap == 0 ? -glm::half_pi<float>() * (1.f - step) : glm::half_pi<float>() * step;
      const float y = (cap == 0 ? -straight : straight) + radius * std::sin(theta);
      // v follows the height, not the ring number, so the texture is not squeezed on the wall.
      // With a total of 2, y = 0.5 gives 0.75.
      profile.push_back({radius * std::cos(theta), y, {std::cos(theta), std::sin(theta)}, (y + total * 0.5f) / total});
    }
  }
  Builder b;
  Lathe(b, profile, segments);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Primitives::Plane(float size, int cells) {
  cells = std::max(1, cells);
  Builder b;
  const glm::vec3 up(0, 1, 0);
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(cells), static_cast<float>(z) / static_cast<float>(cells));
      b.Vertex({(uv.x - 0.5f) * size, 0, (uv.y - 0.5f) * size}, up, uv);
    }
  }
  const auto row = static_cast<uint32_t>(cells + 1);
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      // Vertices lie row by row along z. With two cells a row holds 3, so the cell at x = 1, z = 1
      // has the corners 4, 7, 8 and 5.
      const uint32_t a = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
      b.Quad(a, a + row, a + row + 1, a + 1, up);
    }
  }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Primitives::Quad(float size) {
  Builder b;
  const float h = size * 0.5f;
  // The front looks towards -z, so a viewer looking along +z sees it with +x to the right.
  const glm::vec3 n(0, 0, -1);
  const uint32_t bl = b.Vertex({-h, -h, 0}, n, {0, 0});
  const uint32_t tl = b.Vertex({-h, h, 0}, n, {0, 1});
  const uint32_t tr = b.Vertex({h, h, 0}, n, {1, 1});
  const uint32_t br = b.Vertex({h, -h, 0}, n, {1, 0});
  b.Quad(bl, tl, tr, br, n);
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> Primitives::Shield(const ShieldShape& shape) {
  Builder narrow = ShieldSurface(shape, shape.halfWidth);
  // Only the vertices of the wide surface are used; the triangles come from the narrow one. Both
  // must use the same segment count for the indices to match.
  const Builder wide = ShieldSurface(shape, shape.wideHalfWidth);
  std::vector<glm::vec3> deltaPositions(narrow.positions.size());
  std::vector<glm::vec3> deltaNormals(narrow.positions.size());
  // The differences are taken before Finish empties the narrow builder. Adding a whole difference
  // to a narrow vertex gives the wide one.
  for (size_t i = 0; i < deltaPositions.size(); ++i) {
    deltaPositions[i] = wide.positions[i] - narrow.positions[i];
    deltaNormals[i] = wide.normals[i] - narrow.normals[i];
  }
  auto mesh = narrow.Finish("Shield");
  mesh->AddBlendShape("Width", std::move(deltaPositions), std::move(deltaNormals));
  return mesh;
}

}  // namespace engine
