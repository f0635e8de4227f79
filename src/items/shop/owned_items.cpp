/*
 * Shows the items gained as a row of buttons, with a tooltip and an info page. New items arrive by
 * event and are appended, and a refresh rewrites the levels, the selection mark and the page from
 * the live items. `curIndex` and `IsHide` together say which item is chosen and whether its page
 * is open. Page changes go through the store's animation state, and clicks are refused while it is
 * busy.
 */
#include "items/shop/owned_items.h"

#include "core/events/events.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/render/draw_list.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/registry/stat_names.h"
#include "items/item/item.h"
#include "items/shop/store.h"

namespace {

// The children of "UI/ItemBtn".
constexpr int kHighlight = 0, kIcon = 1, kSelection = 2;

constexpr int kPageMs = 300;
/// From the button to the tooltip: when it appears, and when it comes from another button.
constexpr Vec2 kTipOffset{200, 50};
constexpr Vec2 kMovedTipOffset{110, 60};

}  // namespace

void OwnedItems::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(ItemInfo, HideBtn, ItemIcon, ItemLevel, ItemName, ItemCardType, ItemDes, ItemNextDes, ItemPtText);
  FIELDS(TipObj, TipName, TipDic);
}

void OwnedItems::OnCreate() {
  Listen(Events::NewItemAdded, {this, &OwnedItems::OnAddNewItem});
  Listen(Events::ItemLevelUp, {this, &OwnedItems::OnItemLevelUp});
  HideBtn->clicked.Add({this, &OwnedItems::HideItemInfoPage});
}

void OwnedItems::OnAddNewItem(Rouge_Item* item) {
  Node* button = InstantiateResource("UI/ItemBtn", node);
  button->name = item->GetItemID();
  button->ChildAs<Image>(kIcon)->sprite = GameMgr::GetItemIcon(item->GetItemID());
  // Counted before the entry is added, so it is the new entry's index; an index also stays valid
  // when the vector grows.
  button->Get<Button>()->clicked.Add({this, [this, index = Count(entries_)] { OnSelectBtn(index); }});
  entries_.push_back({item, button});
  Refresh();
}

void OwnedItems::Refresh() const {
  for (int i = 0; i < Count(entries_); ++i) {
    const auto& [item, button] = entries_[i];
    button->Child(kIcon)->ChildAs<Text>(0)->Set(std::to_string(item->item_cur_level));
    button->Child(kSelection)->SetActive(i == curIndex && !IsHide);
    // Rewritten even while hidden, so that the page is current when it opens.
    if (i == curIndex) RefreshInfo(*item);
  }
}

void OwnedItems::OnSelectBtn(int index) {
  if (StoreMgr::Instance()->isAnim() || index < 0 || index >= Count(entries_)) return;
  // With item 2 open, a click on 2 closes the page, while a click on 3 keeps it open and moves it
  // to 3.
  const bool wasOpen = std::exchange(curIndex, index) == index && !IsHide;
  SetPageShown(!wasOpen);
}

void OwnedItems::HideItemInfoPage() {
  // Passing `IsHide` as the wanted state flips the page.
  if (!StoreMgr::Instance()->isAnim() && !entries_.empty()) SetPageShown(IsHide);
}

void OwnedItems::SetPageShown(bool shown) {
  // The two flags are opposites, so equality means a change; otherwise nothing slides.
  if (shown == IsHide) {
    IsHide = !shown;
    StoreMgr::Instance()->Animate(kPageMs);
    TweenLocalRotate(HideBtn->node, shown ? 180 : 0, kPageMs / 1000.f).RealTime();
    TweenScaleX(ItemInfo, shown ? 1 : 0, kPageMs / 1000.f).RealTime();
  }
  // Needed without a slide too, since the chosen item may have changed.
  Refresh();
}

void OwnedItems::RefreshInfo(const Rouge_Item& item) const {
  ItemIcon->sprite = GameMgr::GetItemIcon(item.GetItemID());
  ItemLevel->Set(Format("Lv{0}/{1}", item.item_cur_level, item.item_max_level()));
  ItemName->Set(item.GetItemName());
  ItemCardType->Set(item.GetItemTag());
  ItemDes->Set(item.GetItemFullDes());

  const bool top = item.IsMaxLevel();
  ItemNextDes->Set(top ? Localized("等级到达上限", "The level is maxum")
                       : Localized("下一等级：", "Next level：") + item.GetItemNextDes());
  ItemPtText->Set(top ? "" : std::to_string(item.GetRequirePoint()));
  ItemPtText->node->Parent()->SetActive(!top);
}

void OwnedItems::OnPointerEnter(const PointerEvent& event) {
  // Read before `HideTip` clears the pointer that tells of a tooltip still shown.
  const Vec2 offset = selectObjChild ? kMovedTipOffset : kTipOffset;
  HideTip();
  if (!StoreMgr::Instance()->IsInStore) return;
  for (const Entry& entry : entries_) {
    if (entry.button == event.target) ShowTip(entry, offset);
  }
}

void OwnedItems::ShowTip(const Entry& entry, Vec2 offset) {
  const Rouge_Item& item = *entry.item;
  selectObjChild = entry.button->Child(kHighlight);
  selectObjChild->SetActive(true);
  TipName->Set(Format("Lv {0}:{1}", item.item_cur_level, item.GetItemName()));
  TipDic->Set(item.GetItemDes(0) + Localized("\n下一级:", "\nNext:") +
              (item.IsMaxLevel() ? StatNameDic::MaxLevelStr() : item.GetItemNextDes()));

  Vec2 place = entry.button->Position() + offset;
  // Holds the right edge on the canvas: the position of a box 300 wide stops 150 short of it.
  place.x = std::min(place.x, kCanvasSize.x - TipObj->Size().x / 2);
  TipObj->node->SetPosition(place);
  TipObj->node->SetActive(true);
}

void OwnedItems::HideTip() {
  if (!selectObjChild) return;
  // Clearing the pointer makes a second call return early.
  std::exchange(selectObjChild, nullptr)->SetActive(false);
  TipObj->node->SetActive(false);
}

REGISTER_CLASS(OwnedItems);
