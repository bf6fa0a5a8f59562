#pragma once
// One progress record in memory and its file in the data folder ("levels.dat",
// "configuration.dat"), kept the same way for every record and by the same policy as the
// preferences (engine/storage/PlayerFile.h): a missing file is fresh progress; a damaged one is
// moved aside and the game starts from the backup of the last good file, or afresh when that is
// damaged too, with one logged exception; saving keeps the file it replaces as the backup and
// replaces the file atomically, so a crash leaves the old file or the new one.
//
// A module that owns a record derives from ProgressStore<Record>: it holds the record as
// `saveData` and gets the file operations its callers use (SavePath, LoadSettingsInternal,
// SaveSettingsInternal, Progress).

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/storage/PlayerFile.h"
#include "serialization/NrbfLimits.h"

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nalo {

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

  // The stored record, from its file or its backup; a fresh one when neither is there (silently)
  // or neither is good (with one logged exception saying where the damaged copies are).
  [[nodiscard]] static Record LoadSettingsInternal() {
    std::optional<Record> data;
    const engine::PlayerFileLoad load = engine::LoadPlayerFile(File([&data](std::string_view bytes, std::string& error) {
      data = Record::Deserialize(bytes, error);
      return data.has_value();
    }));
    if (!load.report.empty()) engine::Log::Exception(load.report);
    Record loaded = load.found ? std::move(*data) : Record{};
    // A warm-up for the saves made during play: the file's paths, and a stream buffer grown to
    // this record's size and then some (the record is written into it, not to the file).
    Kept& kept = KeptForSaving();
    std::string ignored;
    kept.bytes.clear();
    (void)loaded.Serialize(kept.bytes, ignored);
    kept.bytes.reserve(2 * kept.bytes.size() + kRoomBytes);
    return loaded;
  }

  // Replaces the file atomically, keeping the one it replaces as the backup; a failure is
  // logged as an exception and not retried.
  static void SaveSettingsInternal(const Record& record) {
    Kept& kept = KeptForSaving();
    std::string error;
    kept.bytes.clear();
    if (!record.Serialize(kept.bytes, error) || !engine::SavePlayerFile(kept.file, kept.bytes, error)) {
      engine::Log::Exception(fmt::format("Cannot save the {}: {}", Record::kDescription, error));
    }
  }

  [[nodiscard]] const Record& Progress() const { return saveData; }

 protected:
  void SaveSettings() const { SaveSettingsInternal(saveData); }

  // Deletes the file and its backup, for a reset; a failure is logged as an exception. The
  // record in memory is the owner's to renew.
  static void DeleteSaveFile() {
    std::string error;
    if (!engine::DeletePlayerFile(File(&IsGood), error)) engine::Log::Exception(error);
  }

  Record saveData;

 private:
  static constexpr std::size_t kRoomBytes = 4096;

  // What every save of this record reuses: the file (remade when the data folder changes) and
  // the stream's buffer, so that a save during play allocates as little as it can.
  struct Kept {
    std::filesystem::path folder;
    engine::PlayerFile file;
    std::string bytes;
  };
  static Kept& KeptForSaving() {
    static Kept kept{{}, File(&IsGood), {}};
    const std::filesystem::path& folder = engine::Application::PersistentDataPath();
    if (kept.folder.native() != folder.native()) {
      kept.folder = folder;
      kept.file = File(&IsGood);
      kept.file.backup = kept.file.BackupPath();
    }
    return kept;
  }

  static engine::PlayerFile File(std::function<bool(std::string_view, std::string&)> check) {
    return {SavePath(), Record::kDescription, kNrbfMaxStreamBytes, std::move(check)};
  }
  static bool IsGood(std::string_view bytes, std::string& error) { return Record::Deserialize(bytes, error).has_value(); }
};

}  // namespace nalo
