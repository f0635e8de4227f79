#include "player/skills/skill_script.h"

using enum StatName;

namespace {

/// A stance in which the player is huge, slow and hard to hurt, and sends out a shock each second.
class Skill_AbstructDef final : public Player_Skill {
  void OnInit() override {
    atkInterval = 1;
    Rouge_Item::AddModifier(ExtraStat::DamageReduction, 0.1f);
    user->AddMoveSpeed(-0.5f);
  }

  void OnUseSkill() override {
    stanceLevel_ = level();
    ApplyStance(1);
    ChangeSlider();
  }

  void OnEndSkill() override {
    ApplyStance(-1);
    Finish();
  }

  /// `sign` is 1 to take it up and -1 to leave it.
  void ApplyStance(int sign) const {
    const int n = stanceLevel_;
    const std::pair<StatName, int> changes[] = {{stat_knockback, 20 * n},
                                                {stat_attack, 5 * n},
                                                {stat_size, 100},
                                                {stat_armor, 5 * n},
                                                {stat_life_regeneration, 3 * n},
                                                {stat_move_speed, 20 * n - 200},
                                                {stat_attack_speed, 4 * n - 50}};
    for (const auto& [stat, amount] : changes) user->m_baseStat->ChangeTempStatValue(stat, sign * amount);
  }

  void IntervalAction() override {
    const float range = user->ActuallySize() * (0.5f * levelUp() + 2);
    ShowShock(user->Position(), range);
    const bool crit = GameMgr::CheckBool(user->CritChance() + 2 * level() + 12, user->Luck());
    const int plain = Cut(0.5f * (user->Attack() + user->Armor()) + 10 + 3 * levelUp());
    const int damage = crit ? Cut((user->CritDmg() + 1.6f + 0.05f * levelUp()) * plain) : plain;
    const DmgInfoPtr hit = NewHit(damage, user->AttackKnockBack() + 2, DamageType::Explosion, crit);
    HitCircle(user->Position(), range, hit, Targets::kCapacity);
  }

  /// The card may gain a level while the stance lasts.
  int stanceLevel_ = 0;
};
REGISTER_CLASS(Skill_AbstructDef);

}  // namespace
