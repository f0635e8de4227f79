#pragma once

#include <cstddef>
#include <string>

#include "engine/base/handler.h"

struct DownloadResult {
  /// Empty after a failure.
  std::string bytes;
  /// Why it failed; empty after a success.
  std::string error;

  bool Succeeded() const { return error.empty(); }
};

struct DownloadLimits {
  std::size_t bytes = 4 << 20;
  float seconds = 15;
};

/// Fetches an http or https address while the frames go on, and calls `done` from a later frame, whatever the outcome.
/// It is abandoned when the handler's owner goes.
void Download(const std::string& url, Handler<const DownloadResult&> done, DownloadLimits limits = {});

/// Lets the downloads make progress. Only `Engine` calls this.
void PollDownloads();
