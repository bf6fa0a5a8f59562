#pragma once
// The UI module's animation jobs, run by the animation module in real time (ui/AnimationSystem.h).
// Only the module's own sources start them.

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "device/ParticlesHolder.h"
#include "animation/IAnimationJob.h"
#include "ui/UIModule.h"

namespace nalo {

// Delayed show or hide of an element, in real time; it can never be stopped.
class UIModule::UIElementSetVisibilityJob final : public IAnimationJob {
 public:
  void Initialize(UIElementType type, bool shouldShow, float delay, float duration, float autoHideInSeconds);
  bool Execute(float deltaTime) override;
  [[nodiscard]] bool CheckAnimatedObject(const engine::Object*) const override { return false; }
  [[nodiscard]] bool IsValid() const override { return true; }
  void Clear() override {}

 private:
  UIElementType type = UIElementType::TotalCoinsText;
  bool shouldShow = false;
  float duration = 0;
  float autoHideInSeconds = 0;
  float t = 0;
};

// Switches the celebration's carrier off and takes its camera out of the stack once the
// effect has stopped.
class UIModule::DeactivateOnParticlesStopJob final : public IAnimationJob {
 public:
  void Initialize(engine::GameObject* target, ParticlesHolder* particles, engine::Camera* particlesRenderCamera,
                  engine::Camera* mainCamera);
  bool Execute(float deltaTime) override;
  [[nodiscard]] bool CheckAnimatedObject(const engine::Object* animatedObject) const override;
  [[nodiscard]] bool IsValid() const override { return target && particles; }
  void Clear() override;

 private:
  engine::Ref<engine::GameObject> target;
  engine::Ref<ParticlesHolder> particles;
  engine::Ref<engine::Camera> particlesRenderCamera;
  engine::Ref<engine::Camera> mainCamera;
};

}  // namespace nalo
