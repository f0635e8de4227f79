#include "engine/platform/termination.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t requested = 0;

void Request(int) { requested = 1; }

}  // namespace

void CatchTermination() {
  struct sigaction action {};
  action.sa_handler = Request;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

bool TerminationRequested() { return requested != 0; }
