/*
 * Builds an item's description and the damage figures shown for it, shortening large numbers to
 * thousands and millions.
 */
#include "enemies/manager/enemy_manager.h"
#include "engine/base/format.h"
#include "game/records/language.h"
#include "items/item/item.h"

namespace {

constexpr int kThousand = 1000;
constexpr int kMillion = kThousand * kThousand;

std::string Abbreviated(int amount) {
  if (amount < kThousand) return std::to_string(amount);
  // The padding keeps the place value: 12034 becomes "12.034K", not "12.34K".
  if (amount < kMillion) return Format("{0}.{1:03}K", amount / kThousand, amount % kThousand);
  // 3450999 becomes "3M450K"; what is below a thousand is dropped.
  return Format("{0}M{1}K", amount / kMillion, amount % kMillion / kThousand);
}

}  // namespace

std::string Rouge_Item::GetItemDes(int level) const {
  if (!itemScobj->IsConsumable) {
    // Level 0 or less asks for the full text, and level 1 takes level-up text 0.
    return level <= 0 ? itemScobj->GetItemfullDes() : itemScobj->GetItemLevelUpDes(level - 1);
  }
  const EnemyCtrl* run = EnemyCtrl::Instance();
  // Without a run the count is 0.
  const int purchases = run ? run->GetConsumableBuyCount(GetItemID()) : 0;
  return Format(Localized("[已购买{0}次]\n", "[Had purchase {0} times]\n"), purchases) + itemScobj->GetItemLibraryDes();
}

std::string Rouge_Item::GetItemDMG() const { return Abbreviated(item_CaseDamage); }

std::string Rouge_Item::GetItemDPS() const {
  const float perSecond = GetItemDps();
  return perSecond < kThousand ? F2(perSecond) : Abbreviated(Cut(perSecond));
}
