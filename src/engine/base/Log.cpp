/*
 * Hands each written line first to the live captures, then, if its level reaches the console
 * level, to a coloured stderr logger. The capture list, the level and the logger are
 * function-local statics made at first use, so logging also works while other files' globals are
 * being initialised.
 */
#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

LogLevel& ConsoleLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_st("nalo");
    l->set_pattern("%^[%l]%$ %v");
    return l;
  }();
  return *logger;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(text)});
  // Relies on the enumerators' order: with the console at Error, a Warning stops here and an
  // Exception goes on.
  if (level < ConsoleLevel()) return;
  switch (level) {
    // The text is an argument, not the format string, so braces in a message are printed as they
    // stand.
    case LogLevel::Info: Console().info("{}", text); break;
    case LogLevel::Warning: Console().warn("{}", text); break;
    case LogLevel::Error: Console().error("{}", text); break;
    case LogLevel::Exception: Console().error("exception: {}", text); break;
  }
}

void Log::SetConsoleLevel(LogLevel level) { ConsoleLevel() = level; }

LogCapture::LogCapture() { Captures().push_back(this); }

// The list holds plain pointers, so a capture must leave it before it dies; erasing by address
// lets captures end in any order.
LogCapture::~LogCapture() { std::erase(Captures(), this); }

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(
      lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level && l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
