#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The three copies of the preferences in their folder: the one being written, the current one and the one before it.
/// A save writes and flushes a new copy beside the others before it renames anything, so a crash at any moment leaves
/// a whole copy that holds the last completed save or a newer one.
namespace stored_copies {

using Values = std::map<std::string, std::string>;

/// What was found in a folder.
struct Found {
  /// Nothing when no copy was whole.
  std::optional<Values> values;
  /// True when what was used is older than a copy that turned out damaged, or when nothing could be used.
  bool rolledBack = false;
  /// Where each damaged copy was set aside, by file name.
  std::vector<std::string> keptAs;
};

/// The newest whole copy. A whole copy that a save left unfinished is put in place, as that save would have done.
/// Damaged copies are renamed out of the way and kept.
Found LoadNewest(const std::filesystem::path& folder);

/// Stores `values` as the current copy. Empty on success, else which step failed and why.
std::string Replace(const std::filesystem::path& folder, const Values& values);

}  // namespace stored_copies
