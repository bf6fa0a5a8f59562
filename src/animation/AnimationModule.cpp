/*
 * Passes each frame's unscaled time to the registered animation systems, which it points to but
 * does not own, and has them end their jobs on a scene change or on request. New systems find the
 * module through one process-wide reference, so it must be published before they are made. A
 * system has to unregister before it is destroyed, as the list holds bare pointers.
 */
#include "animation/AnimationModule.h"

#include "engine/runtime/Engine.h"
#include "engine/base/Time.h"
#include "engine/scene/Ref.h"
#include "animation/IAnimationSystem.h"

#include <algorithm>

namespace nalo {
namespace {

engine::Ref<AnimationModule>& PublishedModule() {
  static engine::Ref<AnimationModule> module;
  return module;
}

}  // namespace

void AnimationModule::Publish(AnimationModule* module) { PublishedModule().Reset(module); }

AnimationModule* AnimationModule::Published() { return PublishedModule().Get(); }

void AnimationModule::OnEnable() {
  if (!engine::Engine::TryCurrent()) return;
  engine::Ref<AnimationModule> self(this);
  // The listener holds a Ref, not a bare `this`, so a call that comes after the module has gone
  // does nothing.
  sceneChangedListener_ = engine::Engine::Current().scenes().activeSceneChanged.Add(
      [self](const std::string& previous, engine::Scene& next) {
        if (self) self->Clear(previous, next);
      });
}

void AnimationModule::OnDisable() {
  if (sceneChangedListener_ != 0 && engine::Engine::TryCurrent()) {
    engine::Engine::Current().scenes().activeSceneChanged.Remove(sceneChangedListener_);
  }
  sceneChangedListener_ = 0;
}

void AnimationModule::OnUpdate() {
  const float deltaTime = engine::Time::unscaledDeltaTime();
  if (deltaTime <= 0.f) return;
  // A system made during the walk waits for the next frame.
  for (size_t i = animationSystems.size(); i-- > 0;) {
    // A job may unregister systems during the walk, so the index is checked again: if three
    // systems shrink to one while 2 runs, 1 is skipped and 0 still runs.
    if (i < animationSystems.size()) animationSystems[i]->Execute(deltaTime);
  }
}

void AnimationModule::Clear(bool invalidAnimationsOnly) {
  for (size_t i = animationSystems.size(); i-- > 0;) {
    if (i < animationSystems.size()) animationSystems[i]->Clear(invalidAnimationsOnly, true);
  }
}

void AnimationModule::Clear(const std::string& /*s1*/, engine::Scene& /*s2*/) {
  Clear(POOL_INVALID_ANIMATIONS_ON_SCENE_CHANGE);
}

void AnimationModule::RegisterAnimationSystem(IAnimationSystem* animationSystem) {
  if (animationSystem != nullptr) animationSystems.push_back(animationSystem);
}

void AnimationModule::UnregisterAnimationSystem(IAnimationSystem* animationSystem) {
  if (animationSystem == nullptr) return;
  if (auto it = std::find(animationSystems.begin(), animationSystems.end(), animationSystem); it != animationSystems.end()) {
    // Erasing, unlike swapping with the last, keeps the others in registration order, which
    // decides the order they run in.
    animationSystems.erase(it);
  }
}

}  // namespace nalo
