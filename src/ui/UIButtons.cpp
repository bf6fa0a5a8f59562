/*
 * Wraps button access so that a missing button is skipped or counts as not interactable, sparing
 * callers the null check.
 */
#include "ui/UIButtons.h"

#include "device/ExtensionFunctions.h"

namespace nalo::buttons {

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

bool Interactable(const engine::Ref<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b != nullptr && b->isInteractable();
}

void Refuse(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.Get()) ExtensionFunctions::ButtonNotFunctionalFeedback(*b);
}

// Calling an empty std::function throws, so it is tested first.
bool Accepted(const std::function<bool()>& callback) { return callback && callback(); }

}  // namespace nalo::buttons
