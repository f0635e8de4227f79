/*
 * Looks sounds up by name, effects before music, and works out their length from a few header
 * fields without decoding any audio. `FindSound` does the work and keeps each answer; `NeedSound`
 * and `Read` wrap it and differ in how they report a miss.
 */
#include "engine/audio/sound.h"

#include <cstdint>
#include <map>

#include "engine/assets/fields.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace {

/// A little-endian number; 0 when it is not all there.
std::uint64_t NumberAt(std::string_view bytes, std::size_t at, std::size_t size) {
  // Subtracts rather than adds, since `at + size` could wrap around.
  if (at > bytes.size() || size > bytes.size() - at) return 0;
  // Built from the last byte down: 0x10, 0x27 gives 0x2710, or 10000.
  std::uint64_t number = 0;
  while (size-- > 0) number = number << 8 | static_cast<unsigned char>(bytes[at + size]);
  return number;
}

float WavLength(std::string_view bytes) {
  constexpr std::size_t kFirstChunk = 12, kChunkHeader = 8, kByteRateInFormat = 8;
  std::uint64_t bytesPerSecond = 0;
  for (std::size_t at = kFirstChunk; at + kChunkHeader <= bytes.size();) {
    const std::string_view kind = bytes.substr(at, 4);
    const std::uint64_t size = NumberAt(bytes, at + 4, 4);
    at += kChunkHeader;
    if (kind == "fmt ") bytesPerSecond = NumberAt(bytes, at + kByteRateInFormat, 4);
    if (kind == "data") return Share(size, bytesPerSecond);
    // Chunks are padded to an even length: one of 5 bytes takes up 6.
    at += size + size % 2;
  }
  return 0;
}

/// The stream's last page tells how many samples have gone before its end.
float OggLength(std::string_view bytes) {
  constexpr std::size_t kRateInHeader = 12, kSamplesInPage = 6;
  const std::size_t header = bytes.find("\1vorbis");
  // The length is given because the text ends in a zero byte, which would otherwise be dropped
  // from the search.
  const std::size_t lastPage = bytes.rfind(std::string_view("OggS\0", 5));
  if (header == bytes.npos || lastPage == bytes.npos) return 0;
  // 96000 samples at a rate of 48000 last 2 seconds.
  return Share(NumberAt(bytes, lastPage + kSamplesInPage, 8), NumberAt(bytes, header + kRateInHeader, 4));
}

std::optional<Sound> Describe(const std::string& name, bool music) {
  const auto file = AssetFolder() / (music ? "music/" + name + ".ogg" : "sound/" + name + ".wav");
  const std::optional<std::string> bytes = ReadFile(file);
  if (!bytes) return std::nullopt;
  const float length = music ? OggLength(*bytes) : WavLength(*bytes);
  // A damaged sound is still returned, with length 0, so a source never counts as playing it.
  if (length == 0) LogError("{0} is damaged", file.string());
  return Sound{name, file, length, music};
}

}  // namespace

const Sound* FindSound(std::string_view name) {
  static std::map<std::string, std::optional<Sound>> known;
  // A missing sound stays in the map as an empty entry, so its files are not tried again. Map
  // entries do not move as others are added, which keeps the returned pointers good.
  const auto [entry, isNew] = known.try_emplace(std::string(name));
  std::optional<Sound>& sound = entry->second;
  if (isNew) sound = Describe(entry->first, false);
  if (isNew && !sound) sound = Describe(entry->first, true);
  return sound ? &*sound : nullptr;
}

const Sound* NeedSound(std::string_view name) {
  const Sound* sound = FindSound(name);
  if (!sound) LogError("there is no sound \"{0}\"", name);
  return sound;
}

void Read(const FieldValue& value, const Sound*& field) {
  if (!value.Expect(Data::Kind::Scalar, "a sound's name")) return;
  field = FindSound(value.data.text);
  if (!field) value.Fail(Format("there is no sound \"{0}\"", value.data.text));
}
