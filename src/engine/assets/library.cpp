/*
 * Turns the YAML files under content/ into assets merged with their bases. Reader threads parse
 * the files into one shared `Reading`; `Library::Shipped` joins them, logs their faults and
 * shelves the results. An asset stays as parsed until `Find` first asks for it, when its bases are
 * found through `Find` as well, and so merged before it, and laid under it. The entry's stage
 * keeps that from happening twice or going round in a circle. As `Find` changes entries, a library
 * is not for several threads at once.
 */
#include "engine/assets/library.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/assets/fields.h"
#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace {

// The order counts twice: tables are loaded in it, and `FindBase` searches them in it for a base
// that the asset's own table lacks.
constexpr std::pair<Table, const char*> kFolders[] = {{Table::ScriptableObjects, "scriptableobjects"},
                                                      {Table::GameObjects, "gameobject"},
                                                      {Table::Resources, "resources"},
                                                      {Table::Scenes, "scenes"}};

/// The build's link to the sources' content, or, in a copy of the build that has left them behind, its own copy.
const fs::path& ContentFolder() {
  static const fs::path folder = [] {
    const fs::path linked = AssetFolder() / "content";
    std::error_code missing;
    return fs::is_directory(linked, missing) ? linked : AssetFolder() / "content-copy";
  }();
  return folder;
}

/// Relative to the content folder, in alphabetical order.
std::vector<fs::path> YamlFilesIn(const char* folder) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(ContentFolder() / folder, ignored)) {
    if (entry.path().extension() == ".yaml") files.push_back(entry.path().lexically_relative(ContentFolder()));
  }
  // Directories are walked in no fixed order. Sorting makes the log, and which of two assets with
  // the same name is kept, the same on every machine.
  std::ranges::sort(files);
  return files;
}

/// Takes an entry out of a map; `Nothing` when it was not there.
Data Extract(Data& map, std::string_view key) {
  const Data* found = std::ranges::find(map.items, key, &Data::key);
  if (found == map.items.end()) return {};
  // The index is taken before `Edit`, which may move this map to a copy of its items and leave
  // `found` pointing into the old ones.
  const std::ptrdiff_t at = found - map.items.begin();
  std::vector<Data>& items = map.items.Edit();
  Data entry = std::move(items[at]);
  items.erase(items.begin() + at);
  return entry;
}

/// Copies of `over`'s entries share their subtrees with it: only the maps on the way to what `over` changes in
/// `base` are copied.
void Overlay(Data& base, const Data& over) {
  // A key written without a value over an inherited map keeps that map whole.
  if (base.kind == Data::Kind::Map && over.kind == Data::Kind::Nothing) return;
  // Only two maps are merged. A list or scalar replaces what was there entirely, so a list never
  // gains its base's elements.
  if (base.kind != Data::Kind::Map || over.kind != Data::Kind::Map) {
    base = over;
    return;
  }
  // Faults in the merged map as a whole point to the overriding asset, while inherited entries
  // keep the place where they were written.
  base.file = over.file;
  base.line = over.line;
  for (const Data& item : over.items) {
    const Data* inherited = std::ranges::find(base.items, item.key, &Data::key);
    if (inherited == base.items.end()) {
      base.items.Edit().push_back(item);
      continue;
    }
    const std::ptrdiff_t at = inherited - base.items.begin();
    std::vector<Data>& items = base.items.Edit();
    // Over {a: 1, b: 2}, the map {b: remove, c: 3} gives {a: 1, c: 3}.
    if (item.text == "remove") {
      items.erase(items.begin() + at);
    } else {
      Overlay(items[at], item);
    }
  }
}

/// Parsing is most of what the game does before its first picture, and wants nothing from the rest of it.
constexpr unsigned kMostReaders = 4;

/// Files under content/ on their way into `Library::Shipped`.
struct Reading {
  struct File {
    Table table;
    fs::path path;
    Name name;
    Data data;
    ParseFault fault;
    bool unreadable = false;
  };
  bool started = false;
  std::vector<File> files;
  std::atomic<std::size_t> next = 0;
  std::vector<std::thread> readers;
};

Reading& Ahead() {
  static Reading reading;
  return reading;
}

std::string ReadText(const fs::path& relativePath, bool& unreadable) {
  std::ifstream stream(ContentFolder() / relativePath, std::ios::binary);
  unreadable = !stream;
  return stream ? std::string(std::istreambuf_iterator<char>(stream), {}) : std::string();
}

/// Takes files until none is left. Touches nothing but its files, so that it runs beside the rest of the start-up.
void ReadFiles(Reading& reading) {
  // The atomic counter hands each index to one thread, so no two touch the same file. The list
  // itself must not change until the readers are joined.
  for (std::size_t i = reading.next++; i < reading.files.size(); i = reading.next++) {
    Reading::File& file = reading.files[i];
    const std::string text = ReadText(file.path, file.unreadable);
    if (!file.unreadable) file.data = ParseYamlQuietly(text, file.name, file.fault);
  }
}

void JoinReaders(Reading& reading) {
  // A thread still joinable when destroyed ends the process, so this has to run before the static
  // `Reading` goes. Clearing the list makes a second call do nothing.
  for (std::thread& reader : reading.readers) reader.join();
  reading.readers.clear();
}

}  // namespace

ContentReadAhead::~ContentReadAhead() { JoinReaders(Ahead()); }

void ReadContentAhead() {
  Reading& reading = Ahead();
  // Later calls do nothing, so `Library::Shipped` may call this whether or not the reading was
  // begun early. The flag is not atomic: calls must not overlap.
  if (std::exchange(reading.started, true)) return;
  for (const auto& [table, folder] : kFolders) {
    for (const fs::path& file : YamlFilesIn(folder)) {
      reading.files.push_back({table, file, (fs::path("content") / file).string(), {}, {}, false});
    }
  }
  // `hardware_concurrency` may give 0 when the number is unknown, which becomes one reader; 16
  // becomes four. The threads start only now that the list is complete.
  const unsigned readers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostReaders);
  for (unsigned i = 0; i < readers; ++i) reading.readers.emplace_back(ReadFiles, std::ref(reading));
}

Data ParseContentFile(const fs::path& relativePath) {
  const std::string name = (fs::path("content") / relativePath).string();
  std::ifstream stream(ContentFolder() / relativePath, std::ios::binary);
  if (stream) return ParseYaml({std::istreambuf_iterator<char>(stream), {}}, name);
  LogError("{0}: cannot be read", name);
  return {};
}

int IndexOfScene(const Template& scene) {
  int index = -1;
  // `Read` leaves the -1 in place when the value is no whole number.
  if (const Data* written = scene.data.Find("index")) Read({*written, "index"}, index);
  return index;
}

Library& Library::Shipped() {
  static Library shipped = [] {
    Library library;
    ReadContentAhead();
    Reading& reading = Ahead();
    JoinReaders(reading);
    // In the files' order, as if they were read one by one here.
    for (Reading::File& file : reading.files) {
      // The readers only noted their faults; they are logged here, on the thread that asked for
      // the library.
      if (file.unreadable) LogError("{0}: cannot be read", file.name.Text());
      if (!file.fault.message.empty()) LogError("{0}:{1}: {2}", file.name.Text(), file.fault.line, file.fault.message);
      library.Add(file.table, std::move(file.data));
    }
    reading.files.clear();
    reading.files.shrink_to_fit();
    return library;
  }();
  return shipped;
}

void Library::Add(Table table, Data file) {
  if (file.kind == Data::Kind::Nothing) return;
  if (file.kind != Data::Kind::Map) return file.Fail("file", "must be a map of assets by name");
  Shelf& shelf = shelves_[static_cast<int>(table)];
  for (Data& data : file.items.Edit()) {
    // A copy, since `data` and its key are moved into the entry below.
    const std::string name = data.key;
    if (data.kind != Data::Kind::Map) {
      data.Fail(name, "must be a map");
    } else if (const auto first = shelf.entries.find(name); first != shelf.entries.end()) {
      // The first definition stays and the later one is dropped whole; the two are not merged.
      data.Fail(name, "is already defined in " + first->second.asset.data.file.Text());
    } else {
      // Taken out before any merge, so that an asset built on an abstract one does not become
      // abstract itself. An abstract asset can still be found, as a base must be, but `Names` does
      // not list it from this library.
      const bool abstract = Extract(data, "abstract").text == "true";
      shelf.entries.emplace(name, Entry{{name, std::move(data)}, Stage::Parsed, abstract});
      if (!abstract) shelf.order.push_back(name);
    }
  }
}

const Template* Library::Find(Table table, std::string_view name) {
  auto& entries = shelves_[static_cast<int>(table)].entries;
  const auto found = entries.find(name);
  // An asset that is being merged cannot be its own base, but it may be built on the one that it hides.
  if (found == entries.end() || found->second.stage == Stage::Merging) {
    return fallback_ ? fallback_->Find(table, name) : nullptr;
  }
  Entry& entry = found->second;
  if (entry.stage == Stage::Parsed) {
    // Marked before the bases are looked up. If A is built on B and B on A, the inner search for A
    // skips this entry and the circle ends in a report. The reference stays good throughout, since
    // a `std::map` does not move its entries.
    entry.stage = Stage::Merging;
    ApplyBases(table, entry.asset.data);
    entry.stage = Stage::Merged;
  }
  return &entry.asset;
}

std::vector<std::string> Library::Names(Table table) const {
  // The fallback's names come first, in their own order. A name that this library defines again
  // keeps that place and is listed once.
  std::vector<std::string> names = fallback_ ? fallback_->Names(table) : std::vector<std::string>();
  for (const std::string& name : shelves_[static_cast<int>(table)].order) {
    if (!fallback_ || std::ranges::find(names, name) == names.end()) names.push_back(name);
  }
  return names;
}

void Library::ApplyBases(Table table, Data& data) {
  if (data.kind != Data::Kind::Map) return;
  // Children can have bases of their own. These are applied before the asset's, so that a child is
  // complete when it is laid over an inherited one of the same key.
  if (const Data* children = data.Find("children"); children && !children->items.empty()) {
    const std::ptrdiff_t at = children - data.items.begin();
    for (Data& child : data.items.Edit()[at].items.Edit()) ApplyBases(table, child);
  }
  // Taken out so that the key is not left among the asset's fields.
  const Data bases = Extract(data, "base");
  if (bases.kind == Data::Kind::Nothing) return;

  Data merged;
  const auto overlayBase = [&](const Data& name) {
    if (const Template* base = FindBase(table, name)) Overlay(merged, base->data);
  };
  if (bases.kind == Data::Kind::List) {
    for (const Data& name : bases.items) overlayBase(name);
  } else {
    overlayBase(bases);
  }
  // Later bases override earlier ones, and the asset overrides them all. With `base: [A, B]`, A
  // {speed: 1, size: 2}, B {speed: 3} and the asset {size: 5}, the result is {speed: 3, size: 5}.
  Overlay(merged, data);
  // The merge began as a copy of the first base and still carries that one's key.
  merged.key = data.key;
  data = std::move(merged);
}

const Template* Library::FindBase(Table table, const Data& name) {
  // The asset's own table goes first, so a name that several tables share means the one beside it.
  if (const Template* base = Find(table, name.text)) return base;
  for (const auto& [other, folder] : kFolders) {
    if (const Template* base = Find(other, name.text)) return base;
  }
  name.Fail("base", "\"" + name.text + "\" is unknown, or is built on this asset");
  return nullptr;
}
