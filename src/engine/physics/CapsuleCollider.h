#pragma once
// CapsuleCollider: a cylinder with round caps, `height` long from end to end (caps included)
// along `direction`, `radius` thick, around `center`, in its object's space. A height below
// twice the radius makes a ball. The object's scale along the axis stretches the length; the
// larger of the two other scale axes scales the radius.

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeDescription.h"

#include <glm/vec3.hpp>

namespace engine {

template <>
struct EnumNames<CapsuleAxis> {
  static constexpr std::array<std::pair<CapsuleAxis, std::string_view>, 3> entries{{
      {CapsuleAxis::X, "X"},
      {CapsuleAxis::Y, "Y"},
      {CapsuleAxis::Z, "Z"},
  }};
};

class CapsuleCollider final : public Collider {
 public:
  static constexpr std::string_view TypeName = "CapsuleCollider";
  static void Describe(FieldTable& f);  // Collider's, then center, radius, height, direction

  [[nodiscard]] glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float radius);
  [[nodiscard]] float height() const { return height_; }
  void SetHeight(float height);
  [[nodiscard]] CapsuleAxis direction() const { return direction_; }
  void SetDirection(CapsuleAxis axis);

  [[nodiscard]] Bounds bounds() const override;
  [[nodiscard]] Bounds localBounds() const override;
  void DescribeShape(ShapeDescription& out) const override;

 private:
  glm::vec3 center_{0.f};
  float radius_ = 0.5f;
  float height_ = 2.f;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

}  // namespace engine
