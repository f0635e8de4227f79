#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/data.h"
#include "engine/scene/node.h"

// The game's data by name; docs/content.md describes the files. A `Find` asks whether something exists and gives null
// if not; a `Need` also logs an error.

/// The tables, one for each folder of content/.
enum class Table { ScriptableObjects, GameObjects, Resources, Scenes };

struct Template;

/// Data that is no part of a scene. Each is built once, on first use, and kept as long as the `Engine`.
class Config : public Object {
 public:
  /// Its key in its table.
  std::string name;

  /// Where `field` is written, or the config itself when it is not, to report what is wrong with it there.
  const Data& Where(std::string_view field = {}) const;

 private:
  friend void BuildConfig(const Template& asset, std::unique_ptr<Config>& config);
  const Data* written_ = nullptr;
};

/// A parsed tree of nodes to instantiate.
struct Template {
  Name name;
  Data data;
};

/// "assets" beside the running program, wherever it was started from.
const std::filesystem::path& AssetFolder();

/// A template of the "gameobject" table, or with `Table::Resources` a loose one by its path.
const Template* FindTemplate(std::string_view name, Table table = Table::GameObjects);
const Template* NeedTemplate(std::string_view name, Table table = Table::GameObjects);

/// Builds the template under `parent`, at its stored local place, and runs its hooks. Null gives null.
Node* Instantiate(const Template* source, Node* parent = nullptr);
/// Instantiates the loose template at `path`, such as "Prefabs/Instance/AudioMgr".
Node* InstantiateResource(std::string_view path, Node* parent = nullptr);

Config* FindAnyConfig(std::string_view name, Table table);
void ReportMissingConfig(std::string_view name, const std::type_info& type);

template <class T>
T* FindConfig(std::string_view name, Table table = Table::ScriptableObjects) {
  return dynamic_cast<T*>(FindAnyConfig(name, table));
}

template <class T>
T* NeedConfig(std::string_view name, Table table = Table::ScriptableObjects) {
  T* config = FindConfig<T>(name, table);
  if (!config) ReportMissingConfig(name, typeid(T));
  return config;
}

/// The names in a table, by file name and then in each file's order, without the abstract ones.
std::vector<std::string> AssetNames(Table table);

/// Adds the assets of a YAML text for as long as the `Engine` lives. They hide shipped assets of the same name.
void AddContent(Table table, const std::string& yaml, Name file = "inline.yaml");

/// Builds every config, template and scene without running any hook, logging what is wrong with them.
void CheckAllContent();
