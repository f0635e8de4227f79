#pragma once

#include <optional>
#include <string>
#include <vector>

#include "playtest/bot/bot.h"
#include "playtest/driver.h"
#include "playtest/report.h"

struct RunPlan {
  RunSetup setup;
  Bot::Kind bot = Bot::Kind::Player;
  /// On the run's clock. The monkey's restarts add up toward it.
  std::optional<float> seconds;
  int runs = 1;
  /// Each "SECONDS:FILE.png".
  std::vector<std::string> shots;
  std::optional<Vec2i> shotSize;
};

/// Lets a bot play, and reports on the last run.
Report PlayRuns(const RunPlan& plan);
