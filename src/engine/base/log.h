#pragma once

#include "engine/base/format.h"

// The log goes to stderr.

enum class LogLevel { Info, Warning, Error };

void WriteLog(LogLevel level, const std::string& line);

/// Lines below `level` are dropped. Warnings and errors are shown by default.
void SetLogLevel(LogLevel level);

/// How many errors this process has logged, and the latest of them.
int LoggedErrorCount();
const std::string& LastLoggedError();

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
