#pragma once

#include <string>
#include <vector>

class ItemScobj;

/// One item's texts, each list in the order of `Language`.
struct ItemDescription {
  /// Fills itself from the config and files a copy with the save manager, unless that has one already.
  void OutItemDes(const ItemScobj& item);

  std::string ItemID;
  int ItemMaxLevel = 0;
  std::vector<std::string> ItemName;
  /// What each level-up brings.
  std::vector<std::vector<std::string>> ItemPowerUpTexts;
};
