/*
 * Audits the content, then has a bot play one run after another and reports on the last one that
 * began. A run consists of lives: each gets a new Bot and a new Tally, and only the monkey goes on
 * to a second. PlayToEnd steps the game frame by frame through the Driver, and Resume leads from a
 * finished life into the next. A false result from any of these steps ends all remaining runs.
 */
#include "playtest/run.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/screenshot.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "game/registry/content_audit.h"
#include "playtest/bot/walker.h"
#include "playtest/tally.h"

namespace {

/// Real seconds for which the run's clock may stand still before the game counts as hung.
constexpr double kLongestStandstill = 300;

class Runner {
 public:
  explicit Runner(const RunPlan& plan) : plan_(plan), driver_(plan.setup), shots_(plan.shots) {}

  Report Play() {
    // Three runs from seed 7 use the seeds 7, 8 and 9. The seed is raised in the driver's own copy
    // of the setup, not in the plan.
    for (int run = 0; run < plan_.runs && PlayOne(); ++run) ++driver_.setup.seed;
    Report report = tally_ ? tally_->Summary() : Report::object();
    report.update(driver_.PaintSummary());
    return report;
  }

 private:
  /// False when the game has stopped answering.
  bool PlayOne() {
    float secondsLeft = plan_.seconds.value_or(INFINITY);
    // The old tally is dropped only after the run is entered, so if entering fails the report
    // still describes the run before.
    if (!driver_.EnterRun()) return false;
    tally_.reset();
    for (int life = 0;; ++life) {
      // With seed 7 the lives get bots seeded 7, 1007, 2007 and so on: different, yet repeatable.
      if (!PlayToEnd(*Bot::Make(plan_.bot, driver_.setup.seed + 1000 * life), secondsLeft)) return false;
      secondsLeft -= tally_->Seconds();
      // Given a time limit, the monkey plays on even after a win or defeat. Without one it goes on
      // only if the life ended by leaving the map with no result.
      const bool playsOn = plan_.bot == Bot::Kind::Monkey && secondsLeft > 0 && (plan_.seconds || !tally_->Over());
      if (!playsOn) return true;
      if (!Resume(life)) return false;
    }
  }

  bool PlayToEnd(Bot& bot, float seconds) {
    // The new tally copies from the old one in its constructor, before the assignment destroys the
    // old one.
    tally_ = std::make_unique<Tally>(tally_.get());
    double lastProgress = Clock::RealNow();
    while (Driver::OnMap() && !tally_->Over() && tally_->Seconds() < seconds) {
      const float before = tally_->Seconds();
      bot.Play(1.f / driver_.setup.fps);
      driver_.Step();
      tally_->Observe();
      TakeDueShots();
      // Progress means that the run's clock moved, while the waiting is measured in real time, so
      // menus that hold the run's clock count toward the standstill.
      if (tally_->Seconds() > before) lastProgress = Clock::RealNow();
      if (Clock::RealNow() > lastProgress + kLongestStandstill) {
        LogError("the run has stood still at {0} s", before);
        return false;
      }
    }
    // Releases the direction the bot held, which would otherwise carry over into what follows.
    HoldDirection({0, 0});
    return true;
  }

  /// After the monkey has died, restarted or left. Its lives restart or leave in turn.
  bool Resume(int life) {
    const Scene& scene = Scene::Current();
    for (int frame = 0; frame < 3 * driver_.setup.fps; ++frame) {
      // Odd sums restart and even ones leave: with seed 1, life 0 restarts and life 1 goes to the
      // main page.
      if (tally_->Over() && Driver::OnMap())
        Driver::Click((driver_.setup.seed + life) % 2 ? "Result/Restart" : "Result/MainPage");
      const bool wasLoading = scene.Loading();
      driver_.Step();
      // Acts on the frame in which loading ends. Being on a map then means a restart, so the run
      // is joined; otherwise it has to be entered from the main page.
      if (wasLoading && !scene.Loading()) return Driver::OnMap() ? driver_.JoinRun() : driver_.EnterRun();
    }
    LogError("the run cannot be left");
    return false;
  }

  void TakeDueShots() {
    // For "90:boss.png", atof stops at the colon and gives 90, and the rest is the file. A shot is
    // erased once due, so later lives and runs do not take it again; the time is that of the
    // current life.
    std::erase_if(shots_, [this](const std::string& shot) {
      const bool due = tally_->Seconds() >= std::atof(shot.c_str());
      if (due) SaveScreenshot(shot.substr(shot.find(':') + 1), plan_.shotSize.value_or(Vec2i(kCanvasSize)));
      return due;
    });
  }

  const RunPlan& plan_;
  Driver driver_;
  std::vector<std::string> shots_;
  std::unique_ptr<Tally> tally_;
};

}  // namespace

Report PlayRuns(const RunPlan& plan) {
  {
    // Content with errors could only crash a run, and they are logged by now.
    Engine engine;
    // The block destroys this Engine before Runner and its Driver are built.
    if (AuditContent() > 0) return Report::object();
  }
  return Runner(plan).Play();
}
