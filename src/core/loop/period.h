#pragma once

/// Adds `elapsed` to the timer. True when that completes a period, which is then taken off it.
inline bool PeriodPassed(float& timer, float elapsed, float period) {
  timer += elapsed;
  if (timer < period) return false;
  timer -= period;
  return true;
}
