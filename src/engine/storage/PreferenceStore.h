#pragma once
// The player's stored preferences: a typed key-value store kept in one JSON object in the data
// folder ("prefs.json"). Values live in memory; nothing reaches the disk until Save(), which
// replaces the whole file atomically (WriteFileAtomically), so a crash leaves the old file or
// the new one. The file maps each key to a JSON integer (an int), a JSON number with a fraction
// or exponent (a float; written with a ".0" when whole) or a JSON string, so every value keeps
// its kind across a save. The file is kept like the progress files (engine/storage/PlayerFile.h):
// each save keeps the file it replaces as "prefs.json.bak"; a file that cannot be read as such
// an object is moved aside ("prefs.json.damaged-N") and the store starts from the backup, or
// empty when there is none good, with one logged error.
//
// Kinds on reading: GetInt answers only for int values (a float is never silently truncated),
// GetFloat answers for floats and for ints (as the nearest float), GetString only for strings;
// any other combination, or a missing key, gives the caller's default. Setting a key replaces
// its value and its kind.

#include <cstdint>
#include "engine/storage/PlayerFile.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  // A larger file is damaged, and Save refuses to write one.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(16) << 20;

  // Loads `file` (or its backup) when it exists; a missing file is an empty store and no error.
  explicit PreferenceStore(std::filesystem::path file);

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  PreferenceStore(PreferenceStore&&) = default;
  PreferenceStore& operator=(PreferenceStore&&) = default;

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

  // Keys and string values are UTF-8 (any characters, including an empty key); a key or value
  // that is not valid UTF-8 cannot be written to JSON and is refused with a logged error.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);  // NaN and infinities are refused (no JSON form)
  void SetString(std::string_view key, std::string_view value);

  [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value to the file. On failure logs an error naming the file, keeps the values
  // (and isDirty()) as they were, leaves the old file untouched and returns false. When nothing
  // changed since the file was last read or written intact, it returns true without writing.
  bool Save();

  // True when the store holds changes that Save has not written yet.
  [[nodiscard]] bool isDirty() const { return dirty_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  void Load();
  // Adds the values of the JSON object `text` to `values`, or fails with the problem in `error`.
  static bool Parse(std::string_view text, Values& values, std::string& error);
  [[nodiscard]] PlayerFile File(std::function<bool(std::string_view, std::string&)> check) const;
  void Set(std::string_view key, Value value);
  [[nodiscard]] const Value* Find(std::string_view key) const;

  std::filesystem::path file_;
  Values values_;
  bool dirty_ = false;
  bool fileMatches_ = false;  // the file on disk holds exactly values_
};

}  // namespace engine
