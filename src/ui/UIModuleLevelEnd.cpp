// The screens that close a level: the level-completed menu, the level-failed menu and the bonus
// reward menu, each with the variants the level lifecycle chooses. Their buttons decide through
// the module's level callbacks; ads come from the ads module (switched off in this game, so the
// rewarded buttons never pay out) and remote settings from analytics. Every wait is real time.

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
#include "shop/ShopModule.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {

constexpr float kToggle = UIModule::UI_ELEMENTS_DEFAULT_TOGGLE_DURATION;
constexpr float kShowTextSeconds = 1.f;      // ShowTextThenFadeOut: the text stays this long
constexpr float kDefaultCountdownSeconds = 5.f;
constexpr float kOutlineLead = 0.015f;       // the ring's outline runs this far ahead of the ring
constexpr float kVisibleAlpha = 0.1f;        // a fading-in button counts from this alpha on
constexpr float kBonusContinueDelay = 1.5f;  // the way out without an ad opens this late
constexpr float kBonusResolveDelay = 1.5f;   // after a reward, the completed menu comes this late
// How many coins fly, whatever the reward is worth.
constexpr int kBonusCoins = 30;
constexpr float kBonusCoinSpread = 75.f;

using Click = AudioModule::ButtonState;

// Takes an object that may be null. References to whole objects are passed here through Get(),
// while the template below is for references to components and switches the object that carries
// them.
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

// Amounts run from 0 (empty) to 1 (full ring).
void SetFill(const engine::Ref<engine::UiImage>& image, float amount) {
  if (engine::UiImage* i = image.Get()) i->SetFillAmount(amount);
}

// A button that is not set counts as interactable for the countdown.
bool InteractableOrMissing(const engine::Ref<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b == nullptr || b->IsInteractable();
}

// Without an ads module the answer is false, so the rewarded buttons take their refusal path.
bool RewardedAdAvailable() {
  const AdsModule* ads = NaloTemplate::Ads();
  return ads != nullptr && ads->IsRewardedAdAvailable();
}

void SkipNextInterstitialAd() {
  if (AdsModule* ads = NaloTemplate::Ads()) ads->SkipNextInterstitialAd();
}

// A missing analytics module and an unset key both read as false.
bool RemoteBool(std::string_view key) {
  const AnalyticsModule* analytics = NaloTemplate::Analytics();
  return analytics != nullptr && analytics->GetRemoteBoolValue(key, false);
}

}  // namespace

// --- Variants and amounts -----------------------------------------------------------------------

void UIModule::SetLevelCompleteMenuType(LevelCompleteMenu type) {
  // The type is stored for OnLevelCompletedShown, which reads it when the menu opens, so it has to
  // be chosen before the show. The visible parts change here at once: ShowTextThenFadeOut, for
  // instance, keeps the text and switches both buttons off.
  m_levelCompleteMenuType = type;
  if (engine::Label* text = levelCompletedText.Get()) text->SetEnabled(type != LevelCompleteMenu::DirectFadeOut);
  SetActive(levelCompletedRestartButton, type == LevelCompleteMenu::ShowButtons);
  SetActive(levelCompletedNextLevelButton, type == LevelCompleteMenu::ShowButtons);
}

void UIModule::SetLevelFailedMenuType(LevelFailedMenu type) {
  m_levelFailedMenuType = type;
  // At most one of the two panels is active, and OnLevelFailedShown plays the animation of the one
  // chosen here.
  SetActive(levelFailedRestartOnlyModeAnim, type == LevelFailedMenu::RestartOnly);
  SetActive(levelFailedAllowSkipModeAnim, type == LevelFailedMenu::AllowSkip);
}

void UIModule::SetBonusLevelRewardMenuType(BonusLevelRewardMenu type) {
  m_bonusLevelRewardMenuType = type;
  SetActive(bonusLevelRewardV1.Get(), type == BonusLevelRewardMenu::RotatingStick);
  SetActive(bonusLevelRewardV2.Get(), type == BonusLevelRewardMenu::PredefinedMultiplier);
}

void UIModule::SetBonusLevelRewardAmount(int amount) {
  // Kept apart from the labels, because a payout overwrites a label with the multiplied sum while
  // the base amount must survive for the next show.
  m_bonusLevelRewardAmount = amount;
  WriteNumber(bonusLevelRewardV1Amount, amount);
  WriteNumber(bonusLevelRewardV2Amount, amount);
}

void UIModule::SetBonusLevelRewardV2Multiplier(int multiplier) {
  m_bonusLevelRewardV2Multiplier = multiplier;
  // A multiplier of 3 reads "x3 CLAIM".
  if (engine::Label* caption = bonusLevelRewardV2ClaimText.Get()) caption->SetNumber("x", multiplier, " CLAIM");
}

// Turns the stick's angle into a multiplier: the nearer to 0 on either side, the higher. With n
// thresholds the result runs from n + 2 down to 2. The thresholds must rise, since the first one
// that reaches the angle wins.
int UIModule::BonusStickMultiplier(float angleDegrees, std::span<const float> thresholds) {
  // An angle that is not finite counts as 0. The remainder lies between -360 and 360, so one turn
  // at most is needed to fold it.
  float angle = std::isfinite(angleDegrees) ? std::fmod(angleDegrees, 360.f) : 0.f;
  // Euler angles may come as 0 to 360, where a stick slightly to one side reads 350; folded it is
  // -10, as far from the middle as 10.
  if (angle > 180.f) angle -= 360.f;
  if (angle < -180.f) angle += 360.f;
  const float a = std::abs(angle);
  const int n = static_cast<int>(thresholds.size());
  for (int i = 0; i < n; ++i) {
    // The limit itself still counts. With thresholds 10, 30 and 60, an angle of 10 gives 3 + 2 - 0
    // = 5, 45 gives 3, and 90 falls through to 2.
    if (thresholds[i] >= a) return n + 2 - i;
  }
  return 2;
}

float UIModule::LevelFailedCountdownSeconds() {
  const AnalyticsModule* analytics = NaloTemplate::Analytics();
  const float seconds =
      analytics != nullptr ? analytics->GetRemoteFloatValue("fail_v2_timer", kDefaultCountdownSeconds)
                           : kDefaultCountdownSeconds;
  // A countdown of no length would divide by zero, and an endless one would never let go.
  return std::isfinite(seconds) && seconds > 0 ? seconds : kDefaultCountdownSeconds;
}

// --- Level-completed menu -------------------------------------------------------------------------

void UIModule::OnLevelCompletedShown() {
  // Unlocked on each show, since an accepted click on either button locks both.
  SetInteractable(levelCompletedRestartButton, true);
  SetInteractable(levelCompletedNextLevelButton, true);
  if (topRestartLevelButton) {
    // Locked at once, because the button stays on screen while it fades and a press then would act
    // on a level that is already over.
    SetInteractable(topRestartLevelButton, false);
    Hide(UIElementType::TopRestartButton, kToggle);
  }
  if (topSkipLevelButton) {
    SetInteractable(topSkipLevelButton, false);
    Hide(UIElementType::TopSkipLevelButton, kToggle);
  }
  switch (m_levelCompleteMenuType) {
    case LevelCompleteMenu::ShowButtons:
      break;
    case LevelCompleteMenu::ShowTextThenFadeOut:
      StartRoutine(ContinueToNextLevelRoutine());
      break;
    case LevelCompleteMenu::DirectFadeOut:
      // No button was pressed, so there is none to lock and the callback's answer is dropped. An
      // unset callback is skipped, as calling an empty std::function throws.
      if (NextLevelButtonClicked) (void)NextLevelButtonClicked();
      break;
  }
}

engine::StagedRoutine UIModule::ContinueToNextLevelRoutine() {
  co_await engine::WaitRealSeconds(kShowTextSeconds);
  // Tested after the wait, because the callback may have been replaced or cleared in that second.
  if (NextLevelButtonClicked) (void)NextLevelButtonClicked();
}

void UIModule::OnLevelCompletedRestartClicked() {
  if (!IsVisible(UIElementType::LevelCompletedMenu) || !Interactable(levelCompletedRestartButton)) return;
  if (!Accepted(RestartLevelButtonClicked, levelCompletedRestartButton)) return;
  // Both ways out are locked once one is accepted, so that only one level change is asked for. A
  // click that is not accepted leaves both open for another try.
  SetInteractable(levelCompletedRestartButton, false);
  SetInteractable(levelCompletedNextLevelButton, false);
  PlayClick(Click::Neutral);
}

void UIModule::OnLevelCompletedNextLevelClicked() {
  if (!IsVisible(UIElementType::LevelCompletedMenu) || !Interactable(levelCompletedNextLevelButton)) return;
  if (!Accepted(NextLevelButtonClicked, levelCompletedNextLevelButton)) return;
  SetInteractable(levelCompletedNextLevelButton, false);
  SetInteractable(levelCompletedRestartButton, false);
  PlayClick(Click::Positive);
}

// --- Level-failed menu ----------------------------------------------------------------------------

void UIModule::OnLevelFailedShown() {
  // These must be unlocked before the countdown starts, because it stands still while the rewarded
  // or the continue button is locked.
  SetInteractable(levelFailedRestartButton, true);
  SetInteractable(levelFailedRestartButtonRewarded, true);
  SetInteractable(levelFailedContinueButton, true);
  if (m_levelFailedMenuType == LevelFailedMenu::RestartOnly) {
    if (engine::Animator* anim = levelFailedRestartOnlyModeAnim.Get()) anim->Play("LevelFailedPanelAppear", 0, 0.f);
    // This variant has no countdown: the menu waits for the player.
    return;
  }
  SetActive(topRestartLevelButton, false);
  SetActive(topSkipLevelButton, false);
  // A show of the menu while it is already shown starts the countdown afresh, not twice.
  StopLevelFailedCountdown();
  // The handle is kept so that the button handlers can stop the countdown.
  levelFailedAdvancedRoutine = StartRoutine(LevelFailedAdvancedAnimationRoutine());
}

engine::StagedRoutine UIModule::LevelFailedAdvancedAnimationRoutine() {
  // Both rings are filled before the panel appears, or it would come up with what the last
  // countdown left.
  SetFill(levelFailedCountdown, 1.f);
  SetFill(levelFailedCountdownOutline, 1.f);
  float appearSeconds = 0;
  if (engine::Animator* anim = levelFailedAllowSkipModeAnim.Get()) {
    anim->Play("LevelFailedPanelAppearAdvancedVariant", 0, 0.f);
    // A step of no length makes the animator enter the state just requested, so that the length
    // read next is that of the appear animation.
    anim->Update(0);
    appearSeconds = anim->GetCurrentAnimatorStateInfo(0).length;
  }
  // The countdown starts only when the panel has fully appeared; without an animator the wait is
  // 0.
  co_await engine::WaitRealSeconds(appearSeconds);

  float fillAmount = 1.f;
  // The share of the ring lost per second: 5 s give 0.2, so a frame of 0.02 s takes 0.004 and the
  // ring is empty after about 250 frames.
  const float fillAmountSpeed = 1.f / LevelFailedCountdownSeconds();
  while (true) {
    if (fillAmount <= 0.f) {
      // Cleared before the click, because the continue handler stops the countdown, and it must
      // not stop the routine it is being called from.
      levelFailedAdvancedRoutine = {};
      // As if the player had pressed it: the continue handler decides whether it acts.
      if (engine::Button* next = levelFailedContinueButton.Get()) next->Click();
      co_return;
    }
    // Time stands still while either button is locked. A button missing from the layout doesn't
    // hold the countdown, which would otherwise never end.
    if (InteractableOrMissing(levelFailedRestartButtonRewarded) && InteractableOrMissing(levelFailedContinueButton)) {
      // Unscaled time keeps the countdown going when the game is paused with a time scale of 0.
      // The floor at 0 absorbs a last frame longer than what was left.
      fillAmount = std::max(0.f, fillAmount - fillAmountSpeed * static_cast<float>(engine::Time::unscaledDeltaTime()));
      SetFill(levelFailedCountdown, fillAmount);
      // At a fill of 0.5 the outline stands at 0.515; near the start it is held at 1.
      SetFill(levelFailedCountdownOutline, std::min(1.f, fillAmount + kOutlineLead));
    }
    co_await engine::NextFrame();
  }
}

void UIModule::OnLevelFailedRestartClicked() {
  if (!IsVisible(UIElementType::LevelFailedMenu) || !Interactable(levelFailedRestartButton)) return;
  if (!Accepted(RestartLevelButtonClicked, levelFailedRestartButton)) return;
  // The restart fades the scene out: the countdown must not press continue meanwhile and load
  // a second scene, and no other button of the menu may act any more.
  StopLevelFailedCountdown();
  SetInteractable(levelFailedRestartButton, false);
  SetInteractable(levelFailedRestartButtonRewarded, false);
  SetInteractable(levelFailedContinueButton, false);
  SetInteractable(topRestartLevelButton, false);
  SetInteractable(topSkipLevelButton, false);
  PlayClick(Click::Neutral);
}

void UIModule::OnLevelFailedRestartRewardedClicked() {
  engine::Button* button = levelFailedRestartButtonRewarded.Get();
  if (!IsVisible(UIElementType::LevelFailedMenu) || button == nullptr || !button->IsInteractable()) return;
  // Tested before the countdown is stopped, so that a refused press leaves it running.
  if (!RewardedAdAvailable()) {
    Refuse(levelFailedRestartButtonRewarded);
    return;
  }
  const auto* image = button->GetComponent<engine::UiImage>();
  // The button fades in with the panel, and a press while its alpha is 0.1 or less is ignored.
  if (image == nullptr || image->GetColor().a <= kVisibleAlpha) return;
  // The countdown would otherwise run on behind the ad and press continue.
  StopLevelFailedCountdown();
  if (AdsModule* ads = NaloTemplate::Ads()) {
    ads->ShowRewardedAd(
        [self = engine::Ref<UIModule>(this)](const AdsModule::RewardedAdReward&) {
          if (UIModule* ui = self.Get()) ui->OnLevelFailedRetryRewarded();
        },
        "level_fail_v2_retry");
  }
  PlayClick(Click::Neutral);
}

void UIModule::OnLevelFailedRetryRewarded() {
  SetInteractable(levelFailedContinueButton, false);
  SetInteractable(topRestartLevelButton, false);
  SetInteractable(topSkipLevelButton, false);
  // The ad has been watched, so the restart is asked for without a button to refuse on, and the
  // callback's answer is dropped.
  if (RestartLevelButtonClicked) (void)RestartLevelButtonClicked();
  SkipNextInterstitialAd();
}

// Reached by a press and by the countdown's end, and both go through the same tests.
void UIModule::OnLevelFailedContinueClicked() {
  engine::Button* button = levelFailedContinueButton.Get();
  if (!IsVisible(UIElementType::LevelFailedMenu) || button == nullptr || !button->IsInteractable()) return;
  const auto* label = button->GetComponent<engine::Label>();
  // This button is drawn as a label, so the label's alpha tells whether it has faded in; without a
  // label it does not act.
  if (label == nullptr || label->GetColor().a <= kVisibleAlpha) return;
  if (!Accepted(NextLevelButtonClicked, levelFailedContinueButton)) return;
  SetInteractable(levelFailedContinueButton, false);
  SetInteractable(levelFailedRestartButtonRewarded, false);
  SetInteractable(levelFailedRestartButton, false);
  SetInteractable(topRestartLevelButton, false);
  SetInteractable(topSkipLevelButton, false);
  // Stops the countdown after a press by the player. When the countdown itself made the click, its
  // handle is already empty.
  StopLevelFailedCountdown();
  if (RemoteBool("fail_v2_skip_interstitial")) SkipNextInterstitialAd();
  PlayClick(Click::Neutral);
}

// --- Bonus reward menu ----------------------------------------------------------------------------

void UIModule::OnBonusLevelRewardShown() {
  SetInteractable(bonusLevelRewardV1AdDummyButton, true);
  SetInteractable(bonusLevelRewardV2AdButton, true);
  // The last payout may have left its multiplied sum in one of the labels, so both get the base
  // amount again.
  WriteNumber(bonusLevelRewardV1Amount, m_bonusLevelRewardAmount);
  WriteNumber(bonusLevelRewardV2Amount, m_bonusLevelRewardAmount);
  if (engine::Animator* stick = bonusLevelRewardBarStick.Get()) {
    // Continuing or pressing the ad button froze the stick, so it is set moving again.
    stick->SetEnabled(true);
    const AnalyticsModule* analytics = NaloTemplate::Analytics();
    stick->speed = analytics != nullptr ? analytics->GetRemoteFloatValue("bonus_stick_speed", 1.f) : 1.f;
  }
  // Opens this show for one outcome. The handlers and the routine started next read this flag.
  bonusLevelRewardGiven = false;
  StartRoutine(EnableBonusLevelRewardContinueButtonsRoutine());
}

engine::StagedRoutine UIModule::EnableBonusLevelRewardContinueButtonsRoutine() {
  SetInteractable(bonusLevelRewardV1ContinueButton, false);
  SetInteractable(bonusLevelRewardV2ContinueButton, false);
  co_await engine::WaitRealSeconds(kBonusContinueDelay);
  // A reward given during the wait already leads to the completed menu, so the continue buttons
  // stay locked.
  if (bonusLevelRewardGiven) co_return;
  SetInteractable(bonusLevelRewardV1ContinueButton, true);
  SetInteractable(bonusLevelRewardV2ContinueButton, true);
}

void UIModule::OnBonusContinueClicked(bool stickVariant) {
  PlayClick(Click::Positive);
  // Continue and reward exclude each other: whichever sets the flag first wins, and the other does
  // nothing more.
  if (bonusLevelRewardGiven) return;
  SetInteractable(stickVariant ? bonusLevelRewardV1ContinueButton : bonusLevelRewardV2ContinueButton, false);
  SetInteractable(stickVariant ? bonusLevelRewardV1AdDummyButton : bonusLevelRewardV2AdButton, false);
  if (stickVariant) {
    if (engine::Animator* stick = bonusLevelRewardBarStick.Get()) stick->SetEnabled(false);
  }
  // Leaves without paying anything; the two menus cross-fade at once, as there is no reward to
  // watch.
  Hide(UIElementType::BonusLevelRewardMenu, kToggle);
  Show(UIElementType::LevelCompletedMenu, kToggle, 0);
  bonusLevelRewardGiven = true;
  if (RemoteBool("bonus_continue_skip_interstitial")) SkipNextInterstitialAd();
}

void UIModule::OnBonusV1AdPressed() {
  if (!Interactable(bonusLevelRewardV1AdDummyButton)) return;
  PlayClick(Click::Positive);
  if (bonusLevelRewardGiven) return;
  if (!RewardedAdAvailable()) {
    Refuse(bonusLevelRewardV1AdDummyButton);
    return;
  }
  SetInteractable(bonusLevelRewardV1AdDummyButton, false);
  // Frozen before the ad, because OnBonusRewarded reads the angle afterwards and the multiplier
  // must be the one the player stopped at.
  if (engine::Animator* stick = bonusLevelRewardBarStick.Get()) stick->SetEnabled(false);
  if (AdsModule* ads = NaloTemplate::Ads()) {
    ads->ShowRewardedAd(
        [self = engine::Ref<UIModule>(this)](const AdsModule::RewardedAdReward&) {
          if (UIModule* ui = self.Get()) ui->OnBonusRewarded(true);
        },
        "rewarded_bonus1");
  }
}

void UIModule::OnBonusV2AdClicked() {
  PlayClick(Click::Positive);
  if (bonusLevelRewardGiven) return;
  if (!RewardedAdAvailable()) {
    Refuse(bonusLevelRewardV2AdButton);
    return;
  }
  if (AdsModule* ads = NaloTemplate::Ads()) {
    ads->ShowRewardedAd(
        [self = engine::Ref<UIModule>(this)](const AdsModule::RewardedAdReward&) {
          if (UIModule* ui = self.Get()) ui->OnBonusRewarded(false);
        },
        "rewarded_bonus2");
  }
}

// Pays out once per show: works out the sum, writes it, credits it, plays the effects and then
// moves on to the completed menu. `stickVariant` tells which of the two layouts asked.
void UIModule::OnBonusRewarded(bool stickVariant) {
  if (bonusLevelRewardGiven) return;
  int reward = 0;
  if (stickVariant) {
    SetInteractable(bonusLevelRewardV1ContinueButton, false);
    const engine::Animator* stick = bonusLevelRewardBarStick.Get();
    const float angle = stick != nullptr ? stick->transform().localEulerAngles().z : 0.f;
    // With a multiplier of 5 and a base amount of 20 the player gets 100.
    reward = BonusStickMultiplier(angle, bonusLevelRewardBarStickAngles) * m_bonusLevelRewardAmount;
  } else {
    SetInteractable(bonusLevelRewardV2ContinueButton, false);
    reward = m_bonusLevelRewardAmount * m_bonusLevelRewardV2Multiplier;
  }
  const engine::Ref<engine::Label>& amount = stickVariant ? bonusLevelRewardV1Amount : bonusLevelRewardV2Amount;
  WriteNumber(amount, reward);
  if (ShopModule* shop = NaloTemplate::Shop()) shop->IncrementCoins(reward, true);
  SkipNextInterstitialAd();
  // The coins start at the amount label's position on screen, or at the screen's origin when the
  // label or its rectangle is missing.
  glm::vec2 from{0.f};
  if (const engine::Label* label = amount.Get()) {
    if (const auto* rect = label->gameObject().GetComponent<engine::RectTransform>()) from = rect->LocalToScreen({0, 0});
  }
  SpawnCollectedCoins(from, kBonusCoins, reward, 1.f, kBonusCoinSpread);
  PlayCelebrationParticles();
  // Both changes wait 1.5 s, so that the sum, the flying coins and the confetti can be seen before
  // the menu goes.
  Hide(UIElementType::BonusLevelRewardMenu, kToggle, kBonusResolveDelay);
  Show(UIElementType::LevelCompletedMenu, kToggle, kBonusResolveDelay);
  // Set now and not after the delay, as the menu stays on screen for those 1.5 s and a press on
  // continue or a second reward must find it taken.
  bonusLevelRewardGiven = true;
}

}  // namespace nalo
