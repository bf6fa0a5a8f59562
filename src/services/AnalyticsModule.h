#pragma once
// AnalyticsModule: the template's gateway to analytics (NaloTemplate.Analytics). Initialize
// starts the two services at start-up, the social-network SDK (whose only use is the app
// activation report) and the analytics SDK, each on its own so that one failing does not keep
// the other from starting. The template's events become the analytics SDK's two calls:
// progression events for levels ("LEVEL_3_STARTED"), and design events whose whole content is
// one colon-separated string ("open_menu:menu_shop", "upgrade_purchase:speed_3:coin").
//
// Remote values are typed lookups with defaults. Nothing in this system delivers remote values
// (SetRemoteValue is the hook a remote-configuration service would call), so every lookup
// returns its default.
//
// The `level` argument of the design events, their amounts, final balances and trailing
// publisher flags are accepted and not used.

#include "engine/scene/Component.h"
#include "engine/sdk/AnalyticsSdk.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace nalo {

class AnalyticsModule : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "AnalyticsModule";

  enum class OnlineStatus { Pending = 0, Failure = 1, Success = 2 };
  enum class CheckpointState { First = 0, Middle = 1, Last = 2 };
  enum class ValueType { String = 0, Double = 1, Integer = 2 };

  struct Checkpoint {
    int32_t index = 0;
    CheckpointState state = CheckpointState::First;
  };

  // One progression event. Read-only once made: the With* forms return a changed copy.
  class Progression {
   public:
    explicit Progression(int32_t level) : level_(level) {}
    explicit Progression(std::string levelName) : levelName_(std::move(levelName)) {}

    [[nodiscard]] Progression WithCheckpoint(Checkpoint checkpoint) const;
    [[nodiscard]] Progression WithScore(int32_t score) const;

    [[nodiscard]] int32_t level() const { return level_; }
    [[nodiscard]] const std::string& levelName() const { return levelName_; }
    // Gives the level name back, with its room, once the event is made and sent.
    [[nodiscard]] std::string TakeLevelName() && { return std::move(levelName_); }
    [[nodiscard]] Checkpoint checkpoint() const { return checkpoint_; }
    [[nodiscard]] bool hasCheckpoint() const { return hasCheckpoint_; }
    [[nodiscard]] int32_t score() const { return score_; }
    [[nodiscard]] bool hasScore() const { return hasScore_; }

    // First string: `levelName`, else "level_" and the number with at least two digits
    // ("level_07"). With a checkpoint, "checkpoint_" and its index (two digits) as the second.
    [[nodiscard]] std::string FirstProgressionString() const;
    [[nodiscard]] std::string SecondProgressionString() const;
    void SendAnalyticsEvent(engine::ProgressionStatus eventType) const;

   private:
    int32_t level_ = 0;
    std::string levelName_;
    Checkpoint checkpoint_;
    bool hasCheckpoint_ = false;
    int32_t score_ = -1;
    bool hasScore_ = false;
  };

  // One custom-event parameter, written as "name_value".
  class Parameter {
   public:
    Parameter(std::string name, std::string value)
        : name_(std::move(name)), valueType_(ValueType::String), valueString_(std::move(value)) {}
    Parameter(std::string name, const char* value) : Parameter(std::move(name), std::string(value)) {}
    Parameter(std::string name, int32_t value) : name_(std::move(name)), valueType_(ValueType::Integer), valueInt_(value) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] ValueType valueType() const { return valueType_; }
    [[nodiscard]] const std::string& valueString() const { return valueString_; }
    [[nodiscard]] double valueDouble() const { return valueDouble_; }
    [[nodiscard]] int32_t valueInt() const { return valueInt_; }

   private:
    std::string name_;
    ValueType valueType_;
    std::string valueString_;
    double valueDouble_ = 0;
    int32_t valueInt_ = 0;
  };

  // A remote value as a service would deliver it.
  using RemoteValue = std::variant<int64_t, double, bool, std::string>;

  AnalyticsModule() { analyticsParams.reserve(64); }

  // Fixed service switches; nothing in this system reads them.
  static constexpr bool AnalyticsSDKEnabled = true;
  static constexpr bool SocialSDKEnabled = true;
  static constexpr bool RemoteConfigSDKEnabled = false;
  static constexpr bool PublisherSDKEnabled = false;
  static constexpr bool PublisherAnalyticsEnabled = false;
  static constexpr bool PublisherAdsEnabled = false;

  [[nodiscard]] OnlineStatus RemoteDataStatus() const { return remoteDataStatus; }
  void SetRemoteDataStatus(OnlineStatus status) { remoteDataStatus = status; }

  // Once, at the template's start-up. SDK failures are logged and start-up goes on.
  void Initialize();
  // The social-network SDK's callbacks.
  void SocialInitResult();
  // The game pauses (time scale 0) while the SDK's screens cover it.
  void SocialInitTimeHandler(bool isGameShown);

  void LevelStartedEvent(const Progression& progression);
  void LevelFailedEvent(const Progression& progression);
  void LevelCompletedEvent(const Progression& progression);
  void LevelCompletedEventInternal(const Progression& progression, bool publisherFlag);
  // A skipped level counts as completed.
  void LevelSkippedEvent(const Progression& progression);

  // "eventName:name_value:name_value..."; `eventName` alone without parameters.
  void CustomEvent(std::string_view eventName, int level, std::span<const Parameter> parameters = {});
  void CustomEventInternal(std::string_view eventName, int level, std::span<const Parameter> parameters,
                           bool publisherFlag);
  // "tutorial_completed:step_3".
  void TutorialCompletedEvent(int step, std::span<const Parameter> parameters = {});
  void TutorialCompletedEvent(std::string_view step, std::span<const Parameter> parameters = {});
  // "source:eventName:currencyType", then ":unlockedItemID" when it is not empty.
  void TransactionEvent(std::string_view source, std::string_view currencyType, int level, int64_t transactionAmount,
                        int64_t finalCurrency, std::string_view eventName, std::string_view unlockedItemID);
  void TransactionEventInternal(std::string_view source, std::string_view currencyType, int level,
                                int64_t transactionAmount, int64_t finalCurrency, std::string_view eventName,
                                std::string_view unlockedItemID, bool publisherFlag);
  // "upgrade_purchase:speed_3:coin".
  void UpgradePurchasedEvent(std::string_view upgrade, int upgradeLevel, int level, std::string_view currencyType,
                             int64_t cost, int64_t finalCurrency);
  // "content_unlock:content_hats_crown", then ":unlock_count_N" when N >= 1.
  void ContentUnlockedEvent(std::string_view content, int numberOfUnlocks, int level,
                            std::span<const Parameter> parameters = {});

  // A missing key or an empty value gives the default (see the .cpp for the conversions).
  [[nodiscard]] std::string GetRemoteStringValue(std::string_view key, std::string_view defaultValue) const;
  [[nodiscard]] int GetRemoteIntValue(std::string_view key, int defaultValue) const;
  [[nodiscard]] float GetRemoteFloatValue(std::string_view key, float defaultValue) const;
  [[nodiscard]] bool GetRemoteBoolValue(std::string_view key, bool defaultValue) const;

  // Where a remote-configuration service would deliver its values.
  void SetRemoteValue(std::string key, RemoteValue value);

 private:
  // Found and not empty (an empty text counts as missing).
  [[nodiscard]] const RemoteValue* FindRemote(std::string_view key) const;

  OnlineStatus remoteDataStatus = OnlineStatus::Pending;
  std::string analyticsParams;  // reused for every design event string
  std::unordered_map<std::string, RemoteValue> remoteData;
};

// Parameters of one event: copies of `parameters` followed by the new ones, in argument order.
namespace AnalyticsModuleExtensions {
[[nodiscard]] std::vector<AnalyticsModule::Parameter> CombineWith(std::span<const AnalyticsModule::Parameter> parameters,
                                                                  const AnalyticsModule::Parameter& parameter);
[[nodiscard]] std::vector<AnalyticsModule::Parameter> CombineWith(std::span<const AnalyticsModule::Parameter> parameters,
                                                                  const AnalyticsModule::Parameter& parameter1,
                                                                  const AnalyticsModule::Parameter& parameter2);
}  // namespace AnalyticsModuleExtensions

}  // namespace nalo
