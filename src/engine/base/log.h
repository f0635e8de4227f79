#pragma once

#include <vector>

#include "engine/base/format.h"

// The log goes to stderr.

enum class LogLevel { Info, Warning, Error };

void WriteLog(LogLevel level, const std::string& line);

/// Lines below `level` are dropped. Warnings and errors are shown by default.
void SetLogLevel(LogLevel level);

/// How many errors this process has logged, and the latest of them.
int LoggedErrorCount();
const std::string& LastLoggedError();

/// While it lives, keeps the first errors logged, to show them elsewhere than in the log. One at a time.
class ErrorRecorder {
 public:
  explicit ErrorRecorder(std::size_t most);
  ErrorRecorder(const ErrorRecorder&) = delete;
  ~ErrorRecorder();

  const std::vector<std::string>& Lines() const { return lines_; }
  void Add(const std::string& line);

 private:
  std::size_t most_;
  std::vector<std::string> lines_;
};

template <class... Args>
void LogInfo(std::string_view pattern, const Args&... arguments) {
  WriteLog(LogLevel::Info, Format(pattern, arguments...));
}

/// For trouble outside the game, which it survives: a full disk, no sound device.
template <class... Args>
void LogWarning(std::string_view pattern, const Args&... arguments) {
  WriteLog(LogLevel::Warning, Format(pattern, arguments...));
}

/// For a defect in our own code or content. Any error fails a test or a playtest.
template <class... Args>
void LogError(std::string_view pattern, const Args&... arguments) {
  WriteLog(LogLevel::Error, Format(pattern, arguments...));
}
