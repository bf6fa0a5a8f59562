#pragma once
// BoxCollider: a box around `center`, `size` on each axis, in its object's space (the object's
// scale stretches it). Both can change while the game runs: the shield widens by its size.

#include "engine/physics/Collider.h"

#include <glm/vec3.hpp>

namespace engine {

class BoxCollider final : public Collider {
 public:
  static constexpr std::string_view TypeName = "BoxCollider";
  static void Describe(FieldTable& f);  // Collider's, then center, size

  [[nodiscard]] glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  [[nodiscard]] glm::vec3 size() const { return size_; }
  // Negative sizes are taken as their absolute value.
  void SetSize(const glm::vec3& size);

  [[nodiscard]] Bounds localBounds() const override;
  void DescribeShape(ShapeDescription& out) const override;

 private:
  glm::vec3 center_{0.f};
  glm::vec3 size_{1.f};
};

}  // namespace engine
