#include "app/StopSignal.h"

#include <csignal>
#include <cstdlib>

namespace nalo {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { g_stopSignal = signal; }

}  // namespace

void InstallStopSignals() {
  // SDL would otherwise turn the signals into a window quit event, which a headless run never reads.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return g_stopSignal; }

std::string_view StopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

}  // namespace nalo
