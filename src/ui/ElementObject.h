#pragma once
// The object that carries a registered element of the running template's interface, for the
// components that live on (or under) an element's object and are found through it.

#include "ui/UIElementType.h"

namespace engine {
class GameObject;
}

namespace nalo {

// The element's handler object, or null without a UI module or such an element.
[[nodiscard]] engine::GameObject* ElementObject(UIElementType type);

}  // namespace nalo
