#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/content.h"
#include "engine/base/ordered_map.h"

class Rouge_Item;
struct Sprite;

/// Items from shared libraries. The game itself loads none.
namespace ModLoader {

/// By item id.
OrderedMap<std::string, std::shared_ptr<Rouge_Item>>& ModedItems();

/// Loads "<className>.so" from anywhere under `folder`, which is made if it is missing. The library must register its
/// item as "Rouge_Item.<nameSpace>.<className>". A class name that is no plain identifier is refused.
void LoadModItem(const std::string& ID, const std::string& className, const std::string& nameSpace,
                 const std::filesystem::path& folder = AssetFolder() / "Mods");

/// A PNG or JPEG file as a sprite with its origin in the middle; null if it cannot be read.
const Sprite* GetImageFromIO(const std::filesystem::path& path);

}  // namespace ModLoader
