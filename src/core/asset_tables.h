#pragma once

#include <string>
#include <string_view>

#include "engine/assets/content.h"
#include "engine/assets/sprite.h"
#include "engine/base/ordered_map.h"

class SharedLibrary;

/// The three bundles by asset name. They are the engine's content tables: `FindConfig`, `FindTemplate` and `FindSprite`
/// read them without making anything.
namespace ABManager {

/// Reads the bundle "scriptableobjects", "gameobject" or "sprites" now, and logs an error if it is missing or empty.
void LoadABAssets(std::string_view bundle);

/// A new instance, or null, without a log, for an unknown name.
Node* GetGameObject(std::string_view name, Node* parent = nullptr);
/// Null, with the name logged, when there is none. Sprites never change, so everyone shares them.
const Sprite* GetSprite(std::string_view name);

/// Separately loaded code by name. The game itself loads none.
OrderedMap<std::string, std::shared_ptr<SharedLibrary>>& HotDlls();

}  // namespace ABManager

/// The assets that separately loaded update code brings along. Every lookup gives null for an unknown name.
namespace HotABManager {

template <class T>
using AssetTable = OrderedMap<std::string, T*>;

void Init(const AssetTable<Config>& configs, const AssetTable<const Sprite>& sprites,
          const AssetTable<const Template>& templates);

Config* GetAnyScriptableObject(const std::string& scObjName);
template <class T>
T* GetScriptableObject(const std::string& scObjName) {
  return dynamic_cast<T*>(GetAnyScriptableObject(scObjName));
}
const Sprite* GetNewSprites(const std::string& spriteName);
Node* GetGameObject(const std::string& ObjName);

}  // namespace HotABManager
