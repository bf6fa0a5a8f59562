#pragma once
// SIGINT and SIGTERM stop `nalo` cleanly: the handler only notes the signal; the frame loops
// read it, end the frame they are in and leave the way a normal quit does, so the engine's
// shutdown saves what is unsaved. `main` then exits with 128 + the signal's number.

#include <string_view>

namespace nalo {

// First thing in main; SDL is told to leave the two signals to us. A second signal of the same
// kind kills the process at once, for a run that no longer reaches the end of its frame.
void InstallStopSignals();

// The signal that asked the run to stop, or 0.
[[nodiscard]] int StopSignal();

// "SIGINT", "SIGTERM".
[[nodiscard]] std::string_view StopSignalName(int signal);

}  // namespace nalo
