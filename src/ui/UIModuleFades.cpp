// Scene fades and the celebration effect of the UI module. Every wait is in real time, so fades
// and scene changes work while the game's time scale is 0.

#include <cmath>

#include "core/NaloBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/runtime/SceneManager.h"
#include "animation/AnimationSystem.h"
#include "ui/UIModule.h"
#include "ui/UIModuleJobs.h"

namespace nalo {

namespace {

// The fade's extra wait before the load, so that the overlay has landed when the scene goes.
constexpr float kFadeSettleSeconds = 0.02f;

// Covers the old scene, loads the new one and uncovers it again. It holds the module through a Ref
// instead of a bare this, because the routine goes on after the load, when the module may be gone.
// The scene is a build index or a name, kept by value in the routine.
template <class Scene>
engine::StagedRoutine FadeToSceneSteps(engine::Ref<UIModule> module, Scene scene, float duration) {
  // A negative duration would shorten the waits below: -0.25 becomes 0.25, so the load comes after
  // 0.27 s.
  duration = std::abs(duration);
  module->FadeOut(duration);
  co_await engine::WaitRealSeconds(duration + kFadeSettleSeconds);
  // Listeners hear that the level closes while its scene is still loaded.
  NaloBehaviour::TriggerLevelClosed();
  engine::SceneManager::Current().LoadScene(scene);
  if (UIModule* ui = module.Get()) ui->FadeIn(duration);
  co_await engine::WaitRealSeconds(duration);
}

}  // namespace

engine::StagedRoutine UIModule::FadeToSceneRoutine(int sceneBuildIndex, float duration) {
  return FadeToSceneSteps(engine::Ref<UIModule>(this), sceneBuildIndex, duration);
}

engine::StagedRoutine UIModule::FadeToSceneRoutine(std::string sceneName, float duration) {
  return FadeToSceneSteps(engine::Ref<UIModule>(this), std::move(sceneName), duration);
}

void UIModule::FadeToScene(int sceneBuildIndex, float duration) {
  StartRoutine(FadeToSceneRoutine(sceneBuildIndex, duration));
}

void UIModule::FadeToScene(std::string sceneName, float duration) {
  StartRoutine(FadeToSceneRoutine(std::move(sceneName), duration));
}

// The names speak of the scene, not of the overlay: fading out shows the overlay, fading in hides
// it.
void UIModule::FadeOut(float duration) { fadeOverlay.Show(duration); }
void UIModule::FadeIn(float duration) { fadeOverlay.Hide(duration); }

engine::StagedRoutine UIModule::FadeOutRoutine(float duration) {
  fadeOverlay.Show(DEFAULT_FADE_DURATION);
  co_await engine::WaitRealSeconds(duration + kFadeSettleSeconds);
}

engine::StagedRoutine UIModule::FadeInRoutine(float duration) {
  fadeOverlay.Hide(DEFAULT_FADE_DURATION);
  co_await engine::WaitRealSeconds(duration);
}

// Does nothing unless the effect, its carrier and a main camera are all there. A carrier without a
// camera of its own still plays; only the stacking is left out.
void UIModule::PlayCelebrationParticles() {
  ParticlesHolder* particles = celebrationParticles.Get();
  engine::GameObject* root = celebrationParticlesRoot.Get();
  if (particles == nullptr || root == nullptr) return;
  engine::Camera* mainCamera = engine::Camera::main();
  if (mainCamera == nullptr) return;
  engine::Camera* particlesCamera = root->GetComponent<engine::Camera>();
  // Playing again before the last effect has ended finds the camera still in the stack, and it
  // must not be added twice.
  if (particlesCamera != nullptr && !mainCamera->StackContains(*particlesCamera)) {
    mainCamera->AddToStack(*particlesCamera);
  }
  AnimationSystem<DeactivateOnParticlesStopJob>::NewAnimation().Initialize(root, particles, particlesCamera,
                                                                           mainCamera);
  root->SetActive(true);
  particles->Play();
}

// Leaves the camera stack alone; taking the effect's camera out is the job's work.
void UIModule::ClearCelebrationParticles() {
  ParticlesHolder* particles = celebrationParticles.Get();
  if (particles == nullptr) return;
  particles->Stop(true);
  if (engine::GameObject* root = celebrationParticlesRoot.Get()) root->SetActive(false);
}

void UIModule::DeactivateOnParticlesStopJob::Initialize(engine::GameObject* carrier, ParticlesHolder* effect,
                                                        engine::Camera* particlesCamera, engine::Camera* main) {
  target.Reset(carrier);
  particles.Reset(effect);
  particlesRenderCamera.Reset(particlesCamera);
  mainCamera.Reset(main);
}

// Returns true to be run again next step and false once it has cleaned up.
bool UIModule::DeactivateOnParticlesStopJob::Execute(float deltaTime) {
  // Completing the job (an infinite step) ends it whether or not the effect still plays.
  if (!std::isinf(deltaTime) && particles->IsPlaying()) return true;
  target->SetActive(false);
  // Either camera may have been null from the start or destroyed since, so both are tested.
  if (particlesRenderCamera && mainCamera) mainCamera->RemoveFromStack(*particlesRenderCamera);
  return false;
}

// The carrier is what identifies this job, not the effect or a camera.
bool UIModule::DeactivateOnParticlesStopJob::CheckAnimatedObject(const engine::Object* animatedObject) const {
  return target.Get() == animatedObject;
}

void UIModule::DeactivateOnParticlesStopJob::Clear() {
  target.Reset();
  particles.Reset();
  particlesRenderCamera.Reset();
  mainCamera.Reset();
}

}  // namespace nalo
