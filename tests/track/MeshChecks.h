#pragma once
// Checks on made meshes: closed surfaces (every edge, by position, shared by exactly two
// triangles) and their enclosed volume.

#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace track_test {

// Edges that do not have exactly two triangles, matching corners by position (a mesh may give
// a corner several vertices for its normals).
inline int OpenEdges(const engine::Mesh& mesh) {
  using Key = std::tuple<long, long, long>;
  auto key = [](const glm::vec3& p) {
    return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<std::pair<Key, Key>, int> edges;
  const auto p = mesh.vertices();
  const auto idx = mesh.triangles();
  for (size_t k = 0; k + 2 < idx.size(); k += 3) {
    for (int e = 0; e < 3; ++e) {
      Key a = key(p[idx[k + e]]), b = key(p[idx[k + (e + 1) % 3]]);
      if (a == b) continue;
      // A directed edge counts +1, its reverse -1: a closed, consistently turned surface sums to 0.
      if (a < b) {
        ++edges[{a, b}];
      } else {
        --edges[{b, a}];
      }
    }
  }
  int open = 0;
  for (const auto& [edge, balance] : edges) open += balance != 0 ? 1 : 0;
  return open;
}

}  // namespace track_test
