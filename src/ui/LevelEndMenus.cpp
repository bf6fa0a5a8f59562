/*
 * Runs the menus that end a level and turns their clicks into the module's restart and next-level
 * callbacks. The variant set beforehand decides what a shown hook does: wait for a click, start a
 * timed routine or move on at once. Buttons are enabled again at each show and disabled once a
 * click is accepted, so one show leads to one outcome. The failed menu keeps a handle to its
 * countdown, which ends by clicking continue itself. The bonus menu uses bonusLevelRewardGiven to
 * resolve once, then hands over to the level-completed menu.
 */
#include "ui/LevelEndMenus.h"

#include <algorithm>
#include <cmath>

#include "core/NaloTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "services/AdsModule.h"
#include "services/AnalyticsModule.h"
#include "ui/UIButtons.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {

constexpr float kEndMenuToggle = UIElement::DEFAULT_TOGGLE_DURATION;
constexpr float kShowTextSeconds = 1.f;      // ShowTextThenFadeOut: the text stays this long
constexpr float kDefaultCountdownSeconds = 5.f;
constexpr float kOutlineLead = 0.015f;       // the ring's outline runs this far ahead of the ring
constexpr float kVisibleAlpha = 0.1f;        // a fading-in button counts from this alpha on
constexpr float kBonusContinueDelay = 1.5f;  // the way out without an ad opens this late
constexpr float kBonusResolveDelay = 1.5f;   // after a reward, the completed menu comes this late
constexpr int kBonusCoins = 30;
constexpr float kBonusCoinSpread = 75.f;

using Click = AudioModule::ButtonState;

void SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
  if (T* c = component.Get()) c->gameObject().SetActive(active);
}

void WriteNumber(const engine::Ref<engine::Label>& label, long long value) {
  if (engine::Label* l = label.Get()) l->SetNumber("", value);
}

void SetFill(const engine::Ref<engine::UiImage>& image, float amount) {
  if (engine::UiImage* i = image.Get()) i->SetFillAmount(amount);
}

// A button that is not set counts as interactable for the countdown.
bool InteractableOrMissing(const engine::Ref<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b == nullptr || b->isInteractable();
}

bool RewardedAdAvailable() {
  const AdsModule* ads = NaloTemplate::Ads();
  return ads != nullptr && ads->IsRewardedAdAvailable();
}

void SkipNextInterstitialAd() {
  if (AdsModule* ads = NaloTemplate::Ads()) ads->SkipNextInterstitialAd();
}

// Without analytics the answer is false, the same as the default passed for the key, so an option
// tested here stays off until it is switched on remotely.
bool RemoteBool(std::string_view key) {
  const AnalyticsModule* analytics = NaloTemplate::Analytics();
  return analytics != nullptr && analytics->GetRemoteBoolValue(key, false);
}

}  // namespace

void LevelEndMenus::Create() {
  // This object is a plain part of the module, not a component, so the handlers are tied to a Ref
  // to the module instead.
  const engine::Ref<engine::Component> owner(module);
  buttons::OnClick(levelFailedRestartButton, owner, *this, &LevelEndMenus::OnLevelFailedRestartClicked);
  buttons::OnClick(levelFailedRestartButtonRewarded, owner, *this, &LevelEndMenus::OnLevelFailedRestartRewardedClicked);
  buttons::OnClick(levelFailedContinueButton, owner, *this, &LevelEndMenus::OnLevelFailedContinueClicked);
  buttons::OnClick(levelCompletedRestartButton, owner, *this, &LevelEndMenus::OnLevelCompletedRestartClicked);
  buttons::OnClick(levelCompletedNextLevelButton, owner, *this, &LevelEndMenus::OnLevelCompletedNextLevelClicked);
  buttons::OnClick(bonusLevelRewardV1ContinueButton, owner, *this, &LevelEndMenus::OnBonusV1ContinueClicked);
  buttons::OnClick(bonusLevelRewardV2ContinueButton, owner, *this, &LevelEndMenus::OnBonusV2ContinueClicked);
  if (engine::Button* adButton = bonusLevelRewardV1AdButton.Get()) {
    // The stick stops at the touch-down, not at the release.
    buttons::OnPointerDown(bonusLevelRewardV1AdButton, owner, *this, &LevelEndMenus::OnBonusV1AdPressed);
    // The bonus handlers test and switch the ad button through this reference. It stays empty when
    // there is no ad button.
    bonusLevelRewardV1AdDummyButton.Reset(adButton->GetComponent<engine::Button>());
  }
  buttons::OnClick(bonusLevelRewardV2AdButton, owner, *this, &LevelEndMenus::OnBonusV2AdClicked);
}

// Can be called with no countdown running; it then just clears the handle.
void LevelEndMenus::StopLevelFailedCountdown() {
  if (levelFailedAdvancedRoutine.isRunning()) module.StopRoutine(levelFailedAdvancedRoutine);
  levelFailedAdvancedRoutine = {};
}

// --- Variants and amounts -----------------------------------------------------------------------

void LevelEndMenus::SetLevelCompleteMenuType(LevelCompleteMenu type) {
  m_levelCompleteMenuType = type;
  // The text stays for the two variants that give the player time to read it; the buttons belong
  // to ShowButtons alone, as the others move on without a click.
  if (engine::Label* text = levelCompletedText.Get()) text->SetEnabled(type != LevelCompleteMenu::DirectFadeOut);
  SetActive(levelCompletedRestartButton, type == LevelCompleteMenu::ShowButtons);
  SetActive(levelCompletedNextLevelButton, type == LevelCompleteMenu::ShowButtons);
}

void LevelEndMenus::SetLevelFailedMenuType(LevelFailedMenu type) {
  m_levelFailedMenuType = type;
  SetActive(levelFailedRestartOnlyModeAnim, type == LevelFailedMenu::RestartOnly);
  SetActive(levelFailedAllowSkipModeAnim, type == LevelFailedMenu::AllowSkip);
}

void LevelEndMenus::SetBonusLevelRewardMenuType(BonusLevelRewardMenu type) {
  m_bonusLevelRewardMenuType = type;
  SetActive(bonusLevelRewardV1.Get(), type == BonusLevelRewardMenu::RotatingStick);
  SetActive(bonusLevelRewardV2.Get(), type == BonusLevelRewardMenu::PredefinedMultiplier);
}

void LevelEndMenus::SetBonusLevelRewardAmount(int amount) {
  m_bonusLevelRewardAmount = amount;
  WriteNumber(bonusLevelRewardV1Amount, amount);
  WriteNumber(bonusLevelRewardV2Amount, amount);
}

void LevelEndMenus::SetBonusLevelRewardV2Multiplier(int multiplier) {
  m_bonusLevelRewardV2Multiplier = multiplier;
  if (engine::Label* caption = bonusLevelRewardV2ClaimText.Get()) caption->SetNumber("x", multiplier, " CLAIM");
}

int LevelEndMenus::BonusStickMultiplier(float angleDegrees, std::span<const float> thresholds) {
  // fmod keeps the sign and leaves an angle between -360 and 360, so one correction below is
  // enough to reach -180 to 180. An angle that isn't finite counts as 0, the bar's centre.
  float angle = std::isfinite(angleDegrees) ? std::fmod(angleDegrees, 360.f) : 0.f;
  if (angle > 180.f) angle -= 360.f;
  if (angle < -180.f) angle += 360.f;
  const float a = std::abs(angle);
  const int n = static_cast<int>(thresholds.size());
  for (int i = 0; i < n; ++i) {
    // The first threshold that reaches the angle wins, which is why they must rise. With {10, 30,
    // 60}, 350 degrees becomes -10 and gives 3 + 2 - 0 = 5, 45 gives 3 + 2 - 2 = 3, and 90 passes
    // them all and gives 2. An empty list gives 2 for every angle.
    if (thresholds[i] >= a) return n + 2 - i;
  }
  return 2;
}

float LevelEndMenus::LevelFailedCountdownSeconds() {
  const AnalyticsModule* analytics = NaloTemplate::Analytics();
  const float seconds =
      analytics != nullptr ? analytics->GetRemoteFloatValue("fail_v2_timer", kDefaultCountdownSeconds)
                           : kDefaultCountdownSeconds;
  // A countdown of no length would divide by zero, and an endless one would never let go.
  return std::isfinite(seconds) && seconds > 0 ? seconds : kDefaultCountdownSeconds;
}

// --- Level-completed menu -------------------------------------------------------------------------

void LevelEndMenus::OnLevelCompletedShown() {
  // An accepted click disabled both buttons, so a menu shown again has to enable them.
  buttons::SetInteractable(levelCompletedRestartButton, true);
  buttons::SetInteractable(levelCompletedNextLevelButton, true);
  module.Hud().LockAndHideTopButtons();
  switch (m_levelCompleteMenuType) {
    case LevelCompleteMenu::ShowButtons:
      break;
    case LevelCompleteMenu::ShowTextThenFadeOut:
      module.StartRoutine(ContinueToNextLevelRoutine());
      break;
    case LevelCompleteMenu::DirectFadeOut:
      // Moves on within the show itself. There is no button to leave enabled on a refusal, so the
      // callback's answer is dropped.
      if (module.NextLevelButtonClicked) (void)module.NextLevelButtonClicked();
      break;
  }
}

engine::StagedRoutine LevelEndMenus::ContinueToNextLevelRoutine() {
  co_await engine::WaitRealSeconds(kShowTextSeconds);
  // Tested after the wait, because the callback that counts is the one set at that moment.
  if (module.NextLevelButtonClicked) (void)module.NextLevelButtonClicked();
}

void LevelEndMenus::OnLevelCompletedRestartClicked() {
  if (!module.IsVisible(UIElementType::LevelCompletedMenu) || !buttons::Interactable(levelCompletedRestartButton)) return;
  // A refusal returns before anything is disabled, so the player can press again.
  if (!buttons::Accepted(module.RestartLevelButtonClicked)) return;
  buttons::SetInteractable(levelCompletedRestartButton, false);
  buttons::SetInteractable(levelCompletedNextLevelButton, false);
  module.PlayClick(Click::Neutral);
}

void LevelEndMenus::OnLevelCompletedNextLevelClicked() {
  if (!module.IsVisible(UIElementType::LevelCompletedMenu) || !buttons::Interactable(levelCompletedNextLevelButton)) return;
  if (!buttons::Accepted(module.NextLevelButtonClicked)) return;
  // Both buttons go off together, so a restart can't follow an accepted move to the next level.
  buttons::SetInteractable(levelCompletedNextLevelButton, false);
  buttons::SetInteractable(levelCompletedRestartButton, false);
  module.PlayClick(Click::Positive);
}

// --- Level-failed menu ----------------------------------------------------------------------------

void LevelEndMenus::OnLevelFailedShown() {
  buttons::SetInteractable(levelFailedRestartButton, true);
  buttons::SetInteractable(levelFailedRestartButtonRewarded, true);
  buttons::SetInteractable(levelFailedContinueButton, true);
  // This variant has no countdown and waits for the restart button, so the steps below are
  // skipped.
  if (m_levelFailedMenuType == LevelFailedMenu::RestartOnly) {
    if (engine::Animator* anim = levelFailedRestartOnlyModeAnim.Get()) anim->Play("LevelFailedPanelAppear", 0, 0.f);
    return;
  }
  module.Hud().SwitchOffTopButtons();
  // A show of the menu while it is already shown starts the countdown afresh, not twice.
  StopLevelFailedCountdown();
  levelFailedAdvancedRoutine = module.StartRoutine(LevelFailedAdvancedAnimationRoutine());
}

engine::StagedRoutine LevelEndMenus::LevelFailedAdvancedAnimationRoutine() {
  SetFill(levelFailedCountdown, 1.f);
  SetFill(levelFailedCountdownOutline, 1.f);
  float appearSeconds = 0;
  if (engine::Animator* anim = levelFailedAllowSkipModeAnim.Get()) {
    anim->Play("LevelFailedPanelAppearAdvancedVariant", 0, 0.f);
    // Applies the state just started without advancing it, so that the length read next belongs to
    // this animation and not to the one before.
    anim->Update(0);
    appearSeconds = anim->GetCurrentAnimatorStateInfo(0).length;
  }
  // The countdown starts once the panel has appeared; without an animator the wait is 0 seconds.
  co_await engine::WaitRealSeconds(appearSeconds);

  float fillAmount = 1.f;
  // Fill lost per second: with the default 5 seconds it is 0.2, so after 2 seconds the ring stands
  // at 0.6 and its outline at 0.615.
  const float fillAmountSpeed = 1.f / LevelFailedCountdownSeconds();
  while (true) {
    if (fillAmount <= 0.f) {
      // Cleared before the click, because the continue handler calls StopLevelFailedCountdown,
      // which would otherwise stop this routine from within itself.
      levelFailedAdvancedRoutine = {};
      // As if the player had pressed it: the continue handler decides whether it acts.
      if (engine::Button* next = levelFailedContinueButton.Get()) next->Click();
      co_return;
    }
    // While either button is disabled the fill keeps its value, and the countdown resumes from
    // there once both are enabled.
    if (InteractableOrMissing(levelFailedRestartButtonRewarded) && InteractableOrMissing(levelFailedContinueButton)) {
      // Unscaled time keeps the ring moving when game time is slowed or paused. The clamp ends it
      // at exactly 0, which is drawn for a frame before the test above clicks continue.
      fillAmount = std::max(0.f, fillAmount - fillAmountSpeed * static_cast<float>(engine::Time::unscaledDeltaTime()));
      SetFill(levelFailedCountdown, fillAmount);
      SetFill(levelFailedCountdownOutline, std::min(1.f, fillAmount + kOutlineLead));
    }
    co_await engine::NextFrame();
  }
}

void LevelEndMenus::OnLevelFailedRestartClicked() {
  if (!module.IsVisible(UIElementType::LevelFailedMenu) || !buttons::Interactable(levelFailedRestartButton)) return;
  if (!buttons::Accepted(module.RestartLevelButtonClicked)) return;
  // The restart fades the scene out: the countdown must not press continue meanwhile and load
  // a second scene, and no other button of the menu may act any more.
  StopLevelFailedCountdown();
  buttons::SetInteractable(levelFailedRestartButton, false);
  buttons::SetInteractable(levelFailedRestartButtonRewarded, false);
  buttons::SetInteractable(levelFailedContinueButton, false);
  module.Hud().LockTopButtons();
  module.PlayClick(Click::Neutral);
}

void LevelEndMenus::OnLevelFailedRestartRewardedClicked() {
  engine::Button* button = levelFailedRestartButtonRewarded.Get();
  if (!module.IsVisible(UIElementType::LevelFailedMenu) || button == nullptr || !button->isInteractable()) return;
  if (!RewardedAdAvailable()) return;
  const auto* image = button->GetComponent<engine::UiImage>();
  // The button fades in with the panel. Up to an alpha of 0.1 a press is ignored, so a tap can't
  // hit a button the player doesn't see yet; an object without an image is refused as well.
  if (image == nullptr || image->color.a <= kVisibleAlpha) return;
  // Stopped before the ad opens, or the countdown could run out behind it and press continue.
  StopLevelFailedCountdown();
  if (AdsModule* ads = NaloTemplate::Ads()) {
    ads->ShowRewardedAd(
        [owner = engine::Ref<engine::Component>(module), this](const AdsModule::RewardedAdReward&) {
          // The reward arrives later, and `this` lives only as long as the module, so the owner is
          // tested before the call.
          if (owner) OnLevelFailedRetryRewarded();
        },
        "level_fail_v2_retry");
  }
  module.PlayClick(Click::Neutral);
}

void LevelEndMenus::OnLevelFailedRetryRewarded() {
  buttons::SetInteractable(levelFailedContinueButton, false);
  module.Hud().LockTopButtons();
  // The ad has already been watched, so the restart goes ahead without the visibility and button
  // tests of a click.
  if (module.RestartLevelButtonClicked) (void)module.RestartLevelButtonClicked();
  SkipNextInterstitialAd();
}

// Serves the player's tap and the countdown's own Click alike, so both pass the same tests.
void LevelEndMenus::OnLevelFailedContinueClicked() {
  engine::Button* button = levelFailedContinueButton.Get();
  if (!module.IsVisible(UIElementType::LevelFailedMenu) || button == nullptr || !button->isInteractable()) return;
  const auto* label = button->GetComponent<engine::Label>();
  // Here the fade is read from a label on the button's own object, not from an image as for the
  // rewarded restart.
  if (label == nullptr || label->color.a <= kVisibleAlpha) return;
  if (!buttons::Accepted(module.NextLevelButtonClicked)) return;
  buttons::SetInteractable(levelFailedContinueButton, false);
  buttons::SetInteractable(levelFailedRestartButtonRewarded, false);
  buttons::SetInteractable(levelFailedRestartButton, false);
  module.Hud().LockTopButtons();
  // Comes after the acceptance test, so a tap that is refused leaves the countdown running.
  StopLevelFailedCountdown();
  if (RemoteBool("fail_v2_skip_interstitial")) SkipNextInterstitialAd();
  module.PlayClick(Click::Neutral);
}

// --- Bonus reward menu ----------------------------------------------------------------------------

void LevelEndMenus::OnBonusLevelRewardShown() {
  buttons::SetInteractable(bonusLevelRewardV1AdDummyButton, true);
  buttons::SetInteractable(bonusLevelRewardV2AdButton, true);
  // A granted reward leaves its multiplied amount in the label, so the base amount is written
  // again at each show.
  WriteNumber(bonusLevelRewardV1Amount, m_bonusLevelRewardAmount);
  WriteNumber(bonusLevelRewardV2Amount, m_bonusLevelRewardAmount);
  if (engine::Animator* stick = bonusLevelRewardBarStick.Get()) {
    // Continue and the ad press stop the stick by disabling its animator; a new show has to set it
    // moving again.
    stick->SetEnabled(true);
    const AnalyticsModule* analytics = NaloTemplate::Analytics();
    stick->speed = analytics != nullptr ? analytics->GetRemoteFloatValue("bonus_stick_speed", 1.f) : 1.f;
  }
  // Must be reset before the routine starts, since that reads the flag after its wait.
  bonusLevelRewardGiven = false;
  module.StartRoutine(EnableBonusLevelRewardContinueButtonsRoutine());
}

engine::StagedRoutine LevelEndMenus::EnableBonusLevelRewardContinueButtonsRoutine() {
  buttons::SetInteractable(bonusLevelRewardV1ContinueButton, false);
  buttons::SetInteractable(bonusLevelRewardV2ContinueButton, false);
  co_await engine::WaitRealSeconds(kBonusContinueDelay);
  // If the menu was resolved during the wait, the continue buttons must stay off.
  if (bonusLevelRewardGiven) co_return;
  buttons::SetInteractable(bonusLevelRewardV1ContinueButton, true);
  buttons::SetInteractable(bonusLevelRewardV2ContinueButton, true);
}

void LevelEndMenus::OnBonusContinueClicked(bool stickVariant) {
  module.PlayClick(Click::Positive);
  // Once the menu is resolved, a late press still sounds but changes nothing, so the menus aren't
  // swapped a second time.
  if (bonusLevelRewardGiven) return;
  buttons::SetInteractable(stickVariant ? bonusLevelRewardV1ContinueButton : bonusLevelRewardV2ContinueButton, false);
  buttons::SetInteractable(stickVariant ? bonusLevelRewardV1AdDummyButton : bonusLevelRewardV2AdButton, false);
  if (stickVariant) {
    if (engine::Animator* stick = bonusLevelRewardBarStick.Get()) stick->SetEnabled(false);
  }
  // Hide and Show take the same duration and no delay, so one menu fades out as the other fades
  // in. No coins are gained on this path.
  module.Hide(UIElementType::BonusLevelRewardMenu, kEndMenuToggle);
  module.Show(UIElementType::LevelCompletedMenu, kEndMenuToggle, 0);
  bonusLevelRewardGiven = true;
  if (RemoteBool("bonus_continue_skip_interstitial")) SkipNextInterstitialAd();
}

void LevelEndMenus::OnBonusV1AdPressed() {
  if (!buttons::Interactable(bonusLevelRewardV1AdDummyButton)) return;
  module.PlayClick(Click::Positive);
  if (bonusLevelRewardGiven) return;
  if (!RewardedAdAvailable()) return;
  buttons::SetInteractable(bonusLevelRewardV1AdDummyButton, false);
  // Freezes the stick where the player pressed; OnBonusRewarded later reads the multiplier from
  // that angle. This follows the ad test, so a press with no ad available leaves the stick moving.
  if (engine::Animator* stick = bonusLevelRewardBarStick.Get()) stick->SetEnabled(false);
  if (AdsModule* ads = NaloTemplate::Ads()) {
    ads->ShowRewardedAd(
        [owner = engine::Ref<engine::Component>(module), this](const AdsModule::RewardedAdReward&) {
          if (owner) OnBonusRewarded(true);
        },
        "rewarded_bonus1");
  }
}

// This variant's multiplier is fixed in advance, so there is no stick to stop and a normal click
// is enough.
void LevelEndMenus::OnBonusV2AdClicked() {
  module.PlayClick(Click::Positive);
  if (bonusLevelRewardGiven) return;
  if (!RewardedAdAvailable()) return;
  if (AdsModule* ads = NaloTemplate::Ads()) {
    ads->ShowRewardedAd(
        [owner = engine::Ref<engine::Component>(module), this](const AdsModule::RewardedAdReward&) {
          if (owner) OnBonusRewarded(false);
        },
        "rewarded_bonus2");
  }
}

void LevelEndMenus::OnBonusRewarded(bool stickVariant) {
  // A second reward callback, or one that arrives after continue has resolved the menu, pays
  // nothing.
  if (bonusLevelRewardGiven) return;
  int reward = 0;
  if (stickVariant) {
    buttons::SetInteractable(bonusLevelRewardV1ContinueButton, false);
    const engine::Animator* stick = bonusLevelRewardBarStick.Get();
    const float angle = stick != nullptr ? stick->transform().localEulerAngles().z : 0.f;
    // With a base of 100, thresholds {10, 30, 60} and the stick at 350 degrees, this is 5 * 100 =
    // 500. A missing stick counts as angle 0.
    reward = BonusStickMultiplier(angle, bonusLevelRewardBarStickAngles) * m_bonusLevelRewardAmount;
  } else {
    buttons::SetInteractable(bonusLevelRewardV2ContinueButton, false);
    // With the defaults this is 100 * 3 = 300.
    reward = m_bonusLevelRewardAmount * m_bonusLevelRewardV2Multiplier;
  }
  const engine::Ref<engine::Label>& amount = stickVariant ? bonusLevelRewardV1Amount : bonusLevelRewardV2Amount;
  WriteNumber(amount, reward);
  // The coins start at the amount label; the origin is the fallback when the label or its rect is
  // missing.
  glm::vec2 from{0.f};
  if (const engine::Label* label = amount.Get()) {
    if (const auto* rect = label->gameObject().GetComponent<engine::RectTransform>()) from = rect->LocalToScreen({0, 0});
  }
  UIModule::GainCoins(reward, from, kBonusCoins, kBonusCoinSpread);
  SkipNextInterstitialAd();
  module.PlayCelebrationParticles();
  // Both calls share the 1.5 second delay, so the raised amount stays readable for a while and the
  // two menus still swap together.
  module.Hide(UIElementType::BonusLevelRewardMenu, kEndMenuToggle, kBonusResolveDelay);
  module.Show(UIElementType::LevelCompletedMenu, kEndMenuToggle, kBonusResolveDelay);
  // Set now rather than when the menu hides: it stays on screen during the delay, and this flag is
  // what stops further presses from resolving it again.
  bonusLevelRewardGiven = true;
}

}  // namespace nalo
