#pragma once
// AdsModule: the template's one entry point for advertising (NaloTemplate.Ads): banners at the
// top or bottom of the screen, interstitials between levels with a skip-once switch, rewarded
// ads that call back with a reward. Ads are switched off in this system: AdsEnabled is false, no
// network is attached, no ad is ever available or shown and no reward callback is ever called.
// What stays is the contract the callers rely on (availability, requests, callbacks, banner
// visibility) and the bookkeeping that works without a network. Requests go to the network that
// SetNetwork installs (AdsNetwork.h), which only tests do here.
//
// Every request checks the configuration first and, without one, logs the error "Call
// SetConfiguration before showing ads!".
//
// A network's rewards may arrive on its own thread: RewardedAdRewarded keeps the reward, and the
// next frame hands it to the stored callback on the main thread. The callback is taken out of
// its slot before it is called, so one that asks for the next rewarded ad keeps that request.

#include "engine/data/Describe.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/AdsConfiguration.h"
#include "services/AdsNetwork.h"
#include "services/BannerAdVisibilityEvent.h"
#include "services/BannerBackground.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace nalo {

class AdsModule : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "AdsModule";
  static void Describe(engine::FieldTable& f) { f.Add("bannerAdBackground", &AdsModule::bannerAdBackground); }

  struct RewardedAdReward {
    std::string currency;
    int32_t amount = 0;
  };
  using RewardedAdCallback = std::function<void(const RewardedAdReward& reward)>;
  using BannerAdVisibilityChangeCallback = BannerAdVisibilityEvent::Callback;

  [[nodiscard]] static constexpr bool AdsEnabled() { return false; }

  // The network requests go to; none (null) in this system.
  void SetNetwork(std::shared_ptr<AdsNetwork> adsNetwork) { network = std::move(adsNetwork); }

  [[nodiscard]] const std::shared_ptr<AdsConfiguration>& Configuration() const { return configuration; }
  // Stores it unless it is empty or already the one stored.
  void SetConfiguration(std::shared_ptr<AdsConfiguration> newConfiguration);

  [[nodiscard]] bool IsInterstitialAdAvailable() const;
  [[nodiscard]] bool IsRewardedAdAvailable() const;
  void ShowBannerAd(bool bottomBanner);
  void HideBannerAd();
  // Swallowed once after SkipNextInterstitialAd, and before the cooldown time.
  void ShowInterstitialAd(std::string_view identifier);
  void SkipNextInterstitialAd();
  // The next interstitial request will be swallowed.
  [[nodiscard]] bool InterstitialAdSkipPending() const { return skipNextInterstitialAd; }
  // Keeps `rewardedAdCallback` (replacing an earlier one); with ads off it is never called.
  // `identifier` names the placement ("level_fail_v2_retry", "rewarded_bonus1", ...).
  void ShowRewardedAd(RewardedAdCallback rewardedAdCallback, std::string_view identifier);

  void ShowBannerAdBackground(const engine::Color& backgroundColor);
  void HideBannerAdBackground();

  // The entry point of a network's banner notifications.
  void BannerAdVisibilityChanged(bool isVisible);
  // The entry point of a network's rewards, from any thread; delivered on the next frame.
  void RewardedAdRewarded(RewardedAdReward reward);

  [[nodiscard]] bool BannerAdVisible() const { return bannerAdVisible; }
  void SetBannerAdVisible(bool visible) { bannerAdVisible = visible; }
  [[nodiscard]] bool BannerAdAtBottom() const { return bannerAdAtBottom; }
  void SetBannerAdAtBottom(bool atBottom) { bannerAdAtBottom = atBottom; }
  [[nodiscard]] float BannerAdHeightInPixels() const { return bannerAdHeightInPixels; }
  void SetBannerAdHeightInPixels(float pixels) { bannerAdHeightInPixels = pixels; }

  BannerAdVisibilityEvent OnBannerAdVisibilityChanged;

 protected:
  void OnStart() override;
  // Hands a pending reward to the stored callback.
  void OnUpdate() override;

 private:
  // False, with the error logged, when no configuration is set.
  [[nodiscard]] bool CheckConfiguration() const;

  std::shared_ptr<AdsConfiguration> configuration;
  std::shared_ptr<AdsNetwork> network;
  float nextInterstitialAdShowTime = 0.f;  // real seconds since start; nothing advances it here
  bool skipNextInterstitialAd = false;
  float calculatedBannerAdHeight = 0.f;  // pixels, once a banner is shown
  engine::Ref<BannerBackground> bannerAdBackground;
  bool bannerAdVisible = false;
  bool bannerAdAtBottom = false;
  float bannerAdHeightInPixels = 0.f;  // 0 while hidden
  RewardedAdCallback rewardedAdCallback;

  std::mutex pendingMutex;  // the network's thread writes the slot, the main thread reads it
  std::optional<RewardedAdReward> pendingRewardedAdReward;
};

}  // namespace nalo
