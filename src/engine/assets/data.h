#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/name.h"

/// A parsed piece of YAML that remembers where it was written.
struct Data {
  enum class Kind { Nothing, Scalar, List, Map };

  Kind kind = Kind::Nothing;
  /// Its key in the map that holds it.
  std::string key;
  std::string text;
  /// A list's elements or a map's entries, in the file's order.
  std::vector<Data> items;
  Name file;
  int line = 0;

  /// A map's entry, or null.
  const Data* Find(std::string_view entryKey) const;

  /// Logs "file:line: field: message" as an error.
  void Fail(std::string_view field, std::string_view message) const;
};

/// Text that does not parse is logged and gives `Nothing`.
Data ParseYaml(const std::string& text, Name file);

/// Where and why text did not parse.
struct ParseFault {
  int line = 0;
  std::string message;
};
/// As `ParseYaml`, but hands a fault back instead of logging it, so that it may run on any thread.
Data ParseYamlQuietly(const std::string& text, Name file, ParseFault& fault);
