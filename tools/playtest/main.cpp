#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "playtest/content_check.h"
#include "playtest/screens.h"

int main(int argc, char** argv) {
  CLI::App app("Drives Swarmhold without a window, and prints what it found as one JSON object.", "playtest");
  app.require_subcommand(1);
  Report report;

  app.add_subcommand("content", "Load and cross-check every asset")->callback([&] { report = CheckContent(); });

  std::string folder;
  CLI::App* screens = app.add_subcommand("screens", "Write a 1920x1080 PNG of every screen");
  screens->add_option("DIR", folder, "Where the pictures go")->required();
  screens->callback([&] { report = WriteScreens(folder); });

  CLI11_PARSE(app, argc, argv);
  report["errors"] = LoggedErrorCount();
  std::puts(report.dump(-1, ' ', false, Report::error_handler_t::replace).c_str());
  return LoggedErrorCount() > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}
