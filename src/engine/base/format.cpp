#include "engine/base/format.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"

namespace {

std::string Fixed(float value, int decimals) {
  // A float is good for seven digits; beyond them 0.35f would read as 0.3499999 and round down.
  const double scaled = static_cast<float>(value * std::pow(10., decimals));
  return fmt::format("{:.{}f}", std::round(scaled) / std::pow(10., decimals) + 0., decimals);
}

}  // namespace

std::string FormatArgs(std::string_view pattern, fmt::format_args arguments) {
  try {
    return fmt::vformat(pattern, arguments);
  } catch (const fmt::format_error& error) {
    LogError("cannot format \"{0}\": {1}", pattern, error.what());
    return std::string(pattern);
  }
}

std::string F1(float value) { return Fixed(value, 1); }
std::string F2(float value) { return Fixed(value, 2); }
