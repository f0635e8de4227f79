#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

class Box;
class Button;
class Image;
class Rouge_Item;
class Text;

/// The shop's strip of owned items. Pointing at one shows a tooltip, and a click opens its info page.
class OwnedItems final : public Component, public PointerListener {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent&) override { HideTip(); }

  /// Rewrites the levels and the info page.
  void Refresh() const;
  /// Opens the page of the item at that position, or hides it if it is the open one.
  void OnSelectBtn(int index);
  /// Hides the page, or shows it again for the item that it showed last.
  void HideItemInfoPage();
  void HideTip();

 private:
  struct Entry {
    Rouge_Item* item = nullptr;
    Node* button = nullptr;
  };

  void OnAddNewItem(Rouge_Item* item);
  /// Every button shows its item's level, so one that has risen is rewritten with the rest.
  void OnItemLevelUp(Rouge_Item* /*item*/) { Refresh(); }
  void SetPageShown(bool shown);
  void RefreshInfo(const Rouge_Item& item) const;
  void ShowTip(const Entry& entry, Vec2 offset);

  /// In the order in which they were gained.
  std::vector<Entry> entries_;

  Node* ItemInfo = nullptr;
  Button* HideBtn = nullptr;
  Image* ItemIcon = nullptr;
  Text* ItemLevel = nullptr;
  Text* ItemName = nullptr;
  Text* ItemCardType = nullptr;
  Text* ItemDes = nullptr;
  Text* ItemNextDes = nullptr;
  /// Its parent is hidden while there is no price.
  Text* ItemPtText = nullptr;
  /// The item that the page shows, or showed last.
  int curIndex = 0;
  bool IsHide = true;

  Box* TipObj = nullptr;
  Text* TipName = nullptr;
  Text* TipDic = nullptr;
  /// The highlight of the button under the pointer, while the tooltip is shown.
  Node* selectObjChild = nullptr;
};
