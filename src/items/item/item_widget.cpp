/*
 * Drives one HUD tile borrowed from the object pool. Showing fetches the tile and caches its child
 * controls by position. Removing returns it and resets the widget, so that later changes are
 * ignored until it is shown again.
 */
#include "items/item/item_widget.h"

#include "core/pool/object_pool.h"
#include "engine/base/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/hud/player_info.h"

void ItemWidget::Show(const std::string& itemId) {
  if (Shown()) return;
  ItemCDStat = ObjectPool::Instance().GetGameObject("ItemCD", "UI");
  if (!Shown()) return;
  itemImage = ItemCDStat->ChildAs<Image>(0);
  itemCDImg = ItemCDStat->ChildAs<Image>(1);
  itemCDText = ItemCDStat->ChildAs<Text>(2);
  Specialtext = ItemCDStat->ChildAs<Text>(3);

  itemImage->sprite = GameMgr::GetItemIcon(itemId);
  SetFill(0);
  SetText("");
  Specialtext->Set("");
  ItemCDStat->SetActive(true);
  if (PlayerInfoMgr* hud = PlayerInfoMgr::Instance()) hud->AddItemCD(ItemCDStat);
}

void ItemWidget::Remove() {
  if (Shown()) ObjectPool::Instance().CollectObject(ItemCDStat);
  *this = {};
}

void ItemWidget::ShowCountdown(float secondsLeft, float secondsInAll) {
  if (!Shown()) return;
  SetFill(Share(secondsLeft, secondsInAll));
  // Rounds to the nearest tenth: 2.37 seconds gives 24, written as 2.4.
  const int tenths = std::max(0, Floor(secondsLeft * 10 + 0.5f));
  if (tenths == shownTenths_) return;
  SetText(F1(tenths / 10.f));
  // Must follow `SetText`, which resets it.
  shownTenths_ = tenths;
}

void ItemWidget::SetFill(float share) {
  if (Shown()) itemCDImg->fill = Clamp01(share);
}

void ItemWidget::SetText(std::string_view text) {
  // Forgetting the last tenth makes the next countdown write its text again.
  shownTenths_ = kNoCountdown;
  if (Shown()) itemCDText->Set(text);
}

void ItemWidget::SetLevel(int level) {
  if (Shown()) Specialtext->Set(std::to_string(level));
}
