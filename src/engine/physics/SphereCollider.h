#pragma once
// SphereCollider: a ball of `radius` around `center`, in its object's space. The object's
// largest scale axis scales the radius, so it stays a ball under any scale.

#include "engine/physics/Collider.h"

#include <glm/vec3.hpp>

namespace engine {

class SphereCollider final : public Collider {
 public:
  static constexpr std::string_view TypeName = "SphereCollider";
  static void Describe(FieldTable& f);  // Collider's, then center, radius

  [[nodiscard]] glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float radius);  // negative values are taken as their absolute value

  [[nodiscard]] Bounds bounds() const override;
  [[nodiscard]] Bounds localBounds() const override;
  void DescribeShape(ShapeDescription& out) const override;

 private:
  glm::vec3 center_{0.f};
  float radius_ = 0.5f;
};

}  // namespace engine
