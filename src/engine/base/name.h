#pragma once

#include <string>
#include <string_view>

/// An interned string: making one hashes the text, and after that it copies and compares as a number. Keep the names
/// that are used at every step or hit in constants: `const Name kUpdateTag = "Projectile";`.
class Name {
 public:
  constexpr Name() = default;
  Name(std::string_view text);
  Name(const char* text) : Name(std::string_view(text)) {}
  Name(const std::string& text) : Name(std::string_view(text)) {}

  const std::string& Text() const;
  bool Empty() const { return index_ == 0; }
  /// Small and dense, to index a table. The numbering differs between processes, so never order by it.
  int Index() const { return index_; }

  bool operator==(const Name&) const = default;

 private:
  int index_ = 0;
};
