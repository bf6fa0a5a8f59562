#pragma once
// SceneFader: the UI module's scene fades (a part of UIModule; see there). Its overlay, the
// "Fade canvas" over everything, covers the screen while a scene is changed. Every wait is in
// real time, so fades and scene changes work while the game's time scale is 0.

#include <string>

#include "engine/runtime/StagedRoutine.h"
#include "ui/UIElement.h"

namespace nalo {

class UIModule;

class SceneFader {
 public:
  static constexpr float DEFAULT_FADE_DURATION = UIElement::DEFAULT_FADE_DURATION;

  explicit SceneFader(UIModule& module) : module(module) {}

  // Covers the screen, closes the level (every level-aware object cleans up), loads the scene
  // behind the overlay and uncovers it again; every wait is in real time. A negative duration
  // counts as its absolute value.
  void FadeToScene(int sceneBuildIndex, float duration = DEFAULT_FADE_DURATION);
  void FadeToScene(std::string sceneName, float duration = DEFAULT_FADE_DURATION);
  engine::StagedRoutine FadeToSceneRoutine(int sceneBuildIndex, float duration = DEFAULT_FADE_DURATION);
  engine::StagedRoutine FadeToSceneRoutine(std::string sceneName, float duration = DEFAULT_FADE_DURATION);
  void FadeOut(float duration = DEFAULT_FADE_DURATION);
  void FadeIn(float duration = DEFAULT_FADE_DURATION);
  // The fade itself takes 0.25 s; `duration` sets only how long the routine waits.
  engine::StagedRoutine FadeOutRoutine(float duration = DEFAULT_FADE_DURATION);
  engine::StagedRoutine FadeInRoutine(float duration = DEFAULT_FADE_DURATION);
  [[nodiscard]] const UIElement& FadeOverlay() const { return fadeOverlay; }

 protected:
  // Stored field (the module's Describe names it). Not in the registry: the hide-all
  // operations never touch it.
  UIElement fadeOverlay;

 private:
  UIModule& module;
};

}  // namespace nalo
