#pragma once
// LevelEndMenus: the screens that close a level (a part of UIModule; see there): the
// level-completed menu, the level-failed menu and the bonus reward menu, each with the variants
// the level lifecycle chooses. Their buttons decide through the module's level callbacks; ads
// come from the ads module (switched off in this game, so the rewarded buttons never pay out)
// and remote settings from analytics. Every wait is real time.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace engine

namespace nalo {

class UIModule;

class LevelEndMenus {
 public:
  enum class LevelCompleteMenu : int32_t { ShowButtons = 0, ShowTextThenFadeOut = 1, DirectFadeOut = 2 };
  enum class LevelFailedMenu : int32_t { RestartOnly = 0, AllowSkip = 1 };
  enum class BonusLevelRewardMenu : int32_t { RotatingStick = 0, PredefinedMultiplier = 1 };

  explicit LevelEndMenus(UIModule& module) : module(module) {}

  // Setting a variant switches the objects of the others off (text, buttons, panels).
  [[nodiscard]] LevelCompleteMenu LevelCompleteMenuType() const { return m_levelCompleteMenuType; }
  void SetLevelCompleteMenuType(LevelCompleteMenu type);
  [[nodiscard]] LevelFailedMenu LevelFailedMenuType() const { return m_levelFailedMenuType; }
  void SetLevelFailedMenuType(LevelFailedMenu type);
  [[nodiscard]] BonusLevelRewardMenu BonusLevelRewardMenuType() const { return m_bonusLevelRewardMenuType; }
  void SetBonusLevelRewardMenuType(BonusLevelRewardMenu type);
  // The bonus menu's base reward, written into both amount labels.
  [[nodiscard]] int BonusLevelRewardAmount() const { return m_bonusLevelRewardAmount; }
  void SetBonusLevelRewardAmount(int amount);
  // The multiplier variant's factor; its claim caption reads "x3 CLAIM" for 3.
  [[nodiscard]] int BonusLevelRewardV2Multiplier() const { return m_bonusLevelRewardV2Multiplier; }
  void SetBonusLevelRewardV2Multiplier(int multiplier);
  // The stick's multiplier for an angle (degrees, any turn) over thresholds in rising order from
  // the bar's centre outward: N + 2 in the innermost zone down to 2 beyond the last threshold.
  [[nodiscard]] static int BonusStickMultiplier(float angleDegrees, std::span<const float> thresholds);
  // The bonus menu was resolved since it was last shown (continue, or a granted reward).
  [[nodiscard]] bool BonusLevelRewardGiven() const { return bonusLevelRewardGiven; }
  // The failed menu's countdown (the AllowSkip variant) is running.
  [[nodiscard]] bool LevelFailedCountdownRunning() const { return levelFailedAdvancedRoutine.isRunning(); }
  // Seconds the failed menu's countdown lasts: the remote "fail_v2_timer", or 5 when that is
  // missing, not positive or not finite.
  [[nodiscard]] static float LevelFailedCountdownSeconds();

  // --- For the module ---
  // The module's creation step: wires the buttons.
  void Create();
  // Show and hide hooks, run by the module's registry.
  void OnLevelCompletedShown();
  void OnLevelFailedShown();
  void OnBonusLevelRewardShown();
  void StopLevelFailedCountdown();

 protected:
  // Stored fields (the module's Describe names them).
  engine::Ref<engine::Animator> levelFailedRestartOnlyModeAnim;
  engine::Ref<engine::Animator> levelFailedAllowSkipModeAnim;
  engine::Ref<engine::Button> levelFailedRestartButton;
  engine::Ref<engine::Button> levelFailedRestartButtonRewarded;
  engine::Ref<engine::Button> levelFailedContinueButton;
  engine::Ref<engine::UiImage> levelFailedCountdown;         // a radial fill
  engine::Ref<engine::UiImage> levelFailedCountdownOutline;  // a radial fill
  engine::Ref<engine::Button> levelCompletedRestartButton;
  engine::Ref<engine::Button> levelCompletedNextLevelButton;
  engine::Ref<engine::Label> levelCompletedText;
  engine::Ref<engine::GameObject> bonusLevelRewardV1;  // the rotating-stick variant
  engine::Ref<engine::GameObject> bonusLevelRewardV2;  // the multiplier variant
  engine::Ref<engine::Label> bonusLevelRewardV1Amount;
  engine::Ref<engine::Label> bonusLevelRewardV2Amount;
  engine::Ref<engine::Label> bonusLevelRewardV2ClaimText;
  engine::Ref<engine::Button> bonusLevelRewardV1AdButton;  // acts on touch-down
  engine::Ref<engine::Button> bonusLevelRewardV2AdButton;
  engine::Ref<engine::Button> bonusLevelRewardV1ContinueButton;
  engine::Ref<engine::Button> bonusLevelRewardV2ContinueButton;
  engine::Ref<engine::Animator> bonusLevelRewardBarStick;
  std::vector<float> bonusLevelRewardBarStickAngles;  // degrees, rising, from the bar's centre out

 private:
  engine::StagedRoutine ContinueToNextLevelRoutine();
  engine::StagedRoutine LevelFailedAdvancedAnimationRoutine();
  engine::StagedRoutine EnableBonusLevelRewardContinueButtonsRoutine();
  void OnLevelCompletedRestartClicked();
  void OnLevelCompletedNextLevelClicked();
  void OnLevelFailedRestartClicked();
  void OnLevelFailedRestartRewardedClicked();
  void OnLevelFailedContinueClicked();
  void OnLevelFailedRetryRewarded();
  void OnBonusContinueClicked(bool stickVariant);
  void OnBonusV1ContinueClicked() { OnBonusContinueClicked(true); }
  void OnBonusV2ContinueClicked() { OnBonusContinueClicked(false); }
  void OnBonusV1AdPressed();
  void OnBonusV2AdClicked();
  void OnBonusRewarded(bool stickVariant);

  UIModule& module;
  engine::RoutineHandle levelFailedAdvancedRoutine;
  engine::Ref<engine::Button> bonusLevelRewardV1AdDummyButton;  // the ad button's object's button
  bool bonusLevelRewardGiven = false;
  int m_bonusLevelRewardAmount = 100;
  int m_bonusLevelRewardV2Multiplier = 3;
  LevelCompleteMenu m_levelCompleteMenuType = LevelCompleteMenu::DirectFadeOut;
  LevelFailedMenu m_levelFailedMenuType = LevelFailedMenu::RestartOnly;
  BonusLevelRewardMenu m_bonusLevelRewardMenuType = BonusLevelRewardMenu::RotatingStick;
};

}  // namespace nalo
