/*
 * Finds assets by name and turns them into configs or nodes. `IsConfig` sorts each entry into one
 * of the two kinds, so a name found as a config is not found as a template. Configs are built on
 * first request and cached beside the library, while templates are instantiated anew for each
 * call.
 */
#include "engine/assets/content.h"

#include <map>

#include "engine/assets/fields.h"
#include "engine/assets/library.h"
#include "engine/assets/template_builder.h"
#include "engine/base/log.h"
#include "engine/base/service.h"

namespace {

struct LoadedContent {
  Library library{&Library::Shipped()};
  /// Null where the asset's class is wrong, so that it is reported once.
  std::map<const Template*, std::unique_ptr<Config>> configs;
};

LoadedContent& Loaded() { return Service<LoadedContent>(); }

// An entry of `ScriptableObjects` counts as a config even without a class, so that `BuildConfig`
// can report the lack.
bool IsConfig(const Template& asset, Table table) {
  return table == Table::ScriptableObjects || asset.data.Find("class");
}

}  // namespace

void BuildConfig(const Template& asset, std::unique_ptr<Config>& config) {
  const Data* className = asset.data.Find("class");
  config = Create<Config>(className ? className->text : "");
  if (!config) return (className ? *className : asset.data).Fail("class", "must name a config class");
  config->name = asset.name.Text();
  // Points into the template, whose data must therefore outlive the config.
  config->written_ = &asset.data;
  Fields fields({asset.data, asset.data.key});
  fields.Take("class");
  config->Describe(fields);
}

const Data& Config::Where(std::string_view field) const {
  static const Data kNowhere;
  if (!written_) return kNowhere;
  const Data* entry = field.empty() ? nullptr : written_->Find(field);
  return entry ? *entry : *written_;
}

const std::filesystem::path& AssetFolder() {
  // Relies on Linux's /proc, and throws if the link cannot be read.
  static const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
  return folder;
}

const Template* FindTemplate(std::string_view name, Table table) {
  const Template* asset = Loaded().library.Find(table, name);
  return asset && !IsConfig(*asset, table) ? asset : nullptr;
}

const Template* NeedTemplate(std::string_view name, Table table) {
  const Template* source = FindTemplate(name, table);
  if (!source) LogError("there is no {0} \"{1}\"", table == Table::Scenes ? "scene" : "template", name);
  return source;
}

Node* Instantiate(const Template* source, Node* parent) {
  return source ? TemplateBuilder::Instantiate(*source, parent) : nullptr;
}

Node* InstantiateResource(std::string_view path, Node* parent) {
  return Instantiate(NeedTemplate(path, Table::Resources), parent);
}

Config* FindAnyConfig(std::string_view name, Table table) {
  const Template* asset = Loaded().library.Find(table, name);
  if (!asset || !IsConfig(*asset, table)) return nullptr;
  // The entry exists before the config is built, and `BuildConfig` fills it before calling
  // `Describe`. Two configs that look each other up therefore do not recurse for ever: the inner
  // lookup gets the outer config, only partly read. References into a `std::map` survive the
  // insertions made meanwhile.
  const auto [entry, isNew] = Loaded().configs.try_emplace(asset);
  if (isNew) BuildConfig(*asset, entry->second);
  return entry->second.get();
}

void ReportMissingConfig(std::string_view name, const std::type_info& type) {
  LogError("there is no {0} \"{1}\"", NameOfClass(type).Text(), name);
}

std::vector<std::string> AssetNames(Table table) { return Loaded().library.Names(table); }

void AddContent(Table table, const std::string& yaml, Name file) { Loaded().library.Add(table, ParseYaml(yaml, file)); }

void CheckAllContent() {
  for (const Table table : {Table::ScriptableObjects, Table::GameObjects, Table::Resources, Table::Scenes}) {
    for (const std::string& name : AssetNames(table)) {
      // The result is not needed, as building the config is the check. One that is already cached
      // is not built or reported again.
      FindAnyConfig(name, table);
      if (const Template* source = FindTemplate(name, table)) TemplateBuilder::Check(*source);
    }
  }
}
