/*
 * Turns game happenings into two kinds of analytics SDK calls and answers typed lookups of
 * remotely set values. Level events go through a Progression, which picks the SDK overload by the
 * parts it holds. The other events end in one of two Internal methods that write a colon-separated
 * string into the shared buffer analyticsParams and send it. The lookups go through FindRemote,
 * then convert whatever type is stored with the strict parsers at the top, falling back to the
 * caller's default. Initialize brings up the social SDK first and then the analytics SDK, logging
 * exceptions instead of passing them on.
 */
#include "services/AnalyticsModule.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Ref.h"
#include "engine/sdk/SocialSdk.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>

namespace nalo {
namespace {

using Parameter = AnalyticsModule::Parameter;

// At least two digits, the sign in front: "07", "123", "-07".
std::string TwoDigits(int32_t value) {
  // The sign would count towards the width of two, giving "-7" for -7, so it is written apart and
  // the digits are padded alone: "-07". Widening to 64 bits first keeps the negation of the
  // smallest int32_t from overflowing.
  if (value < 0) return fmt::format("-{:02d}", -static_cast<int64_t>(value));
  return fmt::format("{:02d}", value);
}

// White space as the invariant culture's number parsing skips it.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result is a view into the caller's characters, so it lives no longer than they do. Text of
// nothing but white space comes back empty, which both parsers reject.
std::string_view TrimNumberSpace(std::string_view text) {
  while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes no leading '+'; a sign must be followed by the number itself.
bool StripPlus(std::string_view& text) {
  // "+5" becomes "5", while "+" and "+-5" fail; without the second check the "-5" left over would
  // parse as a valid number. Empty text passes here, so callers test for it themselves.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    return !text.empty() && text.front() != '-' && text.front() != '+';
  }
  return true;
}

// Optional white space around, an optional sign, decimal digits.
bool ParseInteger(std::string_view text, int& out) {
  text = TrimNumberSpace(text);
  if (!StripPlus(text) || text.empty()) return false;
  // Parsing stops at the first character that does not fit, so the end must also be reached:
  // "12abc" and "2.5" both fail although 12 and 2 were read. In those cases `out` has already been
  // written, so it means something only when the result is true.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Optional white space around, an optional sign, digits with a decimal point and an exponent.
bool ParseFloat(std::string_view text, float& out) {
  text = TrimNumberSpace(text);
  if (!StripPlus(text) || text.empty()) return false;
  std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  // Words such as "inf" and "nan" are not numbers here.
  if (digits.empty() || !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.')) return false;
  // strtof, as the browser build's library has no from_chars for floats; its hexadecimal
  // numbers are not numbers here.
  if (digits.find_first_of("xX") != std::string_view::npos) return false;
  // strtof needs a terminating zero, which a string_view does not promise, hence the copy.
  const std::string whole(text);
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would look like a failure.
  errno = 0;
  out = std::strtof(whole.c_str(), &end);
  // Text out of float range, such as "1e99", fails by errno; text with a tail, such as "1.5abc",
  // or a lone "." fails by the end pointer.
  return errno == 0 && end == whole.c_str() + whole.size();
}

// To the nearest integer, halves to even (the default rounding mode); false when the result is
// not a 32-bit integer, whose conversion would be undefined.
bool RoundToInt(double value, int& out) {
  // 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(value);
  // Written as a negated "inside the range" test so that NaN, for which every comparison is false,
  // is rejected too. The check follows the rounding: 2147483647.4 still fits, 2147483647.5 rounds
  // up to 2147483648 and does not.
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) return false;
  out = static_cast<int>(rounded);
  return true;
}

// A double beyond the float range becomes an infinity, as a narrowing cast does in the
// languages that define it (here it would be undefined).
float ToFloat(double value) {
  // NaN fails both comparisons and stays NaN through the cast.
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < std::numeric_limits<float>::lowest()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// Each alternative of the variant has an overload of exactly its own type, so a bool is not taken
// for an integer and gives "True" or "False" rather than "1" or "0".
std::string TextOf(const AnalyticsModule::RemoteValue& value) {
  struct {
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return fmt::format("{}", v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
  } text;
  return std::visit(text, value);
}

// Folds only the ASCII letters A to Z, independent of the locale. The size check comes first
// because the loop indexes both texts by the length of `a`.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Call this only from inside a catch block: the bare throw raises the exception being handled
// again to find its type, and with none in flight it would end the program. `which` appears only
// for exceptions not derived from std::exception, which carry no message to log.
void LogSdkException(std::string_view which) {
  try {
    throw;
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
  } catch (...) {
    engine::Log::Exception(fmt::format("The {} SDK failed to start.", which));
  }
}

}  // namespace

// Works on a copy, so calls can be chained and the original can be sent again unchanged. Presence
// is kept in a flag of its own, as index 0 is a checkpoint like the others ("checkpoint_00").
AnalyticsModule::Progression AnalyticsModule::Progression::WithCheckpoint(Checkpoint checkpoint) const {
  Progression copy = *this;
  copy.checkpoint_ = checkpoint;
  copy.hasCheckpoint_ = true;
  return copy;
}

// The flag, not the number, decides whether a score is sent, so 0 and negative scores go out as
// well.
AnalyticsModule::Progression AnalyticsModule::Progression::WithScore(int32_t score) const {
  Progression copy = *this;
  copy.score_ = score;
  copy.hasScore_ = true;
  return copy;
}

// A name wins over the number. A Progression made from an empty name falls back to its level of 0
// and gives "level_00".
std::string AnalyticsModule::Progression::FirstProgressionString() const {
  return levelName_.empty() ? "level_" + TwoDigits(level_) : levelName_;
}

// Only the index goes into the string; the checkpoint's state does not.
std::string AnalyticsModule::Progression::SecondProgressionString() const {
  return hasCheckpoint_ ? "checkpoint_" + TwoDigits(checkpoint_.index) : std::string();
}

void AnalyticsModule::Progression::SendAnalyticsEvent(engine::ProgressionStatus eventType) const {
  // A level name is passed as it is held: sending it copies nothing.
  const std::string numbered = levelName_.empty() ? FirstProgressionString() : std::string();
  // `first` only points at characters held by `numbered` or by this object, so `numbered` must
  // stay in scope until the SDK call below has returned.
  const std::string_view first = levelName_.empty() ? std::string_view(numbered) : std::string_view(levelName_);
  if (hasScore_ && hasCheckpoint_) {
    engine::AnalyticsSdk::AddProgressionEvent(eventType, first, SecondProgressionString(), score_);
  } else if (hasScore_) {
    engine::AnalyticsSdk::AddProgressionEvent(eventType, first, score_);
  } else if (hasCheckpoint_) {
    engine::AnalyticsSdk::AddProgressionEvent(eventType, first, SecondProgressionString());
  } else {
    engine::AnalyticsSdk::AddProgressionEvent(eventType, first);
  }
}

void AnalyticsModule::Initialize() {
  remoteDataStatus = OnlineStatus::Pending;
  try {
    // When the SDK is already running, only the activation is reported; otherwise that report
    // waits for SocialInitResult.
    if (engine::SocialSdk::IsInitialized()) {
      engine::SocialSdk::ActivateApp();
    } else {
      // The SDK keeps its callbacks: they reach the module only while it exists.
      engine::Ref<AnalyticsModule> self(this);
      engine::SocialSdk::Init(
          [self] {
            if (self) self->SocialInitResult();
          },
          [self](bool isGameShown) {
            if (self) self->SocialInitTimeHandler(isGameShown);
          });
    }
  } catch (...) {
    LogSdkException("social");
  }
  try {
    engine::AnalyticsSdk::Initialize();
  } catch (...) {
    LogSdkException("analytics");
  }
}

// The callback brings no result, so success is read from the SDK's own state. A failure is only
// logged.
void AnalyticsModule::SocialInitResult() {
  if (engine::SocialSdk::IsInitialized()) {
    engine::SocialSdk::ActivateApp();
  } else {
    engine::Log::Info("Failed to Initialize the social SDK");
  }
}

// Coming back sets the scale to 1, whatever it was before the pause.
void AnalyticsModule::SocialInitTimeHandler(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.f : 0.f); }

void AnalyticsModule::LevelStartedEvent(const Progression& progression) {
  progression.SendAnalyticsEvent(engine::ProgressionStatus::Start);
}

void AnalyticsModule::LevelFailedEvent(const Progression& progression) {
  progression.SendAnalyticsEvent(engine::ProgressionStatus::Fail);
}

void AnalyticsModule::LevelCompletedEvent(const Progression& progression) {
  LevelCompletedEventInternal(progression, false);
}

void AnalyticsModule::LevelCompletedEventInternal(const Progression& progression, bool /*publisherFlag*/) {
  progression.SendAnalyticsEvent(engine::ProgressionStatus::Complete);
}

void AnalyticsModule::LevelSkippedEvent(const Progression& progression) {
  progression.SendAnalyticsEvent(engine::ProgressionStatus::Complete);
}

void AnalyticsModule::CustomEvent(std::string_view eventName, int level, std::span<const Parameter> parameters) {
  CustomEventInternal(eventName, level, parameters, false);
}

void AnalyticsModule::CustomEventInternal(std::string_view eventName, int /*level*/,
                                          std::span<const Parameter> parameters, bool /*publisherFlag*/) {
  // Clearing keeps the buffer's room, so later events seldom allocate. The buffer is shared with
  // TransactionEventInternal, so no argument may be a view into it.
  analyticsParams.clear();
  analyticsParams += eventName;
  // Parameters are written in the order given: "level_end" with coins = 12 and rank = "gold"
  // becomes "level_end:coins_12:rank_gold".
  for (const Parameter& p : parameters) {
    analyticsParams += ':';
    analyticsParams += p.name();
    analyticsParams += '_';
    switch (p.valueType()) {
      case ValueType::String:
        analyticsParams += p.valueString();
        break;
      case ValueType::Integer:
        fmt::format_to(std::back_inserter(analyticsParams), "{}", p.valueInt());
        break;
      case ValueType::Double:
        fmt::format_to(std::back_inserter(analyticsParams), "{}", p.valueDouble());
        break;
    }
  }
  engine::AnalyticsSdk::AddDesignEvent(analyticsParams);
}

void AnalyticsModule::TutorialCompletedEvent(int step, std::span<const Parameter> parameters) {
  // The step goes after the caller's parameters, as in "tutorial_completed:world_1:step_3". The
  // combined vector is a temporary that lives until CustomEvent returns, by which time the string
  // has been built and handed over.
  CustomEvent("tutorial_completed", 0, AnalyticsModuleExtensions::CombineWith(parameters, Parameter("step", step)));
}

void AnalyticsModule::TutorialCompletedEvent(std::string_view step, std::span<const Parameter> parameters) {
  CustomEvent("tutorial_completed", 0,
              AnalyticsModuleExtensions::CombineWith(parameters, Parameter("step", std::string(step))));
}

void AnalyticsModule::TransactionEvent(std::string_view source, std::string_view currencyType, int level,
                                       int64_t transactionAmount, int64_t finalCurrency, std::string_view eventName,
                                       std::string_view unlockedItemID) {
  TransactionEventInternal(source, currencyType, level, transactionAmount, finalCurrency, eventName, unlockedItemID,
                           false);
}

void AnalyticsModule::TransactionEventInternal(std::string_view source, std::string_view currencyType, int /*level*/,
                                               int64_t /*transactionAmount*/, int64_t /*finalCurrency*/,
                                               std::string_view eventName, std::string_view unlockedItemID,
                                               bool /*publisherFlag*/) {
  // The order differs from that of the arguments, with the event name before the currency: source
  // "shop", currency "coin", event "buy" and item "hat" give "shop:buy:coin:hat".
  analyticsParams.clear();
  analyticsParams += source;
  analyticsParams += ':';
  analyticsParams += eventName;
  analyticsParams += ':';
  analyticsParams += currencyType;
  // Skipping an empty item avoids a trailing colon.
  if (!unlockedItemID.empty()) {
    analyticsParams += ':';
    analyticsParams += unlockedItemID;
  }
  engine::AnalyticsSdk::AddDesignEvent(analyticsParams);
}

void AnalyticsModule::UpgradePurchasedEvent(std::string_view upgrade, int upgradeLevel, int level,
                                            std::string_view currencyType, int64_t cost, int64_t finalCurrency) {
  TransactionEvent("upgrade_purchase", currencyType, level, cost, finalCurrency,
                   fmt::format("{}_{}", upgrade, upgradeLevel), "");
}

void AnalyticsModule::ContentUnlockedEvent(std::string_view content, int numberOfUnlocks, int level,
                                           std::span<const Parameter> parameters) {
  const Parameter contentParameter("content", std::string(content));
  // The caller's parameters come first, then the content, then the count. A count of 0 or less is
  // left out entirely. The vector is named because CustomEvent receives only a span over it.
  const std::vector<Parameter> combined =
      numberOfUnlocks >= 1
          ? AnalyticsModuleExtensions::CombineWith(parameters, contentParameter, Parameter("unlock_count", numberOfUnlocks))
          : AnalyticsModuleExtensions::CombineWith(parameters, contentParameter);
  CustomEvent("content_unlock", level, combined);
}

// The pointer leads into remoteData, so use it before that key is set again. Only text can count
// as empty: a stored 0 or false is a real value and is returned.
const AnalyticsModule::RemoteValue* AnalyticsModule::FindRemote(std::string_view key) const {
  auto it = remoteData.find(std::string(key));
  if (it == remoteData.end()) return nullptr;
  if (const auto* text = std::get_if<std::string>(&it->second); text != nullptr && text->empty()) return nullptr;
  return &it->second;
}

std::string AnalyticsModule::GetRemoteStringValue(std::string_view key, std::string_view defaultValue) const {
  const RemoteValue* value = FindRemote(key);
  return value != nullptr ? TextOf(*value) : std::string(defaultValue);
}

// An integer as it is; a float rounded (halves to even); text as an integer, else as a float
// rounded; anything else, or a value beyond 32 bits, the default.
int AnalyticsModule::GetRemoteIntValue(std::string_view key, int defaultValue) const {
  const RemoteValue* value = FindRemote(key);
  if (value == nullptr) return defaultValue;
  int out = 0;
  if (const auto* i = std::get_if<int64_t>(value)) {
    // Checked before the cast, so a large value gives the default instead of a wrapped number.
    if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(*i);
  }
  if (const auto* d = std::get_if<double>(value)) return RoundToInt(*d, out) ? out : defaultValue;
  // Only booleans and text get this far. A boolean becomes "True" or "False", which neither parser
  // accepts, so it ends in the default.
  const std::string text = TextOf(*value);
  if (ParseInteger(text, out)) return out;
  float parsed = 0;
  // "2.5" fails as an integer and gives 2 here. "3000000000" overflows the integer parser, parses
  // as a float and is then refused by RoundToInt, so the default is returned.
  if (ParseFloat(text, parsed) && RoundToInt(parsed, out)) return out;
  return defaultValue;
}

// An integer converted; a float as it is; text parsed as a float; else the default.
float AnalyticsModule::GetRemoteFloatValue(std::string_view key, float defaultValue) const {
  const RemoteValue* value = FindRemote(key);
  if (value == nullptr) return defaultValue;
  // A float holds whole numbers exactly only up to 16777216, so larger integers may come back
  // rounded.
  if (const auto* i = std::get_if<int64_t>(value)) return static_cast<float>(*i);
  if (const auto* d = std::get_if<double>(value)) return ToFloat(*d);
  float parsed = 0;
  return ParseFloat(TextOf(*value), parsed) ? parsed : defaultValue;
}

// A boolean as it is; a number true when not 0; text true when it is "true" in any case or "1".
bool AnalyticsModule::GetRemoteBoolValue(std::string_view key, bool defaultValue) const {
  const RemoteValue* value = FindRemote(key);
  if (value == nullptr) return defaultValue;
  if (const auto* b = std::get_if<bool>(value)) return *b;
  if (const auto* i = std::get_if<int64_t>(value)) return *i != 0;
  if (const auto* d = std::get_if<double>(value)) return *d != 0;
  // The other three types have returned above, so the text is certain to be there and std::get
  // cannot throw.
  const std::string& text = std::get<std::string>(*value);
  // Text that is present but not recognised, such as "yes" or " 1", gives false and not the
  // default.
  return EqualsIgnoringCase(text, "true") || text == "1";
}

// Replaces an earlier value of the same key, even one of another type. Storing an empty text makes
// lookups of that key return their defaults again. remoteDataStatus is not touched.
void AnalyticsModule::SetRemoteValue(std::string key, RemoteValue value) {
  remoteData.insert_or_assign(std::move(key), std::move(value));
}

namespace AnalyticsModuleExtensions {

// Builds a new vector and leaves the input alone, so the span may view an array the caller goes on
// using.
std::vector<AnalyticsModule::Parameter> CombineWith(std::span<const AnalyticsModule::Parameter> parameters,
                                                    const AnalyticsModule::Parameter& parameter) {
  std::vector<AnalyticsModule::Parameter> combined(parameters.begin(), parameters.end());
  combined.push_back(parameter);
  return combined;
}

std::vector<AnalyticsModule::Parameter> CombineWith(std::span<const AnalyticsModule::Parameter> parameters,
                                                    const AnalyticsModule::Parameter& parameter1,
                                                    const AnalyticsModule::Parameter& parameter2) {
  std::vector<AnalyticsModule::Parameter> combined(parameters.begin(), parameters.end());
  // The order of these two is the order in which they appear in the event string.
  combined.push_back(parameter1);
  combined.push_back(parameter2);
  return combined;
}

}  // namespace AnalyticsModuleExtensions

}  // namespace nalo
