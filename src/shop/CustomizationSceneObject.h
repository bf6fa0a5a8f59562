#pragma once
// CustomizationSceneObject: an item worn as an extra object (a hat, an attachment): a copy of
// its template put under a part of the player at a local placement.
//
//   {"type": "CustomizationSceneObject", "fields": {"m_ID": "hat_crown", "m_Price": 600,
//     "m_template": {"engineObject": {"prefab": "shop/hats/Crown.prefab.json"}},
//     "m_position": [0, 0.4, 0], "m_rotation": [0, 0, 0], "m_scale": [1, 1, 1]}}
//
// An item without a template (the "no hat" default) attaches nothing.

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/scene/Transform.h"
#include "shop/CustomizationItem.h"
#include "shop/CustomizationObjectHolder.h"

namespace nalo {

class CustomizationSceneObject : public CustomizationItem {
 public:
  static constexpr std::string_view TypeName = "CustomizationSceneObject";
  static void Describe(engine::FieldTable& f) {
    CustomizationItem::Describe(f);
    f.Add("m_template", &CustomizationSceneObject::m_template)
        .Add("m_position", &CustomizationSceneObject::m_position)
        .Add("m_rotation", &CustomizationSceneObject::m_rotation)
        .Add("m_scale", &CustomizationSceneObject::m_scale);
  }

  [[nodiscard]] engine::GameObject* Template() const { return m_template.GetObject(); }
  [[nodiscard]] const glm::vec3& Position() const { return m_position; }
  [[nodiscard]] const glm::vec3& Rotation() const { return m_rotation; }  // Euler degrees
  [[nodiscard]] const glm::vec3& Scale() const { return m_scale; }

  // A copy of the template as a child of `parent`, in the parent's space at this item's local
  // placement; null (nothing created) when there is no template.
  engine::Transform* Instantiate(engine::Transform& parent) const;

  // For tests and tools.
  void SetTemplate(CustomizationObjectHolder<engine::GameObject> holder) { m_template = std::move(holder); }

 private:
  CustomizationObjectHolder<engine::GameObject> m_template;
  glm::vec3 m_position{0.f};
  glm::vec3 m_rotation{0.f};
  glm::vec3 m_scale{1.f};
};

}  // namespace nalo
