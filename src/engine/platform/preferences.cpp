/*
 * Finds the player's data folder and serves settings from a map in memory. `Open` fills the map
 * from the stored copies, the getters read only the map, and `Save` hands the whole of it back to
 * `stored_copies`.
 */
#include "engine/platform/preferences.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>

#include "engine/base/log.h"
#include "engine/platform/stored_copies.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUserData[] = ".local/share";

/// Only a whole path counts: a relative one would put the save wherever the game happened to be started from.
std::optional<fs::path> Absolute(const char* path) {
  // A variable that is set but empty is not absolute either, so it counts as unset.
  if (path == nullptr || !fs::path(path).is_absolute()) return std::nullopt;
  return fs::path(path);
}

std::optional<fs::path> HomeFromUserDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? size : 1 << 14);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with `found` null, hence both tests. The entry's strings lie
  // in `buffer`, so the path is copied out before returning.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
  return Absolute(found->pw_dir);
}

}  // namespace

std::optional<fs::path> Preferences::UserFolder(const std::string& program) {
  if (const auto data = Absolute(std::getenv("XDG_DATA_HOME"))) return *data / program;
  std::optional<fs::path> home = Absolute(std::getenv("HOME"));
  if (!home) home = HomeFromUserDatabase();
  if (!home) return std::nullopt;
  return *home / kUserData / program;
}

void Preferences::Open(const fs::path& folder) {
  folder_ = folder;
  stored_copies::Found found = stored_copies::LoadNewest(folder);
  fellBack_ = !found.rolledBack ? Fallback::None : found.values ? Fallback::PreviousCopy : Fallback::Nothing;
  values_ = std::move(found.values).value_or(stored_copies::Values());
  damagedCopies_ = std::move(found.keptAs);
}

bool Preferences::Save() {
  const std::string failure = folder_.empty() ? "" : stored_copies::Replace(folder_, values_);
  saveFailed_ = !failure.empty();
  if (saveFailed_) LogWarning("cannot save to {0}: {1}", folder_.string(), failure);
  return !saveFailed_;
}

std::string Preferences::Text(const std::string& key, const std::string& fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

int Preferences::Int(const std::string& key, int fallback) const {
  const std::string text = Text(key);
  int value = fallback;
  const char* end = text.data() + text.size();
  // `value` keeps the fallback unless a number is parsed: "12" gives 12, while "12x" stops before
  // the end and gives the fallback. Empty text and a number too large for `int` do reach the end,
  // but with `value` untouched.
  return std::from_chars(text.data(), end, value).ptr == end ? value : fallback;
}
