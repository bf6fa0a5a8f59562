#include "engine/sdk/AnalyticsSdk.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

struct SdkState {
  bool initialized = false;
  std::vector<AnalyticsCapture*> captures;
};

SdkState& State() {
  static SdkState state;
  return state;
}

void Record(AnalyticsEvent event, nlohmann::json line) {
  line["frame"] = Time::frameCount();
  // Invalid UTF-8 in an event string must not make the dump throw: it is replaced.
  event.jsonLine = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  const std::filesystem::path path = AnalyticsSdk::FilePath();
  // A line for every level would otherwise grow the file for as long as the game is played.
  std::error_code ec;
  if (std::uintmax_t size = std::filesystem::file_size(path, ec);
      !ec && size + event.jsonLine.size() + 1 > AnalyticsSdk::kMaxFileBytes) {
    std::filesystem::rename(path, AnalyticsSdk::OldFilePath(), ec);
  }
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << event.jsonLine << '\n';
  if (!out) Log::Exception(fmt::format("The analytics event could not be written to {}.", path.string()));

  detail::DeliverToCaptures(event);
}

void Progression(ProgressionStatus status, std::string_view first, std::string_view second, std::optional<int> score) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Progression;
  event.status = status;
  event.progression01 = first;
  event.progression02 = second;
  event.score = score;
  nlohmann::json line = {{"type", "progression"}, {"status", ToString(status)}, {"progression01", first}};
  if (!second.empty()) line["progression02"] = second;
  if (score) line["score"] = *score;
  Record(std::move(event), std::move(line));
}

}  // namespace

std::string_view ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "start";
}

void AnalyticsSdk::Initialize() {
  State().initialized = true;
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Initialize;
  Record(std::move(event), {{"type", "initialize"}, {"version", Application::Version()}});
}

bool AnalyticsSdk::IsInitialized() { return State().initialized; }

void AnalyticsSdk::AddDesignEvent(std::string_view eventId) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Design;
  event.eventId = eventId;
  Record(std::move(event), {{"type", "design"}, {"eventId", eventId}});
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression01) {
  Progression(status, progression01, {}, std::nullopt);
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression01, int score) {
  Progression(status, progression01, {}, score);
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                       std::string_view progression02) {
  Progression(status, progression01, progression02, std::nullopt);
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                       std::string_view progression02, int score) {
  Progression(status, progression01, progression02, score);
}

std::filesystem::path AnalyticsSdk::FilePath() { return Application::PersistentDataPath() / kFileName; }

std::filesystem::path AnalyticsSdk::OldFilePath() { return FilePath().string() + ".1"; }

void AnalyticsSdk::Reset() { State().initialized = false; }

void detail::DeliverToCaptures(const AnalyticsEvent& event) {
  for (AnalyticsCapture* capture : State().captures) capture->events_.push_back(event);
}

AnalyticsCapture::AnalyticsCapture() { State().captures.push_back(this); }

AnalyticsCapture::~AnalyticsCapture() { std::erase(State().captures, this); }

std::vector<std::string> AnalyticsCapture::DesignEvents() const {
  std::vector<std::string> out;
  for (const AnalyticsEvent& e : events_) {
    if (e.kind == AnalyticsEvent::Kind::Design) out.push_back(e.eventId);
  }
  return out;
}

std::vector<std::string> AnalyticsCapture::Progressions() const {
  std::vector<std::string> out;
  for (const AnalyticsEvent& e : events_) {
    if (e.kind == AnalyticsEvent::Kind::Progression) out.push_back(e.progression01);
  }
  return out;
}

}  // namespace engine
