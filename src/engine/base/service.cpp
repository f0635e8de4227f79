/*
 * Runs the registered shutdown calls newest first, taking each off the list before it runs, so
 * that one may register more.
 */
#include "engine/base/service.h"

#include <vector>

namespace {

std::vector<void (*)()>& ShutDowns() {
  static std::vector<void (*)()> shutDowns;
  return shutDowns;
}

}  // namespace

void AtShutdown(void (*shutDown)()) { ShutDowns().push_back(shutDown); }

void ShutDownServices() {
  while (!ShutDowns().empty()) {
    const auto shutDown = ShutDowns().back();
    ShutDowns().pop_back();
    shutDown();
  }
}
