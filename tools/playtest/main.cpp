/*
 * Turns the command line into one call of a playtest command and prints what it returns as a
 * single line of JSON. CLI11 fills the local variables while it parses and then, still inside the
 * parse, runs the callback of the chosen subcommand, so the variables are captured by reference
 * and have to outlive it. Each subcommand's callback assigns the same `report`, to which the error
 * count is added afterwards. The exit status follows that count, not the contents of the report.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "playtest/bench.h"
#include "playtest/content_check.h"
#include "playtest/easel.h"
#include "playtest/run.h"
#include "playtest/screens.h"

namespace {

/// "--paint WxH": also paint the frames in a real window of that size.
void AddPaintOption(CLI::App& command, std::optional<Vec2i>& size) {
  command
      .add_option_function<std::string>(
          "--paint",
          [&size](const std::string& text) {
            // `size` stays empty without the option. A text that ParseSize rejects must not look
            // the same, so it is raised as a ValidationError, which CLI11_PARSE turns into a usage
            // message and an exit code.
            size = ParseSize(text);
            if (!size) throw CLI::ValidationError("--paint", "takes WIDTHxHEIGHT, such as 1280x720");
          },
          "Paint the frames in a real window of WIDTHxHEIGHT, and report the painting's cost")
      ->type_name("WxH");
}

void AddRunOptions(CLI::App& run, RunPlan& plan) {
  RunSetup& setup = plan.setup;
  run.add_option("--map", setup.map, "The map's scene name")->capture_default_str();
  run.add_option("--character", setup.character, "The character's id");
  run.add_option("--class", setup.classIndex, "Archer, Warrior, Magician, Assassin, Summoner")->check(CLI::Range(0, 4));
  run.add_option("--difficulty", setup.difficulty)->check(CLI::Range(0, 6))->capture_default_str();
  run.add_option("--language", setup.language, "Chinese, English")->check(CLI::Range(0, 1));
  run.add_option("--seed", setup.seed)->check(CLI::NonNegativeNumber)->capture_default_str();
  run.add_option("--fps", setup.fps)->check(CLI::Range(5, 1000))->capture_default_str();
  // Left out, `plan.seconds` stays empty and the runner sets no time limit.
  run.add_option("--seconds", plan.seconds, "Stop there");
  run.add_option("--menu-seconds", setup.menuSeconds, "Wait on the main page before each run")
      ->check(CLI::NonNegativeNumber);
  // One argument is split at its commas: "a:3,b" gives the entries "a:3" and "b".
  run.add_option("--give", setup.give, "ID[:LEVEL],...")->delimiter(',');
  run.add_flag("--upgrades", setup.upgrades, "With every permanent upgrade bought");
  run.add_flag("--immortal", setup.immortal, "A killing hit heals the player");
  // This flag and the next write the same field, so a run has one kind of bot even if both are
  // given.
  run.add_flag_callback(
      "--idle", [&plan] { plan.bot = Bot::Kind::Idle; }, "Only close the shop");
  run.add_flag_callback(
      "--monkey", [&plan] { plan.bot = Bot::Kind::Monkey; }, "Press and click at random");
  run.add_option("--runs", plan.runs, "Play that many in one process")->check(CLI::PositiveNumber);
  run.add_option("--shot", plan.shots, "SECONDS:FILE.png");
  run.add_option_function<std::string>(
         "--shot-size",
         [&plan](const std::string& text) {
           plan.shotSize = ParseSize(text);
           if (!plan.shotSize) throw CLI::ValidationError("--shot-size", "takes WIDTHxHEIGHT, such as 1280x720");
         },
         "The shots' size; 1920x1080 by default")
      ->type_name("WxH");
  AddPaintOption(run, setup.paint);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Drives Swarmhold without a window, and prints what it found as one JSON object.", "playtest");
  app.require_subcommand(1);
  Report report;

  app.add_subcommand("content", "Load and cross-check every asset")->callback([&] { report = CheckContent(); });

  // Runner keeps a reference to this plan, which therefore has to live until the callback returns.
  RunPlan plan;
  AddRunOptions(*app.add_subcommand("run", "Let a bot play")->callback([&] { report = PlayRuns(plan); }), plan);

  std::string folder;
  CLI::App* screens = app.add_subcommand("screens", "Write a 1920x1080 PNG of every screen");
  screens->add_option("DIR", folder, "Where the pictures go")->required();
  screens->callback([&] { report = WriteScreens(folder); });

  int enemies = 400, shots = 0;
  std::optional<Vec2i> benchPaint;
  CLI::App* bench = app.add_subcommand("bench", "Time the frames of a heavy fight");
  bench->add_option("--enemies", enemies)->check(CLI::NonNegativeNumber)->capture_default_str();
  bench->add_option("--shots", shots, "Projectiles in flight besides the items' own")->check(CLI::NonNegativeNumber);
  AddPaintOption(*bench, benchPaint);
  bench->callback([&] { report = Bench(enemies, shots, benchPaint); });

  int damageSeed = 1, damageSeeds = 6;
  std::vector<std::string> damageItems;
  CLI::App* damage = app.add_subcommand("damage", "Compare the attacking items at their top levels");
  damage->add_option("--seed", damageSeed, "The first seed")->check(CLI::NonNegativeNumber)->capture_default_str();
  damage->add_option("--seeds", damageSeeds, "Runs for each item, each on the next seed")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  damage->add_option("--item", damageItems, "Only these items (ID,...), against their own median")->delimiter(',');
  damage->callback([&] { report = DamageTable(damageSeed, damageSeeds, damageItems); });

  try {
    // The macro returns from main on a parse error or a request for help, so no JSON is printed
    // then. Other runtime errors, such as a window that cannot be opened, reach the handler below.
    CLI11_PARSE(app, argc, argv);
  } catch (const std::runtime_error& error) {
    LogError("{0}", error.what());
  }
  // After a throw `report` is still null, and indexing by key makes it an object. An array would
  // throw here, so a command has to return an object or null.
  report["errors"] = LoggedErrorCount();
  // Invalid UTF-8, as a file name may contain, is replaced; the default handler would throw and
  // nothing would be printed.
  std::puts(report.dump(-1, ' ', false, Report::error_handler_t::replace).c_str());
  return LoggedErrorCount() > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}
