#pragma once
// Bounds: an axis-aligned box, given by its centre and its half size (extents). Colliders and
// renderers give their world bounds (in world axes) and local bounds (in their object's axes,
// before the object's scale and placement) as Bounds.

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};  // half the size on each axis, never negative

  [[nodiscard]] static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }

  [[nodiscard]] glm::vec3 min() const { return center - extents; }
  [[nodiscard]] glm::vec3 max() const { return center + extents; }
  [[nodiscard]] glm::vec3 size() const { return extents * 2.f; }

  // Grows to hold the point or the other box.
  void Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
  }
  // Grows by `amount` in total on every axis (half on each side).
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

  // Faces count as inside.
  [[nodiscard]] bool Contains(const glm::vec3& point) const {
    const glm::vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  [[nodiscard]] bool Intersects(const Bounds& other) const {
    const glm::vec3 d = glm::abs(other.center - center);
    const glm::vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
  }

  // The box, moved by an affine matrix, boxed again in the new axes (it can only grow when the
  // matrix rotates).
  [[nodiscard]] Bounds Transformed(const glm::mat4& m) const {
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.f));
    glm::vec3 e{0.f};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * extents[col];
    }
    return {c, e};
  }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
