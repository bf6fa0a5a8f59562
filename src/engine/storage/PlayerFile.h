#pragma once
// How every file that holds what the player has earned or chosen (levels.dat,
// configuration.dat, prefs.json) is kept, so that a damaged one never costs what it held:
//
// - Every save first copies the file it replaces, when that file is good, to NAME.bak (through
//   WriteFileAtomically, like the file itself), so the last good version survives whatever
//   happens to the new one.
// - A file that is damaged (its kind's check refuses it) is never overwritten or deleted: it is
//   moved aside to NAME.damaged-N first, N one past the highest there is, and only the three
//   newest of those are kept. The backup's damaged copies are NAME.bak.damaged-N.
// - Loading takes the file; when it is damaged, unreadable or missing, the backup; when that is
//   damaged too (or there is none), nothing, and the caller starts afresh. What happened and
//   where the damaged copies went is one sentence for the caller to log.
//
// Something that is not a regular file (a directory, a FIFO, a device) is refused and left
// where it is: it holds none of the player's bytes, and moving it is not ours to do.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct PlayerFile {
  std::filesystem::path path;
  std::string_view description;  // in log lines: "level progress", "preferences"
  std::uintmax_t maxBytes;       // a larger file is damaged; a save must not write more
  // True when `bytes` are a good file of this kind (the load keeps what it read from them);
  // else false with the problem in `error`.
  std::function<bool(std::string_view bytes, std::string& error)> check;
  // NAME.bak, given by a caller that keeps the file for many saves (no path is made per save);
  // made from `path` when empty.
  std::filesystem::path backup = {};

  [[nodiscard]] std::filesystem::path BackupPath() const;
};

inline constexpr int kKeptDamagedCopies = 3;

struct PlayerFileLoad {
  bool found = false;  // `check` accepted the file or its backup
  std::string report;  // one sentence for the log when something was wrong; else empty
};

// Reads the file as above. A missing file without a backup is not found, silently.
[[nodiscard]] PlayerFileLoad LoadPlayerFile(const PlayerFile& file);

// Backs up the file being replaced, or moves it aside when it is damaged, then replaces it with
// `bytes` atomically. On failure returns false with a sentence naming the file in `error`; a
// damaged file that cannot be moved aside is not replaced. A backup that cannot be written is
// logged and does not stop the save.
[[nodiscard]] bool SavePlayerFile(const PlayerFile& file, std::string_view bytes, std::string& error);

// Deletes the file and its backup, for a reset; damaged copies stay.
[[nodiscard]] bool DeletePlayerFile(const PlayerFile& file, std::string& error);

}  // namespace engine
