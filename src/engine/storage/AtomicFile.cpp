/*
 * Replaces whole files by filling a temporary beside the target and renaming it over, and reads
 * files back within a size limit. Reading is left to ReadBoundedFileInto, whose problem codes
 * become sentences here. The names TemporaryName builds and the pattern RemoveStaleTemporaries
 * looks for must change together, or leftovers would stay and other files might match.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/base/FileRead.h"
#include "engine/base/Log.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Words the current errno, so it has to run straight after the failing call, before a cleanup such
// as close or unlink can overwrite the number.
std::string Describe(const std::filesystem::path& path, std::string_view what) {
  return "Cannot " + std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  // write may take fewer bytes than asked, so the loop drops what was taken and goes on: of 10
  // bytes, a write of 4 leaves 6. A call interrupted by a signal is simply repeated.
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// "FOLDER/.NAME.XXXXXX" for mkstemp, in a buffer that keeps its room from one save to the next
// (a save on a frame of play allocates nothing); `folderEnd` is where FOLDER ends.
std::string& TemporaryName(const std::filesystem::path& path, size_t& folderEnd) {
  // One buffer per thread; the reference handed out is good until the next call on the same
  // thread, which overwrites it.
  thread_local std::string name = [] {
    std::string fresh;
    fresh.reserve(512);
    return fresh;
  }();
  const std::string_view full = path.native();
  const size_t slash = full.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view(".") : full.substr(0, slash);
  const std::string_view file = slash == std::string_view::npos ? full : full.substr(slash + 1);
  // "a/save" gives "a/.save.XXXXXX" and "save" gives "./.save.XXXXXX". For "/save" the folder part
  // is empty and becomes "/", with `folderEnd` 1, and the check below avoids a second slash.
  name.assign(folder.empty() ? std::string_view("/") : folder);
  folderEnd = name.size();
  if (name.back() != '/') name += '/';
  name += '.';
  name += file;
  name += ".XXXXXX";
  return name;
}

void SyncFolderAt(const char* folder) {
  int dirFd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
#ifdef __EMSCRIPTEN__
  // In the browser the player's folder is a copy of IndexedDB's (web/pre.js), which no fsync
  // reaches: writing the copy back is what makes the change durable.
  EM_ASM({
    if (Module.naloPersist) Module.naloPersist();
  });
#endif
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  size_t folderEnd = 0;
  std::string& temporary = TemporaryName(path, folderEnd);

  // mkstemp writes its chosen characters over the X's in place, so `temporary` holds the real name
  // from here on.
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = Describe(temporary, "create the temporary file");
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) error = Describe(temporary, "write");
  // The bytes must be on disk before the rename, or a power cut could leave the target's name on
  // an incomplete file.
  if (ok && ::fsync(fd) != 0) {
    error = Describe(temporary, "sync");
    ok = false;
  }
  // Closed whatever happened before; a failure here is reported only when there is no earlier
  // error to keep.
  if (::close(fd) != 0 && ok) {
    error = Describe(temporary, "close");
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Describe(path, "replace");
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename is only durable once the folder's entry is on disk too.
  temporary.resize(folderEnd);
  SyncFolderAt(temporary.c_str());
  return true;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                           std::string& error) {
  FileRead read;
  if (!ReadRegularFileInto(path, maxBytes, read, error)) return std::nullopt;
  return std::move(read.bytes);
}

bool ReadRegularFileInto(const std::filesystem::path& path, std::uintmax_t maxBytes, FileRead& read,
                         std::string& error) {
  ReadBoundedFileInto(path, maxBytes, read);
  // Describe takes its text from errno, so the number saved by the read is put back first.
  errno = read.systemError;
  switch (read.problem) {
    case FileProblem::None:
      return true;
    case FileProblem::Missing:
    case FileProblem::CannotOpen:
      error = Describe(path, "open");
      break;
    case FileProblem::Directory:
      error = "'" + path.string() + "' is a directory";
      break;
    case FileProblem::NotRegular:
      error = "'" + path.string() + "' is not a regular file";
      break;
    case FileProblem::TooLarge:
      error = "'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes";
      break;
    case FileProblem::CannotRead:
      error = Describe(path, "read");
      break;
  }
  return false;
}

void SyncFolder(const std::filesystem::path& folder) { SyncFolderAt(folder.empty() ? "." : folder.c_str()); }

void RemoveStaleTemporaries(const std::filesystem::path& folder, std::filesystem::file_time_type before) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // mkstemp's six characters after the last dot, and a name before them.
    const std::size_t dot = name.rfind('.');
    // The shortest match is like ".s.Ab12Cd": 9 characters, with the last dot at 2, which is 9 -
    // 7.
    const bool temporary = name.size() > 8 && name[0] == '.' && dot == name.size() - 7 && dot > 1 &&
                           std::all_of(name.begin() + dot + 1, name.end(), [](char c) { return std::isalnum(uint8_t(c)); });
    std::error_code entryEc;
    if (!temporary || !entry.is_regular_file(entryEc)) continue;
    const auto changed = entry.last_write_time(entryEc);
    // A file whose time cannot be read stays, as does one changed exactly at `before`.
    if (entryEc || changed >= before) continue;
    std::filesystem::remove(entry.path(), entryEc);
    if (!entryEc) Log::Info("Removed '{}', left by a save that did not finish.", entry.path().string());
  }
}

}  // namespace engine
