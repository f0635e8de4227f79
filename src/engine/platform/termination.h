#pragma once

#include <functional>
#include <mutex>

/// From now on SIGTERM and SIGINT end the process from a thread of their own, without waiting for a frame: as soon as
/// that thread can hold `running`, which the frame loop lets go of only where the game's state is whole (while it
/// paints, which only reads, or waits), it calls `stop` and ends the process. The first call counts.
void CatchTermination(std::mutex& running, std::function<void()> stop);
