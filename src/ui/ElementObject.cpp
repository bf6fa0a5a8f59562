/*
 * Goes from the UI module to the element to its handler's object; a missing module or element
 * gives null.
 */
#include "ui/ElementObject.h"

#include "core/NaloTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/UIModule.h"

namespace nalo {

engine::GameObject* ElementObject(UIElementType type) {
  const UIModule* ui = NaloTemplate::UI();
  const UIElement* element = ui != nullptr ? ui->Element(type) : nullptr;
  return element != nullptr ? &element->NavigationHandler()->gameObject() : nullptr;
}

}  // namespace nalo
