/*
 * Computes an item's effective stats from its config's per-level tables, its owner's stats and the
 * run's modifiers. The getters combine table and owner; the shared step then applies the item's
 * own multipliers and extras, and stores the results in fields. The first computation must come
 * before any update, because it sets the knock-back limits that an update clamps to and the crit
 * chance of an item that cannot crit.
 */
#include "combat/model/entity.h"
#include "enemies/manager/enemy_manager.h"
#include "items/item/item.h"

namespace {

constexpr int kNeverCrits = -999;
/// This much attack doubles an item's damage.
constexpr float kAttackThatDoubles = 33;
constexpr float kLeastCritDamage = 1.25f;
constexpr float kMostCritDamage = 5;
constexpr float kShortestInterval = 0.05f;
/// Each of the owner's extra projectiles adds this share to an item's count, up to double.
constexpr float kCountPerProjectile = 0.1f;
constexpr float kMostCountFactor = 2;
constexpr float kDamagePerProjectile = 0.2f;
constexpr int kMostDamagingProjectiles = 10;
/// How far range and knock-back may move from their first values.
constexpr float kLimitFactor = 4;

/// What the owner's range or knock-back stat does to an item's.
float FactorFrom(float ownerStat) { return std::clamp(ownerStat * 0.25f + 1, 0.25f, 2.f); }

}  // namespace

int Rouge_Item::GetItemBaseDmg() const {
  // With a `TypeDmgBouns` of 1 and 11 attack the factor is 1.33, so a base of 10 gives 13.3,
  // raised to 14.
  const float attackFactor = itemScobj->TypeDmgBouns * user->Attack() / kAttackThatDoubles + 1;
  return Ceil(itemScobj->item_basedmg[item_levelup()] * attackFactor);
}

int Rouge_Item::GetItemCritChance() const {
  return Floor(itemScobj->item_critChance[item_levelup()] + itemScobj->item_critChanceModify * user->CritChance());
}

float Rouge_Item::GetItemCritDmg() const {
  const float multiplier = itemScobj->item_critDamage[item_levelup()] + user->CritDmg() * itemScobj->TypeDmgBouns;
  return std::clamp(multiplier, kLeastCritDamage, kMostCritDamage);
}

float Rouge_Item::GetItemknockback() const {
  // A stat of 2 gives a factor of 1.5; the factor stops at 0.25 from -3 down and at 2 from 4 up.
  return FactorFrom(user->KncokBack) * itemScobj->item_knockBack[item_levelup()];
}

float Rouge_Item::GetItemInterval() const {
  return std::max(itemScobj->item_interval[item_levelup()], kShortestInterval);
}

float Rouge_Item::GetItemRange() const {
  return FactorFrom(user->AttackRange()) * itemScobj->item_range[item_levelup()];
}

int Rouge_Item::GetItemProj() const {
  const float count = itemScobj->item_count[item_levelup()];
  // A count of 4 with 5 extra projectiles gives 6; with 20 it would be 12, but the cap holds it at
  // 8.
  return std::min(Round(count * (user->ProjCount() * kCountPerProjectile + 1)), Round(count * kMostCountFactor));
}

int Rouge_Item::GetItemPrecing() const { return Ceil(itemScobj->item_pirecing[item_levelup()] + user->ProjPrecing()); }

int Rouge_Item::maxProjCount() const { return Round(itemScobj->item_count[item_max_level() - 1] * kMostCountFactor); }

float Rouge_Item::Modifier(ExtraStat stat) { return EnemyCtrl::Instance()->GetSpecialValue(stat); }

void Rouge_Item::AddModifier(ExtraStat stat, float amount) { EnemyCtrl::Instance()->ChangeSpecialValues(stat, amount); }

void Rouge_Item::ComputeFirstStats() {
  item_min_range = itemScobj->item_range[0] / kLimitFactor;
  item_max_range = itemScobj->item_range[0] * kLimitFactor;
  const float farthestKnock = itemScobj->item_knockBack[0] * kLimitFactor;
  // Knock-back may be negative: a first value of -2 gives limits of -8 and 0, and 2 gives 0 and 8.
  item_min_knock = std::min(farthestKnock, 0.f);
  item_max_knock = std::max(farthestKnock, 0.f);
  if (itemScobj->CanNotCrit) item_critChance = kNeverCrits;

  ComputeSharedStats();
  item_baseDmg = ExtraDamage + Cut(DamageBouns * GetItemBaseDmg());
}

void Rouge_Item::UpdateStat() {
  ComputeSharedStats();
  item_baseDmg = std::max(1, Cut(DamageBouns * GetItemBaseDmg() + ExtraDamage));
  item_kncokback = std::clamp(item_kncokback, item_min_knock, item_max_knock);
  // 5 projectiles give a factor of 2, and from 10 on it stays at 3.
  extradmg = projDmgBouns ? 1 + kDamagePerProjectile * std::min(user->ProjCount(), kMostDamagingProjectiles) : 1;
  if (itemScobj->CanLifeSteal) {
    // A `LifeStealModify` of 0.5 with a modifier of 0.25 makes 12.5, cut to 12.
    const int fromRun = Cut(itemScobj->LifeStealModify * Modifier(ExtraStat::LifeSteal) * 100);
    lifeSteal = ExtraLifeSteal + fromRun + Cut(itemScobj->BaseLifeSteal[item_levelup()]);
  }
}

void Rouge_Item::ComputeSharedStats() {
  // Skipped for items that cannot crit, so `kNeverCrits` survives each update.
  if (!itemScobj->CanNotCrit) item_critChance = ExtraCrit + Cut(CritChanceBouns * GetItemCritChance());
  item_critDmg = GetItemCritDmg() * CritDamageBouns + ExtraCritDamage;
  // The extra is added after the multiplier: 2 * 1.5 + 1 gives 4.
  item_kncokback = GetItemknockback() * KnockBouns + ExtraKnock;
  interval = GetItemInterval() * IntervalBouns;
  item_range = GetItemRange() * RangeBouns + ExtraRange;
  item_proj = GetItemProj() + ExtralProj;
  item_precing = GetItemPrecing() + ExtraPrecing;
}
