/*
 * Names the fields of the stat configs and works out the numbers that depend on level. An enemy
 * grows in two ways: `GetEnemyStatValue` covers its stats, and `EnemyStat::AtLevel` its drops.
 * Neither changes the stored config.
 */
#include "combat/model/stat_config.h"

#include "engine/assets/fields.h"
#include "game/records/language.h"

void EnemyStat::Describe(Fields& fields) {
  FIELDS(enemy_drop_exp, enemy_drop_exp_up_perLv, Drop_coppers_Rate, Drop_coppers_Rate_up_perLv, Drop_coppers_count,
         Drop_coppers_count_up_perLv);
}

// Call it on the stored record, since the copy keeps its growth rates and would grow again. The
// whole level counts here: 10 experience growing by 2 gives 18 at level 4.
EnemyStat EnemyStat::AtLevel(int level) const {
  EnemyStat grown = *this;
  grown.enemy_drop_exp = Cut(enemy_drop_exp_up_perLv * level + enemy_drop_exp);
  grown.Drop_coppers_Rate += Cut(Drop_coppers_Rate_up_perLv * level);
  grown.Drop_coppers_count += Cut(Drop_coppers_count_up_perLv * level);
  return grown;
}

void BaseStatScobj::Describe(Fields& fields) {
  Config::Describe(fields);
  FIELDS(Stat_ID, stat_entityType, Stat_name_zh, Stat_name_en, Stat_name_zh_tw, Stat_des, Stat_des_en, Stat_des_zh_tw,
         Stat_PrefabPath, Stats, Stats_up_perLevel, MoveSpeedBouns, Grip, FlyingMob);
  FIELDS(UnLockCoin, RandomDialog, item_on_game_start, Skill_ID, UpCardName, UpCardValues, UpExtraNames, UpExtraValues);
  FIELDS(Stat_enemyStat, MeleeDmgReduction, RangedDmgReduction, ElementalDmgReduction, MinionDmgReduction,
         SpecialDmgReduction, ExplosionDmgReduction);
  // The lists are paired by index, so a longer one would have entries without a partner.
  fields.Check(UpCardName.size() == UpCardValues.size(), "UpCardValues", "needs one for each of UpCardName");
  fields.Check(UpExtraNames.size() == UpExtraValues.size(), "UpExtraValues", "needs one for each of UpExtraNames");
}

// Level 1 adds no growth: 10 growing by 2 gives 10 + 2 * 3 = 16 at level 4.
int BaseStatScobj::GetEnemyStatValue(StatName stat, int level) const {
  return Cut(Stats[stat] + Stats_up_perLevel[stat] * (level - 1));
}

std::string BaseStatScobj::GetPlayerName() const { return Localized(Stat_name_zh, Stat_name_en, Stat_name_zh_tw); }
std::string BaseStatScobj::GetPlayerDes() const { return Localized(Stat_des, Stat_des_en, Stat_des_zh_tw); }

REGISTER_CLASS(BaseStatScobj);
