/*
 * Copies an item's template under a parent, then overwrites the copy's local position, rotation
 * and scale with the item's, so the template root's own placement does not carry over.
 */
#include "shop/CustomizationSceneObject.h"

#include "engine/scene/World.h"

namespace nalo {

engine::Transform* CustomizationSceneObject::Instantiate(engine::Transform& parent) const {
  engine::GameObject* original = Template();
  if (original == nullptr) return nullptr;
  engine::GameObject& copy = engine::World::Current().Instantiate(*original, &parent);
  engine::Transform& t = copy.transform();
  t.SetLocalPosition(m_position);
  t.SetLocalEulerAngles(m_rotation);
  t.SetLocalScale(m_scale);
  return &t;
}

}  // namespace nalo
