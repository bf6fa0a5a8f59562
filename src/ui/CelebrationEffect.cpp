#include "ui/CelebrationEffect.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "animation/AnimationSystem.h"
#include "animation/IAnimationJob.h"

namespace nalo {

namespace {

// Switches the celebration's carrier off and takes its camera out of the stack once the
// effect has stopped; run by the animation module in real time.
class DeactivateOnParticlesStopJob final : public IAnimationJob {
 public:
  void Initialize(engine::GameObject* carrier, ParticlesHolder* effect, engine::Camera* particlesCamera,
                  engine::Camera* main) {
    target.Reset(carrier);
    particles.Reset(effect);
    particlesRenderCamera.Reset(particlesCamera);
    mainCamera.Reset(main);
  }

  bool Execute(float deltaTime) override {
    // Completing the job (an infinite step) ends it whether or not the effect still plays.
    if (!std::isinf(deltaTime) && particles->IsPlaying()) return true;
    target->SetActive(false);
    if (particlesRenderCamera && mainCamera) mainCamera->RemoveFromStack(*particlesRenderCamera);
    return false;
  }

  [[nodiscard]] bool CheckAnimatedObject(const engine::Object* animatedObject) const override {
    return target.Get() == animatedObject;
  }
  [[nodiscard]] bool IsValid() const override { return target && particles; }

  void Clear() override {
    target.Reset();
    particles.Reset();
    particlesRenderCamera.Reset();
    mainCamera.Reset();
  }

 private:
  engine::Ref<engine::GameObject> target;
  engine::Ref<ParticlesHolder> particles;
  engine::Ref<engine::Camera> particlesRenderCamera;
  engine::Ref<engine::Camera> mainCamera;
};

}  // namespace

void CelebrationEffect::Create() {
  if (engine::GameObject* root = celebrationParticlesRoot.Get()) {
    if (auto* camera = root->GetComponent<engine::Camera>()) camera->SetRenderType(engine::CameraRenderType::Overlay);
  }
  // The effect starts on the frame a level is won: everything it needs is made now.
  AnimationSystem<DeactivateOnParticlesStopJob>::Prepare();
  if (const ParticlesHolder* particles = celebrationParticles.Get()) {
    for (int i = 0; i < particles->Length(); ++i) {
      if (engine::ParticleSystem* system = (*particles)[i]) system->ReserveForPeak();
    }
  }
}

void CelebrationEffect::PlayCelebrationParticles() {
  ParticlesHolder* particles = celebrationParticles.Get();
  engine::GameObject* root = celebrationParticlesRoot.Get();
  if (particles == nullptr || root == nullptr) return;
  engine::Camera* mainCamera = engine::Camera::main();
  if (mainCamera == nullptr) return;
  engine::Camera* particlesCamera = root->GetComponent<engine::Camera>();
  if (particlesCamera != nullptr && !mainCamera->StackContains(*particlesCamera)) {
    mainCamera->AddToStack(*particlesCamera);
  }
  AnimationSystem<DeactivateOnParticlesStopJob>::NewAnimation().Initialize(root, particles, particlesCamera,
                                                                           mainCamera);
  root->SetActive(true);
  particles->Play();
}

void CelebrationEffect::ClearCelebrationParticles() {
  ParticlesHolder* particles = celebrationParticles.Get();
  if (particles == nullptr) return;
  particles->Stop(true);
  if (engine::GameObject* root = celebrationParticlesRoot.Get()) root->SetActive(false);
}

}  // namespace nalo
