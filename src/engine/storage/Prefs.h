#pragma once
// The running engine's stored preferences, for component code: Prefs::GetString("Nalo_GameVersion", "0.0").

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

class Prefs {
 public:
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.f);
  [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  [[nodiscard]] static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store to disk now (it is also written when the engine shuts down).
  static bool Save();

  // Set by the engine that owns the store.
  static void SetCurrent(PreferenceStore* store);
};

}  // namespace engine
