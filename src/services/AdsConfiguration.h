#pragma once
// AdsConfiguration: the ad network's settings. With ads switched off none of them is read; they
// stay so that attaching a network needs no change of the assets.

#include "engine/data/Describe.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nalo {

class AdsConfiguration : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "AdsConfiguration";
  static void Describe(engine::FieldTable& f) {
    f.Add("AdNetworkAppID", &AdsConfiguration::AdNetworkAppID)
        .Add("FailedAdRetryInterval", &AdsConfiguration::FailedAdRetryInterval)
        .Add("InterstitialAdCooldown", &AdsConfiguration::InterstitialAdCooldown)
        .Add("DpiScaling", &AdsConfiguration::DpiScaling);
  }

  std::string AdNetworkAppID;           // the network's application id, per application
  float FailedAdRetryInterval = 10.f;   // seconds before loading an ad again after a failure
  float InterstitialAdCooldown = 30.f;  // seconds: least time between two interstitial ads
  int32_t DpiScaling = 0;               // banner size scaling
};

}  // namespace nalo
