/*
 * Builds a table of an enum's names at compile time, by instantiating one function template per
 * number and cutting the name out of that function's own signature. Lookups from value to name and
 * back both read the table.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

// The names of an enum's values from 0 to 47, as the compiler spells them.

namespace enum_detail {

inline constexpr std::size_t kMostValues = 48;

template <auto Value>
constexpr std::string_view Spell() {
  std::string_view text = __PRETTY_FUNCTION__;
  // From "Value = LogLevel::Info" the cuts leave "Info". A number without an enumerator is spelled
  // as a cast, such as "(LogLevel)7", which leaves "7"; the leading digit marks it as unnamed.
  text.remove_prefix(text.find("Value = ") + std::string_view("Value = ").size());
  text = text.substr(0, text.find_first_of(";]"));
  text.remove_prefix(text.find_last_of(":)") + 1);
  const bool unnamed = text[0] >= '0' && text[0] <= '9';
  return unnamed ? std::string_view() : text;
}

template <class E, std::size_t... Values>
constexpr auto SpellAll(std::index_sequence<Values...>) {
  return std::array{Spell<static_cast<E>(Values)>()...};
}

}  // namespace enum_detail

/// Indexed by value; empty where no enumerator has that value.
template <class E>
inline constexpr auto kEnumNames = enum_detail::SpellAll<E>(std::make_index_sequence<enum_detail::kMostValues>());

template <class E>
constexpr std::string_view EnumName(E value) {
  // A negative value wraps to a huge index, so the one bound check covers both ends.
  const auto index = static_cast<std::size_t>(value);
  return index < kEnumNames<E>.size() ? kEnumNames<E>[index] : std::string_view();
}

template <class E>
constexpr std::optional<E> EnumNamed(std::string_view name) {
  // An empty name would match the first gap in the table, so it never enters the loop.
  for (std::size_t i = 0; i < kEnumNames<E>.size() && !name.empty(); ++i) {
    if (kEnumNames<E>[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}
