#pragma once
// AnimationModule: runs every registered system of animation jobs once per frame, in real time
// (unscaled), so that UI effects keep moving while the game's time scale is 0. Systems register
// themselves when they are made (AnimationSystem<T>, AnimationSystem.h).
//
// Systems run from the last registered to the first. When the active scene changes, only the
// jobs whose objects went with the old scene are ended; closing a level (the template's root
// calls Clear()) ends every job and first completes each valid one, so a pending delay happens
// at once and a fade lands on its target.

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace nalo {

class IAnimationSystem;

class AnimationModule : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "AnimationModule";
  // On a change of the active scene, end only the jobs whose object has gone.
  static constexpr bool POOL_INVALID_ANIMATIONS_ON_SCENE_CHANGE = true;

  AnimationModule() { animationSystems.reserve(8); }

  // The module that new systems register with: NaloTemplate.Animation. Until the template's
  // facade publishes its modules, whoever makes the module publishes it here.
  static void Publish(AnimationModule* module);
  [[nodiscard]] static AnimationModule* Published();

  // Ends the jobs of every system (only the invalid ones with `invalidAnimationsOnly`),
  // completing every valid one that ends.
  void Clear(bool invalidAnimationsOnly = false);
  // The handler of the engine's notification that the active scene changed.
  void Clear(const std::string& s1, engine::Scene& s2);

  // Appends it (no duplicate check); null is ignored.
  void RegisterAnimationSystem(IAnimationSystem* animationSystem);
  // Removes it; null is ignored.
  void UnregisterAnimationSystem(IAnimationSystem* animationSystem);

 protected:
  // Enabled, it follows the engine's active-scene changes.
  void OnEnable() override;
  void OnDisable() override;
  // A frame with no real time passed (the first, a resumed pause) runs no job.
  void OnUpdate() override;

 private:
  std::vector<IAnimationSystem*> animationSystems;  // in order of registration
  uint64_t sceneChangedListener_ = 0;
};

}  // namespace nalo
