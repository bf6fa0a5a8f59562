#pragma once
// CanvasGroup: a say over a whole subtree of widgets. Its alpha multiplies down the tree
// (nested groups multiply); when not interactable, buttons below ignore the pointer; when it
// does not block raycasts, touches pass through its widgets to whatever lies behind.
// A group that ignores parent groups starts the products afresh.

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  static constexpr std::string_view TypeName = "CanvasGroup";
  static void Describe(FieldTable& f);

  float alpha = 1.f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void SetAlpha(float a);
};

// Whether every enabled group from this object up allows interaction.
[[nodiscard]] bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine
