#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

/// Fills "{0}", "{1}"... whatever the locale. A pattern that does not fit its arguments is logged and comes back as is.
std::string FormatArgs(std::string_view pattern, fmt::format_args arguments);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
  return FormatArgs(pattern, fmt::make_format_args(arguments...));
}

/// One and two decimals, halves away from zero, and never "-0.0".
std::string F1(float value);
std::string F2(float value);
