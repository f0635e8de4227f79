#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content.h"

/// Parses a file under the assets' "content" folder. One that cannot be read is logged and gives `Nothing`.
Data ParseContentFile(const std::filesystem::path& relativePath);

/// A scene's `index`, or -1.
int IndexOfScene(const Template& scene);

/// Parsed assets by table and name. Each is merged with its bases when it is first asked for.
class Library {
 public:
  /// What is not found here is looked for in `fallback`.
  explicit Library(Library* fallback = nullptr) : fallback_(fallback) {}

  /// The files under content/, parsed once for the process.
  static Library& Shipped();

  /// Takes the assets of a parsed file.
  void Add(Table table, Data file);
  /// Null when there is none.
  const Template* Find(Table table, std::string_view name);
  std::vector<std::string> Names(Table table) const;

 private:
  enum class Stage { Parsed, Merging, Merged };
  struct Entry {
    Template asset;
    Stage stage = Stage::Parsed;
    bool abstract = false;
  };
  struct Shelf {
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::string> order;
  };

  void ApplyBases(Table table, Data& data);
  const Template* FindBase(Table table, const Data& name);

  Library* fallback_;
  std::array<Shelf, 4> shelves_;
};
