#pragma once
// Movable: what moves a character: a stored velocity and a push sideways. The movement shows on
// its RunnerAnimator.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/RunnerAnimator.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace nalo {

class Movable : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Movable";
  static void Describe(engine::FieldTable& f);

  engine::Ref<RunnerAnimator> animator;

  [[nodiscard]] virtual glm::vec3 Velocity() const = 0;
  virtual void SetVelocity(const glm::vec3& velocity) = 0;
  virtual void AddVelocity(const glm::vec3& amount) = 0;

 protected:
  Movable() = default;
};

}  // namespace nalo
