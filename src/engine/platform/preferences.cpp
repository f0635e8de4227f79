#include "engine/platform/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;

constexpr char kCurrent[] = "preferences";
constexpr char kPrevious[] = "preferences.previous";
constexpr char kUnfinished[] = "preferences.new";

class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags) : number(open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (number >= 0) close(number);
  }

  const int number = -1;
};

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
  const std::string_view body = bytes.substr(lineEnd + 1);
  if (bytes.substr(0, lineEnd) != Checksum(body)) return std::nullopt;
  try {
    return nlohmann::json::parse(body).get<Values>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

bool Exists(const fs::path& file) { return access(file.c_str(), F_OK) == 0; }

void SetAside(const fs::path& file) {
  std::string shelter;
  for (int number = 1; shelter.empty() || Exists(shelter); ++number) {
    shelter = Format("{0}.damaged-{1}", file.string(), number);
  }
  if (rename(file.c_str(), shelter.c_str()) != 0) return LogWarning("{0} is damaged", file.string());
  LogWarning("{0} is damaged; it is kept as {1}", file.string(), shelter);
}

/// Nothing when the file is missing, or is damaged and so has been set aside.
std::optional<Values> LoadOrSetAside(const fs::path& file) {
  if (!Exists(file)) return std::nullopt;
  const std::optional<std::string> bytes = ReadFile(file);
  std::optional<Values> values = bytes ? Decode(*bytes) : std::nullopt;
  if (!values) SetAside(file);
  return values;
}

bool WriteDurably(const fs::path& path, std::string_view bytes) {
  const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
  while (file.number >= 0 && !bytes.empty()) {
    const ssize_t written = write(file.number, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return file.number >= 0 && fsync(file.number) == 0;
}

/// Between the two renames there is no current file, and `Open` then finds the same values in the previous one. On
/// failure `errno` says why.
bool Replace(const fs::path& folder, std::string_view bytes) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const Descriptor directory(folder, O_RDONLY | O_DIRECTORY);
  if (directory.number < 0) return false;
  // Two copies of the game must not share the unfinished file.
  flock(directory.number, LOCK_EX);

  const fs::path current = folder / kCurrent;
  if (!WriteDurably(folder / kUnfinished, bytes)) return false;
  if (LoadOrSetAside(current)) rename(current.c_str(), (folder / kPrevious).c_str());
  if (Exists(current) || rename((folder / kUnfinished).c_str(), current.c_str()) != 0) return false;
  fsync(directory.number);
  return true;
}

}  // namespace

fs::path Preferences::UserFolder(const std::string& program) {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && fs::path(data).is_absolute()) return fs::path(data) / program;
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local/share" / program;
}

void Preferences::Open(const fs::path& folder) {
  folder_ = folder;
  std::optional<Values> values = LoadOrSetAside(folder / kCurrent);
  if (!values) values = LoadOrSetAside(folder / kPrevious);
  values_ = values.value_or(Values());
}

bool Preferences::Save() {
  saveFailed_ = !folder_.empty() && !Replace(folder_, Encode(values_));
  if (saveFailed_) LogWarning("cannot save to {0}: {1}", folder_.string(), std::strerror(errno));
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
  return std::from_chars(text.data(), end, value).ptr == end ? value : fallback;
}
