/*
 * Turns a termination signal into an orderly exit: the handler only posts a semaphore, on which a
 * detached thread waits to do the real work.
 */
#include "engine/platform/termination.h"

#include <semaphore.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

sem_t arrived;

/// Posting is one of the few things that a signal handler may safely do.
void Announce(int) { sem_post(&arrived); }

}  // namespace

void CatchTermination(std::mutex& running, std::function<void()> stop) {
  static bool caught = false;
  if (std::exchange(caught, true)) return;
  sem_init(&arrived, 0, 0);
  std::thread([&running, stop = std::move(stop)] {
    while (sem_wait(&arrived) != 0) continue;
    const std::lock_guard whole(running);
    stop();
    // `_Exit` runs no destructors or `atexit` handlers and need not flush, so buffered output is
    // written here.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
  }).detach();

  struct sigaction action {};
  action.sa_handler = Announce;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}
