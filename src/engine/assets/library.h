#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content.h"

/// Parses a file under the assets' "content" folder. One that cannot be read is logged and gives `Nothing`.
Data ParseContentFile(const std::filesystem::path& relativePath);

/// Starts parsing the files under content/ on threads of their own, for `Library::Shipped`, so that they are ready by
/// the time that it is first asked for.
void ReadContentAhead();

/// Reads the content ahead while it lasts, and waits for the reading when it goes, so that a game that ends before it
/// needs its content, as one without a display does, does not end beneath the readers.
class ContentReadAhead {
 public:
  ContentReadAhead() { ReadContentAhead(); }
  ContentReadAhead(const ContentReadAhead&) = delete;
  ~ContentReadAhead();
};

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
