#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// The templates that an item's script takes as its own parts, by suffix (`Rouge_Item::PartKey`). They are declared
/// beside the script, and the content check demands each of them of the item, so that a missing one is reported
/// before the run that would take it:
///
///     const ItemParts kParts("Item_bats", {"_proj", "Cloud"});
class ItemParts {
 public:
  struct Part {
    std::string_view item;
    std::string_view suffix;
  };

  /// Only at namespace scope, with literals.
  ItemParts(std::string_view item, std::initializer_list<std::string_view> suffixes);

  static const std::vector<Part>& All() { return Registered(); }

 private:
  static std::vector<Part>& Registered();
};

struct ItemScobj;

/// The loose template of an item's part: "Prefabs/Rouge_Item/ID/ID" + suffix.
std::string ItemPartPath(std::string_view item, std::string_view suffix);

/// Whether every part that the item's script declares has its template; logs each one that has none at the item's
/// config.
bool HasItsParts(const ItemScobj& item, std::string_view id);
