#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/service.h"

/// UTF-8 text and numbers by key, kept in one file. Until `Open` it lives in memory only, so nothing but the real game
/// can touch the player's save.
class Preferences {
 public:
  static Preferences& Current() { return Service<Preferences>(); }

  /// `$XDG_DATA_HOME/<program>`, or else `.local/share/<program>` in the home folder, which `$HOME` names or else the
  /// user database. Nothing when there is no home folder.
  static std::optional<std::filesystem::path> UserFolder(const std::string& program);

  /// Replaces the values with the newest whole copy stored in `folder`. A damaged copy is set aside under another name,
  /// with a warning, and an older one is used.
  void Open(const std::filesystem::path& folder);
  /// For a player without a home folder: the values stay in memory, and `Unsaved` says so.
  void OpenNowhere() { unsaved_ = true; }
  bool Unsaved() const { return unsaved_; }

  /// What `Open` fell back on because the newer copies were damaged.
  enum class Fallback { None, PreviousCopy, Nothing };
  Fallback FellBack() const { return fellBack_; }
  /// The names under which `Open` kept the damaged copies, beside the others.
  const std::vector<std::string>& DamagedCopies() const { return damagedCopies_; }

  /// Writes the values so that a crash at any moment leaves either the old ones or the new. False, with a warning that
  /// names the step that failed, when that failed. Without a folder it succeeds and writes nothing.
  bool Save();
  bool LastSaveFailed() const { return saveFailed_; }

  bool Has(const std::string& key) const { return values_.contains(key); }
  std::string Text(const std::string& key, const std::string& fallback = {}) const;
  int Int(const std::string& key, int fallback = 0) const;

  // Changes stay in memory until `Save`.
  void SetText(const std::string& key, std::string value) { values_[key] = std::move(value); }
  void SetInt(const std::string& key, int value) { SetText(key, std::to_string(value)); }
  void Erase(const std::string& key) { values_.erase(key); }
  void Clear() { values_.clear(); }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::string> values_;
  bool saveFailed_ = false;
  bool unsaved_ = false;
  Fallback fellBack_ = Fallback::None;
  std::vector<std::string> damagedCopies_;
};
