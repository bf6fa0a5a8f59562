/*
 * Hands the UI component classes to the type registry in one function. Each class is passed only
 * as a template argument, with no name or field list, so whatever the registry records about it
 * must come from the class itself. A new UI component that should be registered with these needs
 * its own line and include here.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.AddComponent<RectTransform>();
  registry.AddComponent<Canvas>();
  registry.AddComponent<CanvasScaler>();
  registry.AddComponent<CanvasGroup>();
  registry.AddComponent<RectMask>();
  registry.AddComponent<SafeArea>();
  registry.AddComponent<UiImage>();
  registry.AddComponent<TouchTarget>();
  registry.AddComponent<Label>();
  registry.AddComponent<Button>();
  registry.AddComponent<Toggle>();
  registry.AddComponent<HorizontalLayoutGroup>();
  registry.AddComponent<VerticalLayoutGroup>();
  registry.AddComponent<GridLayoutGroup>();
  registry.AddComponent<ScrollRect>();
  registry.AddComponent<EventSystem>();
}

}  // namespace engine
