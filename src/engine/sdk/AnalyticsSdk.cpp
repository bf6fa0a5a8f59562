/*
 * Turns each analytics call into one JSON line, appends it to a file and hands the event to the
 * registered captures. One static state holds the event being built, the cached path and the
 * capture list. Each event runs through BeginEvent, which clears the kept event and opens its
 * line, then the field appends, then Record, which closes, writes and delivers it. Because that
 * one event is reused without a lock, an event must be finished before the next begins, and calls
 * must come from one thread at a time.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

struct SdkState {
  bool initialized = false;
  // Not owned: each capture adds itself when built and removes itself when destroyed.
  std::vector<AnalyticsCapture*> captures;
  // Kept from one event to the next, so that an event allocates nothing once their strings
  // have grown: the event with its line, and the file's path for the data folder in use.
  AnalyticsEvent event;
  // The data folder that `file` was built for; a different one makes KeptFilePath build the path
  // again.
  std::filesystem::path folder;
  std::filesystem::path file;
};

// Appends `bytes` to the file, making it when missing (plain system calls: no stream buffer).
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  // A write may take only part of the bytes, so the loop drops what was taken and goes on with the
  // rest. An interrupted call is retried; any other error, or a write of zero bytes, ends the loop
  // as a failure.
  while (ok && !bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) bytes.remove_prefix(static_cast<size_t>(n));
  }
  // The close stands first so that the descriptor is released even after a failed write; an error
  // from the close itself also counts as failure.
  return ::close(fd) == 0 && ok;
}

SdkState& State() {
  static SdkState state = [] {
    SdkState fresh;
    for (std::string* text : {&fresh.event.progression01, &fresh.event.progression02, &fresh.event.eventId}) {
      text->reserve(64);
    }
    fresh.event.jsonLine.reserve(256);
    return fresh;
  }();
  return state;
}

const std::filesystem::path& KeptFilePath(SdkState& state) {
  const std::filesystem::path& folder = Application::PersistentDataPath();
  if (state.file.empty() || state.folder.native() != folder.native()) {
    state.folder = folder;
    state.file = AnalyticsSdk::FilePath();
  }
  return state.file;
}

// `"key":"value"` after a comma, the value escaped as JSON wants (invalid UTF-8 replaced, so
// that no event string can break the line).
void AppendString(std::string& line, std::string_view key, std::string_view value) {
  fmt::format_to(std::back_inserter(line), ",\"{}\":", key);
  // Bytes outside ASCII fail this test whether char is signed (they are negative) or unsigned
  // (they are above 0x7f), so they take the JSON library's path.
  const bool plain = std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
  if (plain) {
    fmt::format_to(std::back_inserter(line), "\"{}\"", value);
  } else {
    // dump adds the quotes itself, so a"b becomes "a\"b". Its default error handler would throw on
    // invalid UTF-8.
    line += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

// Starts the kept event of `kind` and its line: {"type":"...","frame":N
AnalyticsEvent& BeginEvent(AnalyticsEvent::Kind kind, std::string_view type) {
  AnalyticsEvent& event = State().event;
  event.kind = kind;
  event.progression01.clear();
  event.progression02.clear();
  event.score.reset();
  event.eventId.clear();
  event.jsonLine.clear();
  // fmt reads the doubled brace as one literal brace. The object stays open for further fields
  // until Record closes it.
  fmt::format_to(std::back_inserter(event.jsonLine), "{{\"type\":\"{}\",\"frame\":{}", type, Time::frameCount());
  return event;
}

void Record(AnalyticsEvent& event) {
  event.jsonLine += '}';
  SdkState& state = State();
  const std::filesystem::path& path = KeptFilePath(state);
  // A line for every level would otherwise grow the file for as long as the game is played.
  std::error_code ec;
  // The 1 counts the newline added below. With a 100-byte line, a file of 1048475 bytes still
  // takes it, reaching exactly 1048576; one byte more and the file is moved first. A missing file
  // sets `ec`, which skips the move.
  if (std::uintmax_t size = std::filesystem::file_size(path, ec);
      !ec && size + event.jsonLine.size() + 1 > AnalyticsSdk::kMaxFileBytes) {
    std::filesystem::rename(path, AnalyticsSdk::OldFilePath(), ec);
  }
  event.jsonLine += '\n';
  const bool written = AppendToFile(path, event.jsonLine);
  event.jsonLine.pop_back();
  if (!written) Log::Exception(fmt::format("The analytics event could not be written to {}.", path.string()));

  // Runs after a failed write too, so captures see events that never reached the file.
  detail::DeliverToCaptures(event);
}

void Progression(ProgressionStatus status, std::string_view first, std::string_view second, std::optional<int> score) {
  AnalyticsEvent& event = BeginEvent(AnalyticsEvent::Kind::Progression, "progression");
  event.status = status;
  event.progression01 = first;
  event.progression02 = second;
  event.score = score;
  AppendString(event.jsonLine, "status", ToString(status));
  AppendString(event.jsonLine, "progression01", first);
  if (!second.empty()) AppendString(event.jsonLine, "progression02", second);
  // Tests for presence, not value: a score of 0 is still written.
  if (score) fmt::format_to(std::back_inserter(event.jsonLine), ",\"score\":{}", *score);
  Record(event);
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
  // Reached only by a value that matches none of the enumerators, such as one made by a cast.
  return "start";
}

void AnalyticsSdk::Initialize() {
  State().initialized = true;
  AnalyticsEvent& event = BeginEvent(AnalyticsEvent::Kind::Initialize, "initialize");
  AppendString(event.jsonLine, "version", Application::Version());
  Record(event);
}

bool AnalyticsSdk::IsInitialized() { return State().initialized; }

void AnalyticsSdk::AddDesignEvent(std::string_view eventId) {
  AnalyticsEvent& event = BeginEvent(AnalyticsEvent::Kind::Design, "design");
  event.eventId = eventId;
  AppendString(event.jsonLine, "eventId", eventId);
  Record(event);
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

// Joins text rather than using the path's / operator, which would put ".1" inside a folder named
// after the file.
std::filesystem::path AnalyticsSdk::OldFilePath() { return FilePath().string() + ".1"; }

// Clears the flag alone; captures, the cached path and the files stay as they are.
void AnalyticsSdk::Reset() { State().initialized = false; }

void detail::DeliverToCaptures(const AnalyticsEvent& event) {
  // Stores a copy, since the next BeginEvent overwrites the kept event.
  for (AnalyticsCapture* capture : State().captures) capture->events_.push_back(event);
}

AnalyticsCapture::AnalyticsCapture() { State().captures.push_back(this); }

// Removes by address, so captures may end in any order.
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
