#include "engine/platform/stored_copies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/log.h"

namespace stored_copies {
namespace {

namespace fs = std::filesystem;

constexpr char kCurrent[] = "preferences";
constexpr char kPrevious[] = "preferences.previous";
constexpr char kUnfinished[] = "preferences.new";
/// Far above what play stores; a larger file is damaged, and is set aside without being read.
constexpr std::size_t kLargestFile = 16 << 20;

class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags) : number(open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (number >= 0) close(number);
  }

  /// Closes now, as a write's last error may only show here.
  bool Close() { return close(std::exchange(number, -1)) == 0; }

  int number = -1;
};

/// Which step failed, with the reason that `errno` gives.
std::string Failed(std::string_view step) { return Format("{0}: {1}", step, std::strerror(errno)); }

/// FNV-1a, which notices damage that still parses.
std::string Checksum(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
  return Format("{0:016x}", hash);
}

/// A line with the checksum of the rest, which is a JSON object of strings.
std::string Encode(const Values& values) {
  const std::string body = nlohmann::json(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  return Checksum(body) + "\n" + body;
}

std::optional<Values> Decode(std::string_view bytes) {
  const std::size_t lineEnd = bytes.find('\n');
  if (lineEnd == bytes.npos) return std::nullopt;
  const std::string_view body = bytes.substr(lineEnd + 1);
  if (bytes.substr(0, lineEnd) != Checksum(body)) return std::nullopt;
  try {
    return nlohmann::json::parse(body).get<Values>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

/// Also true for a link that leads nowhere.
bool Exists(const fs::path& file) {
  struct stat status {};
  return lstat(file.c_str(), &status) == 0;
}

std::optional<Values> Load(const fs::path& file) {
  const std::optional<std::string> bytes = ReadFile(file, kLargestFile);
  return bytes ? Decode(*bytes) : std::nullopt;
}

/// Renames a damaged copy to the first free `<name>.damaged-<n>`. Empty when that failed.
std::string SetAside(const fs::path& file) {
  std::string shelter;
  for (int number = 1; shelter.empty() || Exists(shelter); ++number) {
    shelter = Format("{0}.damaged-{1}", file.string(), number);
  }
  if (rename(file.c_str(), shelter.c_str()) != 0) {
    LogWarning("{0} is damaged, and cannot be set aside: {1}", file.string(), std::strerror(errno));
    return {};
  }
  LogWarning("{0} is damaged; it is kept as {1}", file.string(), shelter);
  return fs::path(shelter).filename().string();
}

/// A copy, or nothing when it is missing or damaged. A damaged one is set aside, and `keptAs` learns where.
std::optional<Values> LoadOrSetAside(const fs::path& file, std::vector<std::string>& keptAs) {
  if (!Exists(file)) return std::nullopt;
  std::optional<Values> values = Load(file);
  if (values) return values;
  if (std::string shelter = SetAside(file); !shelter.empty()) keptAs.push_back(std::move(shelter));
  return std::nullopt;
}

/// Holds the folder's lock, so that two copies of the game take turns.
class LockedFolder {
 public:
  explicit LockedFolder(const fs::path& folder) : folder_(folder), directory_(folder, O_RDONLY | O_DIRECTORY) {
    if (directory_.number < 0) {
      failure = Failed("cannot open the folder");
    } else if (flock(directory_.number, LOCK_EX) != 0) {
      failure = Failed("cannot lock the folder");
    }
  }

  fs::path operator/(const char* name) const { return folder_ / name; }

  /// Makes the renames so far durable.
  std::string Flush() const { return fsync(directory_.number) == 0 ? "" : Failed("cannot flush the folder"); }

  /// Empty while the folder is open and locked.
  std::string failure;

 private:
  fs::path folder_;
  Descriptor directory_;
};

std::string WriteUnfinished(const LockedFolder& folder, std::string_view bytes) {
  // Whatever stands there goes first, so that nothing is written through a link or into a folder.
  std::error_code error;
  fs::remove_all(folder / kUnfinished, error);
  if (error) return Format("cannot remove {0}: {1}", kUnfinished, error.message());

  Descriptor file(folder / kUnfinished, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (file.number < 0) return Failed(Format("cannot create {0}", kUnfinished));
  while (!bytes.empty()) {
    const ssize_t written = write(file.number, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return Failed(Format("cannot write {0}", kUnfinished));
    if (written > 0) bytes.remove_prefix(written);
  }
  if (fsync(file.number) != 0) return Failed(Format("cannot flush {0}", kUnfinished));
  return file.Close() ? "" : Failed(Format("cannot close {0}", kUnfinished));
}

/// Moves the whole unfinished copy into place. Between the two renames there is no current copy, and the unfinished
/// one is then still the newest whole copy.
std::string PutInPlace(const LockedFolder& folder, std::vector<std::string>& keptAs) {
  const fs::path current = folder / kCurrent, previous = folder / kPrevious;
  if (LoadOrSetAside(current, keptAs)) {
    // A damaged previous copy is kept like the others, and anything else that stands there is moved away.
    if (!LoadOrSetAside(previous, keptAs) && Exists(previous)) return Format("cannot set {0} aside", kPrevious);
    if (rename(current.c_str(), previous.c_str()) != 0) {
      return Failed(Format("cannot rename {0} to {1}", kCurrent, kPrevious));
    }
  }
  if (Exists(current)) return Format("cannot set the damaged {0} aside", kCurrent);
  if (rename((folder / kUnfinished).c_str(), current.c_str()) != 0) {
    return Failed(Format("cannot rename {0} to {1}", kUnfinished, kCurrent));
  }
  return folder.Flush();
}

}  // namespace

Found LoadNewest(const fs::path& folder) {
  Found found;
  if (!Exists(folder)) return found;
  const LockedFolder locked(folder);
  if (!locked.failure.empty()) LogWarning("{0}: {1}", folder.string(), locked.failure);

  // A copy that a crash left unfinished is not damage: a save simply did not complete.
  found.values = Load(locked / kUnfinished);
  if (found.values) {
    if (const std::string failure = PutInPlace(locked, found.keptAs); !failure.empty()) {
      LogWarning("cannot finish the last save in {0}: {1}", folder.string(), failure);
    }
    return found;
  }
  found.values = LoadOrSetAside(locked / kCurrent, found.keptAs);
  if (found.values) return found;
  found.values = LoadOrSetAside(locked / kPrevious, found.keptAs);
  found.rolledBack = !found.keptAs.empty();
  return found;
}

std::string Replace(const fs::path& folder, const Values& values) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Format("cannot create the folder: {0}", error.message());
  const LockedFolder locked(folder);
  if (!locked.failure.empty()) return locked.failure;
  if (std::string failure = WriteUnfinished(locked, Encode(values)); !failure.empty()) return failure;
  std::vector<std::string> keptAs;
  return PutInPlace(locked, keptAs);
}

}  // namespace stored_copies
