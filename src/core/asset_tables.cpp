/*
 * Looks assets up by name in two separate stores. `ABManager` passes requests on to the engine's
 * content tables, while `HotABManager` reads tables of its own, which stay empty until `Init`
 * copies entries in. Neither falls back on the other.
 */
#include "core/asset_tables.h"

#include "engine/base/log.h"
#include "engine/base/service.h"

namespace {

struct HotAssets {
  OrderedMap<std::string, std::shared_ptr<SharedLibrary>> libraries;
  HotABManager::AssetTable<Config> configs;
  HotABManager::AssetTable<const Sprite> sprites;
  HotABManager::AssetTable<const Template> templates;
};

// One shared instance, so the tables and the libraries of `HotDlls` are the same for every caller.
HotAssets& Hot() { return Service<HotAssets>(); }

template <class T>
void CopyInto(HotABManager::AssetTable<T>& table, const HotABManager::AssetTable<T>& additions) {
  // Entries from earlier calls stay, and a name that is already there takes the newer asset. Only
  // pointers are copied, so the assets have to outlive their entries.
  for (const auto& [name, asset] : additions) table[name] = asset;
}

// A bundle name other than these three gives false, so `LoadABAssets` logs it just like an empty
// bundle.
bool HasAssets(std::string_view bundle) {
  if (bundle == "scriptableobjects") return !AssetNames(Table::ScriptableObjects).empty();
  if (bundle == "gameobject") return !AssetNames(Table::GameObjects).empty();
  return bundle == "sprites" && !AtlasPages().empty();
}

}  // namespace

namespace ABManager {

void LoadABAssets(std::string_view bundle) {
  if (!HasAssets(bundle)) LogError("Failed to load AssetBundle at path: {0}", (AssetFolder() / bundle).string());
}

Node* GetGameObject(std::string_view name, Node* parent) { return Instantiate(FindTemplate(name), parent); }

const Sprite* GetSprite(std::string_view name) { return NeedSprite(name); }

OrderedMap<std::string, std::shared_ptr<SharedLibrary>>& HotDlls() { return Hot().libraries; }

}  // namespace ABManager

namespace HotABManager {

void Init(const AssetTable<Config>& configs, const AssetTable<const Sprite>& sprites,
          const AssetTable<const Template>& templates) {
  CopyInto(Hot().configs, configs);
  CopyInto(Hot().sprites, sprites);
  CopyInto(Hot().templates, templates);
}

Config* GetAnyScriptableObject(const std::string& scObjName) { return Hot().configs.Get(scObjName); }
const Sprite* GetNewSprites(const std::string& spriteName) { return Hot().sprites.Get(spriteName); }
Node* GetGameObject(const std::string& ObjName) { return Instantiate(Hot().templates.Get(ObjName)); }

}  // namespace HotABManager
