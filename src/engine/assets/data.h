#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/name.h"

struct Data;

/// A list's elements or a map's entries. A copy shares them with the original until either is changed through `Edit`,
/// so that an asset merged from its bases holds only what it changes, and the bases' own entries stay where they are.
class DataItems {
 public:
  const Data* begin() const;
  const Data* end() const;
  const Data* data() const { return begin(); }
  std::size_t size() const { return shared_ ? shared_->size() : 0; }
  bool empty() const { return size() == 0; }
  const Data& operator[](std::size_t i) const;

  /// The items for changing, no longer shared with any copy. Elements that another copy holds are not touched, so
  /// pointers into them stay good.
  std::vector<Data>& Edit();

 private:
  std::shared_ptr<std::vector<Data>> shared_;
};

/// A parsed piece of YAML that remembers where it was written.
struct Data {
  enum class Kind { Nothing, Scalar, List, Map };

  Kind kind = Kind::Nothing;
  /// Its key in the map that holds it.
  std::string key;
  std::string text;
  /// A list's elements or a map's entries, in the file's order.
  DataItems items;
  Name file;
  int line = 0;

  /// A map's entry, or null.
  const Data* Find(std::string_view entryKey) const;

  /// Logs "file:line: field: message" as an error.
  void Fail(std::string_view field, std::string_view message) const;
};

inline const Data* DataItems::begin() const { return shared_ ? shared_->data() : nullptr; }
inline const Data* DataItems::end() const { return shared_ ? shared_->data() + shared_->size() : nullptr; }
inline const Data& DataItems::operator[](std::size_t i) const { return (*shared_)[i]; }

/// Text that does not parse is logged and gives `Nothing`.
Data ParseYaml(const std::string& text, Name file);

/// Where and why text did not parse.
struct ParseFault {
  int line = 0;
  std::string message;
};
/// As `ParseYaml`, but hands a fault back instead of logging it, so that it may run on any thread.
Data ParseYamlQuietly(const std::string& text, Name file, ParseFault& fault);
