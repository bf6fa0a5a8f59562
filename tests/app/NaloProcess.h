#pragma once
// Runs the built `nalo` binary as people and scripts do: to its end, or stopped by a signal
// once it has printed a chosen line.

#include <string>
#include <string_view>
#include <vector>

namespace app_tests {

struct Result {
  int status = -1;     // the exit status; minus the signal's number when a signal killed it
  std::string output;  // stdout and stderr together
};

// `arguments` go through the shell, so they may be quoted there.
Result RunNalo(const std::string& arguments);

struct StoppedRun {
  int status = -1;  // as in Result
  bool signalled = false;  // the awaited line came and the signal was sent
  std::string out;
  std::string err;
};

// Starts nalo, sends `signal` once a line of its stdout holds `awaited`, and waits for its end.
StoppedRun RunNaloUntil(const std::vector<std::string>& arguments, std::string_view awaited, int signal);

}  // namespace app_tests
