#pragma once
// AdsNetwork: the advertising network behind AdsModule. This system ships with none, so ads stay
// off (nothing is available, nothing is shown); a build with a network, or a test that stands in
// for one, installs it with AdsModule::SetNetwork. A network hands its rewards back through
// AdsModule::RewardedAdRewarded, from any thread.

#include <string_view>

namespace nalo {

class AdsNetwork {
 public:
  virtual ~AdsNetwork() = default;

  [[nodiscard]] virtual bool IsInterstitialAdReady() const = 0;
  [[nodiscard]] virtual bool IsRewardedAdReady() const = 0;
  // `placement` names the request ("level_completed", "rewarded_bonus1", ...).
  virtual void ShowInterstitialAd(std::string_view placement) = 0;
  virtual void ShowRewardedAd(std::string_view placement) = 0;
  virtual void ShowBannerAd(bool bottomBanner) = 0;
  virtual void HideBannerAd() = 0;
};

}  // namespace nalo
