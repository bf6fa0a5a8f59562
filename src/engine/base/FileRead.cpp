/*
 * Opens a path without blocking, asks the open descriptor what it is, and copies a regular file's
 * bytes in chunks until the end or one byte past the bound. The outcome lands in the FileRead as a
 * problem, and the bytes are kept only when there is none.
 */
#include "engine/base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {

FileRead ReadBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  FileRead read;
  ReadBoundedFileInto(path, maxBytes, read);
  return read;
}

void ReadBoundedFileInto(const std::filesystem::path& path, std::uintmax_t maxBytes, FileRead& read) {
  read.problem = FileProblem::None;
  read.systemError = 0;
  read.bytes.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    read.problem = errno == ENOENT || errno == ENOTDIR ? FileProblem::Missing : FileProblem::CannotOpen;
    read.systemError = errno;
    return;
  }
  struct stat info {};
  // Examines the open descriptor, not the path, so the file checked is the one read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    read.problem = FileProblem::CannotRead;
    read.systemError = errno;
  } else if (S_ISDIR(info.st_mode)) {
    read.problem = FileProblem::Directory;
  } else if (!S_ISREG(info.st_mode)) {
    read.problem = FileProblem::NotRegular;
  } else {
    char buffer[1 << 16];
    while (read.bytes.size() <= maxBytes) {
      // With maxBytes 10, 11 bytes end the loop as TooLarge; after exactly 10, want is 1 and a
      // read of 0 proves the end.
      const auto want =
          static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof buffer, maxBytes + 1 - read.bytes.size()));
      const ssize_t got = ::read(fd, buffer, want);
      // A signal came before any data; the same read is tried again.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        read.problem = FileProblem::CannotRead;
        read.systemError = errno;
        break;
      }
      if (got == 0) break;
      read.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (read.problem == FileProblem::None && read.bytes.size() > maxBytes) read.problem = FileProblem::TooLarge;
  }
  ::close(fd);
  if (read.problem != FileProblem::None) read.bytes.clear();
}

}  // namespace engine
