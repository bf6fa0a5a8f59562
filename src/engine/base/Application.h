#pragma once
// Facts about the running application: its version, where the player's files live, where the
// assets are read from, and the few global settings the system may change (sleep, quality).

#include <filesystem>
#include <string>

namespace engine {

class Application {
 public:
  // The build's version ("major.minor"), the same string in every run of one build.
  [[nodiscard]] static const std::string& Version();

  // The player's data folder: --data-dir, else $XDG_DATA_HOME/nalo, else ~/.local/share/nalo.
  // It is created when it is set.
  [[nodiscard]] static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& folder);
  [[nodiscard]] static std::filesystem::path DefaultDataPath();

  // The folder that scenes, prefabs and resources are read from (--assets, else the source tree's).
  [[nodiscard]] static const std::filesystem::path& AssetsPath();
  static void SetAssetsPath(const std::filesystem::path& folder);
  [[nodiscard]] static std::filesystem::path DefaultAssetsPath();

  // When true the screen never dims or sleeps while the application runs.
  [[nodiscard]] static bool NeverSleep();
  static void SetNeverSleep(bool neverSleep);

  // 0 is the lowest quality; MaxQualityLevel the highest and the default.
  static constexpr int MaxQualityLevel = 2;
  [[nodiscard]] static int QualityLevel();
  static void SetQualityLevel(int level);
  static void DecreaseQualityLevel();

  [[nodiscard]] static int TargetFrameRate();  // frames per second; 0 or less means unbounded
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
