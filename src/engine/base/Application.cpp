/*
 * Keeps the application's folders and settings in one state object that the getters and setters
 * share. The folders start empty and take their defaults when first read, unless a setter came
 * before. Sleep, quality and frame rate are only stored here, for other code to read and act on.
 */
#include "engine/base/Application.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

struct ApplicationState {
  std::filesystem::path dataPath;
  std::filesystem::path assetsPath;
  bool neverSleep = false;
  int qualityLevel = Application::MaxQualityLevel;
  int targetFrameRate = 60;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

const std::string& Application::Version() {
  static const std::string version = NALO_VERSION;
  return version;
}

std::filesystem::path Application::DefaultDataPath() {
  // An empty variable counts as unset; otherwise the result would be the relative path "nalo".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "nalo";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "nalo";
  }
  return std::filesystem::current_path() / "nalo-data";
}

const std::filesystem::path& Application::PersistentDataPath() {
  // Goes through the setter so that the default folder is created too.
  if (State().dataPath.empty()) SetPersistentDataPath(DefaultDataPath());
  return State().dataPath;
}

void Application::SetPersistentDataPath(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Log::Error("Cannot create the data folder '{}': {}", folder.string(), error.message());
  // Stored even when creation failed; the log line is the only sign of that.
  State().dataPath = folder;
}

std::filesystem::path Application::DefaultAssetsPath() { return NALO_DEFAULT_ASSETS_DIR; }

const std::filesystem::path& Application::AssetsPath() {
  // Unlike the data folder, this one is not created.
  if (State().assetsPath.empty()) State().assetsPath = DefaultAssetsPath();
  return State().assetsPath;
}

void Application::SetAssetsPath(const std::filesystem::path& folder) { State().assetsPath = folder; }

bool Application::NeverSleep() { return State().neverSleep; }
void Application::SetNeverSleep(bool neverSleep) { State().neverSleep = neverSleep; }

int Application::QualityLevel() { return State().qualityLevel; }
void Application::SetQualityLevel(int level) { State().qualityLevel = std::clamp(level, 0, MaxQualityLevel); }
// At 0 the setter's clamp turns -1 back into 0.
void Application::DecreaseQualityLevel() { SetQualityLevel(State().qualityLevel - 1); }

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

}  // namespace engine
