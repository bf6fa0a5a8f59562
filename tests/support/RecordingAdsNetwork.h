#pragma once
// An advertising network for tests: every ad is ready (unless told otherwise), and every request
// is recorded. Install it with NaloTemplate::Ads()->SetNetwork; grant a reward through
// AdsModule::RewardedAdRewarded, as a real network would.

#include "services/AdsNetwork.h"

#include <string>
#include <vector>

namespace testing_support {

class RecordingAdsNetwork final : public nalo::AdsNetwork {
 public:
  bool ready = true;
  std::vector<std::string> interstitials;
  std::vector<std::string> rewarded;
  std::vector<bool> banners;  // bottomBanner of each banner request

  [[nodiscard]] bool IsInterstitialAdReady() const override { return ready; }
  [[nodiscard]] bool IsRewardedAdReady() const override { return ready; }
  void ShowInterstitialAd(std::string_view placement) override { interstitials.emplace_back(placement); }
  void ShowRewardedAd(std::string_view placement) override { rewarded.emplace_back(placement); }
  void ShowBannerAd(bool bottomBanner) override { banners.push_back(bottomBanner); }
  void HideBannerAd() override {}
};

}  // namespace testing_support
