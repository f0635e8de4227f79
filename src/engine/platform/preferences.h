#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/base/service.h"

/// UTF-8 text and numbers by key, kept in one file. Until `Open` it lives in memory only, so nothing but the real game
/// can touch the player's save.
class Preferences {
 public:
  static Preferences& Current() { return Service<Preferences>(); }

  /// `$XDG_DATA_HOME/<program>`, or else `~/.local/share/<program>`.
  static std::filesystem::path UserFolder(const std::string& program);

  /// Replaces the values with those stored in `folder`. A damaged file is set aside under another name, with a warning,
  /// and the previous good copy is used.
  void Open(const std::filesystem::path& folder);

  /// Writes the values so that a crash at any moment leaves either the old ones or the new. False, with a warning, when
  /// that failed. Without a folder it succeeds and writes nothing.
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
};
