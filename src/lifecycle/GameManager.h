#pragma once
// GameManager: runs the life of one level. Every level scene carries one; the scene's manager
// becomes the singleton at its creation and takes the UI module's four click callbacks over on
// its first frame. Level code reports the outcome through the singleton:
//
//   if (GameManager* manager = GameManager::Instance()) manager->CompleteLevel(2.f);
//
// or through NaloBehaviour::TriggerLevelFinished. The first outcome of a level wins; later
// CompleteLevel and FailLevel calls do nothing until the next StartLevel.
//
// States: loading (the scene is not the active level's, so the first frame fades to it), menu
// (main menu shown), playing (after StartLevel), ended (end menu shown or pending). The next
// level and a restart both go through LoadActiveLevel, which fades to the active level's scene.

#include <functional>
#include <string>
#include <string_view>

#include "core/SingletonBehaviour.h"
#include "engine/base/Signal.h"
#include <glm/vec3.hpp>

namespace nalo {

class GameManager : public SingletonBehaviour<GameManager> {
 public:
  static constexpr std::string_view TypeName = "GameManager";
  static constexpr int ExecutionOrder = -1;

  // Raised at the end of StartLevel, and at the end of CompleteLevel (true) or FailLevel (false).
  // Subscribers add themselves (Add returns the token for Remove) and are called in that order.
  engine::Signal<> GameStartedEvent;
  engine::Signal<bool> GameOverEvent;

  [[nodiscard]] bool IsGamePlaying() const { return GameStarted; }

  void StartLevel();
  // The completed or failed menu shows `uiDelay` seconds (real time) after the outcome.
  void CompleteLevel(float uiDelay);
  void FailLevel(float uiDelay);
  // Asks for a rewarded ad; the ad's callback completes the level if it is still being played.
  void SkipLevel();
  // Fades to the active level's scene (also when it is the current one: a restart).
  void LoadActiveLevel(bool levelRestarted);
  // A coin gain of 50 to 149: stored in the shop at once, then flown from a screen position to
  // the counter as 10 coins.
  void IncrementCoin(glm::vec3 screenPos);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLevelFinished(bool success) override;

 private:
  // The outcome's steps, shared by CompleteLevel (true) and FailLevel (false).
  void EndLevel(bool success, float uiDelay);
  [[nodiscard]] bool StartLevelClickEvent();
  [[nodiscard]] bool NextLevelClickEvent();
  [[nodiscard]] bool SkipLevelClickEvent();
  [[nodiscard]] bool RestartLevelClickEvent();

  bool GameStarted = false;
  std::string outcomeName;  // the outcome's analytics name; its room is kept between levels
};

}  // namespace nalo
