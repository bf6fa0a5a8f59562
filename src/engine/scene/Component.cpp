/*
 * Changes a component's enabled flag and reports whether it is effectively active.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || this == &transform()) return;
  if (gameObject_->scene().isLive()) {
    World::Current().SetComponentEnabled(*this, enabled);
  } else {
    // Hooks never run outside a live scene, so setting the flag is enough.
    enabled_ = enabled;
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

}  // namespace engine
