/*
 * Forwards ad requests to the attached network and brings its answers back to the game. Requests
 * bound for the network check the configuration before the network pointer, so a missing
 * configuration is logged even with no network attached. Banner notifications run their listeners
 * at once on the calling thread, while a reward waits in a mutex-guarded slot until OnUpdate takes
 * it.
 */
#include "services/AdsModule.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <exception>

namespace nalo {

void AdsModule::SetConfiguration(std::shared_ptr<AdsConfiguration> newConfiguration) {
  if (!newConfiguration || newConfiguration == configuration) return;
  configuration = std::move(newConfiguration);
}

bool AdsModule::CheckConfiguration() const {
  if (configuration) return true;
  engine::Log::Error("Call SetConfiguration before showing ads!");
  return false;
}

bool AdsModule::IsInterstitialAdAvailable() const {
  return CheckConfiguration() && network && network->IsInterstitialAdReady();
}

bool AdsModule::IsRewardedAdAvailable() const { return CheckConfiguration() && network && network->IsRewardedAdReady(); }

void AdsModule::ShowBannerAd(bool bottomBanner) {
  if (CheckConfiguration() && network) network->ShowBannerAd(bottomBanner);
}

void AdsModule::HideBannerAd() {
  if (CheckConfiguration() && network) network->HideBannerAd();
}

void AdsModule::ShowInterstitialAd(std::string_view identifier) {
  if (!CheckConfiguration()) return;
  // The skip is spent before the cooldown and availability are looked at, so it is used up even by
  // a request that would have shown nothing.
  if (skipNextInterstitialAd) {
    skipNextInterstitialAd = false;
    return;
  }
  if (engine::Time::realtimeSinceStartup() < nextInterstitialAdShowTime) return;
  // Without a network nothing is ever available, so nothing is shown.
  if (IsInterstitialAdAvailable()) network->ShowInterstitialAd(identifier);
}

// A flag, not a count: two calls before the next request still swallow just one.
void AdsModule::SkipNextInterstitialAd() { skipNextInterstitialAd = true; }

void AdsModule::ShowRewardedAd(RewardedAdCallback callback, std::string_view identifier) {
  if (!CheckConfiguration()) return;
  rewardedAdCallback = std::move(callback);
  if (network) network->ShowRewardedAd(identifier);
}

void AdsModule::ShowBannerAdBackground(const engine::Color& backgroundColor) {
  if (!bannerAdBackground) {
    engine::Log::Error("The ads module has no banner background to show.");
    return;
  }
  bannerAdBackground->SetActive(true);
  bannerAdBackground->SetColor(backgroundColor);
}

void AdsModule::HideBannerAdBackground() {
  if (bannerAdBackground) bannerAdBackground->SetActive(false);
}

void AdsModule::BannerAdVisibilityChanged(bool isVisible) {
  bannerAdVisible = isVisible;
  // Set before the listeners run, so they already read the new height.
  bannerAdHeightInPixels = isVisible ? calculatedBannerAdHeight : 0.f;
  try {
    OnBannerAdVisibilityChanged.Invoke(isVisible);
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
  } catch (...) {
    engine::Log::Exception("A banner visibility listener failed.");
  }
}

void AdsModule::RewardedAdRewarded(RewardedAdReward reward) {
  std::lock_guard lock(pendingMutex);
  // There is one slot: of two rewards arriving between frames, the later replaces the earlier.
  pendingRewardedAdReward = std::move(reward);
}

void AdsModule::OnStart() { calculatedBannerAdHeight = 0.f; }

void AdsModule::OnUpdate() {
  std::optional<RewardedAdReward> reward;
  {
    std::lock_guard lock(pendingMutex);
    // Swapping with an empty optional clears the slot, and the lock ends before the callback runs,
    // so a callback that leads to RewardedAdRewarded cannot deadlock on this mutex.
    reward.swap(pendingRewardedAdReward);
  }
  if (!reward || !rewardedAdCallback) return;
  // Out of the slot first: the callback may ask for the next rewarded ad, which must stay.
  RewardedAdCallback callback = std::move(rewardedAdCallback);
  rewardedAdCallback = nullptr;
  callback(*reward);
}

}  // namespace nalo
