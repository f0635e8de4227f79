/*
 * Rolls an item's damage and crits, packs the result into damage records, and puts debuffs on
 * whoever a record has hit. RollDamage leaves the knockback in the item's item_infoknockback,
 * where RecordOf picks it up, so the two must run back to back. CreateDmg gives out an independent
 * record, while CreateDmgInfo also keeps it as the item's current one, which GetDmg later updates.
 */
#include "combat/model/entity.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"
#include "items/item/item.h"

namespace {

constexpr int kSureCrit = 100;

constexpr int kBurnTicks = 4;
constexpr int kLeastBurnLevel = 2;
constexpr int kDamagePerBurnLevel = 4;
// In fixed steps.
constexpr int kFreezeSteps = 75;
constexpr int kShockSteps = 300;
constexpr int kSlowSteps = 150;
constexpr int kFearSteps = 150;
constexpr int kPuzzleSteps = 1;
constexpr int kSlowPercent = 50;

// Does nothing while the record has no receiver, so the Apply methods may be called for a hit that
// found no one.
void Afflict(Rouge_Item* source, const DmgInfo& info, BuffId id, int duration, int level = 1, bool spread = false) {
  if (info.hitReciver) info.hitReciver->AddBuff(source, id, duration, level, spread);
}

}  // namespace

bool Rouge_Item::CheckBool(int percent) const { return GameMgr::CheckBool(percent, user->Luck()); }

// Draws from 0 up to a limit and succeeds below rate. With luck 0 and debuff power 1 the limit is
// 1000, so a rate of 300 succeeds about 30% of the time. Luck 25 lowers it to 800, and debuff
// power 2 halves that to 400, which makes about 75%. Luck above 25 adds nothing.
bool Rouge_Item::CheckDebuff(int rate) const {
  constexpr int kOutcomes = 1000;
  constexpr int kOutcomesPerLuck = 8;
  constexpr int kMostLuck = 25;
  const float resistance = 1 - std::clamp((DebuffPower() - 1) * 0.5f, -0.5f, 0.5f);
  return RandomInt(0, Cut(resistance * (kOutcomes - kOutcomesPerLuck * std::min(user->Luck(), kMostLuck)))) < rate;
}

Rouge_Item::Roll Rouge_Item::RollDamage(const DmgBonus& bonus) {
  // Base damage 20 with dmgBouns 0.5 and dmgValue 4 makes 34: the flat part is not scaled. A crit
  // at 1.5 then makes 51.
  Roll roll{Cut((bonus.dmgBouns + 1) * item_baseDmg + bonus.dmgValue), false};
  // A negative item_critChance switches this roll off, whatever chance the bonus adds.
  if (item_critChance >= 0 && CheckBool(item_critChance + bonus.critChance)) {
    roll = {Cut((item_critDmg + bonus.critDmgBouns) * roll.damage), true};
  }
  if (bonus.critChance >= kSureCrit) roll = {Cut(roll.damage * bonus.critDmgBouns), true};
  item_infoknockback = (bonus.knockBouns + 1) * item_kncokback + bonus.knock;
  return roll;
}

DmgInfoPtr Rouge_Item::RecordOf(Roll roll, DamageType tag) {
  DmgInfoPtr record =
      NewDmgInfo(roll.damage, roll.crit, item_infoknockback, tag, this, 0, 0, true, itemScobj->TypeDmgBouns);
  record->lifeSteal = lifeSteal;
  return record;
}

DmgInfoPtr Rouge_Item::CreateDmg(const DmgBonus& bonus) {
  Roll roll = RollDamage(bonus);
  // Keeps a weak or reduced hit at 1 damage or more.
  roll.damage = std::max(roll.damage, 1);
  return RecordOf(roll, bonus.damageType == DamageType::Null ? itemScobj->item_dmg_tag : bonus.damageType);
}

// Replaces the item's current record and its item_dmg and item_IsCrit. The type is the item's own,
// and the roll has no lower bound here.
DmgInfoPtr Rouge_Item::CreateDmgInfo(const DmgBonus& bonus) {
  const Roll roll = RollDamage(bonus);
  item_dmg = roll.damage;
  item_IsCrit = roll.crit;
  return dmgInfo = RecordOf(roll, itemScobj->item_dmg_tag);
}

// No roll, crit or bonus, and the item's stored knockback stays untouched. The final 1 stands
// where RecordOf passes TypeDmgBouns, so the config's factor does not apply.
DmgInfoPtr Rouge_Item::CreateFlatDmg(int damage, DamageType tag, float knockback) {
  return NewDmgInfo(damage, false, knockback, tag, this, 1, 0, true, 1);
}

int Rouge_Item::GetDmg(bool& crit) {
  const int critDamage = Cut(GetItemCritDmg() * item_baseDmg);
  // The stored record gets the crit damage whether or not the roll below is a crit.
  if (dmgInfo) dmgInfo->dmg_crit_dmg = critDamage;
  crit = CheckBool(GetItemCritChance());
  return Damage = crit ? critDamage : GetItemBaseDmg();
}

void Rouge_Item::ApplyBurning(const DmgInfoPtr& info, bool spread) {
  // Whole-number division: base damage 30 gives level 7, while 5 gives 1 and is raised to 2.
  const int level = std::max(kLeastBurnLevel, info->dmg_baseDmg / kDamagePerBurnLevel);
  Afflict(this, *info, BuffId::Buff_Burning, kBurnTicks, level, spread);
}

void Rouge_Item::ApplyFrozen(const DmgInfoPtr& info) { Afflict(this, *info, BuffId::Buff_Frozen, kFreezeSteps); }

void Rouge_Item::ApplyShoked(const DmgInfoPtr& info) { Afflict(this, *info, BuffId::Buff_Electric, kShockSteps); }

void Rouge_Item::ApplySlower(const DmgInfoPtr& info) {
  // The slow percentage travels as the buff's level.
  Afflict(this, *info, BuffId::Buff_Slower, kSlowSteps, kSlowPercent);
}

void Rouge_Item::ApplyFear(const DmgInfoPtr& info) { Afflict(this, *info, BuffId::Buff_Fear, kFearSteps); }

void Rouge_Item::ApplyPuzzle(const DmgInfoPtr& info) { Afflict(this, *info, BuffId::Buff_Puzzle, kPuzzleSteps); }
