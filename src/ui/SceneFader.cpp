/*
 * Changes scenes behind a full-screen overlay and offers the two halves of the fade separately.
 * Both FadeToScene overloads run one shared sequence on the UI module: cover, wait, close the
 * level, load, uncover.
 */
#include "ui/SceneFader.h"

#include <cmath>

#include "core/NaloBehaviour.h"
#include "engine/runtime/SceneManager.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {

// The fade's extra wait before the load, so that the overlay has landed when the scene goes.
constexpr float kFadeSettleSeconds = 0.02f;

// One body serves both a build index and a name. The scene is taken by value because the routine
// still needs it after the caller's argument may be gone.
template <class Scene>
engine::StagedRoutine FadeToSceneSteps(engine::Ref<UIModule> module, Scene scene, float duration) {
  duration = std::abs(duration);
  module->FadeOut(duration);
  co_await engine::WaitRealSeconds(duration + kFadeSettleSeconds);
  // Comes before the load, so that level-aware objects clean up while their scene still exists.
  NaloBehaviour::TriggerLevelClosed();
  engine::SceneManager::Current().LoadScene(scene);
  // The module is looked up again through its handle, since the wait and the load lie in between.
  if (UIModule* ui = module.Get()) ui->FadeIn(duration);
  // Keeps the routine alive until the screen is uncovered, so whoever awaits it resumes after the
  // fade.
  co_await engine::WaitRealSeconds(duration);
}

}  // namespace

engine::StagedRoutine SceneFader::FadeToSceneRoutine(int sceneBuildIndex, float duration) {
  return FadeToSceneSteps(engine::Ref<UIModule>(module), sceneBuildIndex, duration);
}

engine::StagedRoutine SceneFader::FadeToSceneRoutine(std::string sceneName, float duration) {
  return FadeToSceneSteps(engine::Ref<UIModule>(module), std::move(sceneName), duration);
}

void SceneFader::FadeToScene(int sceneBuildIndex, float duration) {
  module.StartRoutine(FadeToSceneRoutine(sceneBuildIndex, duration));
}

void SceneFader::FadeToScene(std::string sceneName, float duration) {
  module.StartRoutine(FadeToSceneRoutine(std::move(sceneName), duration));
}

void SceneFader::FadeOut(float duration) { fadeOverlay.Show(duration); }
void SceneFader::FadeIn(float duration) { fadeOverlay.Hide(duration); }

engine::StagedRoutine SceneFader::FadeOutRoutine(float duration) {
  fadeOverlay.Show(DEFAULT_FADE_DURATION);
  co_await engine::WaitRealSeconds(duration + kFadeSettleSeconds);
}

engine::StagedRoutine SceneFader::FadeInRoutine(float duration) {
  fadeOverlay.Hide(DEFAULT_FADE_DURATION);
  co_await engine::WaitRealSeconds(duration);
}

}  // namespace nalo
