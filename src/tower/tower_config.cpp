/*
 * Lists and checks the tables of one kind of tower, and answers what a level does and costs.
 * `Describe` names the fields and tests that the lists are long enough, and `At` then picks one
 * entry from each list for a level and a base. `CheckCanBuyThis` takes its price from `At` and
 * charges the points itself.
 */
#include "tower/tower_config.h"

#include "engine/assets/fields.h"
#include "items/shop/store.h"
#include "tower/mode/tower_panel.h"

namespace {

/// These kinds fire at a late frame of an animation, which a quicker attack would restart first.
float ShortestInterval(std::string_view towerId) {
  if (towerId == "Tower_cannon") return 0.4f;
  if (towerId == "Tower_stone") return 0.5f;
  if (towerId == "Tower_impact") return 0.9f;
  return 0;
}

}  // namespace

REGISTER_CLASS(TowerScobj);

void TowerScobj::Describe(Fields& fields) {
  FIELDS(TowerID, MaxLimitedCount, MaxLevel, dmgBouns, spdBouns, rangeBouns, minSpd, PTag);
  FIELDS(Name, Description, Attack, AtkInterval, Knock, Bullet, Range, SpecialRate, RequirePt, SellPt);
  FIELDS(PoweredName, PoweredDescription, PoweredAttack, PoweredInterval, PoweredKnock, PoweredBullet, PoweredRange,
         PowerdSpecialRate, PoweredRequirePt, PoweredSellPt);

  // With a `MaxLevel` of 3, a list of 2 entries fails. The two description lists are not among
  // those checked; for them `At` falls back on an empty text or the last entry.
  const auto complete = [this](const auto&... lists) { return ((Count(lists) >= MaxLevel) && ...); };
  fields.Check(MaxLevel >= 1 && MaxLevel <= kLooks, "MaxLevel", "must be at least 1, and no more than the looks");
  fields.Check(complete(Name, Attack, AtkInterval, Knock, Bullet, Range, SpecialRate, RequirePt, SellPt, PoweredName,
                        PoweredAttack, PoweredInterval, PoweredKnock, PoweredBullet, PoweredRange, PowerdSpecialRate,
                        PoweredRequirePt, PoweredSellPt),
               "MaxLevel", "is more than one of the lists has entries");
  // Kinds without a limit of their own get 0 from `ShortestInterval`, so the first test is what
  // still holds them above zero.
  fields.Check(minSpd > 0 && minSpd >= ShortestInterval(TowerID), "minSpd", "is too short for this kind to fire");
}

TowerLevel TowerScobj::At(int level, bool powered) const {
  // With 3 levels, both 0 and 1 give index 0, and 4 gives index 2.
  const int index = std::max(0, std::min(level, MaxLevel) - 1);
  const auto pick = [index, powered]<class T>(const std::vector<T>& normal, const std::vector<T>& twin) {
    const std::vector<T>& list = powered ? twin : normal;
    return list.empty() ? T{} : list[std::min(index, Count(list) - 1)];
  };
  return {.name = pick(Name, PoweredName),
          .description = pick(Description, PoweredDescription),
          .attack = pick(Attack, PoweredAttack),
          .interval = pick(AtkInterval, PoweredInterval),
          .knock = pick(Knock, PoweredKnock),
          .bullets = pick(Bullet, PoweredBullet),
          .range = pick(Range, PoweredRange),
          .specialRate = pick(SpecialRate, PowerdSpecialRate),
          .price = pick(RequirePt, PoweredRequirePt),
          .refund = pick(SellPt, PoweredSellPt)};
}

bool TowerScobj::CheckCanBuyThis(int lv, bool powered) const {
  StoreMgr* store = StoreMgr::Instance();
  // An `lv` of 0 asks for the price of level 1, which is that of a new tower.
  const int price = At(lv + 1, powered).price;
  if (store->StorePoint() < price) return false;
  if (MaxLimitedCount > 0 && TowerModPanelCtrl::Instance()->Standing(TowerID) >= MaxLimitedCount) return false;
  // Charged last, so a refusal costs nothing. On true the points are already gone, and the caller
  // must not take them again.
  store->ChangePt(-price);
  return true;
}
