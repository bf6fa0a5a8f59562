#pragma once
// One progress record in memory and its file in the data folder ("levels.dat",
// "configuration.dat"), kept the same way for every record: a missing file is fresh progress; a
// file that cannot be read or is not the record gives fresh progress and one logged exception,
// and stays on disk until the next save; saving replaces the file atomically, so a crash leaves
// the old file or the new one.
//
// A module that owns a record derives from ProgressStore<Record>: it holds the record as
// `saveData` and gets the file operations its callers use (SavePath, LoadSettingsInternal,
// SaveSettingsInternal, Progress).

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace nalo {

// A file this large is no progress file; refusing it spares reading it whole.
inline constexpr std::uintmax_t kMaxProgressFileBytes = 64u << 20;

// A record with its file name, its name in log lines ("level progress") and its stream form.
template <class Record>
concept ProgressRecord = std::default_initializable<Record> && requires(const Record& record, std::string& text) {
  { Record::kFileName } -> std::convertible_to<std::string_view>;
  { Record::kDescription } -> std::convertible_to<std::string_view>;
  { record.Serialize(text, text) } -> std::same_as<bool>;
  { Record::Deserialize(std::string_view(), text) } -> std::same_as<std::optional<Record>>;
};

template <ProgressRecord Record>
class ProgressStore {
 public:
  using SaveData = Record;

  // The data folder joined with the record's file name.
  [[nodiscard]] static std::filesystem::path SavePath() {
    return engine::Application::PersistentDataPath() / Record::kFileName;
  }

  // The stored record; a fresh one when there is no file. An unreadable or foreign file gives a
  // fresh record and one logged exception, and stays on disk until the next save replaces it.
  [[nodiscard]] static Record LoadSettingsInternal() {
    const std::filesystem::path path = SavePath();
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (!exists && !ec) return {};
    std::string error;
    std::optional<Record> data;
    if (ec) {
      error = "cannot look for the file: " + ec.message();
    } else if (std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > kMaxProgressFileBytes) {
      error = "the file is " + std::to_string(size) + " bytes, far more than a progress file holds";
    } else if (std::optional<std::string> bytes = engine::ReadWholeFile(path, error)) {
      data = Record::Deserialize(*bytes, error);
    }
    if (data) return std::move(*data);
    engine::Log::Exception(fmt::format("Cannot read the {} '{}': {}; starting from fresh progress",
                                       Record::kDescription, path.string(), error));
    return {};
  }

  // Replaces the file atomically; a failure is logged as an exception and not retried.
  static void SaveSettingsInternal(const Record& record) {
    std::string bytes;
    std::string error;
    if (!record.Serialize(bytes, error) || !engine::WriteFileAtomically(SavePath(), bytes, error)) {
      engine::Log::Exception(fmt::format("Cannot save the {}: {}", Record::kDescription, error));
    }
  }

  [[nodiscard]] const Record& Progress() const { return saveData; }

 protected:
  void SaveSettings() const { SaveSettingsInternal(saveData); }

  // Deletes the file, for a reset; a failure is logged as an exception. The record in memory is
  // the owner's to renew.
  static void DeleteSaveFile() {
    std::error_code ec;
    std::filesystem::remove(SavePath(), ec);
    if (ec) engine::Log::Exception(fmt::format("{} could not be deleted: {}.", SavePath().string(), ec.message()));
  }

  Record saveData;
};

}  // namespace nalo
