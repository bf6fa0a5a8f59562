#pragma once
// The engine's log: sentences for people on stderr, and captures that tests read.
// Every failure that the engine or the system skips over is written here; nothing throws
// across a module boundary.

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

[[nodiscard]] std::string_view ToString(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
  static void Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }

  template <class... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // Lines below this level are not written to stderr (captures still see them).
  static void SetConsoleLevel(LogLevel level);
};

// Records every log line written while it is alive. Captures nest; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
  [[nodiscard]] bool Contains(std::string_view fragment) const;
  [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
  [[nodiscard]] int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
