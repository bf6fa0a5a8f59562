#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string Describe(const std::filesystem::path& path, std::string_view what) {
  return "Cannot " + std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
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

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();

  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = Describe(temporary, "create the temporary file");
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) error = Describe(temporary, "write");
  if (ok && ::fsync(fd) != 0) {
    error = Describe(temporary, "sync");
    ok = false;
  }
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
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = Describe(path, "open");
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) {
    error = Describe(path, "read");
    return std::nullopt;
  }
  return std::move(contents).str();
}

}  // namespace engine
