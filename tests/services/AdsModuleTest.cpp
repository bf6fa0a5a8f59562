/*
 * Exercises the ads module and the banner background panel in a test engine's world, with ads
 * switched off. No real ad ever arrives, so the tests play that part by calling RewardedAdRewarded
 * and BannerAdVisibilityChanged on the module themselves. A reward waits for the next engine step
 * before it reaches the callback stored by ShowRewardedAd, hence the steps before many checks. The
 * panel finds the module through a static pointer and listens to its visibility event only while
 * it is active. Its fixture therefore sets that pointer first and clears it at the end.
 */
#include "services/AdsModule.h"

#include "engine/data/Resources.h"
#include "engine/base/Screen.h"
#include "engine/scene/World.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using nalo::AdsConfiguration;
using nalo::AdsModule;
using nalo::BannerBackground;
using nalo::BannerRect;
using testing_support::TestEngine;

constexpr std::string_view kNotConfigured = "Call SetConfiguration before showing ads!";

// Leaves the module without a configuration. Tests that need one call Configure() themselves, so
// the refusals before it can be tested as well.
class AdsModuleTest : public ::testing::Test {
 protected:
  AdsModuleTest() { ads = t.World().CreateObject("Ads").AddComponent<AdsModule>(); }

  void Configure() { ads->SetConfiguration(std::make_shared<AdsConfiguration>()); }

  TestEngine t;
  // The component lives on an object in the world of `t`, so the pointer is good only as long as
  // `t` is, and the fixture never deletes it.
  AdsModule* ads = nullptr;
};

TEST_F(AdsModuleTest, EveryRequestBeforeConfigurationLogsTheErrorOnceAndDoesNothing) {
  bool rewarded = false;
  // The requests are stored as closures and run in the loop below, so each can be checked against
  // a log of its own.
  const std::vector<std::pair<const char*, std::function<void()>>> requests = {
      {"IsInterstitialAdAvailable", [&] { EXPECT_FALSE(ads->IsInterstitialAdAvailable()); }},
      {"IsRewardedAdAvailable", [&] { EXPECT_FALSE(ads->IsRewardedAdAvailable()); }},
      {"ShowBannerAd", [&] { ads->ShowBannerAd(false); }},
      {"HideBannerAd", [&] { ads->HideBannerAd(); }},
      {"ShowInterstitialAd", [&] { ads->ShowInterstitialAd("level_end"); }},
      {"ShowRewardedAd", [&] { ads->ShowRewardedAd([&](const auto&) { rewarded = true; }, "rewarded_bonus1"); }},
  };
  for (const auto& [name, request] : requests) {
    // Created anew for each request, so the count of one error applies to that request alone.
    engine::LogCapture log;
    request();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, kNotConfigured)) << name;
  }
  // The rewarded request was refused: a reward now finds no callback.
  ads->RewardedAdRewarded({"coin", 5});
  // Rewards are delivered on a later frame, so without these steps the flag would be false even if
  // the callback had been kept.
  t.Step(2);
  EXPECT_FALSE(rewarded);
  EXPECT_FALSE(ads->BannerAdVisible());
}

// With a configuration set, requests are turned down quietly: nothing becomes available, and the
// log holds no error, unlike the requests made before configuration.
TEST_F(AdsModuleTest, AdsAreSwitchedOffSoNothingIsEverAvailableOrRewarded) {
  Configure();
  EXPECT_FALSE(AdsModule::AdsEnabled());
  EXPECT_FALSE(ads->IsInterstitialAdAvailable());
  EXPECT_FALSE(ads->IsRewardedAdAvailable());
  bool rewarded = false;
  ads->ShowRewardedAd([&](const auto&) { rewarded = true; }, "level_fail_v2_retry");
  ads->ShowBannerAd(false);
  t.Step(30);
  EXPECT_FALSE(rewarded);
  EXPECT_FALSE(ads->BannerAdVisible());
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);
}

// A null pointer leaves the current configuration in place, while another configuration replaces
// it.
TEST_F(AdsModuleTest, SetConfigurationKeepsTheFirstAndIgnoresNothing) {
  auto first = std::make_shared<AdsConfiguration>();
  ads->SetConfiguration(first);
  ads->SetConfiguration(nullptr);
  EXPECT_EQ(ads->Configuration(), first);
  auto second = std::make_shared<AdsConfiguration>();
  ads->SetConfiguration(second);
  EXPECT_EQ(ads->Configuration(), second);
}

// The pending skip is used up by the next request, even though no ad could have been shown for it.
TEST_F(AdsModuleTest, OneSkippedInterstitialConsumesTheSkip) {
  Configure();
  ads->SkipNextInterstitialAd();
  EXPECT_TRUE(ads->InterstitialAdSkipPending());
  ads->ShowInterstitialAd("level_end");
  EXPECT_FALSE(ads->InterstitialAdSkipPending());
  ads->ShowInterstitialAd("level_end");  // reaches the availability check, which says no
  EXPECT_FALSE(ads->InterstitialAdSkipPending());
}

// ShowRewardedAd stores its callback even with no ad available, which lets the test hand in a
// reward by itself.
TEST_F(AdsModuleTest, ARewardIsDeliveredOnTheNextFrameToTheStoredCallbackOnce) {
  Configure();
  std::vector<std::string> got;
  ads->ShowRewardedAd([&](const AdsModule::RewardedAdReward& r) { got.push_back(r.currency + std::to_string(r.amount)); },
                      "rewarded_bonus1");
  ads->RewardedAdRewarded({"coin", 50});
  // Still empty: the callback does not run inside RewardedAdRewarded but in the step that follows.
  EXPECT_TRUE(got.empty());
  t.Step();
  EXPECT_EQ(got, std::vector<std::string>{"coin50"});
  ads->RewardedAdRewarded({"coin", 60});  // the callback was forgotten after its call
  t.Step(2);
  EXPECT_EQ(got.size(), 1u);
}

// The module has to let go of the stored callback before calling it. Clearing it afterwards would
// wipe out the request that the callback has just made, and "second" would never arrive.
TEST_F(AdsModuleTest, ACallbackAskingForTheNextRewardedAdKeepsThatRequest) {
  Configure();
  std::vector<std::string> got;
  ads->ShowRewardedAd(
      [&](const AdsModule::RewardedAdReward&) {
        got.push_back("first");
        ads->ShowRewardedAd([&](const AdsModule::RewardedAdReward&) { got.push_back("second"); }, "rewarded_bonus2");
      },
      "rewarded_bonus1");
  ads->RewardedAdRewarded({"coin", 1});
  t.Step();
  ads->RewardedAdRewarded({"coin", 2});
  t.Step();
  EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
}

// Needs no configuration, since the visibility event does not depend on one. The exception of the
// second listener is caught and logged, so it does not reach the caller.
TEST_F(AdsModuleTest, BannerVisibilityReachesEveryListenerAndAFailingOneIsLogged) {
  std::vector<bool> seen;
  auto token = ads->OnBannerAdVisibilityChanged.Add([&](bool visible) { seen.push_back(visible); });
  ads->OnBannerAdVisibilityChanged.Add([](bool) { throw std::runtime_error("listener broke"); });
  ads->BannerAdVisibilityChanged(true);
  EXPECT_TRUE(ads->BannerAdVisible());
  EXPECT_EQ(ads->BannerAdHeightInPixels(), 0.f);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Exception, "listener broke"));
  // Removes only the recording listener, so the change to false below is not recorded and `seen`
  // keeps its single true.
  ads->OnBannerAdVisibilityChanged.Remove(token);
  ads->BannerAdVisibilityChanged(false);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_FALSE(ads->BannerAdVisible());
}

// Stands in for the UI image of the banner background.
class FakeBannerImage : public engine::Component, public nalo::IBannerBackgroundImage {
 public:
  // The name under which the scene JSON further down asks for this component.
  static constexpr std::string_view TypeName = "FakeBannerImage";
  void SetImageEnabled(bool on) override {
    enabled = on;
    ++enableCalls;
  }
  void SetImageColor(const engine::Color& c) override { color = c; }
  [[nodiscard]] BannerRect Rect() const override { return rect; }
  void SetRect(const BannerRect& r) override { rect = r; }

  bool enabled = true;
  int enableCalls = 0;
  engine::Color color;
  // Starts with anchors and pivot at mid-height, so a move to either edge shows. The width delta
  // of -20 is there to prove that sizing the panel leaves the horizontal values alone.
  BannerRect rect{.anchorMin = {0.f, 0.5f}, .anchorMax = {1.f, 0.5f}, .pivot = {0.5f, 0.5f}, .sizeDelta = {-20.f, 10.f}};
};

class BannerBackgroundTest : public AdsModuleTest {
 protected:
  BannerBackgroundTest() {
    // Must be set before a test activates the panel, which looks up the module through this static
    // pointer to subscribe to its event.
    BannerBackground::SetAdsModule(ads);
    canvas = &t.World().CreateObject("Banner Canvas");
    engine::GameObject& panel = t.World().CreateObject("Banner Background");
    // Inactive while it is being built, so that the background component is not switched on before
    // its image and canvas references are set.
    panel.SetActive(false);
    image = panel.AddComponent<FakeBannerImage>();
    background = panel.AddComponent<BannerBackground>();
    background->background.Reset(image);
    background->canvas.Reset(canvas);
    ads->SetBannerAdAtBottom(true);
  }
  // The module pointer and the safe area are static and outlive the test. The body runs before the
  // base fixture destroys the engine, so the pointer is cleared while the module still exists.
  ~BannerBackgroundTest() override {
    BannerBackground::SetAdsModule(nullptr);
    engine::Screen::ClearSafeArea();
  }

  engine::GameObject* canvas = nullptr;
  FakeBannerImage* image = nullptr;
  BannerBackground* background = nullptr;
};

// Activating subscribes and deactivating unsubscribes, so the count goes 1, 0, 1. A missing
// unsubscribe would leave two listeners after the second activation.
TEST_F(BannerBackgroundTest, SwitchedOnItShowsNoImageSinceNoBannerIsVisible) {
  background->gameObject().SetActive(true);
  EXPECT_FALSE(image->enabled);
  EXPECT_EQ(ads->OnBannerAdVisibilityChanged.Count(), 1u);
  background->gameObject().SetActive(false);
  EXPECT_EQ(ads->OnBannerAdVisibilityChanged.Count(), 0u);
  background->gameObject().SetActive(true);
  EXPECT_EQ(ads->OnBannerAdVisibilityChanged.Count(), 1u);
}

// The panel height is the banner height plus the unsafe strip on its side. At the bottom that is
// 100 + 40 = 140; at the top the strip is 1280 - 40 - 1180 = 60, giving 160.
TEST_F(BannerBackgroundTest, AVisibleBannerSizesThePanelToItsEdgeAndInset) {
  engine::Screen::SetSize(720, 1280);
  engine::Screen::SetSafeArea({.x = 0, .y = 40, .width = 720, .height = 1180});  // 40 below, 60 above
  background->gameObject().SetActive(true);
  ads->SetBannerAdHeightInPixels(100.f);
  ads->SetBannerAdVisible(true);

  struct Case {
    bool bottom;
    float edge;
    float height;
  };
  // `edge` is the vertical anchor and pivot: 0 pins the panel to the bottom of the screen, 1 to
  // the top.
  for (const Case& c : {Case{true, 0.f, 140.f}, Case{false, 1.f, 160.f}}) {
    ads->SetBannerAdAtBottom(c.bottom);
    // Calls the panel's handler directly, so that it lays itself out again for the new side.
    background->BannerAdVisibilityChanged(true);
    EXPECT_TRUE(image->enabled);
    EXPECT_EQ(image->rect.anchorMin, glm::vec2(0.f, c.edge));
    EXPECT_EQ(image->rect.anchorMax, glm::vec2(1.f, c.edge));
    EXPECT_EQ(image->rect.pivot, glm::vec2(0.5f, c.edge));
    EXPECT_EQ(image->rect.sizeDelta, glm::vec2(-20.f, c.height));
  }
  ads->BannerAdVisibilityChanged(false);  // reaches the panel through the module's event
  EXPECT_FALSE(image->enabled);
}

TEST_F(BannerBackgroundTest, TheModuleShowsAndHidesThePanelWithItsColour) {
  engine::LogCapture log;
  // The fixture's module was never given a panel, so the request ends in a logged error.
  ads->ShowBannerAdBackground(engine::Color::Red());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no banner background"));

  // Has to come before the scene is loaded, since the JSON names this type and it exists only in
  // the test.
  t.Engine().types().AddComponent<FakeBannerImage>();
  // The module refers to the panel, and the panel to its own image and to the canvas. The canvas
  // starts inactive, so finding it active later proves that the module switched it on.
  t.LoadSceneJson(R"({"objects": [
    {"id": "ads", "components": [{"type": "AdsModule", "fields": {"bannerAdBackground": {"ref": "panel"}}}]},
    {"id": "canvas", "active": false},
    {"id": "panel", "components": [{"type": "FakeBannerImage"},
      {"type": "BannerBackground", "fields": {"background": {"ref": "panel"}, "canvas": {"ref": "canvas"}}}]}
  ]})");
  // The module created by the scene, not the fixture's `ads`, which still has no panel.
  auto* module = t.World().activeScene().FindObject("ads")->GetComponent<AdsModule>();
  auto* shown = t.World().activeScene().FindObject("canvas");
  auto* tint = t.World().activeScene().FindObject("panel")->GetComponent<FakeBannerImage>();
  module->ShowBannerAdBackground(engine::Color::Red());
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(tint->color, engine::Color::Red());
  module->HideBannerAdBackground();
  EXPECT_FALSE(shown->activeSelf());
}

// Both names must load and carry the same values: 10 for the retry interval and 30 for the
// cooldown. The log check catches a load that succeeds but reports an error.
TEST(AdsResources, TheBuiltInAdsConfigurationsLoadWithTheirDefaults) {
  testing_support::TestEngine t;
  for (const char* name : {"Default Ads Config", "AdsConfiguration"}) {
    auto configuration = engine::Resources::Load<nalo::AdsConfiguration>(name);
    ASSERT_NE(configuration, nullptr) << name;
    EXPECT_EQ(configuration->FailedAdRetryInterval, 10.f);
    EXPECT_EQ(configuration->InterstitialAdCooldown, 30.f);
  }
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
