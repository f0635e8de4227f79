#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

constexpr std::size_t kChunk = 64 << 10;

class ReadOnly {
 public:
  // Without O_NONBLOCK, opening a pipe that nobody writes to would wait for ever.
  explicit ReadOnly(const std::filesystem::path& file)
      : number(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ReadOnly(const ReadOnly&) = delete;
  ~ReadOnly() {
    if (number >= 0) close(number);
  }

  const int number;
};

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::size_t limit) {
  const ReadOnly input(file);
  struct stat status {};
  if (input.number < 0 || fstat(input.number, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  if (static_cast<std::uintmax_t>(status.st_size) > limit) return std::nullopt;

  // The size is only a hint: the file may grow or shrink while it is read.
  std::string bytes;
  bytes.reserve(status.st_size);
  for (;;) {
    const std::size_t start = bytes.size();
    bytes.resize(start + kChunk);
    const ssize_t got = read(input.number, bytes.data() + start, kChunk);
    bytes.resize(start + std::max<ssize_t>(got, 0));
    if (got == 0) return bytes;
    if (got < 0 && errno != EINTR) return std::nullopt;
    if (bytes.size() > limit) return std::nullopt;
  }
}
