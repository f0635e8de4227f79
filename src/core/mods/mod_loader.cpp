/*
 * LoadModItem finds a shared library by class name, loads it, and then makes the item by its full
 * registered name, which counts on the loading to have registered the class. The items sit in a
 * map that ModedItems hands out by reference. GetImageFromIO stands apart from this and decodes an
 * image file into a sprite.
 */
#include "core/mods/mod_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/platform/shared_library.h"
#include "engine/render/textures.h"
#include "items/item/item.h"

namespace ModLoader {
namespace {

namespace fs = std::filesystem;

struct Mods {
  OrderedMap<std::string, std::shared_ptr<Rouge_Item>> items;
};

// "Axe_2" passes, while "2Axe" and "../Axe" do not: a name that passes holds no dot or path
// separator.
bool IsIdentifier(std::string_view text) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  const auto isLetterOrDigit = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); };
  return !text.empty() && isLetter(text.front()) && std::ranges::all_of(text, isLetterOrDigit);
}

/// The first in alphabetical order; empty when there is none.
fs::path FindFile(const fs::path& folder, const std::string& name) {
  fs::path first;
  std::error_code error;
  // Errors end the walk and do not throw: a folder that cannot be opened gives an empty path, and
  // a failure midway gives the best match so far.
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().filename() == name && (first.empty() || entry->path() < first)) first = entry->path();
  }
  return first;
}

/// The least that a mod's item can be.
class Item_Test final : public Rouge_Item {
 public:
  Item_Test() { LogInfo("CreateItem"); }
};

[[maybe_unused]] const bool kSampleRegistered =
    RegisterClass("Rouge_Item.ModedItems.Item_Test", []() -> Object* { return NewObject<Item_Test>(); });

}  // namespace

OrderedMap<std::string, std::shared_ptr<Rouge_Item>>& ModedItems() { return Service<Mods>().items; }

void LoadModItem(const std::string& ID, const std::string& className, const std::string& nameSpace,
                 const fs::path& folder) {
  if (!IsIdentifier(className)) return LogWarning("\"{0}\" is no name for a mod's class", className);
  std::error_code ignored;
  // A folder that cannot be made shows up below as a search that finds nothing.
  fs::create_directories(folder, ignored);
  const fs::path library = FindFile(folder, className + ".so");
  if (library.empty() || !SharedLibrary::Load(library)) return;
  const std::string fullName = Format("Rouge_Item.{0}.{1}", nameSpace, className);
  std::shared_ptr<Rouge_Item> item = Create<Rouge_Item>(fullName);
  if (!item) return LogWarning("{0} has no item {1}", library.string(), fullName);
  // An ID that is loaded again replaces its earlier item; a failure further up leaves the map's
  // entry as it was.
  ModedItems()[ID] = std::move(item);
}

const Sprite* GetImageFromIO(const fs::path& path) {
  if (std::error_code ignored; !fs::is_regular_file(path, ignored)) return nullptr;
  std::ifstream file(path, std::ios::binary);
  return DecodeSprite(std::string(std::istreambuf_iterator<char>(file), {}));
}

}  // namespace ModLoader
