/*
 * Checks what the analytics module sends and how it starts its SDKs, using a capture that records
 * events in place of a server. Calls on the module or on a Progression end up as captured events,
 * whose strings, status and score the tests compare. Remote values take another path: a test
 * stores them in the module under a key and reads them back as an int, float, bool or string, with
 * a default for what cannot be converted. Both SDKs are static, so the fixture resets them before
 * each test creates its module.
 */
#include "services/AnalyticsModule.h"

#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnalyticsEvent;
using engine::LogLevel;
using engine::ProgressionStatus;
using nalo::AnalyticsModule;
using Parameter = AnalyticsModule::Parameter;
using Progression = AnalyticsModule::Progression;
using testing_support::TestEngine;

class AnalyticsModuleTest : public ::testing::Test {
 protected:
  AnalyticsModuleTest() {
    // State left by an earlier test, such as a finished start or a raised activation count, would
    // otherwise carry over into the checks here.
    engine::SocialSdk::Reset();
    engine::AnalyticsSdk::Reset();
    analytics = t.World().CreateObject("Analytics").AddComponent<AnalyticsModule>();
  }
  ~AnalyticsModuleTest() override { engine::SocialSdk::Reset(); }

  // Valid only after at least one event was captured, since back() on an empty list is undefined.
  [[nodiscard]] const AnalyticsEvent& Last() const { return events.events().back(); }

  TestEngine t;
  // Constructed before the constructor's body runs, so the capture is already in place when the
  // SDKs are reset, and it keeps recording afterwards.
  engine::AnalyticsCapture events;
  AnalyticsModule* analytics = nullptr;
};

TEST_F(AnalyticsModuleTest, ProgressionsSendTheirLevelAsTheFirstString) {
  struct Case {
    Progression progression;
    std::string first;
  };
  // A level number is padded to at least two digits, so 7 gives level_07 while 123 keeps its
  // three. A string is sent as it stands.
  const Case cases[] = {
      {Progression(7), "level_07"},
      {Progression(12), "level_12"},
      {Progression(123), "level_123"},
      {Progression("LEVEL_7_STARTED"), "LEVEL_7_STARTED"},
  };
  for (const Case& c : cases) {
    analytics->LevelStartedEvent(c.progression);
    EXPECT_EQ(Last().progression01, c.first);
    EXPECT_TRUE(Last().progression02.empty());
    EXPECT_FALSE(Last().score.has_value());
  }
}

// There is no separate status for a skip: four calls give four events, the last two both Complete.
TEST_F(AnalyticsModuleTest, EachLevelEventSendsItsStatusAndASkipCountsAsComplete) {
  const Progression p("LEVEL_1_STARTED");
  analytics->LevelStartedEvent(p);
  analytics->LevelFailedEvent(p);
  analytics->LevelCompletedEvent(p);
  analytics->LevelSkippedEvent(p);
  std::vector<ProgressionStatus> statuses;
  for (const AnalyticsEvent& e : events.events()) statuses.push_back(e.status);
  EXPECT_EQ(statuses, (std::vector<ProgressionStatus>{ProgressionStatus::Start, ProgressionStatus::Fail,
                                                      ProgressionStatus::Complete, ProgressionStatus::Complete}));
}

TEST_F(AnalyticsModuleTest, ACheckpointAndAScoreAddTheSecondStringAndTheScore) {
  // WithCheckpoint and WithScore return a changed copy and leave `level` as it was. That is why
  // the later events carry neither the checkpoint nor the score of the earlier ones.
  const Progression level(3);
  level.WithCheckpoint({.index = 4}).WithScore(90).SendAnalyticsEvent(ProgressionStatus::Complete);
  EXPECT_EQ(Last().progression02, "checkpoint_04");
  EXPECT_EQ(Last().score, 90);
  // Only a score this time: the second string has to be empty, not the checkpoint_04 sent before.
  level.WithScore(5).SendAnalyticsEvent(ProgressionStatus::Complete);
  EXPECT_TRUE(Last().progression02.empty());
  EXPECT_EQ(Last().score, 5);
  level.WithCheckpoint({.index = 1}).SendAnalyticsEvent(ProgressionStatus::Complete);
  EXPECT_EQ(Last().progression02, "checkpoint_01");
  EXPECT_FALSE(Last().score.has_value());
}

// Each parameter becomes name_value, and the parts are joined with colons in a fixed order. The
// expected list follows the order of the calls, so the two have to be changed together.
TEST_F(AnalyticsModuleTest, DesignEventsAreColonSeparatedStrings) {
  const Parameter shop[] = {Parameter("menu", "shop")};
  const Parameter hats[] = {Parameter("tab", "hats")};
  // The number 3 does not appear in the event string, which is just the name and the parameters.
  analytics->CustomEvent("open_menu", 3, shop);
  analytics->CustomEvent("open_menu", 3, {});
  analytics->CustomEvent("score", 1, std::vector<Parameter>{Parameter("best", 12), Parameter("mode", "x")});
  analytics->TransactionEvent("shop", "coin", 2, -500, 100, "buy_hats", "crown");
  // An empty last argument drops its part along with the colon, giving shop:buy_hats:coin without
  // a trailing separator.
  analytics->TransactionEvent("shop", "coin", 2, -500, 100, "buy_hats", "");
  analytics->UpgradePurchasedEvent("speed", 3, 1, "coin", 200, 50);
  // An unlock count of 0 is left out, while 2 adds unlock_count_2. Extra parameters, as in the
  // third call, go between the event name and the content.
  analytics->ContentUnlockedEvent("hats_crown", 0, 1);
  analytics->ContentUnlockedEvent("hats_crown", 2, 1);
  analytics->ContentUnlockedEvent("hats_crown", 1, 1, hats);
  // A step may be a number or a string. Unlike level numbers, a step number is not padded: 3 gives
  // step_3.
  analytics->TutorialCompletedEvent(3);
  analytics->TutorialCompletedEvent("swipe", hats);
  EXPECT_EQ(events.DesignEvents(), (std::vector<std::string>{
                                       "open_menu:menu_shop",
                                       "open_menu",
                                       "score:best_12:mode_x",
                                       "shop:buy_hats:coin:crown",
                                       "shop:buy_hats:coin",
                                       "upgrade_purchase:speed_3:coin",
                                       "content_unlock:content_hats_crown",
                                       "content_unlock:content_hats_crown:unlock_count_2",
                                       "content_unlock:tab_hats:content_hats_crown:unlock_count_1",
                                       "tutorial_completed:step_3",
                                       "tutorial_completed:tab_hats:step_swipe",
                                   }));
}

TEST_F(AnalyticsModuleTest, RemoteValuesFallBackToTheirDefaults) {
  EXPECT_EQ(analytics->GetRemoteIntValue("shop_reward", 500), 500);
  EXPECT_EQ(analytics->GetRemoteStringValue("IDLE_UPGRADES_COST_ORDER", "[100,200,400,600]"), "[100,200,400,600]");
  EXPECT_FLOAT_EQ(analytics->GetRemoteFloatValue("fail_v2_timer", 5.f), 5.f);
  EXPECT_FALSE(analytics->GetRemoteBoolValue("fail_v2_skip_interstitial", false));
  // A key that holds an empty string counts as having no value, so the caller's default is
  // returned for it too.
  analytics->SetRemoteValue("empty", std::string());
  EXPECT_EQ(analytics->GetRemoteIntValue("empty", 9), 9);
  EXPECT_TRUE(analytics->GetRemoteBoolValue("empty", true));
}

TEST_F(AnalyticsModuleTest, RemoteValuesConvertBetweenTheirKinds) {
  using V = AnalyticsModule::RemoteValue;
  struct IntCase {
    V value;
    int expected;
  };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2. Text may have
  // spaces around it, a sign or an exponent. Whatever is no number or does not fit an int, such as
  // "inf", "9e30" or 1 << 40, yields the default, and so does a bool.
  for (const IntCase& c : {IntCase{V(std::string(" 2.5 ")), 2}, IntCase{V(std::string("3.5")), 4},
                           IntCase{V(std::string("abc")), -1}, IntCase{V(std::string("+7")), 7},
                           IntCase{V(std::string(" -12 ")), -12}, IntCase{V(std::string("1e3")), 1000},
                           IntCase{V(std::string("inf")), -1}, IntCase{V(std::string("9e30")), -1},
                           IntCase{V(int64_t{5}), 5}, IntCase{V(int64_t{1} << 40), -1}, IntCase{V(2.5), 2},
                           IntCase{V(-1.5), -2}, IntCase{V(true), -1}}) {
    analytics->SetRemoteValue("k", c.value);
    // The default of -1 is not the proper result of any row, so an expected -1 means that the
    // conversion was refused.
    EXPECT_EQ(analytics->GetRemoteIntValue("k", -1), c.expected) << analytics->GetRemoteStringValue("k", "");
  }

  struct BoolCase {
    V value;
    bool expected;
  };
  // Text is true for "1" or "true" in any case. "yes" is a plain false and not a fallback, and a
  // number is true when it is not zero.
  for (const BoolCase& c : {BoolCase{V(std::string("TRUE")), true}, BoolCase{V(std::string("1")), true},
                            BoolCase{V(std::string("yes")), false}, BoolCase{V(int64_t{2}), true},
                            BoolCase{V(0.0), false}, BoolCase{V(false), false}}) {
    analytics->SetRemoteValue("k", c.value);
    // The default is the opposite of the expected value, so falling back to it can never pass for
    // a conversion.
    EXPECT_EQ(analytics->GetRemoteBoolValue("k", !c.expected), c.expected) << analytics->GetRemoteStringValue("k", "");
  }

  struct FloatCase {
    V value;
    float expected;
  };
  // Integers and padded text convert, and text that is no number gives the default of -1.
  for (const FloatCase& c : {FloatCase{V(std::string(" 1.25 ")), 1.25f}, FloatCase{V(int64_t{3}), 3.f},
                             FloatCase{V(0.5), 0.5f}, FloatCase{V(std::string("x")), -1.f}}) {
    analytics->SetRemoteValue("k", c.value);
    EXPECT_FLOAT_EQ(analytics->GetRemoteFloatValue("k", -1.f), c.expected);
  }

  analytics->SetRemoteValue("k", int64_t{42});
  EXPECT_EQ(analytics->GetRemoteStringValue("k", ""), "42");
  analytics->SetRemoteValue("k", true);
  // A bool reads back as text with a capital letter, "True", not as the lower-case JSON spelling.
  EXPECT_EQ(analytics->GetRemoteStringValue("k", ""), "True");
}

TEST_F(AnalyticsModuleTest, InitializeStartsBothSdksAndReportsTheActivation) {
  // Set to Success first, so that Pending afterwards shows that Initialize itself put the status
  // back.
  analytics->SetRemoteDataStatus(AnalyticsModule::OnlineStatus::Success);
  analytics->Initialize();
  EXPECT_EQ(analytics->RemoteDataStatus(), AnalyticsModule::OnlineStatus::Pending);
  EXPECT_TRUE(engine::SocialSdk::IsInitialized());
  EXPECT_EQ(engine::SocialSdk::ActivationCount(), 1);
  EXPECT_TRUE(engine::AnalyticsSdk::IsInitialized());
  // Exactly one event: the start of the analytics SDK is captured, while the social SDK's
  // activation shows only in its own counter.
  ASSERT_EQ(events.events().size(), 1u);
  EXPECT_EQ(events.events()[0].kind, AnalyticsEvent::Kind::Initialize);

  // A second start with the social SDK already up reports the activation at once.
  analytics->Initialize();
  EXPECT_EQ(engine::SocialSdk::ActivationCount(), 2);
}

// The social SDK can fail in two ways, by reporting it (logged as info) or by throwing (logged as
// an exception). In both cases the analytics SDK must still start.
TEST_F(AnalyticsModuleTest, ASocialSdkThatFailsIsLoggedAndKeepsNothingElseFromStarting) {
  engine::SocialSdk::SetSettings({.failInitialization = true});
  analytics->Initialize();
  EXPECT_TRUE(t.Log().Contains(LogLevel::Info, "Failed to Initialize the social SDK"));
  EXPECT_EQ(engine::SocialSdk::ActivationCount(), 0);
  EXPECT_TRUE(engine::AnalyticsSdk::IsInitialized());

  // Without this reset the SDK would still count as initialized from the first half, and the last
  // check would prove nothing.
  engine::AnalyticsSdk::Reset();
  engine::SocialSdk::SetSettings({.throwOnInitialize = true});
  analytics->Initialize();
  EXPECT_TRUE(t.Log().Contains(LogLevel::Exception, "The social SDK failed to start."));
  EXPECT_TRUE(engine::AnalyticsSdk::IsInitialized());
}

TEST_F(AnalyticsModuleTest, TheGamePausesWhileTheSocialSdkCoversIt) {
  analytics->Initialize();
  engine::SocialSdk::SetGameCovered(true);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  // Uncovering restores the normal speed, which also keeps a stopped clock from leaking out of the
  // test.
  engine::SocialSdk::SetGameCovered(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// The given parameters keep their place at the front, and the new ones follow in argument order.
// An empty list is fine too: the result then holds just the new parameter.
TEST(AnalyticsModuleExtensions, CombineWithCopiesTheGivenParametersThenAppendsTheNewOnes) {
  const Parameter given[] = {Parameter("a", 1)};
  auto combined = nalo::AnalyticsModuleExtensions::CombineWith(given, Parameter("b", "x"), Parameter("c", 3));
  ASSERT_EQ(combined.size(), 3u);
  EXPECT_EQ(combined[0].name(), "a");
  EXPECT_EQ(combined[1].valueString(), "x");
  EXPECT_EQ(combined[2].valueInt(), 3);
  EXPECT_EQ(nalo::AnalyticsModuleExtensions::CombineWith({}, Parameter("b", 2)).size(), 1u);
}

}  // namespace
