/*
 * Defines an enemy that moves with the common walk state but computes its own stats. The size read
 * from its data, divided by the full size, gives a share that multiplies health, attack, armour,
 * speed, knock-back and drops. Difficulty above the baseline adds further to health and speed.
 */
#include "combat/model/stat_config.h"
#include "enemies/enemy.h"
#include "engine/assets/fields.h"
#include "game/hub/game_manager.h"
#include "game/records/settings.h"

namespace {

using enum StatName;

/// Walks like a zombie, but takes its strength from its size and not from the horde's power.
class Enemy_slime final : public Rouge_Enemy {
  /// The size at which it has the values of its config.
  static constexpr float kFullSize = 4;
  static constexpr int kWidthPerSize = 50;

  void Describe(Fields& fields) override {
    Rouge_Enemy::Describe(fields);
    FIELDS(SlimeSize);
    // A size of zero would make the share zero and leave the slime without speed or width.
    SlimeSize = std::max(1, SlimeSize);
  }

  void OnRebirth(int level) override {
    BuildStates({kWalkState, kNullState, kDieState, kKnockedState});
    Rouge_Enemy::OnRebirth(level);
  }

  void ScaleStats(int level) override {
    const BaseStatScobj& config = *statScobj;
    const float share = SlimeSize / kFullSize;
    const int aboveBaseline = GameMgr::Instance().GameDiffyculty - SettingMgr::kBaselineDifficulty;
    // For size 2, a config value of 80, a gain of 0.25 and two steps above the baseline: 0.5 * (80
    // * 2 * 0.25 + 80) = 60.
    const auto scaled = [&](StatName stat, float gainPerDifficulty = 0) {
      const float value = config.GetEnemyStatValue(stat, level);
      return Cut(share * (value * aboveBaseline * gainPerDifficulty + value));
    };
    // Left unrounded, because the knock-back is divided by 100 afterwards and needs its fraction.
    const auto grown = [&](StatName stat) {
      return share * (config.Stats_up_perLevel[stat] * level + config.Stats[stat]);
    };

    SetLevel(config.GetEnemyStatValue(stat_level, level));
    SetMaxHp(std::max(1, scaled(stat_max_hp, 0.25f)));
    // Needs the maximum set first. The share applies again here, so a size 2 slime with a maximum
    // of 60 starts at 30.
    SetHp(std::max(1, Cut(share * MaxHp())));
    SetAttack(scaled(stat_attack));
    SetArmor(scaled(stat_armor));
    SetStat(stat_move_speed, scaled(stat_move_speed, 0.1f));
    SetStat(stat_size, SlimeSize * kWidthPerSize);
    SetStat(stat_knockback_def, Cut(grown(stat_knockback_def)));
    KnockBack = grown(stat_knockback) / 100;

    // A copy, so scaling the drops leaves the config's own figures untouched. The level is applied
    // after the share.
    EnemyStat drops = config.Stat_enemyStat;
    for (int* base : {&drops.enemy_drop_exp, &drops.Drop_coppers_Rate, &drops.Drop_coppers_count}) {
      *base = Cut(share * *base);
    }
    m_baseStat->Stat_enemyStat = drops.AtLevel(level);
  }

  int SlimeSize = 1;
};
REGISTER_CLASS(Enemy_slime);

}  // namespace
