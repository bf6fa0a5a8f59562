/*
 * Limits a group's alpha and answers whether an object may be interacted with by climbing from it
 * to the root, with disabled groups skipped.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void CanvasGroup::Describe(FieldTable& f) {
  f.Add("alpha", &CanvasGroup::alpha)
      .Add("interactable", &CanvasGroup::interactable)
      .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.f, 1.f); }

bool GroupsAllowInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    const auto* g = t->gameObject().GetComponent<CanvasGroup>();
    if (g == nullptr || !g->enabled()) continue;
    if (!g->interactable) return false;
    // Checked after the group's own flag: a group that ignores its parents can still refuse, but
    // nothing above it can.
    if (g->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace engine
