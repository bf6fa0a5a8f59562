/*
 * Runs the nalo binary as a child process and hands back what it printed and how it ended. One
 * runner goes through the shell and reads the merged output to its end; the other spawns the
 * binary directly, watches its stdout and signals it on the way. Both turn the raw wait status
 * into one number the same way, and leave status at -1 when popen, pipe or the spawn fails.
 */
#include "NaloProcess.h"

#include "support/TempDir.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app_tests {
namespace {

// An exit with 143 stays 143, while death by SIGTERM (15) gives -15, so a handled signal and a
// fatal one can be told apart.
int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  return WIFSIGNALED(raw) ? -WTERMSIG(raw) : -1;
}

}  // namespace

Result RunNalo(const std::string& arguments) {
  const std::string command = std::string(NALO_BINARY) + " " + arguments + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  result.status = StatusOf(pclose(pipe));
  return result;
}

StoppedRun RunNaloUntil(const std::vector<std::string>& arguments, std::string_view awaited, int signal) {
  StoppedRun run;
  // stderr goes to a file, so that a chatty run never blocks on a pipe nobody reads yet.
  testing_support::TempDir errors;
  const std::string errFile = (errors.Path() / "stderr").string();
  int out[2];
  if (pipe(out) != 0) return run;

  std::vector<std::string> words{NALO_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go, or read() would never report the end of the output
  // after the child exits.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }

  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    run.out.append(buffer, static_cast<size_t>(n));
    // Searches all the text so far, since one read may end in the middle of `awaited`. Reading
    // goes on after the signal to collect the last lines.
    if (!run.signalled && run.out.find(awaited) != std::string::npos) {
      kill(pid, signal);
      run.signalled = true;
    }
  }
  close(out[0]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  run.status = StatusOf(raw);
  std::ifstream err(errFile);
  run.err.assign(std::istreambuf_iterator<char>(err), {});
  return run;
}

}  // namespace app_tests
