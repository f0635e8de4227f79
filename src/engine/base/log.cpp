/*
 * Sends lines to a colored stderr logger. Errors are also counted, kept as the latest and passed
 * to the living recorder, if there is one.
 */
#include "engine/base/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {

int errorCount = 0;
std::string lastError;
ErrorRecorder* recorder = nullptr;

spdlog::level::level_enum Translate(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    default: return spdlog::level::err;
  }
}

spdlog::logger& Logger() {
  // The `_st` sink takes no lock, so logging must not happen on two threads at once.
  static spdlog::logger logger = [] {
    spdlog::logger made("swarmhold", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
    made.set_pattern("%^%l%$: %v");
    made.set_level(spdlog::level::warn);
    return made;
  }();
  return logger;
}

}  // namespace

void WriteLog(LogLevel level, const std::string& line) {
  if (level == LogLevel::Error) {
    ++errorCount;
    if (recorder) recorder->Add(line);
    lastError = line;
  }
  // The line goes in as a finished message, not as a pattern, so braces in it are printed as they
  // are.
  Logger().log(Translate(level), line);
}

void SetLogLevel(LogLevel level) { Logger().set_level(Translate(level)); }
int LoggedErrorCount() { return errorCount; }
const std::string& LastLoggedError() { return lastError; }

ErrorRecorder::ErrorRecorder(std::size_t most) : most_(most) { recorder = this; }
ErrorRecorder::~ErrorRecorder() { recorder = nullptr; }

void ErrorRecorder::Add(const std::string& line) {
  // Keeps the earliest lines: with `most_` at 2, a third error is dropped here but still counted.
  if (lines_.size() < most_) lines_.push_back(line);
}
