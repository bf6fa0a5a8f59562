#pragma once
// The one way the engine reads a whole file from outside: only a regular file (or a link to
// one), never blocking on a FIFO, and never more than a bound, whatever the file says its size
// is. Each reader words its own refusal from the problem (the data files, the pictures and the
// player's files each say it their way).

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

enum class FileProblem {
  None,
  Missing,     // nothing at the path
  CannotOpen,  // there, but the system refuses to open it
  Directory,
  NotRegular,  // a FIFO, a device, a socket
  TooLarge,    // more than the bound
  CannotRead,  // opened, but looking at or reading it failed
};

struct FileRead {
  FileProblem problem = FileProblem::None;
  int systemError = 0;  // errno of the failed call, for CannotOpen and CannotRead
  std::string bytes;    // the whole file when there is no problem

  [[nodiscard]] explicit operator bool() const { return problem == FileProblem::None; }
};

// Reads at most `maxBytes` + 1 bytes: one past the bound is enough to know the file is too large.
[[nodiscard]] FileRead ReadBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
// The same into `read`, whose bytes keep their room: a caller reading often reuses one.
void ReadBoundedFileInto(const std::filesystem::path& path, std::uintmax_t maxBytes, FileRead& read);

}  // namespace engine
