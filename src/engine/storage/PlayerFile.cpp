/*
 * Loads, saves and deletes a player's file together with its backup. Loading and saving both judge
 * a file by a size-bounded read followed by the caller's `check`. Loading tries the main file,
 * then the backup; its result carries a flag and a report but no bytes, which go only to `check`.
 * Saving first copies a good old file to the backup or renames a damaged one aside, and only then
 * replaces it.
 */
#include "engine/storage/PlayerFile.h"

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// What trying one path came to. Refused means no regular file was seen there (a directory, say),
// and it is left in place. Damaged is a regular file that could not be read, was too large or
// failed `check`; loading tries to move it aside.
struct Attempt {
  enum class State { Missing, Good, Refused, Damaged } state;
  std::string problem;
};

Attempt Try(const PlayerFile& file, const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {Attempt::State::Missing, {}};
  std::string problem;
  // Called even when the status shows something other than a regular file, because this call words
  // the problem that Refused reports.
  std::optional<std::string> bytes = ReadRegularFile(path, file.maxBytes, problem);
  if (!std::filesystem::is_regular_file(status)) return {Attempt::State::Refused, problem};
  if (bytes && file.check(*bytes, problem)) return {Attempt::State::Good, {}};
  return {Attempt::State::Damaged, problem};
}

// The number N of a name "NAME.damaged-N", or 0 for any other name.
long DamagedNumber(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  std::string_view digits = name.substr(prefix.size());
  // Nine digits fit even a 32-bit long, so stol cannot overflow. With the prefix "save.damaged-",
  // "save.damaged-12" gives 12, while "save.damaged-" and "save.damaged-1x" give 0.
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(uint8_t(c)); })) {
    return 0;
  }
  return std::stol(std::string(digits));
}

// Renames `path` to the next NAME.damaged-N beside it and drops all but the newest copies.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  const std::string prefix = path.filename().string() + ".damaged-";
  std::vector<std::pair<long, std::filesystem::path>> copies;
  long highest = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (long n = DamagedNumber(entry.path().filename().string(), prefix); n > 0) {
      copies.emplace_back(n, entry.path());
      highest = std::max(highest, n);
    }
  }
  // Numbers go on from the highest and gaps are not filled, so a larger number is a newer copy:
  // beside 3 and 5 the next is 6.
  const std::filesystem::path target = path.parent_path() / (prefix + std::to_string(highest + 1));
  if (std::rename(path.c_str(), target.c_str()) != 0) {
    error = "cannot rename it to '" + target.string() + "': " + std::strerror(errno);
    return std::nullopt;
  }
  for (const auto& [n, copy] : copies) {
    // Reached only after the rename worked, so a failed move costs no older copy. If
    // kKeptDamagedCopies were 3 and the highest 5, the new copy would be 6 and those up to 3 would
    // go, leaving 4, 5 and 6.
    if (n <= highest + 1 - kKeptDamagedCopies) std::filesystem::remove(copy, ec);
  }
  SyncFolder(folder);
  return target;
}

// The file being replaced is read into the same room at every save (a save during play then
// allocates nothing for it); room for a file of up to kKeptReadBytes is kept.
constexpr std::size_t kKeptReadBytes = std::size_t(1) << 20;
FileRead& ReadBuffer() {
  thread_local FileRead read;
  return read;
}

// What became of a damaged file, for the report.
std::string Kept(const std::filesystem::path& path) {
  std::string error;
  // The move happens while the report is being worded, so a load that finds damage changes the
  // folder.
  std::optional<std::filesystem::path> kept = MoveAside(path, error);
  return kept ? fmt::format("it was kept as '{}'", kept->string())
              : fmt::format("it stays where it is, as it could not be moved aside ({})", error);
}

}  // namespace

std::filesystem::path PlayerFile::BackupPath() const {
  if (!backup.empty()) return backup;
  return path.string() + ".bak";
}

PlayerFileLoad LoadPlayerFile(const PlayerFile& file) {
  const Attempt main = Try(file, file.path);
  if (main.state == Attempt::State::Good) return {true, {}};
  const std::filesystem::path backupPath = file.BackupPath();
  // This can be the second call of `check` in one load, after it turned down the main file's
  // bytes, so it must not depend on what that first call left behind.
  const Attempt backup = Try(file, backupPath);
  // With neither file there, as before a first save, there is nothing to report.
  if (main.state == Attempt::State::Missing && backup.state == Attempt::State::Missing) return {false, {}};

  std::string report;
  switch (main.state) {
    case Attempt::State::Missing:
      report = fmt::format("The {} '{}' is missing", file.description, file.path.string());
      break;
    case Attempt::State::Refused:
      report = fmt::format("The {} cannot be read: {}", file.description, main.problem);
      break;
    default:
      report = fmt::format("The {} '{}' is damaged ({}); {}", file.description, file.path.string(), main.problem,
                           Kept(file.path));
  }
  switch (backup.state) {
    case Attempt::State::Good:
      // The backup is not copied back to the main path. If nothing is left at that path, the next
      // save finds no old file to copy and leaves this backup as it is.
      return {true, fmt::format("{}; starting from its backup '{}'.", report, backupPath.string())};
    case Attempt::State::Missing:
      report += "; there is no backup";
      break;
    case Attempt::State::Refused:
      report += fmt::format("; its backup cannot be read either: {}", backup.problem);
      break;
    default:
      report += fmt::format("; its backup '{}' is damaged too ({}); {}", backupPath.string(), backup.problem,
                            Kept(backupPath));
  }
  return {false, fmt::format("{}; starting from fresh {}.", report, file.description)};
}

bool SavePlayerFile(const PlayerFile& file, std::string_view bytes, std::string& error) {
  // Refused before the disk is touched: a file over the limit would count as damaged at the next
  // load.
  if (bytes.size() > file.maxBytes) {
    error = fmt::format("the {} take {} bytes, more than the {} its file '{}' may hold", file.description,
                        bytes.size(), file.maxBytes, file.path.string());
    return false;
  }
  std::error_code ec;
  // Kept apart from `error`, since a backup that fails does not stop the save.
  std::string backupError;
  if (std::filesystem::is_regular_file(file.path, ec)) {
    std::string problem;
    FileRead& old = ReadBuffer();
    // The old file is checked again before it is copied, so that a damaged one does not replace a
    // good backup.
    if (ReadRegularFileInto(file.path, file.maxBytes, old, problem) && file.check(old.bytes, problem)) {
      const std::filesystem::path madeBackup = file.backup.empty() ? file.BackupPath() : std::filesystem::path();
      (void)WriteFileAtomically(file.backup.empty() ? madeBackup : file.backup, old.bytes, backupError);
    } else {
      std::string moveError;
      std::optional<std::filesystem::path> kept = MoveAside(file.path, moveError);
      // The save stops here, because writing on would destroy the only copy of the damaged file.
      if (!kept) {
        error = fmt::format("'{}' is damaged ({}) and is not replaced: {}", file.path.string(), problem, moveError);
        return false;
      }
      Log::Error("The {} '{}' was damaged ({}); it was kept as '{}' before saving.", file.description,
                 file.path.string(), problem, kept->string());
    }
  }
  // Room for a usual file stays; a huge one read once is not kept.
  if (ReadBuffer().bytes.capacity() > kKeptReadBytes) ReadBuffer().bytes = std::string();
  if (!WriteFileAtomically(file.path, bytes, error)) return false;
  // Logged only when the save itself went through: a failed save says enough on its own.
  if (!backupError.empty()) {
    Log::Error("The last good {} could not be kept as a backup: {}", file.description, backupError);
  }
  return true;
}

bool DeletePlayerFile(const PlayerFile& file, std::string& error) {
  for (const std::filesystem::path& path : {file.path, file.BackupPath()}) {
    std::error_code ec;
    // A file that is not there is no error for remove, so a missing backup does not make the
    // deletion fail. Copies named ".damaged-N" are left alone.
    std::filesystem::remove(path, ec);
    if (ec) {
      error = fmt::format("'{}' could not be deleted: {}", path.string(), ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace engine
