/*
 * Ties an item to the loose templates that its script takes as parts. Declarations collect in one
 * shared list, which the content check reads; a suffix that is asked for becomes a cached pool
 * key, whose name is then instantiated. One path builder serves both the check and the key, so
 * they look for the same template.
 */
#include "items/item/item_parts.h"

#include "combat/feedback/particles.h"
#include "combat/feedback/sound.h"
#include "combat/model/entity.h"
#include "engine/base/format.h"
#include "items/item/item.h"

ItemParts::ItemParts(std::string_view item, std::initializer_list<std::string_view> suffixes) {
  // The list keeps views, not copies, so the texts must outlive it.
  for (const std::string_view suffix : suffixes) Registered().push_back({item, suffix});
}

std::vector<ItemParts::Part>& ItemParts::Registered() {
  // Built on first use, so declarations at namespace scope can register whichever source file is
  // initialised first.
  static std::vector<Part> parts;
  return parts;
}

std::string ItemPartPath(std::string_view item, std::string_view suffix) {
  return Format("Prefabs/Rouge_Item/{0}/{0}{1}", item, suffix);
}

bool HasItsParts(const ItemScobj& item, std::string_view id) {
  // An item without declared parts passes, and a missing template does not end the loop, so one
  // check reports them all.
  bool whole = true;
  for (const auto& [owner, suffix] : ItemParts::All()) {
    if (owner != id) continue;
    if (const std::string path = ItemPartPath(id, suffix); !FindTemplate(path, Table::Resources)) {
      item.Where().Fail(item.name, Format("there is no template \"{0}\", which the item's script takes", path));
      whole = false;
    }
  }
  return whole;
}

PoolKey Rouge_Item::PartKey(std::string_view suffix) {
  for (const auto& [known, key] : partKeys_) {
    if (known == suffix) return key;
  }
  return partKeys_.emplace_back(suffix, PoolKey(ItemPartPath(GetItemID(), suffix), "")).second;
}

std::vector<std::string_view> Rouge_Item::PartsTaken() const {
  std::vector<std::string_view> suffixes;
  for (const auto& [suffix, key] : partKeys_) suffixes.push_back(suffix);
  return suffixes;
}

Node* Rouge_Item::CreatPrefab(std::string_view suffix) { return InstantiateResource(PartKey(suffix).name.Text()); }

Node* Rouge_Item::AttachPrefab(Vec2 offset, float scale, std::string_view suffix) {
  Node* part = CreatPrefab(suffix);
  if (!part) return nullptr;
  // Parenting comes first, so that the offset and scale are relative to the owner's node.
  part->SetParent(user->node, Keep::Local);
  part->SetLocalPosition(offset);
  part->SetScale(scale);
  return part;
}

void Rouge_Item::PlaySound(float mult) const { PlayAsSfx(audio, mult); }

void Rouge_Item::PlayEffect(const PoolKey& effect, Vec2 pos, float seconds, float scale) {
  CustomPartical* particles = ParticalCreater::CreatePartical(effect);
  if (!particles) return;
  particles->node->SetPosition(pos);
  particles->node->SetScale(scale);
  particles->Init(seconds, true);
}
