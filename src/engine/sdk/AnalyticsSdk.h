#pragma once
// The analytics SDK stand-in: the event sink behind the system's analytics module. It takes
// progression events (a status, one or two progression strings, an optional score) and design
// events (one event string), and appends each as one JSON line to "analytics.jsonl" in the data
// folder, and to every live AnalyticsCapture, which is how tests read them:
//
//   {"type":"progression","frame":12,"status":"start","progression01":"LEVEL_1_STARTED"}
//   {"type":"design","frame":40,"eventId":"open_menu:menu_shop"}
//
// A line that would take the file past kMaxFileBytes first moves it to "analytics.jsonl.1"
// (replacing the one there), so the two files never hold much more than twice that.
//
// Initialize writes a line of type "initialize". Events sent before it are kept too (a real
// SDK queues them). A line that cannot be written is logged as an exception and dropped; the
// game goes on.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail".
[[nodiscard]] std::string_view ToString(ProgressionStatus status);

struct AnalyticsEvent {
  enum class Kind { Initialize, Progression, Design };

  Kind kind = Kind::Design;
  ProgressionStatus status = ProgressionStatus::Start;  // progression events
  std::string progression01;                            // progression events
  std::string progression02;                            // progression events; empty when not sent
  std::optional<int> score;                             // progression events
  std::string eventId;                                  // design events
  std::string jsonLine;                                 // the line as written, without its newline
};

class AnalyticsSdk {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(1) << 20;

  static void Initialize();
  [[nodiscard]] static bool IsInitialized();

  static void AddDesignEvent(std::string_view eventId);
  static void AddProgressionEvent(ProgressionStatus status, std::string_view progression01);
  static void AddProgressionEvent(ProgressionStatus status, std::string_view progression01, int score);
  static void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                  std::string_view progression02);
  static void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                  std::string_view progression02, int score);

  // The data folder joined with "analytics.jsonl".
  [[nodiscard]] static std::filesystem::path FilePath();
  // The file the older lines went to: "analytics.jsonl.1".
  [[nodiscard]] static std::filesystem::path OldFilePath();

  // Forgets the initialisation: a new engine run in the same process, as tests make.
  static void Reset();
};

class AnalyticsCapture;
namespace detail {
// Hands an event to every live capture.
void DeliverToCaptures(const AnalyticsEvent& event);
}  // namespace detail

// Records every analytics event sent while it is alive. Captures nest; each sees every event.
class AnalyticsCapture {
 public:
  AnalyticsCapture();
  ~AnalyticsCapture();
  AnalyticsCapture(const AnalyticsCapture&) = delete;
  AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

  [[nodiscard]] const std::vector<AnalyticsEvent>& events() const { return events_; }
  // The event strings of the design events, in order.
  [[nodiscard]] std::vector<std::string> DesignEvents() const;
  // The first progression strings of the progression events, in order.
  [[nodiscard]] std::vector<std::string> Progressions() const;
  void Clear() { events_.clear(); }

 private:
  friend void detail::DeliverToCaptures(const AnalyticsEvent& event);
  std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
